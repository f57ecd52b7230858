// The detail-ledger and general-ledger windows driven offscreen as the clerk does: the query panel,
// the class refused when none is picked, the ledger in the grid, the threshold refused, the pages
// previewed, the dates kept as typed, the year refused and the general ledger printed with the
// year and account typed.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "FormDriver.h"
#include "LedgersDb.h"
#include "ledgers/books/forms/DetailLedgerForm.h"
#include "ledgers/books/forms/Frm_cwmx.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

// Every test starts from the same small set of books: E1 is a machine with an accessory from
// January 2024, and E2 is a cheaper machine from February. The totals, row positions and
// thresholds expected below follow from these three rows, so a change to one of them changes
// several tests.
class LedgerForms : public LedgersDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the rows are added to its database. The forms start
        // last, with the session that the base prepared.
        LedgersDb::SetUp();
        seedUnitLibrary();
        startForms(db(), session);
        add(u"apparatus"_s, {{"fixtureno", "E1"}, {"name", "车床"}, {"class11", "03"}, {"class6", "03"}, {"sign", "0"}, {"num", 1},
                             {"price", 1234.56}, {"optiondate", "2024-01-10"}});
        // The accessory shares the number E1, so the ledger shows it joined to the machine as one
        // row worth 1234.56 + 100 = 1334.56.
        add(u"accessory"_s, {{"fixtureno", "E1"}, {"price", 100}, {"sign", "0"}, {"class6", "03"}, {"optiondate", "2024-01-10"}});
        // The price of 50 lies below the threshold of 100 used later, so this row can show that
        // the filter drops something.
        add(u"apparatus"_s, {{"fixtureno", "E2"}, {"name", "铣床"}, {"class11", "03"}, {"class6", "03"}, {"sign", "0"}, {"num", 1},
                             {"price", 50}, {"optiondate", "2024-02-10"}});
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the forms were started on the database and
        // session that the base then tears down.
        stopForms();
        LedgersDb::TearDown();
    }
};

TEST_F(LedgerForms, TheElevenClassWindowRunsItsLedgerFromTheQueryPanelAndPrintsIt)
{
    auto form = open<TFrm_zcmx>();
    EXPECT_EQ(form->windowTitle(), u"固定资产明细帐"_s);
    // Printing stays disabled until a query has filled the grid.
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_EQ(ui::DateText(form->startdate), QDate::currentDate().toString(u"yyyy-MM-dd"_s));

    click(form.get(), "BitBtn4");
    EXPECT_TRUE(form->Panel2->isVisible());
    click(form.get(), "BitBtn5");
    // Comparing the whole list also proves that no second message was raised. The panel stays
    // open, so the clerk can pick a class and confirm again.
    EXPECT_EQ(op.messages, QStringList{u"请选择资产类别！"_s});
    EXPECT_TRUE(form->Panel2->isVisible());

    // findText gives -1 for a missing text, which would leave no class picked, so a renamed class
    // shows up below as a refused query.
    form->classPicker->setCurrentIndex(form->classPicker->findText(u"03、专用设备"_s));
    click(form.get(), "BitBtn5");
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_FALSE(form->Ani_search->isVisible());
    EXPECT_TRUE(form->BitBtn2->isEnabled());
    const QStringList names = column(form->DBGridEh1, u"name"_s);
    // Two assets and the total fill three rows and the rest are padding, up to the twenty rows
    // that a printed page of this book holds. The start date still stands at today, yet the 2024
    // rows are listed.
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(names.mid(0, 3), (QStringList{u"车床+附件"_s, u"铣床"_s, u"合计："_s}));
    // Row 2 is the total: 1334.56 for E1 with its accessory plus 50 for E2 gives 1384.56.
    EXPECT_EQ(column(form->DBGridEh1, u"ye_total"_s).at(2).toDouble(), 1384.56);

    // a threshold of letters is refused and the ledger shown stays
    op.clear();
    click(form.get(), "BitBtn4");
    form->CheckBox6->setChecked(true);
    type(form->price, u"abc"_s);
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.messages, QStringList{u"单价不是有效的金额：abc"_s});
    EXPECT_EQ(column(form->DBGridEh1, u"name"_s).size(), 20);
    // The panel is not reopened, because a refused query leaves it in place.
    type(form->price, u"100"_s);
    click(form.get(), "BitBtn5");
    // E2 at 50 falls below 100 and drops out, so the total moves up from row 2 to row 1.
    EXPECT_EQ(column(form->DBGridEh1, u"name"_s).mid(0, 2), (QStringList{u"车床+附件"_s, u"合计："_s}));

    // a date typed stays when the window comes back to the front
    click(form.get(), "BitBtn4");
    type(form->startdate, u"2024-02-01"_s);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the date can be checked on the next line.
    QApplication::sendEvent(form.get(), &activate);
    EXPECT_EQ(ui::DateText(form->startdate), u"2024-02-01"_s);

    // The new start date was never confirmed with BitBtn5, so the page still carries E1's row of
    // 2024-01-10, which is earlier than the date typed.
    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().pageText(0);
    for (const QString &text : {u"固  定  资  产  明  细  帐"_s, u"单位：第一中学"_s, u"车床+附件"_s, u"E1"_s, u"2024-01-10"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    // the book takes in every unit the operator may see: its title says the units below are in, on
    // the screen and on the page
    EXPECT_EQ(form->Panel4->text(), u"固 定 资 产 明 细 帐（含下级单位）"_s);
    // The loop above would also pass on a title without the suffix, since it looks for the shorter
    // text. The page title has two spaces between characters where the screen has one, so the two
    // strings are not interchangeable.
    EXPECT_TRUE(page.contains(u"固  定  资  产  明  细  帐（含下级单位）"_s)) << page.toStdString();
}

TEST_F(LedgerForms, TheGeneralLedgerWindowRefusesAWrongYearAndPrintsTheYearAndAccountTyped)
{
    auto form = open<TFrm_cwmx>();
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    type(form->year, u"20x4"_s);
    click(form.get(), "BitBtn4");
    EXPECT_EQ(op.messages, QStringList{u"输入的年份无效!"_s});
    EXPECT_FALSE(form->BitBtn2->isEnabled());

    op.clear();
    type(form->year, u"2024"_s);
    click(form.get(), "BitBtn4");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'\n').toStdString();
    const QStringList names = column(form->DBGridEh2, u"name"_s);
    // Two printed pages of nineteen rows each.
    ASSERT_EQ(names.size(), 38);
    EXPECT_EQ(names.first(), u"       上年结转"_s);
    // Index 25 fits one row carried from last year followed by two rows for each of twelve months:
    // 1 + 24 = 25. By the same count, index 4 is February's second row.
    EXPECT_EQ(names.at(25), u"      结转下年"_s);
    // January adds both machines and the accessory; February's balance includes them
    EXPECT_EQ(column(form->DBGridEh2, u"ye_total"_s).at(4).toDouble(), 1384.56);

    // The account is typed after the query and no new query follows, so printing has to read the
    // box itself.
    type(form->Edit1, u"固定资产"_s);
    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().pageText(0);
    for (const QString &text : {u"固 定 资 产 总 帐"_s, u"2024年"_s, u"总帐科目名称：固定资产"_s, u"分页号：1"_s, u"上年结转"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    EXPECT_EQ(documents.previewed.first().pageCount(), 2);
    // the book takes in every unit the operator may see, and its title says so
    EXPECT_EQ(form->findChild<QLabel *>(u"Label_title"_s)->text(), u"固 定 资 产 总 帐（含下级单位）"_s);
    EXPECT_TRUE(page.contains(u"固 定 资 产 总 帐（含下级单位）"_s)) << page.toStdString();
}

TEST_F(LedgerForms, TheBudgetUnitAndSixClassWindowsRunTheirClassesAndPrintTheirPages)
{
    auto budget = open<TFrm_ysdwmx>();
    EXPECT_EQ(ui::DateText(budget->startdate), u"1998-01-05"_s);
    click(budget.get(), "BitBtn4");
    // Class 03 has a different name in each of the three books, so each picker is searched for its
    // own wording.
    budget->classPicker->setCurrentIndex(budget->classPicker->findText(u"03、通用设备类"_s));
    click(budget.get(), "BitBtn5");
    EXPECT_EQ(column(budget->DBGridEh1, u"name"_s).mid(0, 3), (QStringList{u"车床+附件"_s, u"铣床"_s, u"合计："_s}));
    click(budget.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().pageText(0).contains(u"预算单位固定资产明细帐"_s));

    auto six = open<TFrm_lrmx>();
    EXPECT_TRUE(six->CheckBox5->isChecked());
    // isVisibleTo disregards whether the window itself is shown; false means that the box, or a
    // parent inside the window, is hidden.
    EXPECT_FALSE(six->CheckBox2->isVisibleTo(six.get()));
    EXPECT_EQ(ui::DateText(six->startdate), QDate(QDate::currentDate().year(), 1, 1).toString(u"yyyy-MM-dd"_s));
    click(six.get(), "BitBtn4");
    // The window proposes 1 January of the current year, so the date is moved back to reach the
    // assets of 2024.
    type(six->startdate, u"2024-01-01"_s);
    six->classPicker->setCurrentIndex(six->classPicker->findText(u"03、一般设备"_s));
    click(six.get(), "BitBtn5");
    const QStringList names = column(six->DBGridEh1, u"name"_s);
    ASSERT_EQ(names.size(), 38);
    // January holds just E1, so its month total and running total follow directly; E2 belongs to
    // February, further down.
    EXPECT_EQ(names.mid(0, 4), (QStringList{u"   上年结转"_s, u"车床+附件"_s, u"   本月合计："_s, u"    累  计："_s}));
    click(six.get(), "BitBtn2");
    // The preview list keeps the budget book's document from above, so this is the second entry
    // and is read with last().
    ASSERT_EQ(documents.previewed.size(), 2);
    const QString page = documents.previewed.last().pageText(0);
    for (const QString &text : {u"固 定 资 产 明 细 帐"_s, u"明细帐科目:一般设备"_s, u"2024年"_s, u"分页：1"_s, u"打印时间："_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
}

// A month of the six-class ledger lists its equipment and furniture by date, whichever table a row
// comes from, and each page names the number of pages beside its own.
TEST_F(LedgerForms, TheSixClassLedgerListsAMonthByDateAndCountsItsPages)
{
    add(u"apparatus"_s, {{"fixtureno", "E3"}, {"name", "刨床"}, {"class11", "03"}, {"class6", "03"}, {"sign", "0"}, {"num", 1},
                         {"price", 2000}, {"optiondate", "2024-12-15"}});
    // Added after the planer but dated two weeks earlier, at the same price. Listing one table
    // after the other would not give the order expected below.
    add(u"fitment"_s, {{"fitmentno", "F1"}, {"name", "书柜"}, {"class6", "03"}, {"sign", "0"}, {"num", 1}, {"dj", 2000},
                       {"price", 2000}, {"optiondate", "2024-12-01"}});
    auto six = open<TFrm_lrmx>();
    click(six.get(), "BitBtn4");
    type(six->startdate, u"2024-01-01"_s);
    six->classPicker->setCurrentIndex(six->classPicker->findText(u"03、一般设备"_s));
    click(six.get(), "BitBtn5");
    const QStringList names = column(six->DBGridEh1, u"name"_s);
    const QStringList dates = column(six->DBGridEh1, u"optiondate"_s);
    // Stops the test here if a name is missing, because indexOf would then give -1 and the lookup
    // in dates would be out of range.
    ASSERT_TRUE(names.contains(u"书柜"_s) && names.contains(u"刨床"_s)) << names.join(u',').toStdString();
    EXPECT_EQ(dates.at(names.indexOf(u"书柜"_s)), u"2024-12-01"_s);
    // Directly adjacent, so no subtotal or other row may come between two assets of the same
    // month.
    EXPECT_EQ(names.indexOf(u"书柜"_s) + 1, names.indexOf(u"刨床"_s));

    click(six.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    const report::LaidOutDocument &pages = documents.previewed.last();
    // With a single page, the page number and the page count would both be 1 and a mix-up of the
    // two would go unnoticed.
    ASSERT_GT(pages.pageCount(), 1);
    for (int page = 0; page < pages.pageCount(); ++page) {
        EXPECT_TRUE(pages.pageText(page).contains(u"总页：%1"_s.arg(pages.pageCount()))) << pages.pageText(page).toStdString();
        // Pages are indexed from 0 but numbered from 1 in print.
        EXPECT_TRUE(pages.pageText(page).contains(u"分页：%1"_s.arg(page + 1)));
    }
}

TEST_F(LedgerForms, ASchoolsClerkBarredFromTheBureauGetsTheSchoolsBooksUnderTheSchoolsName)
{
    // the school U2 below the bureau U1; its clerk may not see the bureau
    add(u"apparatus"_s, {{"fixtureno", "S1"}, {"name", "钢琴"}, {"class11", "03"}, {"class6", "03"}, {"sign", "0"}, {"num", 1},
                         {"price", 300}, {"optiondate", "2024-01-20"}, {"dwbm", "U2"}});
    db().execute(u"insert into userright (code,userright,office) values (?,'U1','F')"_s, {session.CurUserID});
    // the school allowed again, as the rights screen does
    db().execute(u"insert into userright (code,userright,office) values (?,'U2','A')"_s, {session.CurUserID});
    // SetUp has already started the forms, so they are stopped, the session is given its new
    // rights and unit, and they are started again. The rights are loaded after both rows are
    // inserted, or the session would miss them.
    stopForms();
    session.loadBarredUnits(db());
    session.chooseDefaultUnit(u"U2"_s, u"第二中学"_s);
    startForms(db(), session);

    auto six = open<TFrm_lrmx>();
    click(six.get(), "BitBtn4");
    type(six->startdate, u"2024-01-01"_s);
    six->classPicker->setCurrentIndex(six->classPicker->findText(u"03、一般设备"_s));
    click(six.get(), "BitBtn5");
    const QStringList names = column(six->DBGridEh1, u"name"_s);
    EXPECT_TRUE(names.contains(u"钢琴"_s)) << names.join(u'|').toStdString();
    // E1 and E2 were added without naming U2, so they must stay out of the school's book.
    EXPECT_FALSE(names.contains(u"车床+附件"_s));
    EXPECT_FALSE(names.contains(u"铣床"_s));
    click(six.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.last().pageText(0).contains(u"单位：第二中学"_s)) << documents.previewed.last().pageText(0).toStdString();
    EXPECT_FALSE(documents.previewed.last().pageText(0).contains(u"第一中学"_s));

    // the general ledger of the year proposed (this year) names the school too
    auto general = open<TFrm_cwmx>();
    EXPECT_EQ(general->year->currentText(), QString::number(QDate::currentDate().year()));
    // The proposed year would not show the piano's January 2024 entry as an addition, so the year
    // is typed over.
    type(general->year, u"2024"_s);
    click(general.get(), "BitBtn4");
    // The piano alone makes 300; with the other unit's assets included, this balance would be
    // 1384.56 + 300 = 1684.56.
    EXPECT_EQ(column(general->DBGridEh2, u"ye_total"_s).at(4).toDouble(), 300.0);
    click(general.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed.last().pageText(0).contains(u"单位：第二中学"_s)) << documents.previewed.last().pageText(0).toStdString();
}

}  // namespace

}  // namespace quorin::ledgers::test
