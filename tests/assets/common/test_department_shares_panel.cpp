// The department-shares panel in a bare form on the seeded database, the printed depreciation
// card, and the depreciation page's header of it.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "AssetsDb.h"
#include "FormDriver.h"
#include "assets/common/forms/DepartmentSharesPanel.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/logic/DepreciationCard.h"
#include "ui/forms/Form.h"
#include "ui/grid/EntryLinesGrid.h"

namespace quorin::assets::test {

// The panel in a bare form of the test context.
class SharesPanel : public AssetsDb, public FormDriver {
protected:
    // The database comes first because startForms is given it. The panel is a child of the host
    // form, which therefore owns it.
    void SetUp() override
    {
        AssetsDb::SetUp();
        startForms(db(), session);
        host = open<ui::Form>();
        panel = new DepartmentSharesPanel(*host, host.get());
        (new QVBoxLayout(host.get()))->addWidget(panel);
        host->resize(640, 480);
        // The panel gets functions, not values, so a test that changes number or bookValue later
        // changes what the panel reads next.
        panel->setSources([this] { return SharedCard{number, QStringLiteral("小轿车"), QStringLiteral("531101"), QStringLiteral("10000")}; },
                          [this] { return bookValue; });
        // The positions 0 to 2 are the indexes that add() takes. The third entry ends at its
        // separator and so yields a department with an empty name.
        panel->setDepartments({QStringLiteral("00001、办公室"), QStringLiteral("00002、财务处"), QStringLiteral("00009、")});
        host->activateWindow();
        // Focus changes reach the fields only in an active window, and the conversions on leaving
        // a field depend on them. Without this wait those tests would fail by chance.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    void TearDown() override
    {
        // Destroys the form and the panel in it before the form environment they run in is
        // stopped.
        host.reset();
        stopForms();
    }

    // Leaves dwbm null, which matches the card of this fixture because it has no unit.
    static void store(const QString &number, const QString &code)
    {
        db().execute(QStringLiteral("insert into bmmore (fixtureno, bmbh, bmname, zybl, zyzj) values (?, ?, '旧部门', 50, 5000)"),
                     {number, code});
    }
    // The same click opens the panel and closes it, so the calls in a test have to be counted in
    // pairs.
    void tick() { panel->CheckBox2->click(); }
    // A cell without an item reads as an empty text, so the input row equals a list of four empty
    // strings whether or not its items exist.
    QStringList row(int r) const
    {
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << (panel->Sgrid1->item(r, c) ? panel->Sgrid1->item(r, c)->text() : QString());
        return texts;
    }
    // Clears the field first because keyClicks adds to the text already there. The closing Return
    // is what starts the conversion of the other field.
    static void enter(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Types only the ratio and relies on Return to fill the amount: with a book value of 10000, a
    // ratio of 10 gives 1000.00. Without that the new share would lack an amount and be refused.
    void add(int department, const QString &ratio)
    {
        panel->cboffice1->setCurrentIndex(department);
        enter(panel->edtzybl, ratio);
        QTest::mouseClick(panel->Button4, Qt::LeftButton);
    }
    // Reads the table directly and in code order, so it shows what is stored and not what the grid
    // displays.
    QStringList storedCodes() const
    {
        QStringList codes;
        for (const QVariantMap &r : db().rows(QStringLiteral("select bmbh from bmmore where fixtureno=? order by bmbh"), {number}))
            codes << r.value(QStringLiteral("bmbh")).toString();
        return codes;
    }

    std::unique_ptr<ui::Form> host;
    // Not owned here: the pointer is no longer valid once host is reset.
    DepartmentSharesPanel *panel = nullptr;
    QString number = QStringLiteral("123");
    QString bookValue = QStringLiteral("10000");
    // An alias of the driver's own list, so clearing it in a test clears what the driver has
    // collected.
    QStringList &messages = op.messages;
};

TEST_F(SharesPanel, OpeningShowsTheCardsOwnSharesAndTheInputRow)
{
    ASSERT_EQ(panel->Sgrid1->columnCount(), 4);
    const QStringList titles{QStringLiteral("部门编号"), QStringLiteral("部门名称"), QStringLiteral("占用比率"), QStringLiteral("占用金额")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(panel->Sgrid1->horizontalHeaderItem(c)->text(), titles.at(c));
    EXPECT_FALSE(panel->Panel5->isVisible());

    tick();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(panel->Panel5->isVisible());
    EXPECT_EQ(panel->Sgrid1->rowCount(), 1);   // no stored shares: the input row alone
    // Closes the panel again, since the stored shares are read when it opens and the rows added
    // below would otherwise not appear.
    tick();

    store(QStringLiteral("123"), QStringLiteral("00001"));
    // A number that merely begins with the card's must not add a row to the grid.
    store(QStringLiteral("1234"), QStringLiteral("00002"));
    tick();
    ASSERT_EQ(panel->Sgrid1->rowCount(), 2);
    EXPECT_EQ(row(0), (QStringList{QStringLiteral("00001"), QStringLiteral("旧部门"), QStringLiteral("50"), QStringLiteral("5000")}));
    EXPECT_EQ(row(1), QStringList(4));

    // closing hides and empties the grid, the stored rows stay
    tick();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->CheckBox2->isChecked());
    EXPECT_FALSE(panel->Panel5->isVisible());
    EXPECT_EQ(panel->Sgrid1->rowCount(), 1);
    // Emptying the grid on closing is no save, so the row in the table is untouched.
    EXPECT_EQ(storedCodes(), QStringList{QStringLiteral("00001")});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|'));
}

// The refusal leaves the box ticked and isOpen() true while Panel5 stays hidden, so isOpen() does
// not tell whether the grid can be seen. The second click then closes without repeating the
// message.
TEST_F(SharesPanel, WithoutACardNumberTheFirstClickOnlyTellsAndTheSecondCloses)
{
    number.clear();
    tick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("基本资料还未填完整,不可登记资产多部门使用！")});
    EXPECT_TRUE(panel->CheckBox2->isChecked());
    EXPECT_TRUE(panel->isOpen());
    EXPECT_FALSE(panel->Panel5->isVisible());
    tick();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->CheckBox2->isChecked());
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(SharesPanel, AddingTwoSharesAndSavingReplacesTheStoredOnes)
{
    // Two stored shares and the input row make the three rows expected on opening.
    store(QStringLiteral("123"), QStringLiteral("00007"));
    store(QStringLiteral("123"), QStringLiteral("00008"));
    tick();
    ASSERT_EQ(panel->Sgrid1->rowCount(), 3);
    QTest::mouseClick(panel->Button2, Qt::LeftButton);   // 取消: an empty grid, nothing stored changes
    EXPECT_EQ(panel->Sgrid1->rowCount(), 1);
    EXPECT_EQ(storedCodes(), (QStringList{QStringLiteral("00007"), QStringLiteral("00008")}));

    add(0, QStringLiteral("25"));   // Enter gives the amount
    panel->cboffice1->setCurrentIndex(1);
    // This share is entered the other way round: 2000 of 10000 gives a ratio of 20.00.
    enter(panel->edtzyzj, QStringLiteral("2000"));   // Enter gives the ratio
    EXPECT_EQ(panel->edtzybl->text(), QStringLiteral("20.00"));
    QTest::mouseClick(panel->Button4, Qt::LeftButton);

    ASSERT_EQ(panel->Sgrid1->rowCount(), 3);
    // The typed figure keeps its form and the computed one has two decimals, so 25 stands beside
    // 2500.00 here and 20.00 beside 2000 in the next row.
    EXPECT_EQ(row(0), (QStringList{QStringLiteral("00001"), QStringLiteral("办公室"), QStringLiteral("25"), QStringLiteral("2500.00")}));
    EXPECT_EQ(row(1), (QStringList{QStringLiteral("00002"), QStringLiteral("财务处"), QStringLiteral("20.00"), QStringLiteral("2000")}));
    EXPECT_EQ(row(2), QStringList(4));
    // Adding a share empties the inputs and the chooser, so the next share starts without
    // leftovers of this one.
    EXPECT_TRUE(panel->edtzybl->text().isEmpty());
    EXPECT_EQ(panel->cboffice1->currentIndex(), -1);

    QTest::mouseClick(panel->Button3, Qt::LeftButton);
    // A single message in the whole test: neither the cancelling nor the two additions said
    // anything.
    EXPECT_EQ(messages, QStringList{QStringLiteral("保存成功")});
    // The save writes what the grid holds, so 00007 and 00008, which were cleared from it, are
    // gone from the table as well.
    EXPECT_EQ(storedCodes(), (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
    EXPECT_EQ(panel->Sgrid1->rowCount(), 3);   // the grid stays as it is
}

TEST_F(SharesPanel, FiguresThatDoNotReadAreNamed)
{
    tick();
    // The first case has a book value of 0 and must stay silent; the others must each give one
    // message. In none of them may the other field change.
    const struct {
        QString bookValue;
        QLineEdit *typed;
        QString text;
        QString message;   // a part of it; empty when none
        QString other;     // the other field afterwards
    } cases[] = {
        {QStringLiteral("0"), panel->edtzybl, QStringLiteral("25"), {}, QStringLiteral("7")},
        {QString(), panel->edtzybl, QStringLiteral("25"), QStringLiteral("入帐原值"), QStringLiteral("7")},
        {QStringLiteral("10000"), panel->edtzyzj, QStringLiteral("1.2.3"), QStringLiteral("占用金额“1.2.3”"), QStringLiteral("7")},
        {QStringLiteral("10000"), panel->edtzybl, QString(), QStringLiteral("请输入占用比率！"), QStringLiteral("7")},
    };
    for (const auto &c : cases) {
        bookValue = c.bookValue;
        QLineEdit *other = c.typed == panel->edtzybl ? panel->edtzyzj : panel->edtzybl;
        c.typed->setFocus();   // leaving the other field converts it: before the case starts
        // The 7 is a marker: a conversion that wrote a result, or cleared the field, would replace
        // it.
        other->setText(QStringLiteral("7"));
        // Must come after the focus change above, because leaving the other field can itself
        // produce a message that does not belong to this case.
        messages.clear();
        enter(c.typed, c.text);
        EXPECT_EQ(other->text(), c.other) << c.text;
        EXPECT_EQ(messages.size(), c.message.isEmpty() ? 0 : 1) << messages.join(QLatin1Char('|'));
        if (!c.message.isEmpty() && !messages.isEmpty()) {
            EXPECT_TRUE(messages.first().contains(c.message)) << messages.first();
        }
    }

    // leaving a typed ratio converts it too
    bookValue = QStringLiteral("10000");
    panel->edtzybl->setFocus();
    panel->edtzybl->setText(QStringLiteral("10"));
    // Moving the focus away takes the place of Return here: 10 percent of 10000 replaces the
    // marker with 1000.00.
    panel->cboffice1->setFocus();
    EXPECT_EQ(panel->edtzyzj->text(), QStringLiteral("1000.00"));
}

TEST_F(SharesPanel, RemovingTakesTheSelectedShareAndNeverTheInputRow)
{
    tick();
    add(0, QStringLiteral("10"));
    add(1, QStringLiteral("20"));
    ASSERT_EQ(panel->Sgrid1->rowCount(), 3);

    // The two shares stand in rows 0 and 1, so row 2 is the input row; removing it would leave no
    // place for the next entry.
    panel->Sgrid1->setCurrentCell(2, 0);   // the input row
    panel->N4->trigger();
    EXPECT_EQ(panel->Sgrid1->rowCount(), 3);

    // A cell in the second column is current, yet the whole share goes and the one below moves up
    // to row 0.
    panel->Sgrid1->setCurrentCell(0, 1);
    panel->N4->trigger();
    ASSERT_EQ(panel->Sgrid1->rowCount(), 2);
    EXPECT_EQ(row(0).first(), QStringLiteral("00002"));
    EXPECT_EQ(row(1), QStringList(4));
    EXPECT_EQ(panel->N4->text(), QStringLiteral("删除"));
    EXPECT_EQ(panel->N4->objectName(), QStringLiteral("N4"));
}

TEST_F(SharesPanel, AShareWithAnEmptyCellIsNotSavedAndNothingIsDeleted)
{
    store(QStringLiteral("123"), QStringLiteral("00007"));
    tick();
    // Empties the grid so that the nameless share added next is the only one to be saved. The
    // stored 00007 stays and shows later whether anything was deleted.
    QTest::mouseClick(panel->Button2, Qt::LeftButton);
    // Adding accepts this entry because it asks just for an entry, a ratio and an amount. The
    // missing name is found on saving, where each cell of a share has to be filled.
    add(2, QStringLiteral("10"));   // "00009、": a department without a name
    messages.clear();
    QTest::mouseClick(panel->Button3, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("请输入多部门信息！")});
    EXPECT_EQ(storedCodes(), QStringList{QStringLiteral("00007")});

    messages.clear();
    // The inputs have been empty since the share was added, and of the three missing ones the
    // department is asked for first.
    QTest::mouseClick(panel->Button4, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("请选择部门！")});
}

class DepreciationCard : public AssetsDb {
protected:
    // The rows differ in number, num, start date, unit and kind. The end date is the same in each,
    // which lets linesWith() pick out the period lines by 2024-01-31.
    static void period(const QString &number, int num, const QString &start, const QString &unit = {},
                       const QString &kind = QStringLiteral("设备"))
    {
        db().execute(QStringLiteral("insert into fqzj (classify, drinum, num, jsdate, startdate, enddate, nzjl, bqzj, dwbm) "
                                    "values (?, ?, ?, '2024-02-01', ?, '2024-01-31', '19.00', 19, ?)"),
                     {kind, number, num, start, unit});
    }
    // The figures agree with one another: 5 percent of 1200 is 60, the remaining 1140 over 60
    // months is 19 a month, and ten months leave a net value of 1010. The annual rate is the one
    // argument, so a test can make it unreadable.
    static DepreciationCardHeader header(const QString &annualRate)
    {
        DepreciationCardHeader h;
        h.kind = QStringLiteral("设备");
        h.title = QStringLiteral("交通设备折旧卡");
        h.number = QStringLiteral("J001");
        h.name = QStringLiteral("小轿车");
        h.method = QStringLiteral("平均年限法");
        h.bookValue = QStringLiteral("1200");
        h.years = QStringLiteral("5");
        h.annualRate = annualRate;
        h.residualRate = QStringLiteral("5.00");
        h.residualValue = QStringLiteral("60.00");
        h.netValue = QStringLiteral("1010.000");
        h.monthlyAmount = QStringLiteral("19.000");
        h.monthsAccrued = QStringLiteral("10");
        h.operatorName = QStringLiteral("张三");
        h.printDate = QDate(2024, 3, 5);
        return h;
    }
    // The texts of the lines of the first page that contain `part`.
    static QStringList linesWith(const report::LaidOutDocument &doc, const QString &part)
    {
        // Matches a part of a line, so the searched text must not occur in the head of the card;
        // the print date 2024-03-05 is clear of the end date used for this.
        return doc.pageText(0).split(QLatin1Char('\n')).filter(part);
    }
};

TEST_F(DepreciationCard, FiguresPeriodsInOrderAndSignatures)
{
    // Stored with num 2 before num 1, so lines printed in the order of insertion would fail the
    // checks below.
    period(QStringLiteral("J001"), 2, QStringLiteral("2024-01-01"));
    period(QStringLiteral("J001"), 1, QStringLiteral("2023-12-01"));
    // The right number under another kind, and next a number that begins with J001: each would add
    // a third line if its filter were too loose.
    period(QStringLiteral("J001"), 3, QStringLiteral("2022-01-01"), {}, QStringLiteral("房屋"));
    period(QStringLiteral("J0011"), 1, QStringLiteral("2021-01-01"));

    const report::LaidOutDocument doc = DepreciationCardDocument(db(), header(QStringLiteral("19.000")));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    const QStringList texts = doc.texts(0);
    EXPECT_EQ(texts.first(), QStringLiteral("交通设备折旧卡"));
    // Each label has to be a text of its own on the page; being part of a longer one does not
    // count.
    for (const QString &t : {QStringLiteral("单位名称:"), QStringLiteral("打印日期:2024-03-05"), QStringLiteral("制表：张三"),
                             QStringLiteral("审核："), QStringLiteral("负责："), QStringLiteral("保管："),
                             QStringLiteral("本次执行年折旧率"), QStringLiteral("本次应计折旧")})
        EXPECT_TRUE(texts.contains(t)) << t;
    // The monthly rate is the one figure here that the header does not supply: 19.000 over 12
    // months is 1.583.
    const struct {
        QString caption, value;
    } figures[] = {
        {QStringLiteral("建卡日期"), QStringLiteral("2024-03-05")}, {QStringLiteral("设备编号"), QStringLiteral("J001")},
        {QStringLiteral("年折旧率"), QStringLiteral("19.000%")},    {QStringLiteral("月折旧率"), QStringLiteral("1.583%")},
        {QStringLiteral("残值率"), QStringLiteral("5.00%")},        {QStringLiteral("已提折旧月数"), QStringLiteral("10")},
        {QStringLiteral("本期应计折旧"), QStringLiteral("19.000")}, {QStringLiteral("净值"), QStringLiteral("1010.000")},
    };
    for (const auto &f : figures) {
        // The value is the text laid out right after its caption. The assertion below is needed
        // because a missing caption gives -1, and the lookup would then read text 0, the title.
        const int at = int(texts.indexOf(f.caption));
        ASSERT_GE(at, 0) << f.caption;
        EXPECT_EQ(texts.value(at + 1).trimmed(), f.value) << f.caption;
    }
    // the card's periods of kind 设备, by num; not those of 房屋 or of the number J0011
    const QStringList periods = linesWith(doc, QStringLiteral("2024-01-31"));
    ASSERT_EQ(periods.size(), 2);
    EXPECT_TRUE(periods.at(0).contains(QStringLiteral("2023-12-01"))) << periods.at(0);
    EXPECT_TRUE(periods.at(1).contains(QStringLiteral("2024-01-01"))) << periods.at(1);
    EXPECT_TRUE(periods.at(0).contains(QStringLiteral("J001"))) << periods.at(0);
    EXPECT_TRUE(periods.at(0).contains(QStringLiteral("19.00"))) << periods.at(0);
}

TEST_F(DepreciationCard, ARateThatIsNoNumberPrintsEmptyAndTheUnitNarrowsThePeriods)
{
    // Text that is no number gives an empty rate instead of 0 or a refusal, while blanks around a
    // number are ignored: 12 over 12 months is 1.000%.
    EXPECT_EQ(MonthlyRateText(QStringLiteral("abc")), QString());
    EXPECT_EQ(MonthlyRateText(QString()), QString());
    EXPECT_EQ(MonthlyRateText(QStringLiteral(" 12 ")), QStringLiteral("1.000%"));

    period(QStringLiteral("J001"), 1, QStringLiteral("2023-12-01"), QStringLiteral("U1"));
    period(QStringLiteral("J001"), 2, QStringLiteral("2024-01-01"), QStringLiteral("U2"));
    // No unit is set at first, so the periods of both U1 and U2 are printed, and the unreadable
    // annual rate does not keep the card from being made.
    DepreciationCardHeader h = header(QStringLiteral("abc"));
    const report::LaidOutDocument all = DepreciationCardDocument(db(), h);
    const QStringList texts = all.texts(0);
    // If the caption were missing, this would read the title, which is not empty, so the check
    // cannot pass by accident.
    EXPECT_EQ(texts.value(int(texts.indexOf(QStringLiteral("月折旧率"))) + 1).trimmed(), QString());
    EXPECT_EQ(linesWith(all, QStringLiteral("2024-01-31")).size(), 2);

    // Setting the unit on the same header narrows the lines to the U2 period, the one that starts
    // on 2024-01-01.
    h.dwbm = QStringLiteral("U2");
    const QStringList own = linesWith(DepreciationCardDocument(db(), h), QStringLiteral("2024-01-31"));
    ASSERT_EQ(own.size(), 1);
    EXPECT_TRUE(own.first().contains(QStringLiteral("2024-01-01")));
}

TEST_F(DepreciationCard, TheHeaderIsWhatThePageShows)
{
    DepreciationPageSetup setup;
    setup.kind = QStringLiteral("设备");
    // The page stands alone here, without a form or a database, because cardHeader() works from
    // its fields and the four texts passed to it.
    DepreciationPage page(setup);
    page.followPrice(QStringLiteral("1200"));
    page.yjsynf_spinedit->setValue(5);
    page.yjjcz_edit->setText(QStringLiteral("60"));
    page.nzjl_edit->setText(QStringLiteral("19.000"));
    page.yzje_edit->setText(QStringLiteral("19.000"));
    page.ytyf_SpinEdit->setValue(10);
    // Title, number, name and operator are not on the page and come from the caller; the kind
    // comes from the setup.
    const DepreciationCardHeader h =
        page.cardHeader(QStringLiteral("专用设备折旧卡"), QStringLiteral("Z01"), QStringLiteral("监护仪"), QStringLiteral("张三"));
    EXPECT_EQ(h.kind, QStringLiteral("设备"));
    EXPECT_EQ(h.title, QStringLiteral("专用设备折旧卡"));
    EXPECT_EQ(h.number, QStringLiteral("Z01"));
    EXPECT_EQ(h.name, QStringLiteral("监护仪"));
    EXPECT_EQ(h.method, QStringLiteral("平均年限法"));
    EXPECT_EQ(h.bookValue, QStringLiteral("1200"));
    EXPECT_EQ(h.years, QStringLiteral("5"));
    EXPECT_EQ(h.annualRate, QStringLiteral("19.000"));
    // This and the next two are compared with the fields themselves, so the header must repeat
    // what they show, whatever form the page gives the figures.
    EXPECT_EQ(h.residualValue, page.yjjcz_edit->text());
    EXPECT_EQ(h.residualRate, page.yjjczl_edit->text());
    EXPECT_EQ(h.netValue, page.jz_edit->text());
    EXPECT_EQ(h.monthlyAmount, QStringLiteral("19.000"));
    EXPECT_EQ(h.monthsAccrued, QStringLiteral("10"));
    EXPECT_EQ(h.operatorName, QStringLiteral("张三"));
    EXPECT_EQ(h.printDate, QDate::currentDate());
    // The page leaves the unit unset, and the document then prints the periods of every unit. A
    // caller that wants those of one unit has to fill it in.
    EXPECT_FALSE(h.dwbm.has_value());
}

}  // namespace quorin::assets::test
