// The decoupling, income and finance statistics views against hand-worked rows on a three-level
// tree (summary unit 主管局 001 over 第一中学 001001, which has 第一分校 001001001 below it, and
// 第二中学 001002; 第三中学 002 beside them), every unit listed in 2015 and 2014: only the report
// year's rows show, a summary unit's stored sums never add to a subtotal, the administrative and
// institution sheets sum into the summary sheets, and a unit without rows shows the bare layouts.
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "StatisticsRows.h"
#include "annualworkbench/logic/StatisticsDemoRows.h"
#include "annualworkbench/logic/StatisticsViews.h"
#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/Refusal.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;


namespace {

using namespace quorin::annualworkbench::test;

// Shared ground for the view tests: the seeded unit tree, a writer for finance rows and a reader
// that turns the decoupling list into plain strings for comparison.
class StatisticsViews : public quorin::annualworkbench::test::AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        SeedStatisticsUnits(db());
    }
    void TearDown() override
    {
        // One test bars the user from unit R3. The bar is lifted here, before the base fixture is
        // torn down, so that it cannot hide that unit's rows from later tests.
        db().execute(u"delete from userright where userright='R3'"_s);
        AnnualWorkbenchDb::TearDown();
    }

    // Stores one row of a finance table. Kind, unit and year select the row when a view is loaded,
    // and pxl gives its place in the sheet.
    static void financeRow(const QString &kind, const QString &unit, const QString &times, int pxl,
                           const QVariantMap &cells)
    {
        QVariantMap row = cells;
        // The key columns are inserted last, so they replace any of the same name in the cells
        // given.
        row.insert({{u"biaoshi"_s, kind}, {u"dwbm"_s, unit}, {u"times"_s, times}, {u"pxl"_s, pxl}});
        assets::test::InsertRow(db(), u"n_czb_gzbb"_s, row);
    }
    // The finance views take the whole unit record, not just its code. A test that alters the unit
    // must do so before it calls this.
    static QVariantMap unitRecord(const QString &code, const QString &year = u"2015"_s)
    {
        return db().row(u"select * from hzfmb_nb where dwdm=? and nd=?"_s, {code, year});
    }
    // The list's rows as "psmj xx_1 code|name hth total upname".
    QStringList listed(const QString &level, const QString &way, const QString &mode = u"全部"_s) const
    {
        // Fills in what the list needs from its caller. The own department's name is the parent
        // shown for units at the top of the tree, as in the expected rows that end with 省财政厅.
        DecouplingListRequest request;
        request.levelCode = level;
        request.year = u"2015"_s;
        request.ownName = OwnDepartmentName(db());
        request.way = way;
        request.viewMode = mode;
        QStringList out;
        // A subtotal row, psmj 20, prints the unit's name where a detail row prints the asset's
        // code. The multi-argument arg fills all places in one pass, so a percent sign within a
        // value is not taken for a further place.
        for (const QVariantMap &r : DecouplingList(session.unitScopeOfVisibleUnits(), request).rows(db()))
            out << u"%1 %2 %3 %4 %5 %6"_s.arg(r.value(u"psmj"_s).toString(), r.value(u"xx_1"_s).toString(),
                                               r.value(u"psmj"_s).toString() == u"20"_s ? r.value(u"name"_s).toString()
                                                                                        : r.value(u"code"_s).toString(),
                                               r.value(u"hth"_s).toString(), QString::number(r.value(u"total"_s).toDouble()),
                                               r.value(u"upname"_s).toString());
        return out;
    }
};

// A cell's number is the shared figure to two decimals (Round2Figure, its cases in the core's tests).
TEST(StatisticsNumbers, ComputedFiguresShowTwoDecimals)
{
    // A small negative that rounds to zero must lose its sign; plain formatting of -0.001 to two
    // decimals would give -0.00.
    EXPECT_EQ(TwoDecimals(1234.5), u"1234.50"_s);
    EXPECT_EQ(TwoDecimals(-0.001), u"0.00"_s);
}

// Covers the filters of the list: the year, the way or state chosen, the view mode and the part of
// the tree. The second list test looks at the order.
TEST_F(StatisticsViews, DecouplingListShowsTheYearsRowsOfReportingUnitsWithASubtotalPerUnitOfTheSubtree)
{
    OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2015"_s, u"A1"_s, u"划转移交"_s, u"完成"_s, 100, 10);
    OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2015"_s, u"A2"_s, u"转变用途"_s, u"未完成"_s, 50, 5);
    OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2014"_s, u"A9"_s, u"划转移交"_s, u"完成"_s, 999, 99);   // another year
    OperatingAsset(db(), u"R3"_s, u"001001001"_s, u"2015"_s, u"B1"_s, u"暂缓移交"_s, u"完成"_s, 7, 1);
    // The summary unit's stored row equals the sum of the units below it, 100 + 50 + 7 = 157.
    // Counting it as well would double the subtotal to 314 and make four assets of three.
    OperatingAsset(db(), u"S1"_s, u"001"_s, u"2015"_s, u"S"_s, u"划转移交"_s, u"完成"_s, 157, 16);      // stored sums
    OperatingAsset(db(), u"R4"_s, u"002"_s, u"2015"_s, u"C1"_s, u"转变用途"_s, u"完成"_s, 3, 1);

    struct Case {
        QString level;
        QString way;
        QString mode;
        QStringList rows;
    };
    // A subtotal takes in the unit and everything below it: 第一中学 has 100 + 50 of its own plus 7
    // from its branch, so it shows 157 like its parent. The way field also accepts a state such as
    // 未完成. At level 000 only C1 counts, although A2 under 001 has the same way. A unit without
    // matching rows gets no subtotal line.
    const QList<Case> cases = {
        {u"001"_s, u"全部"_s, u"全部"_s,
         {u"20 001 主管局 3 157 省财政厅"_s, u"20 001001 第一中学 3 157 主管局"_s, u"40 001001 A1 完成 100 主管局"_s,
          u"40 001001 A2 未完成 50 主管局"_s, u"20 001001001 第一分校 1 7 第一中学"_s,
          u"40 001001001 B1 完成 7 第一中学"_s}},
        {u"001"_s, u"全部"_s, u"汇总"_s,
         {u"20 001 主管局 3 157 省财政厅"_s, u"20 001001 第一中学 3 157 主管局"_s,
          u"20 001001001 第一分校 1 7 第一中学"_s}},
        {u"001001001"_s, u"全部"_s, u"明细"_s, {u"40 001001001 B1 完成 7 第一中学"_s}},
        {u"001"_s, u"划转移交"_s, u"全部"_s,
         {u"20 001 主管局 1 100 省财政厅"_s, u"20 001001 第一中学 1 100 主管局"_s, u"40 001001 A1 完成 100 主管局"_s}},
        {u"001"_s, u"未完成"_s, u"全部"_s,
         {u"20 001 主管局 1 50 省财政厅"_s, u"20 001001 第一中学 1 50 主管局"_s, u"40 001001 A2 未完成 50 主管局"_s}},
        {u"000"_s, u"转变用途"_s, u"全部"_s,
         {u"20 000 省直 1 3 省财政厅"_s, u"40 002 C1 完成 3 省财政厅"_s, u"20 002 第三中学 1 3 省财政厅"_s}},
        {u"001002"_s, u"全部"_s, u"全部"_s, {}},
    };
    for (const Case &c : cases) {
        QStringList rows = listed(c.level, c.way, c.mode);
        QStringList expected = c.rows;
        // within one level code the subtotal's "*" and the codes sort as the engine sorts them
        std::sort(rows.begin(), rows.end());
        // Both sides are sorted, so this comparison covers the content only.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << c.level.toStdString() << " " << c.way.toStdString() << " " << c.mode.toStdString();
    }
    // A way outside the known choices is refused instead of giving an empty list, which could be
    // taken for a unit without assets.
    EXPECT_THROW(listed(u"001"_s, u"出售"_s), Refusal);
}

// The list runs by level code, and within one unit the subtotal, psmj 20, stands above its
// details, psmj 40.
TEST_F(StatisticsViews, DecouplingListPutsEachUnitsSubtotalBeforeItsRowsInTheListsOrder)
{
    // The rows are stored in the reverse of the expected order, so a list that merely followed
    // insertion would fail.
    OperatingAsset(db(), u"R3"_s, u"001001001"_s, u"2015"_s, u"B1"_s, u"暂缓移交"_s, u"完成"_s, 7, 1);
    OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2015"_s, u"A2"_s, u"转变用途"_s, u"未完成"_s, 50, 5);
    OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2015"_s, u"A1"_s, u"划转移交"_s, u"完成"_s, 100, 10);
    EXPECT_EQ(listed(u"001"_s, u"全部"_s),
              (QStringList{u"20 001 主管局 3 157 省财政厅"_s, u"20 001001 第一中学 3 157 主管局"_s,
                           u"40 001001 A1 完成 100 主管局"_s, u"40 001001 A2 未完成 50 主管局"_s,
                           u"20 001001001 第一分校 1 7 第一中学"_s, u"40 001001001 B1 完成 7 第一中学"_s}));
}

// The barred branch loses its own lines and also drops out of the parent's subtotal, which reads 1
// and 100 where it would otherwise be 2 and 107.
TEST_F(StatisticsViews, DecouplingListLeavesOutTheRowsOfABarredUnit)
{
    OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2015"_s, u"A1"_s, u"划转移交"_s, u"完成"_s, 100, 10);
    OperatingAsset(db(), u"R3"_s, u"001001001"_s, u"2015"_s, u"B1"_s, u"暂缓移交"_s, u"完成"_s, 7, 1);
    // Must be stored before listed is called, because the unit scope is built from the user's
    // rights inside that call.
    db().execute(u"insert into userright (code, userright, office) values (?, 'R3', 'F')"_s, {session.CurUserID});
    EXPECT_EQ(listed(u"001001"_s, u"全部"_s),
              (QStringList{u"20 001001 第一中学 1 100 主管局"_s, u"40 001001 A1 完成 100 主管局"_s}));
}

// Follows figures from the stored report sets into the administrative sheets (adv_2), the
// institution sheets (adv_3) and the summary sheets (adv_h), which hold a line for each of the two
// and their total.
TEST_F(StatisticsViews, ReportSetsFillTheirSheetsAndSumIntoTheAdministrativePlusInstitutionSheets)
{
    const QString day = u"2015-12-31"_s;
    // The number before the braces is the sheet row, and item k lands in column k + 2: item 1 with
    // 100 goes to column 3 and item 2 with 20.5 to column 4.
    ReportSetRow(db(), u"Z1-1"_s, u"R1"_s, day, 7, {{1, 100}, {2, 20.5}});
    ReportSetRow(db(), u"Z2-1"_s, u"R1"_s, day, 7, {{1, 30}});
    // Item 7 lands in column 9 of the source sheet, but the summary has it in column 11, so the
    // columns of this pair cannot be added by equal position. The rows differ too: the 5 on row 9
    // here and the 1 on row 7 of the institution sheet meet in one total of 6.
    ReportSetRow(db(), u"Z1-4"_s, u"R1"_s, day, 9, {{1, 5}, {7, 8}});   // column 9 lands in column 11 of the sum
    ReportSetRow(db(), u"Z2-4"_s, u"R1"_s, day, 7, {{1, 1}});
    ReportSetRow(db(), u"Z2-7"_s, u"R1"_s, day, 8, {{1, 4}});
    // This row and the next would land on the same cell as the 100 above, so if either the year or
    // the unit were ignored the figure would change.
    ReportSetRow(db(), u"Z1-1"_s, u"R1"_s, u"2014-12-31"_s, 7, {{1, 999}});   // another year
    ReportSetRow(db(), u"Z1-1"_s, u"R2"_s, day, 7, {{1, 888}});               // another unit

    StatisticsGrids grids = LoadFinanceTables(db(), session.unitScopeOfVisibleUnits(), unitRecord(u"R1"_s), u"2015"_s);
    // Loaded figures keep their stored form, 100 and 20.5. Only computed cells are written with
    // two decimals.
    EXPECT_EQ(grids[u"adv_2_1"_s].text(3, 7), u"100"_s);
    EXPECT_EQ(grids[u"adv_2_1"_s].text(4, 7), u"20.5"_s);
    EXPECT_EQ(grids[u"adv_2_4"_s].text(9, 9), u"8"_s);

    // Column comes before row, the same order in which text takes them.
    struct Cell {
        const char *sheet;
        int column;
        int row;
        const char16_t *text;
    };
    const Cell cells[] = {
        {"adv_h_1", 1, 8, u"行政小计"}, {"adv_h_1", 1, 9, u"事业小计"}, {"adv_h_1", 3, 8, u"100.00"},
        {"adv_h_1", 3, 9, u"30.00"},    {"adv_h_1", 3, 7, u"130.00"},   {"adv_h_1", 4, 8, u"20.50"},
        {"adv_h_1", 4, 9, u"0.00"},     {"adv_h_1", 4, 7, u"20.50"},    {"adv_h_4", 3, 7, u"6.00"},
        {"adv_h_4", 11, 8, u"8.00"},    {"adv_h_4", 11, 7, u"8.00"},    {"adv_h_4", 9, 8, u""},
        {"adv_h_4", 9, 7, u"0.00"},     {"adv_h_7", 3, 9, u"0.00"},     {"adv_h_7", 3, 10, u"4.00"},
        {"adv_h_7", 3, 8, u"4.00"},     {"adv_h_2", 1, 9, u"行政小计"}, {"adv_h_2", 1, 10, u"事业小计"},
    };
    for (const Cell &c : cells)
        EXPECT_EQ(grids[QString::fromLatin1(c.sheet)].text(c.column, c.row), QString::fromUtf16(c.text))
            << c.sheet << " (" << c.column << "," << c.row << ")";
    EXPECT_EQ(grids[u"adv_h_1"_s].text(0, 0), u"行政事业单位资产情况表"_s);
    // Rows count from zero, so ten rows end with the institution line on row 9; adv_h_2 has its
    // lines one lower and needs eleven.
    EXPECT_EQ(grids[u"adv_h_1"_s].rows, 10);
    EXPECT_EQ(grids[u"adv_h_2"_s].rows, 11);

    // a unit without rows of the year: the bare sheets, and zeros in the sums
    grids = LoadFinanceTables(db(), session.unitScopeOfVisibleUnits(), unitRecord(u"R3"_s), u"2015"_s);
    // A source sheet without rows stays blank, so it can be told apart from one where zero was
    // entered, while the computed sheets show zeros.
    EXPECT_EQ(grids[u"adv_2_1"_s].text(3, 7), QString());
    EXPECT_EQ(grids[u"adv_h_1"_s].text(3, 7), u"0.00"_s);
    EXPECT_EQ(grids[u"adv_h_7"_s].text(5, 8), u"0.00"_s);
}

// Every group of stored rows below goes to a different sheet, and each sheet has its own rule from
// pxl and the a-columns to a cell.
TEST_F(StatisticsViews, FinanceCoverSelfCheckAndAnalysisSheetsShowTheUnitsRowsOfTheYear)
{
    // In the left block pxl is the sheet row itself, and a1 to a4 go to columns 2 to 5. From pxl
    // 50 on the right block begins: its row is pxl - 50 and its columns are 8 to 11, so the row
    // with pxl 72 appears on row 22.
    financeRow(u"进场交易自查总表"_s, u"R1"_s, u"2015"_s, 3,
               {{u"a1"_s, u"1"_s}, {u"a2"_s, u"2"_s}, {u"a3"_s, u"3"_s}, {u"a4"_s, u"4"_s}, {u"a5"_s, u"早"_s}, {u"a6"_s, u"早6"_s}});
    financeRow(u"进场交易自查总表"_s, u"R1"_s, u"2015"_s, 50,
               {{u"a1"_s, u"51"_s}, {u"a4"_s, u"54"_s}, {u"a5"_s, u"晚"_s}, {u"a6"_s, u"晚6"_s}});
    // Its pxl of 4 would fill row 4, which the 2015 rows leave empty. That cell is checked below
    // to show that the year filter works.
    financeRow(u"进场交易自查总表"_s, u"R1"_s, u"2014"_s, 4, {{u"a1"_s, u"旧"_s}});
    // the house areas in own use, let and lent, which the written asset report reads
    financeRow(u"进场交易自查总表"_s, u"R1"_s, u"2015"_s, 72,
               {{u"a1"_s, u"120.5"_s}, {u"a2"_s, u"30"_s}, {u"a3"_s, u"8"_s}, {u"a5"_s, u"晚"_s}, {u"a6"_s, u"晚6"_s}});
    // Each cell holds ten times its column number, so a figure on a sheet tells at once which
    // a-column it came from: 90 can only be a9.
    QVariantMap analysis;
    for (int k = 1; k <= 16; ++k)
        analysis.insert(u"a%1"_s.arg(k), QString::number(k * 10));
    financeRow(u"分析报告"_s, u"R1"_s, u"2015"_s, 5, analysis);
    financeRow(u"决算对比报告"_s, u"R1"_s, u"2015"_s, 6, analysis);
    financeRow(u"资产汇总分析报告"_s, u"R1"_s, u"2015"_s, 7, analysis);
    financeRow(u"脱钩汇总分析表"_s, u"R1"_s, u"2015"_s, 3,
               {{u"a1"_s, u"划转移交"_s}, {u"a2"_s, u"2"_s}, {u"a3"_s, u"30.5"_s}, {u"a4"_s, u"100"_s}, {u"a5"_s, u"8"_s}});
    // Has to run before the unit record is read below, because the cover is filled from that
    // record.
    db().execute(u"update hzfmb_nb set a2='张三', cz_ysdm='YS01', hy='205.教育', a4='长兴路1号' where dwdm='R1'"_s);

    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QVariantMap unit = unitRecord(u"R1"_s);
    StatisticsGrids grids = LoadFinanceTables(db(), scope, unit, u"2015"_s);
    const report::GridTemplate &check = grids[u"adv_jcjy_zb"_s];
    EXPECT_EQ((QStringList{check.text(2, 3), check.text(3, 3), check.text(4, 3), check.text(5, 3)}),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    // The block has no heading rows to skip, so its first stored row stands on row 0.
    EXPECT_EQ(check.text(8, 0), u"51"_s);     // pxl 50: the first row of the right-hand block
    EXPECT_EQ(check.text(11, 0), u"54"_s);
    EXPECT_EQ((QStringList{check.text(8, 22), check.text(9, 22), check.text(10, 22)}),
              (QStringList{u"120.5"_s, u"30"_s, u"8"_s}));
    // The texts a5 and a6 have one fixed place on the sheet although every row carries them. Each
    // row read overwrites the one before, so the value from the highest pxl remains.
    EXPECT_EQ(check.text(2, 7), u"晚"_s);      // the last row read
    EXPECT_EQ(check.text(2, 8), u"晚6"_s);
    EXPECT_EQ(check.text(2, 4), QString());   // 2014's row stays out

    const report::GridTemplate &cover = grids[u"adv_czfmb"_s];
    EXPECT_EQ(cover.text(1, 2), u"第一中学"_s);
    EXPECT_EQ(cover.text(1, 3), u"YS01"_s);
    EXPECT_EQ(cover.text(1, 4), u"张三"_s);
    EXPECT_EQ(cover.text(1, 7), u"长兴路1号"_s);
    EXPECT_EQ(cover.text(1, 10), u"01      行政单位"_s);
    EXPECT_EQ(cover.text(1, 12), u"205.教育"_s);

    // The analysis sheet leaves out one column in the middle: a1 to a8 fill columns 3 to 10 and a9
    // to a16 fill columns 12 to 19. With a plain offset of two, the 90 would wrongly stand in
    // column 11.
    EXPECT_EQ(grids[u"adv_Bb_1"_s].text(3, 5), u"10"_s);
    EXPECT_EQ(grids[u"adv_Bb_1"_s].text(10, 5), u"80"_s);
    EXPECT_EQ(grids[u"adv_Bb_1"_s].text(12, 5), u"90"_s);
    EXPECT_EQ(grids[u"adv_Bb_1"_s].text(19, 5), u"160"_s);
    // Here the offset is two throughout: a4 is in column 6, a7 in column 9 and a10 in column 12.
    EXPECT_EQ(grids[u"adv_Bb_2"_s].text(6, 6), u"40"_s);
    EXPECT_EQ(grids[u"adv_Bb_2"_s].text(9, 6), u"70"_s);
    EXPECT_EQ(grids[u"adv_Bb_2"_s].text(12, 6), u"100"_s);

    // The layout depends on the year, which the sheet's name reveals. For 2013 there are no stored
    // rows, so the first figure is blank, while 2015 shows a1 on row 7.
    for (const char *year : {"2013", "2015"}) {
        const report::GridTemplate sheet = LoadAssetAnalysisSheet(db(), scope, u"R1"_s, QString::fromLatin1(year));
        EXPECT_EQ(sheet.name.contains(u"2014"_s), QByteArray(year) == "2015") << sheet.name.toStdString();
        EXPECT_EQ(sheet.text(3, 7), QByteArray(year) == "2015" ? u"10"_s : QString()) << year;
    }

    // The way in a1 picks the line, and a2 to a5 fill columns 2 to 5 of it with the figures as
    // they were stored.
    const report::GridTemplate summary = LoadDecouplingSummary(db(), scope, u"R1"_s, u"2015"_s);
    EXPECT_EQ((QStringList{summary.text(2, 3), summary.text(3, 3), summary.text(4, 3), summary.text(5, 3)}),
              (QStringList{u"2"_s, u"30.5"_s, u"100"_s, u"8"_s}));
}

// Loading and totalling are separate steps, since the totals must also be renewed after a clerk
// edits the loaded sheets.
TEST_F(StatisticsViews, AttachedTablesListTheirRowsAndTotalTheirColumns)
{
    // Builds a row in which column k holds base + k, so each sum can be worked out from the column
    // number. The text column a16 is passed in by hand and skipped by the loop.
    auto row = [](const QString &a1, const QString &a16, const QString &name, double base) {
        QVariantMap cells{{u"a1"_s, a1}, {u"a16"_s, a16}, {u"dwname"_s, name}};
        for (int k = 2; k <= 15; ++k)
            cells.insert(u"a%1"_s.arg(k), QString::number(base + k));
        cells.insert(u"a17"_s, QString::number(base + 17));
        cells.insert(u"a18"_s, QString::number(base + 18));
        return cells;
    };
    // In this table pxl counts from zero, whereas the company and special tables below start at 3
    // and 4, the sheet rows on which their data begins.
    financeRow(u"国有资产收益情况表"_s, u"R1"_s, u"2015"_s, 0, row(u"1"_s, u"分校"_s, u"第一中学"_s, 0));
    financeRow(u"国有资产收益情况表"_s, u"R1"_s, u"2015"_s, 1, row(u"2"_s, u""_s, u"第一中学"_s, 100));
    financeRow(u"国有资产收益情况表"_s, u"R1"_s, u"2014"_s, 0, row(u"9"_s, u""_s, u"旧"_s, 1000));
    financeRow(u"所属企业财务情况表"_s, u"R1"_s, u"2015"_s, 3, row(u"1"_s, u"x"_s, u"兴业公司"_s, 0));
    financeRow(u"事业特殊财务情况表"_s, u"R1"_s, u"2015"_s, 4, row(u"1"_s, u"x"_s, u"第一中学"_s, 0));

    StatisticsGrids grids = LoadAttachedTables(db(), session.unitScopeOfVisibleUnits(), u"R1"_s, u"第一中学"_s, u"2015"_s);
    // Until this call the total lines are not computed; it reads the loaded cells and writes the
    // sums above the data.
    TotalAttachedTables(grids);

    const report::GridTemplate &income = grids[u"adv_fb_1"_s];
    // The sheet grows with its data: two rows make eight, and the empty unit further down has six.
    EXPECT_EQ(income.rows, 8);   // headings to row 4, two rows from row 5, one empty row
    EXPECT_EQ(income.text(1, 5), u"1"_s);
    EXPECT_EQ(income.text(2, 5), u"分校"_s);
    // Column 2 shows a16 when it is filled and the unit's name otherwise. The first row has 分校
    // there and the second falls back to 第一中学.
    EXPECT_EQ(income.text(2, 6), u"第一中学"_s);
    EXPECT_EQ(income.text(3, 5), u"2"_s);      // a2
    EXPECT_EQ(income.text(17, 6), QString());   // a16 empty
    // From a2 on, column k + 1 holds ak. The total of a2 is 2 + 102 = 104; had the 2014 row been
    // read as well, another 1002 would be in it.
    EXPECT_EQ(income.text(3, 4), u"104.00"_s);   // 2 + 102
    EXPECT_EQ(income.text(16, 4), u"130.00"_s);  // a15: 15 + 115
    EXPECT_EQ(income.text(18, 4), u"0.00"_s);

    const report::GridTemplate &companies = grids[u"adv_fb_4"_s];
    EXPECT_EQ(companies.rows, 5);
    EXPECT_EQ(companies.text(2, 3), u"兴业公司"_s);
    // The name goes on the line after the last data row, so it moves down as rows are added.
    EXPECT_EQ(companies.text(2, 4), u"第一中学"_s);   // the unit's name after the data
    EXPECT_EQ(companies.text(4, 3), u"3"_s);
    EXPECT_EQ(companies.text(4, 2), u"3.00"_s);
    // Column 3 holds a figure, a2, yet has no total on this sheet. The first column summed is 4.
    EXPECT_EQ(companies.text(3, 2), QString());      // totals from column 4 on

    const report::GridTemplate &special = grids[u"adv_Bb_3"_s];
    EXPECT_EQ(special.rows, 6);
    EXPECT_EQ(special.text(19, 4), u"18"_s);   // a18
    // The total line stands right above the first data row, on row 3 here, on row 2 of the company
    // sheet and on row 4 of the income sheet.
    EXPECT_EQ(special.text(19, 3), u"18.00"_s);
    EXPECT_EQ(special.text(2, 5), u"第一中学"_s);

    // no rows: the headings, the unit's name and zero totals
    grids = LoadAttachedTables(db(), session.unitScopeOfVisibleUnits(), u"R2"_s, u"第二中学"_s, u"2015"_s);
    // With no data rows the totals are still written, as 0.00, so the sheet never shows an empty
    // total line.
    TotalAttachedTables(grids);
    EXPECT_EQ(grids[u"adv_fb_1"_s].rows, 6);
    EXPECT_EQ(grids[u"adv_fb_1"_s].text(3, 4), u"0.00"_s);
    EXPECT_EQ(grids[u"adv_Bb_4"_s].text(2, 3), u"第二中学"_s);
    EXPECT_EQ(grids[u"adv_fb_2"_s].text(9, 4), u"0.00"_s);
}

// Cells are stored as text, so the totals have to decide for each cell whether it is a number.
TEST_F(StatisticsViews, IncomeTablesListTheYearsRowsAndSumTheirNumericCells)
{
    // Writes one stored income row. The key columns are inserted over the cells given, as in
    // financeRow.
    auto income = [](const QString &kind, const QString &year, const QVariantMap &cells) {
        QVariantMap row = cells;
        row.insert({{u"comid"_s, u"R1"_s}, {u"bzdw"_s, u"第一中学"_s}, {u"sbnd"_s, year}, {u"biaoshi"_s, kind}});
        assets::test::InsertRow(db(), u"n_gznb_sybb"_s, row);
    };
    const QString kind = u"执行企业会计制度的事业单位财务情况表"_s;
    // The x in a3 is a cell that cannot be summed, and a12 lies past the last totalled column.
    income(kind, u"2015"_s, {{u"a1"_s, u"甲企业"_s}, {u"a2"_s, u"10"_s}, {u"a3"_s, u"x"_s}, {u"a12"_s, u"12"_s}});
    income(kind, u"2015"_s, {{u"a1"_s, u"乙企业"_s}, {u"a2"_s, u"2.5"_s}, {u"a3"_s, u"1"_s}});
    income(kind, u"2014"_s, {{u"a1"_s, u"旧"_s}, {u"a2"_s, u"100"_s}});
    income(u"adv_sy_hz2"_s, u"2015"_s, {{u"a1"_s, u"土地"_s}, {u"a4"_s, u"7"_s}, {u"a18"_s, u"3.333"_s}, {u"a20"_s, u"说明"_s}});

    StatisticsGrids grids = LoadIncomeTables(db(), session.unitScopeOfVisibleUnits(), u"R1"_s, u"2015"_s);
    const report::GridTemplate &sheet = grids[u"adv_sy_4"_s];
    // A heading, the total line, two data rows and one spare row make five; without data three
    // remain.
    EXPECT_EQ(sheet.rows, 5);
    // Column 0 numbers the data rows by their place in the sheet, so the first one carries 2 and
    // not 1.
    EXPECT_EQ(sheet.text(0, 2), u"2"_s);
    EXPECT_EQ(sheet.text(0, 3), u"3"_s);
    EXPECT_EQ(sheet.text(1, 2), u"甲企业"_s);
    EXPECT_EQ(sheet.text(12, 2), u"12"_s);
    EXPECT_EQ(sheet.text(1, 1), u"0.00"_s);    // names are no numbers
    // 10 + 2.5 from the two rows of 2015. The 100 stored for 2014 would have made it 112.50.
    EXPECT_EQ(sheet.text(2, 1), u"12.50"_s);
    // Text that is not a number is passed over and does not spoil the column: x and 1 give 1.00.
    EXPECT_EQ(sheet.text(3, 1), u"1.00"_s);    // "x" skipped
    EXPECT_EQ(sheet.text(11, 1), QString());   // totals end at column 10
    EXPECT_EQ(grids[u"adv_sy_5"_s].rows, 3);
    EXPECT_EQ(grids[u"adv_sy_5"_s].text(2, 1), u"0.00"_s);

    const report::GridTemplate &leases = grids[u"adv_sy_hz2"_s];
    // This layout has taller headings: the totals are on row 4 and the data starts on row 5. Its
    // totals also reach further, to column 18, where 3.333 is shown as 3.33.
    EXPECT_EQ(leases.rows, 7);
    EXPECT_EQ(leases.text(1, 5), u"土地"_s);
    EXPECT_EQ(leases.text(20, 5), u"说明"_s);
    EXPECT_EQ(leases.text(4, 4), u"7.00"_s);
    EXPECT_EQ(leases.text(18, 4), u"3.33"_s);
    EXPECT_EQ(leases.text(19, 4), QString());
    // an empty income summary keeps its layout's rows
    EXPECT_EQ(grids[u"adv_sy_hz1"_s].rows, report::LoadGridTemplate(u"lsexcel\\grd\\sy_hz1.grd"_s).rows);
    // Column 3 has a total of zero on row 2 even though no row was read.
    EXPECT_EQ(grids[u"adv_sy_hz1"_s].text(3, 2), u"0.00"_s);
}

// A figure typed or stored with thousands commas counts in every sum of the views: the income
// tables' totals, the attached tables' totals and the administrative-plus-institution sheets.
TEST_F(StatisticsViews, FiguresWithThousandsCommasCountInTheSums)
{
    const QString kind = u"执行企业会计制度的事业单位财务情况表"_s;
    // 1234.50 + 10 gives 1244.50. If the comma were not understood, the total would be 10.00.
    for (const QString &a2 : {u"1,234.50"_s, u"10"_s}) {
        assets::test::InsertRow(db(), u"n_gznb_sybb"_s, {{u"comid"_s, u"R1"_s}, {u"bzdw"_s, u"第一中学"_s}, {u"sbnd"_s, u"2015"_s},
                                                         {u"biaoshi"_s, kind}, {u"a1"_s, u"甲企业"_s}, {u"a2"_s, a2}});
    }
    EXPECT_EQ(LoadIncomeTables(db(), session.unitScopeOfVisibleUnits(), u"R1"_s, u"2015"_s)[u"adv_sy_4"_s].text(2, 1),
              u"1244.50"_s);

    financeRow(u"国有资产收益情况表"_s, u"R1"_s, u"2015"_s, 0, {{u"a1"_s, u"1"_s}, {u"a2"_s, u"1,234.50"_s}});
    financeRow(u"国有资产收益情况表"_s, u"R1"_s, u"2015"_s, 1, {{u"a1"_s, u"2"_s}, {u"a2"_s, u"2,000"_s}});
    StatisticsGrids grids = LoadAttachedTables(db(), session.unitScopeOfVisibleUnits(), u"R1"_s, u"第一中学"_s, u"2015"_s);
    TotalAttachedTables(grids);
    EXPECT_EQ(grids[u"adv_fb_1"_s].text(3, 4), u"3234.50"_s);

    grids = LoadFinanceTables(db(), session.unitScopeOfVisibleUnits(), unitRecord(u"R3"_s), u"2015"_s);
    // R3 has no stored rows, so both cells were blank after loading and the whole sum comes from
    // the two texts put in here.
    grids[u"adv_2_1"_s].texts.insert(QPoint(3, 7), u"1,234.50"_s);   // as the clerk types it
    grids[u"adv_3_1"_s].texts.insert(QPoint(3, 7), u"2,000.004"_s);
    // Loading has already summed once, giving zeros. This second call works from the texts now in
    // the grids and overwrites those results, which is what an edit on the page needs.
    SumAdministrativeAndInstitution(grids);
    EXPECT_EQ(grids[u"adv_h_1"_s].text(3, 8), u"1234.50"_s);
    // 2,000.004 is rounded to two decimals on its own line, and the total above it is 3234.50.
    EXPECT_EQ(grids[u"adv_h_1"_s].text(3, 9), u"2000.00"_s);
    EXPECT_EQ(grids[u"adv_h_1"_s].text(3, 7), u"3234.50"_s);
}

TEST(StatisticsTemplateFolders, FinanceTemplatesComeFromTheYearsFolderWhereOneIsShipped)
{
    // 2013 and 2015 resolve to the same folder, so the year makes no difference to the finance
    // layouts.
    EXPECT_EQ(FinanceTemplateFolder(u"2013"_s), u"lsexcel\\grd\\"_s);
    // no year's own layouts are shipped: 2014 on reads the common ones
    EXPECT_EQ(FinanceTemplateFolder(u"2015"_s), u"lsexcel\\grd\\"_s);
    // A count of rows above zero shows that the layout was really read. The names are taken from
    // several sheet families, so a broken path in one of them is noticed.
    const StatisticsGrids grids = StatisticsTemplates(u"2015"_s);
    for (const char *name : {"adv_czfmb", "adv_2_6", "adv_3_7", "adv_h_7", "adv_fb_4", "adv_Bb_4", "adv_sy_hz4",
                             "adv_jcjy_zb", "adv_tgbb_hzb"})
        EXPECT_GT(grids.value(QString::fromLatin1(name)).rows, 0) << name;
}

}  // namespace

namespace {

TEST_F(StatisticsViews, DemoRowsGiveEachReportingUnitOfTheYearFiguresOnThePages)
{
    // The order of the units matters, because the figures depend on a unit's position: R2 comes
    // third, and its figure is checked below.
    AddStatisticsDemoRows(db(), u"2015"_s);   // R1, R3, R2 (001002), R4 in level-code order
    // One operating asset for each of the four reporting units; the summary unit gets none.
    EXPECT_EQ(count(u"zccz_new"_s), 4);

    DecouplingListRequest request;
    request.levelCode = u"001"_s;
    request.year = u"2015"_s;
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // Four subtotals and three details make seven. The asset of R4 is missing, as its level code
    // 002 lies outside 001.
    EXPECT_EQ(DecouplingList(scope, request).rows(db()).size(), 7);   // 主管局, and 第一中学, 第一分校, 第二中学 with their assets
    const StatisticsGrids grids =
        LoadFinanceTables(db(), scope, db().row(u"select * from hzfmb_nb where dwdm='R2' and nd='2015'"_s), u"2015"_s);
    EXPECT_EQ(grids[u"adv_2_1"_s].text(3, 7), u"750000"_s);   // the third unit
    EXPECT_EQ(LoadDecouplingSummary(db(), scope, u"R1"_s, u"2015"_s).text(3, 3), u"120.00"_s);
    EXPECT_EQ(LoadIncomeTables(db(), scope, u"R1"_s, u"2015"_s)[u"adv_sy_hz1"_s].text(1, 3), u"第一中学"_s);
}

}  // namespace
