// The increase/decrease table, the inventory-check table and the final-account entry as a clerk
// uses them: the main-window commands, the dates typed, 统计 filling the grid, 预览 and 打印 of what
// was computed, the amounts typed key by key, 保存 and 清查.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "BooksDb.h"
#include "FormDriver.h"
#include "assets/books/BooksModule.h"
#include "assets/books/forms/Frm_tscwzs.h"
#include "assets/books/forms/Frm_tsjj.h"
#include "assets/books/forms/Frm_tsqc.h"
#include "assets/books/logic/FinalAccounts.h"
#include "ui/forms/DateInput.h"

namespace quorin::books::test {

namespace {

// Unlike the fixture of the query forms, this one does not seed the unit library; a test that
// depends on it seeds it itself.
class BookTableForms : public BooksDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BooksDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Tab after the text moves the focus on, so the entry is finished the way a clerk finishes it
    // before pressing a button.
    static void typeDate(ui::DateInput *input, const QString &text)
    {
        type(input, text);
        QTest::keyClick(input, Qt::Key_Tab);
    }
    // A QTableWidget has no item for a cell that was never filled, so a missing item reads as an
    // empty text and a test need not tell the two apart.
    static QString cell(QTableWidget *grid, int row, int column)
    {
        return grid->item(row, column) ? grid->item(row, column)->text() : QString();
    }
};

TEST_F(BookTableForms, TheCommandsOpenTheirForms)
{
    ui::CommandRegistry registry;
    booksModule().registerCommands(registry);
    InstallDataM1(std::make_unique<TDataM1>(db()));
    assets::test::ExpectCommands(registry, QStringLiteral("图书管理"),
                                 {{"N110", u"图书资料增减表", "Frm_tsjj", u"图书资料增减统计"},
                                  {"N109", u"图书资料清查表", "Frm_tsqc", u"图书资料清查统计"},
                                  {"N118", u"财务决算数据录入", "Frm_tscwzs", u"图书财务决算数据"}});
    // the book register's menu item is the books', with the default unit needed
    ASSERT_NE(registry.find(QStringLiteral("N100")), nullptr);
    EXPECT_EQ(registry.find(QStringLiteral("N100"))->caption, QStringLiteral("图书登记"));
    EXPECT_TRUE(registry.find(QStringLiteral("N100"))->needsDefaultUnit);
    ReleaseDataM1();
}

TEST_F(BookTableForms, TheIncreaseDecreaseTableFillsItsGridAndPrintsWhatWasComputed)
{
    // A keeps its date of 2023-03-01, before the period, and so counts as opening stock. B is
    // dated inside the period and counts as an increase of another kind.
    storeBook(QStringLiteral("A"));
    storeBook(QStringLiteral("B"), QStringLiteral("U1"),
              {{"classify", QStringLiteral("外文图书")}, {"optiondate", QStringLiteral("2024-05-06")}, {"total", 30.5},
               {"kc_total", 30.5}});
    auto form = open<TFrm_tsjj>();
    EXPECT_EQ(form->Ed_user->text(), QStringLiteral("张三"));
    EXPECT_EQ(form->SGrid1->rowCount(), 12);
    EXPECT_EQ(form->SGrid1->columnCount(), 18);
    // nothing to print before a run
    click(form.get(), "Btn_preview");
    EXPECT_TRUE(documents.previewed.isEmpty());

    typeDate(form->startdate, QStringLiteral("2024-01-01"));
    typeDate(form->enddate, QStringLiteral("2024-12-31"));
    click(form.get(), "Btn_compute");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    // Row 0 opens with A's 2 copies worth 60. Row 2 takes B's 2 copies worth 30.5 as an increase.
    // The bottom row closes with 2 + 2 = 4 copies and 60 + 30.5 = 90.50; the closing value is
    // written with two decimals, the others without padding.
    EXPECT_EQ(cell(form->SGrid1, 0, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(form->SGrid1, 0, 1), QStringLiteral("60"));
    EXPECT_EQ(cell(form->SGrid1, 2, 4), QStringLiteral("2"));
    EXPECT_EQ(cell(form->SGrid1, 2, 5), QStringLiteral("30.5"));
    EXPECT_EQ(cell(form->SGrid1, 2, 17), QStringLiteral("30.50"));
    EXPECT_EQ(cell(form->SGrid1, 11, 16), QStringLiteral("4"));
    EXPECT_EQ(cell(form->SGrid1, 11, 17), QStringLiteral("90.50"));

    // the print names the period computed, whatever the dates say now
    typeDate(form->enddate, QStringLiteral("2024-06-30"));
    click(form.get(), "Btn_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().pageText(0).contains(QStringLiteral("时间：2024-01-01 至 2024-12-31")));
    click(form.get(), "Btn_print");
    EXPECT_EQ(documents.printed.size(), 1);

    // Clearing empties the grid but not the computed result: the print at the end of this test
    // still succeeds while the grid is blank.
    click(form.get(), "Btn_clear");
    EXPECT_EQ(cell(form->SGrid1, 0, 0), QString());

    // an impossible date is refused naming its field; the table computed stays
    typeDate(form->startdate, QStringLiteral("2024-13-01"));
    click(form.get(), "Btn_compute");
    ASSERT_FALSE(op.messages.isEmpty());
    EXPECT_TRUE(op.messages.last().contains(QStringLiteral("起始时间"))) << op.messages.last().toStdString();
    EXPECT_EQ(cell(form->SGrid1, 0, 0), QString());
    click(form.get(), "Btn_print");
    EXPECT_EQ(documents.printed.size(), 2);
}

TEST_F(BookTableForms, TheSchoolsIncreaseDecreaseTableIsHeadedWithTheSchool)
{
    seedUnitLibrary();
    storeBook(QStringLiteral("A"));
    storeBook(QStringLiteral("S"), QStringLiteral("U2"), {{"optiondate", QStringLiteral("2024-05-06")}});
    // The rights must be in the table before loadBarredUnits reads them, and the school is chosen
    // as the default unit after that. The forms are stopped first and started again with the
    // changed session.
    db().execute(QStringLiteral("insert into userright (code,userright,office) values (?,'U1','F')"), {session.CurUserID});
    // the school below it allowed again, as the rights screen does
    db().execute(QStringLiteral("insert into userright (code,userright,office) values (?,'U2','A')"), {session.CurUserID});
    stopForms();
    session.loadBarredUnits(db());
    session.chooseDefaultUnit(QStringLiteral("U2"), QStringLiteral("第二中学"));
    startForms(db(), session);
    auto form = open<TFrm_tsjj>();
    typeDate(form->startdate, QStringLiteral("2024-01-01"));
    typeDate(form->enddate, QStringLiteral("2024-12-31"));
    click(form.get(), "Btn_compute");
    // A belongs to U1 and is left out; with it the closing figures would be 4 copies and 120.00.
    EXPECT_EQ(cell(form->SGrid1, 11, 16), QStringLiteral("2"));   // the school's two copies alone
    EXPECT_EQ(cell(form->SGrid1, 11, 17), QStringLiteral("60.00"));
    click(form.get(), "Btn_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().pageText(0);
    EXPECT_TRUE(page.contains(QStringLiteral("单位：第二中学"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("第一中学"))) << page.toStdString();
}

TEST_F(BookTableForms, TheInventoryCheckTableShowsTheStoredRowsFromTheTop)
{
    // 300 on the book card against a final-account amount of 200 leaves a difference of 100 to be
    // seen in the table.
    storeBook(QStringLiteral("A"), QStringLiteral("U1"), {{"total", 300.0}});
    db().execute(QStringLiteral("update tscwzs set code01=200"));
    auto form = open<TFrm_tsqc>();
    EXPECT_EQ(form->SGrid1->rowCount(), 12);
    EXPECT_EQ(form->SGrid1->columnCount(), 13);
    typeDate(form->startdate, QStringLiteral("2024-12-31"));
    click(form.get(), "Btn_compute");
    // Column 1 holds the value of the books, column 10 the amount entered and column 11 the first
    // less the second, 300 - 200 = 100. The bottom row repeats the 100, as no other category has a
    // value.
    EXPECT_EQ(cell(form->SGrid1, 0, 1), QStringLiteral("300"));
    EXPECT_EQ(cell(form->SGrid1, 0, 10), QStringLiteral("200"));
    EXPECT_EQ(cell(form->SGrid1, 0, 11), QStringLiteral("100"));
    EXPECT_EQ(cell(form->SGrid1, 11, 11), QStringLiteral("100"));
    click(form.get(), "Btn_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().pageText(0).contains(QStringLiteral("清查时间：2024-12-31")));

    // a category table of only its totals fills the first grid row
    db().execute(QStringLiteral("delete from tsqc"));
    // The second run must also clear what the first left in the grid: row 1 is expected empty, not
    // holding its old figures.
    click(form.get(), "Btn_compute");
    EXPECT_EQ(cell(form->SGrid1, 0, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(form->SGrid1, 1, 1), QString());
}

TEST_F(BookTableForms, AmountsAreTypedKeyByKeyAndSavedOnlyWhole)
{
    // The table holds a single row, so the update needs no condition.
    db().execute(QStringLiteral("update tscwzs set code01=12.5"));
    auto form = open<TFrm_tscwzs>();
    // An assertion, because the edits are reached by position below.
    ASSERT_EQ(form->edits.size(), 11);
    EXPECT_EQ(form->edits.at(0)->text(), QStringLiteral("12.5"));
    EXPECT_EQ(form->edits.at(1)->text(), QStringLiteral("0"));

    // a second point, letters, minus signs and blanks cannot be typed; Enter moves on
    QLineEdit *first = form->edits.at(0);
    first->clear();
    first->setFocus();
    // The keys are judged one at a time: 12.5 is accepted, the second point is dropped, the 3
    // still fits, and the letter, the minus sign and the blank are dropped, which leaves 12.53.
    QTest::keyClicks(first, QStringLiteral("12.5.3a- "));
    EXPECT_EQ(first->text(), QStringLiteral("12.53"));
    // A widget reports focus only while its window is the active one, so the window is activated
    // and the focus set again before Enter is tried.
    QApplication::setActiveWindow(form.get());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(form->edits.at(1)->hasFocus());

    // an empty amount: nothing asked, nothing written, the typed amounts stay
    form->edits.at(6)->clear();
    click(form.get(), "Btn_save");
    EXPECT_TRUE(op.questions.isEmpty());
    ASSERT_FALSE(op.messages.isEmpty());
    EXPECT_EQ(op.messages.last(), QStringLiteral("数据未完全录入！"));
    EXPECT_EQ(first->text(), QStringLiteral("12.53"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select code01 from tscwzs")).toDouble(), 12.5);

    // 否 writes nothing; 是 stores the eleven and empties the edits
    FormDriver::type(form->edits.at(6), QStringLiteral("7"));
    // The answers are used up in order: the first save is declined, the second confirmed. The
    // refused save above asked nothing, which is why exactly two questions are expected.
    op.answers = {false, true};
    click(form.get(), "Btn_save");
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select code01 from tscwzs")).toDouble(), 12.5);
    click(form.get(), "Btn_save");
    EXPECT_EQ(op.questions, QStringList(2, QStringLiteral("要完成数据录入吗？")));
    EXPECT_EQ(op.kinds.last(), ui::Question::Change);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select code01 from tscwzs")).toDouble(), 12.53);
    // The edits and the columns run in step, the position counting from 0 and the column from 1:
    // edit 6 is stored in code07.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select code07 from tscwzs")).toDouble(), 7);
    for (QLineEdit *edit : form->edits)
        EXPECT_TRUE(edit->text().isEmpty());
    // opened again, the window shows what was saved
    auto again = open<TFrm_tscwzs>();
    EXPECT_EQ(again->edits.at(0)->text(), QStringLiteral("12.53"));
}

// 清查 opens the inventory-check table through the command registry, with the amounts last saved,
// and this window closes with it.
TEST_F(BookTableForms, CheckOpensTheInventoryTableAndClosesWithIt)
{
    db().execute(QStringLiteral("update tscwzs set code01=80"));
    storeBook(QStringLiteral("A"), QStringLiteral("U1"), {{"total", 100.0}});
    // The command is registered here by hand and opens the real table form. The registry also
    // needs a host window, the database and the session before a command can run, and the host is
    // declared before the form so that it outlives it.
    commands.add(QList<ui::FormCommand>{
        {BookCheckCommand(), QStringLiteral("图书资料清查表"), [this](QWidget *p) -> QDialog * { return new TFrm_tsqc(context(), p); }},
    });
    QWidget window;
    commands.setHost(&window, &db(), &session);
    auto form = open<TFrm_tscwzs>();
    // Were the typed 999 used, the difference would be 100 - 999 = -899; with the saved 80 it is
    // 20.
    FormDriver::type(form->edits.at(0), QStringLiteral("999"));   // typed, not saved
    QString shown, above;
    // The click does not return while the modal table is open, so the work on that table is queued
    // beforehand and runs in the dialog's own event loop. Closing the table lets the click return.
    QTimer::singleShot(0, [&] {
        auto *check = qobject_cast<TFrm_tsqc *>(QApplication::activeModalWidget());
        // Without the expected dialog shown stays empty, and the comparison after the click fails.
        if (!check)
            return;
        shown = check->objectName();
        check->startdate->setDateText(QStringLiteral("2024-12-31"));
        check->compute();
        above = check->SGrid1->item(0, 11)->text();
        check->close();
    });
    click(form.get(), "Btn_check");
    EXPECT_EQ(shown, QStringLiteral("Frm_tsqc"));
    EXPECT_EQ(above, QStringLiteral("20"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Opening the check saves nothing: the stored amount is still 80, although 999 was typed and
    // the window closed as accepted.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select code01 from tscwzs")).toDouble(), 80);
}

}  // namespace

}  // namespace quorin::books::test
