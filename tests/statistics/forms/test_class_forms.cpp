// The six- and four-class forms driven offscreen as a clerk does: a unit clicked in the unit grid
// (computed alone), dates typed, "统计", the grid and status line read, the page previewed.

#include <QDate>
#include <QLabel>
#include <QTest>

#include "FormDriver.h"
#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "statistics/StatisticsModule.h"
#include "statistics/forms/ClassTableForms.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/FourClassTables.h"
#include "statistics/logic/SixClassTables.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::statistics::test {

namespace {

// Works the six-class and four-class tables through their windows and checks the grid, status
// line, messages and printed page. SetUp seeds the data and then adjusts a few columns before the
// forms start, so the expected figures rest on those updates too. A test opens a form, chooses the
// unit and the dates, computes with BitBtn5 and previews with BitBtn4, in that order. The sum
// 168700 appears in all three tests, so a change to the seeded amounts of the own unit is likely
// to touch each of them.
class ClassForms : public transfer::test::TransferDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        // This update is limited to class11 '03'. The two after it have no condition and rewrite
        // their column in the whole table, so rows added to the seed must go in before them to be
        // covered.
        db().execute(QStringLiteral("update apparatus set class6='02' where class11='03'"));
        db().execute(QStringLiteral("update accessory set class6='02'"));
        db().execute(QStringLiteral("update fitment set dj=100"));
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void clickOwnUnit(StatisticsFrame &form)
    {
        ui::DataGrid *grid = form.units->grid();
        // Row 0 is taken to be the own unit, so call this while the unit grid still shows its
        // opening list.
        const QModelIndex own = grid->model()->index(0, grid->columnOf(QStringLiteral("a1")));
        // visualRect is in viewport coordinates, and the viewport is the widget that takes the
        // mouse in a Qt item view, so the click goes there and not to the grid itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(own).center());
    }
    static void typeDate(ui::DateInput *input, const char *date)
    {
        input->setFocus();
        // Selecting the proposed date first lets the typed one replace it; Tab then leaves the
        // field as a clerk would.
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Tab);
    }
};

TEST_F(ClassForms, TheClickedUnitAloneOverThePeriodTyped)
{
    assets::test::ExpectCommands(db(), statisticsModule(), QStringLiteral("资产分类统计"),
                                 {{"六类增减表", u"六类增减表", "Frm_gzjj6", u"固定资产六类增减统计"}});
    auto form = open<TFrm_gzjj6>();
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产六类增减表"));
    // this year proposed
    EXPECT_EQ(ui::DateText(form->startdate), QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate));

    clickOwnUnit(*form);
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "BitBtn5");
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("name")).last(), ChangesTotalName());

    // the generator called without a window, on U1 alone (not its subunits), gives the same rows
    ScratchRun unseen;
    // A second run beside the form's own. Its unit and dates must stay the same as those clicked
    // and typed above, or the two lists will differ.
    RunSixClassChanges(db(), session, session.unitScopeOfVisibleUnits(), UnitChoice::listed({QStringLiteral("U1")}),
                       QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), unseen);
    QStringList amounts;
    for (const QVariantMap &row : ChangesList(unseen).rows(db()))
        amounts << row.value(QStringLiteral("endtotal")).toString();
    // Compared as text and in row order, so a row missing, added or moved fails as well as a wrong
    // amount.
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("endtotal")), amounts);
    EXPECT_EQ(form->DBGrid1->value(1, QStringLiteral("endtotal")).toDouble(), 5350.0);
    DropScratchRun(db(), unseen);

    click(form.get(), "BitBtn4");
    // Stops the test here if nothing was previewed, since first() needs a list that is not empty.
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const char16_t *part : {u"固定资产六类增减表", u"单位：第一中学", u"时间：2020-01-01 至 2020-12-31", u"期 初 数", u"本 期 减 少 数",
                                 u"审核：", u"168,700.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString() << "\n" << text.toStdString();
    // the quantities print as counted, the amounts in yuan and fen
    const QStringList texts = documents.previewed.first().allTexts();
    const double quantity = form->DBGrid1->value(1, QStringLiteral("endnum")).toDouble();
    // A zero would prove little, as it could come from another cell or an empty row.
    ASSERT_GT(quantity, 0);
    // A quantity of 5 must print as "5" and not as "5.00". QString::number keeps six significant
    // digits by default, so a seeded quantity of a million would be looked for as "1e+06".
    EXPECT_TRUE(texts.contains(QString::number(quantity))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QString::number(quantity, 'f', 2))) << texts.join(u'|').toStdString();
}

TEST_F(ClassForms, TheFourClassTableOfTheClickedUnit)
{
    assets::test::ExpectCommands(db(), statisticsModule(), QStringLiteral("资产分类统计"),
                                 {{"预算单位四类统计表", u"预算单位四类统计表", "Frm_gztj4", u"预算单位固定资产四类统计"}});
    auto form = open<TFrm_gztj4>();
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("预算单位资产四类统计表"));
    // no unit clicked yet: the highlighted own unit is the chosen one
    click(form.get(), "BitBtn5");
    // No message means the first press was accepted without a click on a unit. The figures checked
    // below come from the second press, after the unit and date are set.
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();

    clickOwnUnit(*form);
    typeDate(form->optiondate, "2020-12-31");
    click(form.get(), "BitBtn5");
    // Nine rows in a fixed order: the four classes, then the five parts numbered under 04. The
    // grid has no total row, so the sum is read from the status line.
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("classify")),
              (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                           QStringLiteral("04(1)"), QStringLiteral("04(2)"), QStringLiteral("04(3)"), QStringLiteral("04(4)"),
                           QStringLiteral("04(5)")}));
    EXPECT_EQ(form->StB_sbmx->text(), QStringLiteral("  总计金额：  168700.00元."));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(QStringLiteral("预算单位资产四类统计表")));
}

// The unit and period are put in place before the parent code is emptied, so that the missing code
// is what stops the run.
TEST_F(ClassForms, TheFourClassChangesStopForAnOwnUnitWithoutParentCode)
{
    assets::test::ExpectCommands(db(), statisticsModule(), QStringLiteral("资产分类统计"),
                                 {{"预算单位四类增减表", u"预算单位四类增减表", "Frm_gzjj4", u"预算单位资产四类增减统计"}});
    auto form = open<TFrm_gzjj4>();
    // this year proposed
    EXPECT_EQ(ui::DateText(form->startdate), QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate));
    EXPECT_EQ(ui::DateText(form->enddate), QDate(QDate::currentDate().year(), 12, 31).toString(Qt::ISODate));
    clickOwnUnit(*form);
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");

    db().execute(QStringLiteral("update fmb set updwdm=''"));
    click(form.get(), "BitBtn5");
    // The whole list is compared, so a second message would fail too; the empty shownRun shows
    // that the refused press left no result.
    EXPECT_EQ(op.messages, QStringList{MissingUpperCodeText()});
    EXPECT_TRUE(form->shownRun().isEmpty());

    // The same window is used again: the code is filled in while it is open, and the next press
    // goes through.
    db().execute(QStringLiteral("update fmb set updwdm='P0'"));
    click(form.get(), "BitBtn5");
    const QStringList names = column(form->DBGrid1, QStringLiteral("name"));
    // Checked with ASSERT because names.at(1) below would be out of range on an empty result.
    ASSERT_EQ(names.size(), 10);
    EXPECT_EQ(names.at(1), QStringLiteral("交通运输入工具类"));
    // Row 9 is the last of the ten. Its closing amount equals the four-class table's sum for the
    // same unit and end date.
    EXPECT_EQ(form->DBGrid1->value(9, QStringLiteral("endtotal")).toDouble(), 168700.0);
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    for (const char16_t *part : {u"预算单位资产四类增减表", u"时间：2020-01-01 至 2020-12-31", u"合  计"})
        EXPECT_TRUE(documents.previewed.first().toPlainText().contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

}  // namespace

}  // namespace quorin::statistics::test
