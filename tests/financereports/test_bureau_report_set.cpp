// The report set of the bureau's format on the unit of FinanceUnitWorld.h, with the bureau's annual
// data of 2013 (and rows of 2012 that must not count), its balance sheets pivoted by line and its
// summary analysis, against hand-worked cells in ten thousand yuan; and the run over a unit subset
// that generates and saves each unit.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "UnitRowChecks.h"
#include "ReportCards.h"
#include "core/data/Refusal.h"
#include "financereports/logic/BureauReportSet.h"
#include "financereports/logic/UnitTreeRuns.h"

namespace quorin::financereports::test {
namespace {

using assets::test::InsertRow;
using namespace Qt::StringLiterals;

struct BureauCell {
    const char *grid;
    int column;
    int row;
    const char *text;
};

// A balance-sheet line as the pivot reads it: the line number in a2, beginning a3, end a4.
void StoreBalanceLine(const db::Database &db, const QString &unit, const QString &kind, int line, const char *begin,
                      const char *end)
{
    StoreTextRow(db, unit, kind, 40 + line, {{"a2", QString::number(line)}, {"a3", begin}, {"a4", end}});
}

class BureauReportSet : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        SeedFinanceUnit(db());
        for (const char *table : {"n_gdzcb", "n_apparatus", "zccz", "n_tvehiclemxb", "hzfmb_nb"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        const QString unit = QStringLiteral("A1");
        const QString admin = QStringLiteral("行政资产负债表");
        StoreBalanceLine(db(), unit, admin, 1, "8,000,000", "9,000,000");
        StoreBalanceLine(db(), unit, admin, 2, "4900000", "4800000");
        StoreBalanceLine(db(), unit, admin, 10, "3000000", "4,000,000.00");
        StoreBalanceLine(db(), unit, admin, 13, "100000", "200000");
        StoreBalanceLine(db(), unit, admin, 9, "700000", "700000");   // a line no column is read from
        const QString staff = QStringLiteral("机构人员情况表");
        StoreTextRow(db(), unit, staff, 17, {{"a3", "1"}});
        StoreTextRow(db(), unit, staff, 22, {{"a3", "2"}});
        StoreTextRow(db(), unit, staff, 24, {{"a4", "6"}});

        // the fixed-asset table of 2013 in yuan (first group) and areas or counts (second group)
        const std::pair<int, double> first[] = {{14, 5000000}, {15, 1000000}, {21, 800000}, {22, 530000},
                                                {24, 150000},  {27, 250000},  {32, 20000},  {33, 30000}};
        for (const auto &[line, total] : first)
            InsertRow(db(), QStringLiteral("n_gdzcb"), {{"comid", "A1"}, {"sb_year", "2013"}, {"arow_1", line}, {"total_1", total}});
        const std::pair<int, double> second[] = {{35, 5000}, {38, 1800}, {54, 3}, {56, 1}, {60, 1}, {65, 2}};
        for (const auto &[line, total] : second)
            InsertRow(db(), QStringLiteral("n_gdzcb"), {{"comid", "A1"}, {"sb_year", "2013"}, {"arow_2", line}, {"total_2", total}});
        InsertRow(db(), QStringLiteral("n_gdzcb"), {{"comid", "A1"}, {"sb_year", "2012"}, {"arow_1", 14}, {"total_1", 99000000}});
        const auto equipment = [this](const char *year, const char *name, double num) {
            InsertRow(db(), QStringLiteral("n_apparatus"), {{"comid", "A1"}, {"sbnd", year}, {"classifyno", QString::fromUtf8(name)}, {"num", num}});
        };
        equipment("2013", "通用设备", 7);
        equipment("2013", "家具用具", 20);
        equipment("2012", "通用设备", 100);
        const auto lease = [this](const char *year, const char *classify, double area, double total) {
            const bool land = QString::fromUtf8(classify) == QStringLiteral("土地");
            InsertRow(db(), QStringLiteral("zccz"), {{"comid", "A1"}, {"sbnd", year}, {"classify", QString::fromUtf8(classify)},
                                                     {land ? "zprice" : "zhtprice", area}, {"total", total}});
        };
        lease("2013", "土地", 6000, 200000);
        lease("2013", "房屋", 100, 100000);
        lease("2013", "设备及其他资产", 999, 500000);
        lease("2012", "土地", 1, 1);
        const auto vehicle = [this](const char *year, const char *cls, double moneys) {
            InsertRow(db(), QStringLiteral("n_tvehiclemxb"), {{"comid", "A1"}, {"sbnd", year}, {"classifyno", QString::fromUtf8(cls)}, {"moneys", moneys}});
        };
        vehicle("2013", "1.1轿车", 300000);
        vehicle("2013", "1.2越野车", 150000);
        vehicle("2012", "1.1轿车", 900000);

        // the bureau's summary analysis: of 2013, and one line of 2012 that must not count
        const QString bureau = QStringLiteral("资产汇总分析报告");
        const auto bureauLine = [this, &bureau](const char *times, int pxl, const char *a7, const char *a15) {
            InsertRow(db(), QStringLiteral("n_czb_gzbb"), {{"dwbm", "A1"}, {"biaoshi", bureau}, {"times", times}, {"pxl", pxl},
                                                           {"a7", a7}, {"a15", a15}});
        };
        bureauLine("2013", 6, "111.00", "222.00");
        bureauLine("2013", 16, "", "9.00");
        bureauLine("2012", 7, "777.00", "777.00");
    }

    BureauGeneration generate(ReportGrids &grids, report::GridTemplate &analysis, report::GridTemplate &comparison)
    {
        return GenerateBureauReportSet(db(), session.unitScopeOfVisibleUnits(), {QStringLiteral("A1"), kReportDate, false},
                                       grids, analysis, comparison);
    }
    static QString textOf(const ReportGrids &grids, const report::GridTemplate &analysis, const report::GridTemplate &comparison,
                          const BureauCell &c)
    {
        const QString grid = QString::fromLatin1(c.grid);
        if (grid == QString::fromLatin1(kAnalysisGrid))
            return analysis.text(c.column, c.row);
        if (grid == kComparisonGrid)
            return comparison.text(c.column, c.row);
        return grids.value(grid).text(c.column, c.row);
    }
    static void expectCells(const ReportGrids &grids, const report::GridTemplate &analysis, const report::GridTemplate &comparison,
                            const QList<BureauCell> &cells)
    {
        for (const BureauCell &c : cells)
            EXPECT_EQ(textOf(grids, analysis, comparison, c), QString::fromUtf8(c.text))
                << c.grid << " column " << c.column << " row " << c.row;
    }
};

// An administrative unit of kind 11: row 19 of the asset and fixed-asset sheets, 20 of the staff
// sheet, 21 of the land, building and vehicle sheets. The annual rows of 2012 count nowhere; the
// openings of the analysis half are the cards at the end of 2012 (the car V2 bought in 2013 is not
// among them); the lease of land is cut to the land's area.
TEST_F(BureauReportSet, FillsTheAdministrativeUnitsRowsAsWorkedByHand)
{
    ReportGrids grids = LoadReportGrids(kReportDate, true);
    report::GridTemplate analysis, comparison;
    const BureauGeneration result = generate(grids, analysis, comparison);
    EXPECT_EQ(result.type, UnitType::Administrative);
    EXPECT_EQ(result.kindIndex, 11);
    EXPECT_EQ(result.analysis, AnalysisHalf::Administrative);
    expectCells(grids, analysis, comparison, {
        // assets as the layout heads them: balance-sheet lines 1, 2, 10 at the end, buildings and
        // vehicles of the fixed-asset table, large equipment at D, the other fixed assets (land
        // among them), lines 13 and 14, the other assets
        {"adv_2_1", 3, 19, "900.00"},  {"adv_2_1", 4, 19, "480.00"},  {"adv_2_1", 5, 19, "400.00"},
        {"adv_2_1", 6, 19, "100.00"},  {"adv_2_1", 7, 19, "53.00"},   {"adv_2_1", 8, 19, "275.00"},
        {"adv_2_1", 9, 19, "-28.00"},  {"adv_2_1", 10, 19, "20.00"},  {"adv_2_1", 11, 19, "0.00"},
        {"adv_2_1", 12, 19, "0.00"},   {"adv_2_1", 3, 15, "900.00"},
        // staff: rows 8, 9 and 22, 17 and 23, 8, 24, 27, 8, 8
        {"adv_2_2", 3, 20, "12"}, {"adv_2_2", 4, 20, "6"}, {"adv_2_2", 5, 20, "1"}, {"adv_2_2", 6, 20, "10"},
        {"adv_2_2", 7, 20, "6"},  {"adv_2_2", 8, 20, "1"}, {"adv_2_2", 9, 20, "3"}, {"adv_2_2", 10, 20, "2"},
        // fixed assets by category
        {"adv_2_3", 3, 19, "5000.00"}, {"adv_2_3", 4, 19, "400.00"}, {"adv_2_3", 5, 19, "1800.00"},
        {"adv_2_3", 6, 19, "100.00"},  {"adv_2_3", 7, 19, "7.00"},   {"adv_2_3", 8, 19, "27.00"},
        {"adv_2_3", 9, 19, "3.00"},    {"adv_2_3", 10, 19, "53.00"}, {"adv_2_3", 11, 19, "2.00"},
        {"adv_2_3", 12, 19, "25.00"},  {"adv_2_3", 13, 19, "0.00"},  {"adv_2_3", 14, 19, "2.00"},
        {"adv_2_3", 16, 19, "3.00"},   {"adv_2_3", 17, 19, "20.00"}, {"adv_2_3", 18, 19, "-210.00"},
        // land (the leased area cut to the whole) and buildings (equipment leases left out)
        {"adv_2_4", 3, 21, "5000.00"}, {"adv_2_4", 4, 21, "400.00"}, {"adv_2_4", 5, 21, "0.00"},
        {"adv_2_4", 6, 21, "380.00"},  {"adv_2_4", 7, 21, "5000.00"}, {"adv_2_4", 8, 21, "20.00"},
        {"adv_2_5", 3, 21, "1800.00"}, {"adv_2_5", 4, 21, "100.00"}, {"adv_2_5", 5, 21, "1700.00"},
        {"adv_2_5", 6, 21, "90.00"},   {"adv_2_5", 7, 21, "100.00"}, {"adv_2_5", 8, 21, "10.00"},
        // vehicles: the vehicle list by class, the cards by use held at D (V1 disposed after D)
        {"adv_2_6", 3, 21, "3.00"},   {"adv_2_6", 4, 21, "53.00"},  {"adv_2_6", 5, 21, "1.00"},
        {"adv_2_6", 6, 21, "30.00"},  {"adv_2_6", 7, 21, "1.00"},   {"adv_2_6", 8, 21, "15.00"},
        {"adv_2_6", 9, 21, "0.00"},   {"adv_2_6", 10, 21, "15.00"}, {"adv_2_6", 11, 21, "1.00"},
        {"adv_2_6", 12, 21, "-7.00"}, {"adv_2_6", 13, 21, "1.00"},  {"adv_2_6", 14, 21, "30.00"},
        {"adv_2_6", 15, 21, "0.00"},  {"adv_2_6", 16, 21, "0.00"},  {"adv_2_6", 17, 21, "2.00"},
        {"adv_2_6", 18, 21, "23.00"}, {"adv_2_6", 19, 21, "3.00"},  {"adv_2_6", 20, 21, "53.00"},
        // the analysis half: staff, the beginning amounts, land 100, buildings 300, cars 38 and large
        // equipment 275 at the end of 2012; the closing ones from the asset sheet and the land of
        // the fixed-asset sheet
        {"adv_fxbg", 3, 5, "3"},        {"adv_fxbg", 5, 5, "3"},         {"adv_fxbg", 6, 5, "3"},
        {"adv_fxbg", 5, 6, "800.00"},   {"adv_fxbg", 5, 7, "490.00"},    {"adv_fxbg", 5, 8, "300.00"},
        {"adv_fxbg", 5, 9, "100.00"},   {"adv_fxbg", 5, 10, "300.00"},   {"adv_fxbg", 5, 11, "38.00"},
        {"adv_fxbg", 5, 12, "275.00"},  {"adv_fxbg", 5, 13, "-413.00"},  {"adv_fxbg", 5, 14, "10.00"},
        {"adv_fxbg", 5, 15, "0.00"},    {"adv_fxbg", 3, 13, "-413.00"},  {"adv_fxbg", 6, 6, "900.00"},
        {"adv_fxbg", 6, 13, "-428.00"}, {"adv_fxbg", 6, 15, "0.00"},     {"adv_fxbg", 14, 6, ""},
        // the comparison: staff and assets, the bureau's 2013 figures as second values
        {"adv_Bb_2", 3, 5, "3"},        {"adv_Bb_2", 4, 6, "2"},         {"adv_Bb_2", 3, 8, "12"},
        {"adv_Bb_2", 3, 9, "17"},       {"adv_Bb_2", 3, 10, "900.00"},   {"adv_Bb_2", 4, 10, "111.00"},
        {"adv_Bb_2", 10, 10, "222.00"}, {"adv_Bb_2", 3, 11, "480.00"},   {"adv_Bb_2", 4, 11, "480.00"},
        {"adv_Bb_2", 3, 13, "100.00"},  {"adv_Bb_2", 3, 16, "20.00"},    {"adv_Bb_2", 3, 17, "0.00"},
        {"adv_Bb_2", 4, 18, ""},        {"adv_Bb_2", 10, 18, "9.00"},    {"adv_Bb_2", 9, 10, ""},
    });
    // kind 11 lies below the institution sheets' last row
    EXPECT_EQ(grids.value(QStringLiteral("adv_3_1")).text(3, 7), QStringLiteral("0.00"));
}

// The bureau's rests by name on the generated rows: the other assets 900 less the current assets
// 480, fixed assets 400, investments 20 and line 14's 0; vehicles of other use 3 less 1 official
// and 0 special; and every other rest written holds on the grid.
TEST_F(BureauReportSet, EveryRestWrittenIsItsNamedParts)
{
    ReportGrids grids = LoadReportGrids(kReportDate, true);
    report::GridTemplate analysis, comparison;
    const int kind = generate(grids, analysis, comparison).kindIndex;
    const auto text = [&](const char *grid, const char *name) {
        return UnitRowText(grids, QString::fromLatin1(grid), kind, QString::fromUtf8(name), UnitRowFormat::Bureau);
    };
    EXPECT_EQ(text("adv_2_1", "其他资产"), QStringLiteral("0.00"));
    EXPECT_EQ(text("adv_2_6", "其他用途数量"), QStringLiteral("2.00"));
    EXPECT_EQ(text("adv_2_5", "自用金额"), QStringLiteral("90.00"));
    // the other fixed assets and other assets, two each on land and buildings, four on the
    // vehicle sheet
    EXPECT_EQ(ExpectWrittenRestsHold(grids, kind, UnitRowFormat::Bureau), 10);
}

// An institution of kind 205 (教育): rows 12 and 13. Intangible assets of 50 (ten thousand yuan) on
// the balance sheet, patents of 30 and trademarks of 40 on the cards: the patents take 30, the
// trademarks the 20 left, every later kind 0. No balance sheet holds assets: no analysis half, the
// bureau's figures all the same.
TEST_F(BureauReportSet, SharesTheIntangibleValueOutOverTheKindsInOrder)
{
    db().execute(QStringLiteral("update hzfmb set a12='0201', hy='205.教育' where a7='A1'"));
    db().execute(QStringLiteral("delete from n_czb_gzbb where biaoshi='行政资产负债表'"));
    StoreBalanceLine(db(), QStringLiteral("A1"), QStringLiteral("事业单位资产负债表"), 18, "400000", "500000");
    const auto intangible = [this](const char *code, const char *name, double value) {
        assets::test::InsertReportCard(db(), {QStringLiteral("intangibles"), QString::fromLatin1(code), QStringLiteral("A1"), 0,
                                              value, QStringLiteral("2012-05-05"), QStringLiteral("0"), {}, {},
                                              {{QStringLiteral("wxname"), QString::fromUtf8(name)}, {QStringLiteral("name"), QString::fromLatin1(code)}}});
    };
    intangible("W1", "专利权", 300000);
    intangible("W2", "商标权", 400000);
    ReportGrids grids = LoadReportGrids(kReportDate, true);
    report::GridTemplate analysis, comparison;
    const BureauGeneration result = generate(grids, analysis, comparison);
    EXPECT_EQ(result.type, UnitType::Institution);
    EXPECT_EQ(result.kindIndex, 5);
    EXPECT_EQ(result.analysis, AnalysisHalf::None);
    expectCells(grids, analysis, comparison, {
        {"adv_3_7", 3, 13, "2.00"},  {"adv_3_7", 4, 13, "50.00"},  {"adv_3_7", 5, 13, "1.00"},
        {"adv_3_7", 6, 13, "30.00"}, {"adv_3_7", 7, 13, "0.00"},   {"adv_3_7", 8, 13, "0.00"},
        {"adv_3_7", 9, 13, "1.00"},  {"adv_3_7", 10, 13, "20.00"}, {"adv_3_7", 11, 13, "0.00"},
        {"adv_3_7", 12, 13, "0.00"}, {"adv_3_7", 14, 13, "0.00"},  {"adv_3_7", 16, 13, "0.00"},
        {"adv_3_7", 18, 13, "0.00"}, {"adv_3_7", 19, 13, "2.00"},  {"adv_3_7", 20, 13, "50.00"},
        {"adv_3_1", 12, 12, "50.00"}, {"adv_3_1", 13, 12, "-50.00"}, {"adv_3_2", 3, 13, "12"},
        {"adv_3_4", 7, 12, "5000.00"}, {"adv_3_6", 14, 13, "30.00"},
        {"adv_fxbg", 14, 6, ""},     {"adv_fxbg", 5, 6, ""},
        {"adv_Bb_2", 4, 10, "111.00"}, {"adv_Bb_2", 10, 10, "222.00"},
    });
}

// At most 0.01 of intangible assets on the balance sheet: the rest of the row keeps what it held.
TEST_F(BureauReportSet, AnIntangibleValueOfACentOrLessLeavesTheRowAsItWas)
{
    db().execute(QStringLiteral("update hzfmb set a12='0201', hy='205.教育' where a7='A1'"));
    StoreBalanceLine(db(), QStringLiteral("A1"), QStringLiteral("事业单位资产负债表"), 18, "0", "100");
    ReportGrids grids = LoadReportGrids(kReportDate, true);
    grids[QStringLiteral("adv_3_7")].texts.insert(QPoint(6, 13), QStringLiteral("kept"));
    report::GridTemplate analysis, comparison;
    generate(grids, analysis, comparison);
    expectCells(grids, analysis, comparison,
                {{"adv_3_7", 4, 13, "0.01"}, {"adv_3_7", 20, 13, "0.01"}, {"adv_3_7", 6, 13, "kept"}});
}

class BureauRegenerationRun : public BureauReportSet {
protected:
    void SetUp() override
    {
        BureauReportSet::SetUp();
        const auto unit = [this](const char *code, const char *a12, const char *hy) {
            InsertRow(db(), QStringLiteral("hzfmb"), {{"dwdm", code}, {"a7", code}, {"a1", QStringLiteral("单位") + QString::fromLatin1(code)},
                                                      {"a10", "0101"}, {"a12", a12}, {"hy", QString::fromUtf8(hy)}, {"xx_1", "002"}});
        };
        unit("B1", "0101", "");          // has a set of D already
        unit("B2", "0101", "");          // has a set of another date only
        unit("C1", "0101", "9x.其他");   // a kind text that is no kind code
        unit("S1", "0101", "");          // a summary unit of the annual unit list
        unit("E1", "0301", "");          // an enterprise
        unit("F1", "0205", "");          // finance code 0205
        InsertRow(db(), QStringLiteral("n_czb_hzbb"), {{"dwbm", "B1"}, {"biaoshi", "Z1-1"}, {"times", kReportDate}, {"pxl", 8}, {"f1", 5.0}});
        InsertRow(db(), QStringLiteral("n_czb_hzbb"), {{"dwbm", "B2"}, {"biaoshi", "Z1-1"}, {"times", "2012-12-31"}, {"pxl", 8}, {"f1", 5.0}});
        InsertRow(db(), QStringLiteral("hzfmb_nb"), {{"dwdm", "S1"}, {"a7", "S1"}, {"nd", "2013"}, {"tblx", "汇总单位"}});
    }
    BureauRegenerationResult run(const QString &password, bool sixClasses = true)
    {
        return RegenerateFromBureauData(db(), session.unitScopeOfVisibleUnits(),
                                        {{u"A1"_s, u"B1"_s, u"B2"_s, u"C1"_s, u"S1"_s, u"E1"_s, u"F1"_s}, kReportDate,
                                         sixClasses, false, password});
    }
    int rows(const char *unit, const QString &times) const
    {
        return db().scalar(QStringLiteral("select count(*) from n_czb_hzbb where dwbm=? and times=?"),
                           {QString::fromLatin1(unit), times}).toInt();
    }
};

// A1 and B2 (whose only set is of another date) are generated and stored, the 96 rows of the
// administrative page, A1 with its analysis reports; B1 (a set of D), the summary unit, the
// enterprise and the unit of code 0205 are left; C1 fails, is named and has nothing stored, and
// the run goes on.
TEST_F(BureauRegenerationRun, StoresEachUnitGeneratedAndNamesTheOnesThatFailed)
{
    const BureauRegenerationResult result = run(FinanceOperationPassword());
    EXPECT_EQ(result.saved, QStringList({u"A1"_s, u"B2"_s}));
    ASSERT_EQ(result.failed.size(), 1);
    EXPECT_TRUE(result.failed.first().startsWith(u"单位C1（C1）："_s)) << result.failed.first().toStdString();
    EXPECT_EQ(rows("A1", kReportDate), 96);
    EXPECT_EQ(rows("B2", kReportDate), 96);
    EXPECT_EQ(rows("B2", u"2012-12-31"_s), 1);
    EXPECT_EQ(rows("B1", kReportDate), 1);
    for (const char *unit : {"C1", "S1", "E1", "F1"})
        EXPECT_EQ(rows(unit, kReportDate), 0) << unit;
    EXPECT_DOUBLE_EQ(db().scalar(u"select f1 from n_czb_hzbb where dwbm='A1' and biaoshi='Z1-1' and pxl=19 and times=?"_s,
                                 {kReportDate}).toDouble(), 900.0);
    EXPECT_EQ(db().scalar(u"select count(*) from n_czb_gzbb where dwbm='A1' and times='2013' and biaoshi in ('分析报告','决算对比报告')"_s)
                  .toInt(), 12 + 15);
    EXPECT_EQ(db().scalar(u"select a2 from n_czb_gzbb where dwbm='A1' and times='2013' and biaoshi='决算对比报告' and pxl=10"_s)
                  .toString(), u"111.00"_s);

    // the second run finds every set of D and leaves it
    EXPECT_EQ(run(FinanceOperationPassword()).saved, QStringList());
}

// Out of the bureau's format the report set's own generation runs, and the unit of code 0205 is
// generated too; that generation stores each unit's two analysis reports.
TEST_F(BureauRegenerationRun, WithoutTheBureausFormatTheStandardGenerationRuns)
{
    const BureauRegenerationResult result = run(FinanceOperationPassword(), false);
    EXPECT_EQ(result.saved, QStringList({u"A1"_s, u"B2"_s, u"F1"_s}));
    EXPECT_EQ(rows("F1", kReportDate), 7 * 9);
    EXPECT_EQ(db().scalar(u"select count(*) from n_czb_gzbb where biaoshi in ('分析报告','决算对比报告')"_s).toInt(),
              3 * (12 + 15));
}

TEST_F(BureauRegenerationRun, AWrongPasswordChangesNothing)
{
    for (const QString &typed : {QString(), u"plowsuner "_s, u"x"_s}) {
        try {
            run(typed);
            ADD_FAILURE() << "no refusal for " << typed.toStdString();
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.message(), WrongOperationPasswordText());
        }
    }
    EXPECT_EQ(rows("A1", kReportDate), 0);
}

}  // namespace
}  // namespace quorin::financereports::test
