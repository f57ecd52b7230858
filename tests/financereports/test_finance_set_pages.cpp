// The special and quarterly report sets without a database: the layouts chosen by report date,
// the value rules of a save and the total formulas against grids worked by hand.
#include <gtest/gtest.h>

#include <QPoint>
#include <QSet>

#include "financereports/logic/FinanceSetPages.h"
#include "report/BalanceSheets.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

SetGrid BlankGrid(int columns, int rows)
{
    SetGrid grid;
    grid.columns = columns;
    grid.rows = rows;
    return grid;
}

void Fill(SetGrid &grid, std::initializer_list<std::tuple<int, int, const char *>> cells)
{
    for (const auto &[column, row, text] : cells)
        grid.texts.insert(QPoint(column, row), QString::fromUtf8(text));
}

TEST(FinanceSetLayouts, TheStaffingTableAndBalanceSheetsTakeTheLaterLayoutAfterTheEndOf2013)
{
    const struct {
        const char *date;
        const char16_t *staffing, *administrative, *institution;
    } cases[] = {
        {"2013-12-31", u"机构人员情况表.grd", u"行政资产负债表.grd", u"事业单位负债表.grd"},
        {"2014-01-01", u"机构人员情况表2014.grd", u"行政资产负债表2014.grd", u"事业单位负债表2014.grd"},
        {"2012-06-30", u"机构人员情况表.grd", u"行政资产负债表.grd", u"事业单位负债表.grd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        const QString date = QString::fromLatin1(c.date);
        EXPECT_EQ(SetPageTemplate(SetPage::Staffing, date), u"lsexcel\\grd\\"_s + QString::fromUtf16(c.staffing));
        EXPECT_EQ(SetPageTemplate(SetPage::AdministrativeBalance, date), u"lsexcel\\grd\\"_s + QString::fromUtf16(c.administrative));
        EXPECT_EQ(SetPageTemplate(SetPage::InstitutionBalance, date), u"lsexcel\\grd\\"_s + QString::fromUtf16(c.institution));
        // the pages of one layout whatever the date
        EXPECT_EQ(SetPageTemplate(SetPage::Profit, date), u"lsexcel\\grd\\企业利润表.grd"_s);
        EXPECT_EQ(SetPageTemplate(SetPage::Cover, date), u"lsexcel\\grd\\行政单位封面.grd"_s);
    }
}

// Every page's layout is built into the program and holds the cells its sums and saves use: each
// summed cell stands on a value cell of the layout, and every value cell of a summed column is one
// of them (a stored line lands wherever the layout takes a figure).
TEST(FinanceSetLayouts, EveryPageLoadsWithRoomForTheCellsItsSumsAndSavesUse)
{
    for (const char *date : {"2013-12-31", "2014-12-31"}) {
        SCOPED_TRACE(date);
        const SetGrids grids = LoadSetTemplates(QString::fromLatin1(date));
        EXPECT_EQ(grids.size(), 10);
        EXPECT_FALSE(grids.contains(SetPage::Data));
        for (const SetPageInfo &page : SetPages()) {
            if (page.page == SetPage::Data || page.page == SetPage::Cover)
                continue;
            SCOPED_TRACE(page.caption.toStdString());
            const SetGrid &grid = grids[page.page];
            // the workbench's earlier administrative layout ends at its last line of figures
            const bool shorter = page.page == SetPage::AdministrativeBalance && QString::fromLatin1(date) < u"2014"_s;
            QSet<QPoint> summed;
            for (const report::SheetCell &cell : page.sheet.cells) {
                EXPECT_LT(cell.gridColumn, grid.columns) << cell.name.toStdString();
                if (!shorter)
                    EXPECT_LT(cell.gridRow, grid.rows) << cell.name.toStdString();
                if (page.sheet.summed.contains(cell.name)) {
                    EXPECT_FALSE(grid.isLabelCell(cell.gridColumn, cell.gridRow)) << cell.name.toStdString();
                    summed.insert(QPoint(cell.gridColumn, cell.gridRow));
                }
            }
            QSet<int> summedColumns;
            for (const QPoint &place : std::as_const(summed))
                summedColumns.insert(place.x());
            for (int column : std::as_const(summedColumns))
                for (int row = 0; row < grid.rows; ++row)
                    if (!grid.isLabelCell(column, row))
                        EXPECT_TRUE(summed.contains(QPoint(column, row))) << column << "," << row;
        }
    }
    const report::GridTemplate converted = report::LoadGridTemplate(StaffingConversionTemplate());
    EXPECT_EQ(converted.text(1, 11), u"1.机关人员"_s);   // what tells a converted staffing table
    EXPECT_EQ(converted.text(2, 11), u"4"_s);
}

// A balance sheet's page is the balance-sheet definition's lines: its value cells are the
// definition's, on the same places, and a save stores every line of the later layout.
TEST(FinanceSetLayouts, ABalanceSheetPageTakesTheLinesOfItsDefinition)
{
    const struct {
        SetPage page;
        report::BalanceFormat format;
        bool saved;
    } cases[] = {
        {SetPage::AdministrativeBalance, report::BalanceFormat::Administrative, true},
        {SetPage::InstitutionBalance, report::BalanceFormat::Institution, true},
        {SetPage::EnterpriseBalance, report::BalanceFormat::Enterprise, false},
    };
    for (const auto &c : cases) {
        const SetPageInfo &page = SetPageOf(c.page);
        SCOPED_TRACE(page.caption.toStdString());
        const report::BalanceSheetLayout &layout = report::LatestBalanceSheet(c.format);
        EXPECT_EQ(page.table, layout.set);
        EXPECT_EQ(page.sheet.summed.size(), layout.totals.cells.size());
        for (const report::SheetCell &cell : layout.totals.cells) {
            const report::SheetCell *own = page.sheet.cell(cell.name);
            ASSERT_NE(own, nullptr) << cell.name.toStdString();
            EXPECT_EQ(QPoint(own->gridColumn, own->gridRow), QPoint(cell.gridColumn, cell.gridRow));
            EXPECT_TRUE(page.sheet.summed.contains(cell.name));
        }
        EXPECT_EQ(page.isSaved(), c.saved);
        const QList<SavedSetRow> rows = SavedSetRows(page, BlankGrid(9, layout.lastRow + 1));
        EXPECT_EQ(rows.size(), c.saved ? layout.lastRow - layout.firstRow + 1 : 0);
        if (c.saved) {
            EXPECT_EQ(rows.first().pxl, layout.firstRow);
            EXPECT_EQ(rows.last().pxl, layout.lastRow);
        }
    }
    EXPECT_EQ(SetCellName(u"a3"_s, 2), report::BalanceCellName(3, 2));
}

TEST(FinanceSetValueRules, BlankToZeroAndTwoDecimals)
{
    const struct {
        const char *text;
        const char *zeroIfBlank;
        const char *twoDecimals;
    } cases[] = {
        {"", "0", "0.00"},
        {"   ", "0", "0.00"},
        {" 12 ", " 12 ", "12.00"},
        {"1,234.5", "1,234.5", "1234.50"},   // the one figure reader: thousands commas are read
        {"2.675", "2.675", "2.68"},
        {"abc", "abc", "0.00"},
        {"-0.001", "-0.001", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZeroIfBlank(QString::fromUtf8(c.text)), QString::fromUtf8(c.zeroIfBlank));
        EXPECT_EQ(TwoDecimals(QString::fromUtf8(c.text)), QString::fromUtf8(c.twoDecimals));
    }
}

TEST(FinanceSetTotals, TheStaffingTableSumsItsGroupsInWholeNumbers)
{
    SetGrid grid = BlankGrid(14, 28);
    Fill(grid, {
                   {3, 11, "10"}, {3, 13, "1,000"}, {3, 18, "5"}, {3, 20, "2"}, {3, 21, "1"},   // column 3
                   {5, 12, "2"},  {7, 12, "3"},     {8, 12, "1"},                              // row 12: 6 = 2 + (3 + 1)
                   {7, 10, "9"},                                                              // row 10 of 4, 6 replaced
                   {5, 24, "3"},                                                              // row 23 of column 4
                   {11, 10, "2"}, {11, 16, "1"},    {11, 18, "4"}, {11, 21, "2"},             // institutions
                   {9, 10, "7"},                                                              // column 9: no formula
               });
    CalcSetTotals(u"人员"_s, u"2014-12-31"_s, grid);
    const struct {
        int column, row;
        const char *text;
    } expected[] = {
        {6, 12, "4"},  {4, 12, "6"},  {6, 26, "0"},                                 // each row's own sums
        {3, 10, "1010"}, {3, 9, "1015"}, {3, 19, "3"}, {3, 8, "1018"},               // column 3's groups
        {4, 10, "6"},  {6, 10, "4"},  {4, 23, "3"}, {4, 9, "6"}, {4, 8, "6"},         // row 10 replaced by the sum
        {11, 9, "3"},  {11, 17, "4"}, {11, 8, "9"},                                 // institutions
        {9, 10, "7"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(grid.text(e.column, e.row), QString::fromLatin1(e.text)) << e.column << "," << e.row;
    EXPECT_EQ(grid.text(3, 23), QString());   // column 3 has no row 23 sum
}

TEST(FinanceSetTotals, TheAdministrativeBalanceSheetSumsBothSidesInTwoDecimals)
{
    SetGrid grid = BlankGrid(9, 29);
    Fill(grid, {
                   {3, 7, "100"},  {3, 13, "1,000.50"}, {3, 14, "500"}, {3, 15, "200"}, {3, 17, "7"}, {3, 18, "50"},
                   {3, 19, "20"},  {3, 21, "1"},        {3, 22, "2"},   {3, 23, "10"},  {3, 24, "4"}, {3, 26, "3"},
                   {3, 27, "abc"},
                   {7, 7, "5"},    {7, 13, "5"},        {7, 14, "1"},   {7, 15, "2"},   {7, 21, "1"}, {7, 22, "2"},
                   {7, 23, "3"},   {7, 24, "100"},      {7, 25, "4"},   {7, 26, "5"},
               });
    CalcSetTotals(u"行政"_s, u"2014-12-31"_s, grid);
    const struct {
        int column, row;
        const char *text;
    } expected[] = {
        {3, 6, "1100.50"}, {3, 16, "300.00"}, {3, 20, "30.00"}, {3, 25, "6.00"}, {3, 5, "1449.50"},
        {4, 6, "0.00"},    {4, 5, "0.00"},
        {7, 6, "10.00"},   {7, 5, "13.00"},   {7, 20, "15.00"},                 // row 24 is no part of row 20
        {8, 20, "0.00"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(grid.text(e.column, e.row), QString::fromLatin1(e.text)) << e.column << "," << e.row;
}

TEST(FinanceSetTotals, TheInstitutionBalanceSheetCarriesItsTotalsToTheLastRow)
{
    SetGrid grid = BlankGrid(9, 34);
    Fill(grid, {
                   {3, 7, "1"},   {3, 16, "2"},  {3, 17, "10"}, {3, 18, "100"}, {3, 19, "40"}, {3, 21, "5"},
                   {3, 22, "30"}, {3, 23, "10"}, {3, 25, "1"},  {3, 26, "2"},
                   {7, 7, "3"},   {7, 16, "4"},  {7, 17, "1"},  {7, 18, "2"},   {7, 20, "10"}, {7, 21, "20"},
                   {7, 23, "1"},  {7, 24, "2"},  {7, 25, "3"},  {7, 26, "1"},   {7, 30, "2"},
               });
    CalcSetTotals(u"事业"_s, u"2014-12-31"_s, grid);
    const struct {
        int column, row;
        const char *text;
    } expected[] = {
        {3, 6, "3.00"},  {3, 20, "60.00"}, {3, 24, "20.00"}, {3, 5, "101.00"}, {3, 31, "101.00"}, {4, 31, "0.00"},
        {7, 6, "7.00"},  {7, 5, "10.00"},  {7, 22, "6.00"},  {7, 19, "39.00"}, {7, 31, "49.00"},  {8, 31, "0.00"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(grid.text(e.column, e.row), QString::fromLatin1(e.text)) << e.column << "," << e.row;
}

TEST(FinanceSetTotals, AnotherKindLeavesTheGridAsItWas)
{
    SetGrid grid = BlankGrid(9, 34);
    Fill(grid, {{3, 7, "1"}, {3, 16, "2"}});
    const SetGrid before = grid;
    CalcSetTotals(u"企业"_s, u"2014-12-31"_s, grid);
    EXPECT_EQ(grid.texts, before.texts);
}

// The totals are those of the 2014 layouts' lines: on a plain layout they would write the sum of
// 银行存款 to 固定资产 over 现金 (administrative) and add 对外投资 and 固定资产 into 流动资产
// (institution). A plain sheet keeps its figures.
TEST(FinanceSetTotals, APlainLayoutKeepsItsFigures)
{
    const struct {
        const char *kind;
        SetPage page;
        int column, row;   // a line the 2014 totals write
    } cases[] = {
        {"行政", SetPage::AdministrativeBalance, 3, 6},   // 现金
        {"行政", SetPage::AdministrativeBalance, 7, 20},  // 拨入经费
        {"事业", SetPage::InstitutionBalance, 3, 6},      // 流动资产
        {"事业", SetPage::InstitutionBalance, 4, 20},     // 长期待摊费用
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        for (const QString &date : {u"2013-12-31"_s, u"2014-12-31"_s}) {
            SetGrid grid = report::LoadGridTemplate(SetPageTemplate(c.page, date));
            for (int row = 5; row < grid.rows; ++row)
                for (int column : {3, 4, 7, 8})
                    grid.texts.insert(QPoint(column, row), u"1.00"_s);
            CalcSetTotals(QString::fromUtf8(c.kind), date, grid);
            const bool plain = date == u"2013-12-31"_s;
            EXPECT_EQ(grid.text(c.column, c.row) == u"1.00"_s, plain) << date.toStdString() << " " << c.column << "," << c.row;
        }
    }
}

TEST(FinanceSetCover, TheCoverShowsTheUnitRecordCellByCell)
{
    SetGrid cover = report::LoadGridTemplate(SetPageTemplate(SetPage::Cover, u"2013-12-31"_s));
    ShowUnitCover({{u"a1"_s, u"司法局"_s}, {u"dwdm"_s, u"D9"_s}, {u"a7"_s, u"A7"_s}, {u"a12"_s, u"0101"_s},
                   {u"xx_8"_s, u"备注"_s}, {u"a14"_s, u"12"_s}},
                  cover);
    EXPECT_EQ(cover.text(1, 0), u"司法局"_s);
    EXPECT_EQ(cover.text(3, 2), u"A7"_s);   // the code the unit tree knows it by
    EXPECT_EQ(cover.text(1, 4), u"0101"_s);
    EXPECT_EQ(report::GridSheetCells(SetCoverSheet(), cover).value(u"a12"_s), u"0101"_s);
    EXPECT_EQ(cover.text(1, 13), u"备注"_s);
    EXPECT_EQ(cover.text(3, 10), u"12"_s);
    EXPECT_EQ(cover.text(0, 0), u"单位名称"_s);   // the captions stay
}

}  // namespace
}  // namespace quorin::financereports
