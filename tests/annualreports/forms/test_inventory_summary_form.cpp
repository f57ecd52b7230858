// The inventory balance-sheet summary driven offscreen: its command, the two sheets' layout and
// colours, a unit's stored figures placed cell by cell (table of cases), 清  屏 and 重建表, the
// click on a summary unit with its subordinates' fixed-asset totals and their chart a page of five
// bars at a time, the name search and the unit panel hidden and shown.

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "BalanceSheetWorld.h"
#include "annualreports/AnnualReportsModule.h"
#include "annualreports/forms/Frm_qcfzb.h"
#include "annualreports/logic/InventoryBalanceSheets.h"
#include "core/data/Units.h"
#include "ui/common/ChartView.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports::test {

namespace {

using namespace Qt::StringLiterals;

// Drives the inventory summary form through its real buttons, grids and keys and reads the results
// back out of the cells. Rows stored with addCell pass through the form into two sheets of two
// six-column halves. The helpers here turn a grid into texts, colours or a list of amounts that a
// test can compare in one go. Figures have to be stored before the click that loads them, because
// the form reads them at that moment. The later tests follow one click on a unit into the
// comparison grid, the sheets and the chart, and then cover the search and the unit panel.
class InventorySummaryForm : public BalanceSheetWorld {
protected:
    static QString text(QTableWidget *grid, int row, int column)
    {
        // A cell that was never given an item reads as an empty string, so a missing cell and a
        // blank one compare equal in these tests.
        const QTableWidgetItem *item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    static QColor colour(QTableWidget *grid, int row, int column)
    {
        // Unlike text(), this needs an item in the cell, so ask only for cells the form has laid
        // out.
        return grid->item(row, column)->background().color();
    }
    // Every non-empty amount cell of a grid, "row,column=text".
    static QStringList amounts(QTableWidget *grid)
    {
        // The list is built row by row and then by column, so expected lists must stand in that
        // order: "7,3" comes before "7,9". IsClearedAmountCell decides what counts as an amount,
        // which leaves headings and item names out even when they hold text.
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (IsClearedAmountCell(r, c) && !text(grid, r, c).isEmpty())
                    shown << u"%1,%2=%3"_s.arg(r).arg(c).arg(text(grid, r, c));
        return shown;
    }
};

TEST_F(InventorySummaryForm, TheCommandLogsAndOpensTheForm)
{
    assets::test::ExpectCommands(db(), annualreportsModule(), u"国资年报表"_s,
                                 {{"N440", u"资产清查负债总表", "frm_qcfzb", u"资产清查负债汇总表", false,
                                   u"国资年报表 / 2007年国资年报"}});
    ui::CommandRegistry registry;
    annualreportsModule().registerCommands(registry);
    EXPECT_EQ(registry.find(u"N440"_s)->logText, u"进入资产清查负债总表"_s);
}

TEST_F(InventorySummaryForm, TheSheetsAreLaidOutWithTheirHeadingsAndColours)
{
    auto form = open<Tfrm_qcfzb>();
    // A freshly opened form has the comparison grid in front, not one of the two sheets.
    EXPECT_EQ(form->PageControl1->currentWidget(), form->DBGridEh1);
    // The sheets are looked up by object name, and the two names differ in letter case. The
    // assertion after them stops the test before a null grid is used.
    QTableWidget *admin = form->findChild<QTableWidget *>(u"adv_xzfzb"_s);
    QTableWidget *institution = form->findChild<QTableWidget *>(u"ADV_SYFZB"_s);
    ASSERT_TRUE(admin && institution);
    EXPECT_EQ(admin->rowCount(), 20);
    EXPECT_EQ(institution->rowCount(), 33);
    EXPECT_EQ(admin->columnCount(), 12);
    EXPECT_EQ(admin->columnWidth(6), 212);
    EXPECT_EQ(admin->rowHeight(0), 56);
    EXPECT_EQ(institution->rowHeight(0), 52);
    EXPECT_EQ(text(admin, 0, 0), u"行政单位资产负债清查表"_s);
    EXPECT_EQ(text(institution, 0, 0), u"事业单位资产负债清查表"_s);
    EXPECT_EQ(institution->columnSpan(0, 0), 12);
    EXPECT_EQ(text(admin, 1, 0), u"填报单位："_s);
    // the headings of both halves
    for (const int half : {0, 6}) {
        // half is the first column of each side, so the right half repeats the left one six
        // columns on: 帐面数 stands in columns 2 and 8, 清查数 in 5 and 11.
        EXPECT_EQ(text(admin, 2, half + 2), u"帐面数"_s);
        EXPECT_EQ(admin->rowSpan(2, half + 2), 2);
        EXPECT_EQ(text(admin, 2, half + 3), u"变动数"_s);
        // 变动数 covers two columns in row 2, and row 3 splits it below: 减少 is in the second of them,
        // column 4 or 10.
        EXPECT_EQ(admin->columnSpan(2, half + 3), 2);
        EXPECT_EQ(text(admin, 3, half + 4), u"减少"_s);
        EXPECT_EQ(text(admin, 2, half + 5), u"清查数"_s);
    }
    EXPECT_EQ(admin->item(2, 0)->textAlignment(), int(Qt::AlignCenter));
    // the template's item cells are not part of the program: empty
    EXPECT_EQ(text(institution, 10, 0), QString());

    // QColor compares by value, so the exact RGB figures matter here and a near shade fails.
    const QColor silver(192, 192, 192), green(23, 238, 88), white(Qt::white);
    // Sample cells on both sheets. The same column can change colour from row to row: column 5 of
    // the administrative sheet is silver in row 4, green in row 6 and silver again in row 16.
    const struct {
        QTableWidget *grid;
        int row, column;
        QColor expected;
    } cells[] = {
        {admin, 0, 5, silver},         {admin, 4, 5, silver},          {admin, 6, 0, silver},
        {admin, 6, 7, silver},         {admin, 6, 5, green},           {admin, 6, 11, green},
        {admin, 6, 2, white},          {admin, 5, 2, green},           {admin, 9, 4, green},
        {admin, 9, 9, white},          {admin, 16, 3, silver},         {admin, 16, 5, silver},
        {admin, 12, 10, silver},       {admin, 13, 8, green},          {admin, 12, 3, white},
        {institution, 25, 2, silver},  {institution, 23, 5, green},    {institution, 6, 9, green},
        {institution, 6, 3, white},    {institution, 28, 11, silver},  {institution, 31, 8, green},
        {institution, 31, 4, silver},  {institution, 24, 2, white},    {institution, 24, 11, green},
    };
    for (const auto &c : cells) {
        // The trace names the sheet and the cell, as a bare colour mismatch would not tell which
        // of the samples failed.
        SCOPED_TRACE(u"%1 %2,%3"_s.arg(c.grid->objectName()).arg(c.row).arg(c.column).toStdString());
        EXPECT_EQ(colour(c.grid, c.row, c.column), c.expected);
    }
}

// One round of the loading test: the rows stored for the unit, then what both sheets and the page
// control must show. An empty list means that no amount may appear on that sheet.
struct StoredCase {
    const char *name;
    QList<std::tuple<int, int, int, double>> stored;   // rsid, RowPos, ColPos, DataValue
    QStringList administrative;                        // the amount cells shown, "row,column=text"
    QStringList institution;
    int page;                                          // in front afterwards (2: the comparison, unchanged)
};

TEST_F(InventorySummaryForm, StoredFiguresLandInTheirCells)
{
    // A stored position maps to the grid as row RowPos - 2 and column ColPos - 1: (7, 3) lands in
    // 5,2 and (34, 12) in 32,11. Sheet 1 is the administrative one and sheet 2 the institution
    // one. RowPos 30 would be row 28, past the 20 rows of the administrative grid, so nothing is
    // shown, yet that page still comes to the front. Zero amounts neither show nor change the
    // page.
    const QList<StoredCase> cases{
        {"administrative cell", {{1, 7, 3, 125.5}}, {u"5,2=125.5"_s}, {}, 0},
        {"stored as it is", {{1, 9, 4, 0.001}, {1, 9, 10, 1234567.89}}, {u"7,3=0.001"_s, u"7,9=1234567.89"_s}, {}, 0},
        {"other sheets and zeroes never", {{3, 7, 3, 55}, {1, 7, 4, 0}, {2, 8, 3, 0}}, {}, {}, 2},
        {"institution page wins", {{2, 34, 12, 9}, {1, 10, 6, 7}}, {u"8,5=7"_s}, {u"32,11=9"_s}, 1},
        {"beyond the grid not shown", {{1, 30, 3, 8}}, {}, {}, 0},
    };
    for (const StoredCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the rows of the case before must go or they would show
        // up in this one.
        db().execute(u"delete from zcfzb_hz"_s);
        for (const auto &[sheet, row, column, value] : c.stored)
            addCell(u"TOP"_s, sheet, row, column, value);
        // a barred unit's figures are never read, nor another unit's
        addCell(u"A3"_s, 1, 7, 3, 666);
        // The figure 777 belongs to another unit and would land in 6,2, so a load that ignored the
        // unit would show it in the list of amounts.
        addCell(u"A1"_s, 1, 8, 3, 777);
        auto form = open<Tfrm_qcfzb>();
        // earlier figures go first
        form->adv_xzfzb->item(12, 3)->setText(u"old"_s);
        QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
        EXPECT_EQ(amounts(form->adv_xzfzb), c.administrative);
        EXPECT_EQ(amounts(form->ADV_SYFZB), c.institution);
        // With figures on both sheets the institution page ends in front, and with none to show
        // the page stays where it was.
        EXPECT_EQ(form->PageControl1->currentIndex(), c.page);
    }
}

TEST_F(InventorySummaryForm, ClearingKeepsTheLayoutAndRebuildingLaysItOutAgain)
{
    addCell(u"TOP"_s, 1, 7, 3, 125.5);
    addCell(u"TOP"_s, 2, 12, 9, 3);
    auto form = open<Tfrm_qcfzb>();
    QTableWidget *admin = form->adv_xzfzb;
    // texts of the rows the template would fill, and an amount in row 4
    admin->item(5, 0)->setText(u"一、资产"_s);
    // Row 5, column 7 and row 4, column 2 hold text but are not amount cells. The assertion after
    // the load proves it, as it finds 5,2 alone.
    admin->item(5, 7)->setText(u"2"_s);
    admin->item(4, 2)->setText(u"(1)"_s);
    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    ASSERT_EQ(amounts(admin), QStringList{u"5,2=125.5"_s});

    // Clearing empties the amounts on both sheets, while the texts typed above, the headings and
    // the colours remain.
    QTest::mouseClick(form->ToolButton5, Qt::LeftButton);
    EXPECT_TRUE(amounts(admin).isEmpty());
    EXPECT_TRUE(amounts(form->ADV_SYFZB).isEmpty());
    EXPECT_EQ(text(admin, 5, 0), u"一、资产"_s);
    EXPECT_EQ(text(admin, 5, 7), u"2"_s);
    EXPECT_EQ(text(admin, 4, 2), u"(1)"_s);
    EXPECT_EQ(text(admin, 0, 0), u"行政单位资产负债清查表"_s);
    EXPECT_EQ(text(admin, 3, 3), u"增加"_s);
    EXPECT_EQ(colour(admin, 5, 2), QColor(23, 238, 88));

    // Rebuilding goes further than clearing: the item texts and the "(1)" in row 4 disappear,
    // while headings, spans and colours are set up afresh.
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(text(admin, 5, 0), QString());
    EXPECT_EQ(text(admin, 4, 2), QString());
    EXPECT_EQ(text(admin, 2, 9), u"变动数"_s);
    EXPECT_EQ(admin->columnSpan(2, 9), 2);
    EXPECT_EQ(colour(admin, 5, 2), QColor(23, 238, 88));
}

TEST_F(InventorySummaryForm, ASummaryUnitIsComparedWithItsSubordinatesAndCharted)
{
    addCell(u"TOP"_s, 2, 7, 3, 88);
    auto form = open<Tfrm_qcfzb>();
    ASSERT_EQ(form->units->model()->rowCount(), 1);
    EXPECT_TRUE(form->units->model()->isSummaryRow(0));
    // This single click fills the comparison grid, loads the unit's stored sheet and draws the
    // chart. ToolButton2 is not needed here.
    clickGridRow(form->units->grid(), 0, u"a1"_s);

    // the unit and its direct subordinates, the barred one and the grandchild left out
    EXPECT_EQ(column(form->DBGridEh1, u"a1"_s), (QStringList{u"省直属局"_s, u"直属单位1"_s, u"直属单位2"_s, u"直属单位4"_s,
                                                               u"直属单位5"_s, u"直属单位6"_s}));
    // The footer adds up all six rows. The first bar is 1000 and the last 60, which leaves 120 for
    // the four units between them.
    EXPECT_EQ(form->DBGridEh1->footerText(u"alltotal"_s), u"1180.00"_s);
    EXPECT_EQ(amounts(form->ADV_SYFZB), QStringList{u"5,2=88"_s});
    // The unit has institution figures only, so that sheet comes to the front in place of the
    // comparison.
    EXPECT_EQ(form->PageControl1->currentWidget(), form->ADV_SYFZB);

    // five bars a page, each with its value
    ui::ChartView *chart = form->DBChart1;
    EXPECT_EQ(chart->chartData().title, u"固定资产总额分析图"_s);
    EXPECT_TRUE(chart->chartData().barsOwnColours);
    // Six units at five bars a page make two pages, the second with a single bar.
    EXPECT_EQ(chart->pageCount(), 2);
    EXPECT_EQ(chart->chartData().categories,
              (QStringList{u"省直属局"_s, u"直属单位1"_s, u"直属单位2"_s, u"直属单位4"_s, u"直属单位5"_s}));
    EXPECT_EQ(chart->chartData().barLabels.first(), u"1000.00"_s);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(chart->chartData().categories, QStringList{u"直属单位6"_s});
    EXPECT_EQ(chart->chartData().series.first().values, QList<double>{60});
    // Another click on the last page stays there: page() counts from 0, so 1 is the second and
    // last page.
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(chart->page(), 1);
    QTest::mouseClick(form->btnFirst, Qt::LeftButton);
    EXPECT_EQ(chart->chartData().categories.size(), 5);
    // Going to the last page first gives the step back somewhere to go, from page 1 to page 0.
    QTest::mouseClick(form->btnLast, Qt::LeftButton);
    QTest::mouseClick(form->btnPrior, Qt::LeftButton);
    EXPECT_EQ(chart->page(), 0);
}

TEST_F(InventorySummaryForm, TheNameSearchRefusesALeadingCommaAndFindsUnits)
{
    auto form = open<Tfrm_qcfzb>();
    EXPECT_EQ(form->Button7->text(), u"查  询"_s);
    // A leading comma is refused with one message, and the unit list keeps the row it showed
    // before.
    type(form->Edit2, u",直属"_s);
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_EQ(op.messages.first(), NameFilterRefusal());
    EXPECT_EQ(column(form->units->grid(), u"a1"_s), QStringList{u"省直属局"_s});

    type(form->Edit2, u"基层"_s);
    // Return in the edit box starts the same search as the button.
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    EXPECT_EQ(column(form->units->grid(), u"a1"_s), (QStringList{u"基层单位"_s, u"基层分校"_s}));
}

TEST_F(InventorySummaryForm, TheUnitPanelHidesAndShowsAgain)
{
    auto form = open<Tfrm_qcfzb>();
    EXPECT_TRUE(form->PageControl2->isVisible());
    const QStringList captions{u"显示单位树"_s, u"隐藏单位树"_s};
    // The caption names what the next click will do: after the first click the panel is hidden and
    // the button offers 显示单位树, after the second it is the other way round.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(form->ToolButton6, Qt::LeftButton);
        EXPECT_EQ(form->PageControl2->isVisible(), i == 1);
        EXPECT_EQ(form->ToolButton6->text(), captions.at(i));
    }
}

}  // namespace

}  // namespace quorin::annualreports::test
