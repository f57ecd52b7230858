// The generation of the report set on the unit of FinanceUnitWorld.h against its hand-worked sheets:
// the unit's row in every sheet, the subtotals, the enterprise rows, the analysis report's half, the
// kind rows below a sheet's last row dropped, and a kind text that is no kind code refused.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "UnitRowChecks.h"
#include "ReportCards.h"
#include "assets/intangible/logic/IntangibleDisposal.h"
#include "core/data/Refusal.h"
#include "OtherAccountSet.h"
#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/PriorYearFigures.h"
#include "financereports/logic/ReportGeneration.h"
#include "financereports/logic/ReportSetSave.h"

namespace quorin::financereports::test {
namespace {

struct Cell {
    const char *grid;
    int column;
    int row;
    const char *text;
};

class ReportGeneration : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        SeedFinanceUnit(db());
    }
    GenerationResult generate(ReportGrids &grids)
    {
        return GenerateReportSet(db(), session.unitScopeOfVisibleUnits(),
                                 {QStringLiteral("A1"), kReportDate, QStringLiteral("classifyno")}, grids);
    }
    static void expectCells(const ReportGrids &grids, const QList<Cell> &cells)
    {
        for (const Cell &c : cells)
            EXPECT_EQ(grids.value(QString::fromLatin1(c.grid)).text(c.column, c.row), QString::fromUtf8(c.text))
                << c.grid << " column " << c.column << " row " << c.row;
    }
};

TEST_F(ReportGeneration, FillsTheUnitsRowOfEverySheetAsWorkedByHand)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    const GenerationResult result = generate(grids);
    EXPECT_EQ(result.type, UnitType::Administrative);
    EXPECT_EQ(result.kindIndex, 11);
    EXPECT_EQ(result.analysis, AnalysisHalf::Administrative);
    expectCells(grids, {
        // assets: balance-sheet lines 5, 6, 14, 17, 18 (line 14 on its own row despite the gap at
        // line 7, line 5 read through its thousands commas), buildings, vehicles, large equipment
        {"adv_2_1", 3, 19, "1000000.00"}, {"adv_2_1", 4, 19, "200000.00"},   {"adv_2_1", 5, 19, "3000000.00"},
        {"adv_2_1", 6, 19, "3200000.00"}, {"adv_2_1", 7, 19, "530000.00"},   {"adv_2_1", 8, 19, "2750000.00"},
        {"adv_2_1", 9, 19, "-3480000.00"}, {"adv_2_1", 10, 19, "50000.00"},  {"adv_2_1", 11, 19, "10000.00"},
        {"adv_2_1", 12, 19, "-2260000.00"},
        // staffing
        {"adv_2_2", 3, 20, "12"}, {"adv_2_2", 4, 20, "4"}, {"adv_2_2", 5, 20, "1"}, {"adv_2_2", 6, 20, "10"},
        {"adv_2_2", 7, 20, "5"},  {"adv_2_2", 8, 20, "3"}, {"adv_2_2", 9, 20, "3"}, {"adv_2_2", 10, 20, "2"},
        // fixed assets by class: the car V1 and the building H2 disposed after D still held at D
        {"adv_2_3", 3, 19, "5000.00"},   {"adv_2_3", 4, 19, "1000000.00"}, {"adv_2_3", 5, 19, "1800.00"},
        {"adv_2_3", 6, 19, "3200000.00"}, {"adv_2_3", 7, 19, "2.00"},      {"adv_2_3", 8, 19, "255000.00"},
        {"adv_2_3", 9, 19, "3.00"},      {"adv_2_3", 10, 19, "530000.00"}, {"adv_2_3", 11, 19, "1.00"},
        {"adv_2_3", 12, 19, "2500000.00"}, {"adv_2_3", 13, 19, "0.00"},    {"adv_2_3", 17, 19, "0.00"},
        {"adv_2_3", 18, 19, "-4485000.00"},
        // land with its use texts read through their commas
        {"adv_2_4", 3, 21, "5000.00"}, {"adv_2_4", 4, 21, "1000000.00"}, {"adv_2_4", 5, 21, "3500.00"},
        {"adv_2_4", 6, 21, "850000.00"}, {"adv_2_4", 7, 21, "1000.00"},  {"adv_2_4", 8, 21, "100000.00"},
        {"adv_2_4", 9, 21, "500.00"},  {"adv_2_4", 10, 21, "50000.00"},
        // buildings: business (H2, H3) and office (H1) use
        {"adv_2_5", 3, 21, "1800.00"}, {"adv_2_5", 4, 21, "3200000.00"}, {"adv_2_5", 5, 21, "100.00"},
        {"adv_2_5", 6, 21, "100000.00"}, {"adv_2_5", 7, 21, "700.00"},   {"adv_2_5", 8, 21, "1100000.00"},
        {"adv_2_5", 9, 21, "1000.00"}, {"adv_2_5", 10, 21, "2000000.00"},
        // vehicles by class and by use, and the cards' count and value
        {"adv_2_6", 3, 21, "3.00"},  {"adv_2_6", 4, 21, "530000.00"},  {"adv_2_6", 5, 21, "1.00"},
        {"adv_2_6", 6, 21, "300000.00"}, {"adv_2_6", 7, 21, "1.00"},   {"adv_2_6", 8, 21, "150000.00"},
        {"adv_2_6", 9, 21, "0.00"},  {"adv_2_6", 11, 21, "1.00"},      {"adv_2_6", 12, 21, "80000.00"},
        {"adv_2_6", 13, 21, "1.00"}, {"adv_2_6", 14, 21, "150000.00"}, {"adv_2_6", 15, 21, "1.00"},
        {"adv_2_6", 16, 21, "300000.00"}, {"adv_2_6", 17, 21, "0.00"}, {"adv_2_6", 21, 21, "1.00"},
        {"adv_2_6", 22, 21, "80000.00"}, {"adv_2_6", 23, 21, "3.00"},  {"adv_2_6", 24, 21, "530000.00"},
        // the enterprise rows
        {"adv_4_1", 7, 8, "530000.00"}, {"adv_4_1", 8, 8, "2500000.00"}, {"adv_4_1", 9, 8, "-3030000.00"},
        {"adv_4_5", 3, 8, "1800.00"},   {"adv_4_5", 4, 8, "3200000.00"},
        {"adv_4_5", 5, 8, "1700.00"},   {"adv_4_5", 6, 8, "3000000.00"}, {"adv_4_5", 7, 8, "100.00"},
        {"adv_4_5", 8, 8, "200000.00"}, {"adv_4_6", 3, 9, "3.00"},       {"adv_4_6", 6, 9, "300000.00"},
    });
}

TEST_F(ReportGeneration, SumsTheKindRowsIntoSubtotalsAndTotals)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    generate(grids);
    expectCells(grids, {
        {"adv_2_1", 3, 15, "1000000.00"}, {"adv_2_1", 3, 8, "0.00"}, {"adv_2_1", 3, 7, "1000000.00"},
        {"adv_2_1", 9, 7, "-3480000.00"}, {"adv_2_2", 3, 16, "12.00"}, {"adv_2_2", 3, 8, "12.00"},
        {"adv_2_4", 4, 17, "1000000.00"}, {"adv_2_4", 4, 9, "1000000.00"}, {"adv_2_6", 24, 9, "530000.00"},
        {"adv_4_1", 8, 7, "2500000.00"},
    });
}

// The rests on the generated rows are their named parts: land in own use 1000000 less 100000 leased
// and 50000 of other use, buildings in own use 1800 less 700 of business and 1000 of office use,
// vehicles of other use 530000 less 150000 and 300000, the other fixed assets 3000000 less
// buildings, vehicles and large equipment; and every other rest written holds on the grid as well.
TEST_F(ReportGeneration, EveryRestWrittenIsItsNamedParts)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    const int kind = generate(grids).kindIndex;
    EXPECT_EQ(UnitRowText(grids, QStringLiteral("adv_2_4"), kind, QStringLiteral("自用金额")), QStringLiteral("850000.00"));
    EXPECT_EQ(UnitRowText(grids, QStringLiteral("adv_2_5"), kind, QStringLiteral("自用数量")), QStringLiteral("100.00"));
    EXPECT_EQ(UnitRowText(grids, QStringLiteral("adv_2_6"), kind, QStringLiteral("其他用途金额")), QStringLiteral("80000.00"));
    EXPECT_EQ(UnitRowText(grids, QStringLiteral("adv_2_1"), kind, QStringLiteral("其他固定资产")), QStringLiteral("-3480000.00"));
    // two on the asset sheet, two each on land and buildings, four on the vehicle sheet, the
    // enterprise rows' other fixed assets and vehicle classes, and the enterprise building row's
    // own use, which takes the institution row's whole with its uses
    EXPECT_EQ(ExpectWrittenRestsHold(grids, kind, UnitRowFormat::ReportSet), 15);
}

// Kind 11 lies below the last row of the institution sheets: nothing lands there, and their totals
// stay zero.
TEST_F(ReportGeneration, DropsKindRowsBelowASheetsLastRow)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    const ReportGrids templates = grids;
    generate(grids);
    for (const char *name : {"adv_3_1", "adv_3_2", "adv_3_3", "adv_3_4", "adv_3_5", "adv_3_6", "adv_3_7"}) {
        const ReportSheet &sheet = *SheetOfGrid(QString::fromLatin1(name));
        const report::GridTemplate &grid = grids[QString::fromLatin1(name)];
        for (int r = sheet.totalRow + 1; r < grid.rows; ++r)
            for (int c = 3; c < grid.columns; ++c)
                EXPECT_EQ(grid.text(c, r), templates[QString::fromLatin1(name)].text(c, r)) << name << " " << c << "," << r;
        EXPECT_EQ(grid.text(3, sheet.totalRow), QStringLiteral("0.00")) << name;
    }
}

// The administrative half in yuan as its sheets are, line by line as the analysis defines them: the
// balance sheet's opening amounts of the lines the asset sheet's columns are read from (lines 1, 2,
// 10, 13), land and buildings at the end of 2012 (H1 with its 2013 lowering taken back, H3
// registered in 2013 and its raise not counted), the cars V1 and V3 and the large equipment then;
// the closing figures of the asset sheet and the fixed-asset sheet's land. The other fixed assets
// are the fixed assets less land, buildings, cars and large equipment, the other assets the assets
// less the current and fixed assets and the investments (line 14 among them), in every column, and
// the save that ends the generation keeps them so; nothing lands below the half's last line.
TEST_F(ReportGeneration, FillsTheAnalysisHalfOfTheBalanceSheetStored)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    const ReportGrids templates = grids;
    generate(grids);
    const char *opening[] = {"900000.00", "150000.00", "2500000.00", "1000000.00", "3000000.00", "380000.00",
                             "2750000.00", "-4630000.00", "40000.00", "-1790000.00"};
    const char *closing[] = {"1000000.00", "200000.00", "3000000.00", "1000000.00", "3200000.00", "530000.00",
                             "2750000.00", "-4480000.00", "50000.00", "-2250000.00"};
    QList<Cell> cells{{"adv_fxbg", 3, 5, "3"}, {"adv_fxbg", 5, 5, "3"}, {"adv_fxbg", 6, 5, "3"}};
    for (int i = 0; i < 10; ++i)
        cells << Cell{"adv_fxbg", 5, 6 + i, opening[i]} << Cell{"adv_fxbg", 3, 6 + i, opening[i]}
              << Cell{"adv_fxbg", 6, 6 + i, closing[i]} << Cell{"adv_fxbg", 14, 6 + i, ""};
    expectCells(grids, cells);
    const report::GridTemplate &analysis = grids[QString::fromLatin1(kAnalysisGrid)];
    for (int column = 3; column <= 10; ++column)
        EXPECT_EQ(analysis.text(column, 16), templates.value(QString::fromLatin1(kAnalysisGrid)).text(column, 16)) << column;
}

// One unit's analysis through every path that fills it, each reading the one definition of its
// lines: the generation stores it with the report set, the save keeps it as generated, the recount
// of the stored set opens and closes every line with the same figures, and the next year's fetch
// of the year before from that set gives those closing figures as its prior year's. The balance
// sheet carries its line numbers as the window stores them, and a card of a vehicle class beyond
// 20307 priced above the threshold is no large equipment in either path.
TEST_F(ReportGeneration, GeneratedSavedRecountedAndFetchedFiguresAgree)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const AnalysisHalf half = AnalysisHalf::Administrative;
    for (const QVariantMap &line : db().rows(QStringLiteral("select pxl from n_czb_gzbb where dwbm='A1' and biaoshi='行政资产负债表'")))
        db().execute(QStringLiteral("update n_czb_gzbb set a2=? where dwbm='A1' and biaoshi='行政资产负债表' and pxl=?"),
                     {QString::number(line.value(QStringLiteral("pxl")).toInt() - 4), line.value(QStringLiteral("pxl"))});
    assets::test::InsertReportCard(db(), {.kind = QStringLiteral("equipment"), .code = QStringLiteral("V9"),
                                          .unit = QStringLiteral("A1"), .count = 1, .value = 400000,
                                          .date = QStringLiteral("2011-01-01"), .state = QStringLiteral("0"),
                                          .extra = {{"classifyno", "2039900"}, {"name", "V9"}}});
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    ASSERT_EQ(generate(grids).analysis, half);
    SaveReportSet(db(), scope, {QStringLiteral("A1"), kReportDate, ReportPage::Administrative, {}}, grids);
    const report::GridTemplate generated = grids.value(QString::fromLatin1(kAnalysisGrid));
    const auto text = [half](const report::GridTemplate &grid, const QString &heading, const QString &line) {
        const QPoint at = AnalysisPlace(half, heading, line);
        return grid.text(at.x(), at.y());
    };

    const report::GridTemplate saved =
        LoadAnalysisReports(db(), scope, QStringLiteral("A1"), kReportDate).grids.value(QString::fromLatin1(kAnalysisGrid));
    BatchRecountAndSave(db(), scope, {{QStringLiteral("A1")}, kReportDate, false, LoadReportGrids(kReportDate, false)});
    const report::GridTemplate recounted =
        LoadAnalysisReports(db(), scope, QStringLiteral("A1"), kReportDate).grids.value(QString::fromLatin1(kAnalysisGrid));

    quorin::test::OtherAccountSet set(db(), {QStringLiteral("hzfmb"), QStringLiteral("n_czb_hzbb")});
    for (QVariantMap row : db().rows(QStringLiteral("select * from n_czb_hzbb where dwbm='A1'"))) {
        row.remove(QStringLiteral("id"));
        assets::test::InsertRow(set.other(), QStringLiteral("n_czb_hzbb"), row);
    }
    ReportGrids nextYear;
    FetchPriorYearFigures(db(), {set.config(), QStringLiteral("2013年套帐"), QStringLiteral("A1"), QStringLiteral("2014-12-31"),
                                 PriorYearSource::FinanceSet, {}},
                          nextYear);
    const report::GridTemplate fetched = nextYear.value(QString::fromLatin1(kAnalysisGrid));

    for (const QString &line : AnalysisLines(half)) {
        SCOPED_TRACE(line.toStdString());
        for (const QString &heading : {kAnalysisPriorYear, kAnalysisOpening, kAnalysisClosing}) {
            EXPECT_FALSE(text(generated, heading, line).isEmpty()) << heading.toStdString();
            EXPECT_EQ(text(saved, heading, line), text(generated, heading, line)) << heading.toStdString();
        }
        EXPECT_EQ(text(recounted, kAnalysisClosing, line), text(generated, kAnalysisClosing, line));
        // the recount opens its lines in ten thousand yuan, the generation in yuan; the figures here
        // are whole hundreds of yuan, so each converts exactly and the rests of the converted
        // parts are the converted rests
        const QString opening = text(generated, kAnalysisOpening, line);
        EXPECT_EQ(text(recounted, kAnalysisOpening, line),
                  line == QStringLiteral("单位户数") ? opening : QString::number(opening.toDouble() / 10000, 'f', 2));
        if (line != QStringLiteral("单位户数"))
            EXPECT_EQ(text(fetched, kAnalysisPriorYear, line), text(generated, kAnalysisClosing, line));
    }
}

// The land at the opening of the year is its value with the year's adjustments taken off, as the
// buildings' is: land of 1000000 raised by 10000 in the year opened at 990000.
TEST_F(ReportGeneration, TheOpeningLandValueTakesOffTheYearsAdjustments)
{
    assets::test::InsertRow(db(), QStringLiteral("bdk"), {{"type", "土地"}, {"classify", "调整"}, {"code", "L1"}, {"dwbm", "A1"},
                                            {"sj", "2013-04-01"}, {"olddate", "2000-01-01"}, {"total", 10000},
                                            {"buildarea", 0}, {"intotal", 0}, {"sign", "0"}});
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    generate(grids);
    expectCells(grids, {{"adv_fxbg", 5, 9, "990000.00"}, {"adv_fxbg", 3, 9, "990000.00"},
                        {"adv_fxbg", 5, 10, "3000000.00"}, {"adv_fxbg", 5, 13, "-4620000.00"},
                        {"adv_fxbg", 6, 9, "1000000.00"}});
}

// Every generation stores the unit's analysis reports: the half it filled replaces what was stored,
// and a cell it does not write (the comparison's typed figure) keeps its stored text.
TEST_F(ReportGeneration, StoresTheAnalysisReportsItFilled)
{
    report::GridTemplate staleAnalysis;
    staleAnalysis.texts.insert(QPoint(5, 9), QStringLiteral("1.00"));
    report::GridTemplate typedComparison;
    typedComparison.texts.insert(QPoint(3, 5), QStringLiteral("123.00"));
    SaveAnalysisReports(db(), session.unitScopeOfVisibleUnits(),
                        {QStringLiteral("A1"), kReportDate, staleAnalysis, typedComparison, std::nullopt});

    ReportGrids grids = LoadReportGrids(kReportDate, false);
    const GenerationResult result = generate(grids);
    const AnalysisReportCells stored = LoadAnalysisReports(db(), session.unitScopeOfVisibleUnits(), QStringLiteral("A1"), kReportDate);
    const report::GridTemplate analysis = stored.grids.value(QString::fromLatin1(kAnalysisGrid));
    EXPECT_EQ(analysis.text(5, 9), QStringLiteral("1000000.00"));
    EXPECT_EQ(analysis.text(6, 9), QStringLiteral("1000000.00"));
    EXPECT_EQ(stored.grids.value(kComparisonGrid).text(3, 5), QStringLiteral("123.00"));
    // the grids show what was stored, and the rows stored are the next save's loaded rows
    EXPECT_EQ(grids.value(kComparisonGrid).text(3, 5), QStringLiteral("123.00"));
    EXPECT_EQ(grids.value(QString::fromLatin1(kAnalysisGrid)).text(5, 9), QStringLiteral("1000000.00"));
    EXPECT_EQ(result.analysisRows, stored.loaded);
}

// Without an administrative balance sheet the institution one fills the institution half, also of
// an administrative unit.
TEST_F(ReportGeneration, FillsTheInstitutionHalfFromAnInstitutionBalanceSheet)
{
    db().execute(QStringLiteral("delete from n_czb_gzbb where biaoshi='行政资产负债表'"));
    const QString kind = QStringLiteral("事业单位资产负债表");
    const std::tuple<int, const char *, const char *> lines[] = {{5, "600000", "700000"}, {6, "100000", "120000"},
                                                                 {17, "3000", "4000"},    {18, "2000000", "2100000"},
                                                                 {21, "500", "600"},      {22, "900", "1,000"}};
    for (const auto &[line, begin, end] : lines)
        StoreTextRow(db(), QStringLiteral("A1"), kind, line, {{"a3", begin}, {"a4", end}});
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    EXPECT_EQ(generate(grids).analysis, AnalysisHalf::Institution);
    // opening: lines 1, 2, 14 (rows 5, 6, 18); land, buildings, cars,
    // equipment of 2,000,000 and more and the other fixed assets; 13 (row 17) and 18 (row 22);
    // the other assets the rest, line 17 (row 21) among them
    const char *opening[] = {"600000.00", "100000.00", "2000000.00", "1000000.00", "3000000.00", "380000.00",
                             "2500000.00", "-4880000.00", "3000.00", "900.00", "-1503900.00"};
    // closing: the institution asset sheet's row, the land of the fixed-asset sheet, the rests
    const char *closing[] = {"700000.00", "120000.00", "2100000.00", "1000000.00", "3200000.00", "530000.00",
                             "2500000.00", "-5130000.00", "4000.00", "1000.00", "-1525000.00"};
    QList<Cell> cells{{"adv_fxbg", 12, 5, "3"}, {"adv_fxbg", 14, 5, "3"}, {"adv_fxbg", 15, 5, "3"}};
    for (int i = 0; i < 11; ++i)
        cells << Cell{"adv_fxbg", 14, 6 + i, opening[i]} << Cell{"adv_fxbg", 12, 6 + i, opening[i]}
              << Cell{"adv_fxbg", 15, 6 + i, closing[i]} << Cell{"adv_fxbg", 5, 6 + i, ""};
    expectCells(grids, cells);
}

// An institution unit (教育, kind 5) lands in row 12 (13 in the sheets one row lower) with its
// institution balance sheet and its live intangible assets by name; the disposed one is left out.
TEST_F(ReportGeneration, FillsAnInstitutionUnitsRowsAndIntangibleAssets)
{
    db().execute(QStringLiteral("update hzfmb set a12='0201', hy='205.教育' where a7='A1'"));
    db().execute(QStringLiteral("delete from n_czb_gzbb where biaoshi='行政资产负债表'"));
    const QString kind = QStringLiteral("事业单位资产负债表");
    StoreTextRow(db(), QStringLiteral("A1"), kind, 5, {{"a3", "600000"}, {"a4", "700000"}});
    StoreTextRow(db(), QStringLiteral("A1"), kind, 22, {{"a3", "40000"}, {"a4", "50,000"}});
    const auto intangible = [this](const char *code, const char *name, double value, const char *sign) {
        assets::test::InsertReportCard(db(), {QStringLiteral("intangibles"), QString::fromLatin1(code), QStringLiteral("A1"), 0,
                                              value, QStringLiteral("2012-05-05"), QString::fromLatin1(sign), {}, {},
                                              {{QStringLiteral("wxname"), QString::fromUtf8(name)}, {QStringLiteral("name"), QString::fromLatin1(code)}}});
    };
    intangible("W1", "专利权", 10000, "0");
    intangible("W2", "专利权", 10000, "0");
    intangible("W3", "商标权", 5000, "0");
    intangible("W4", "商誉权", 3000, "0");
    intangible("W5", "著作权", 1000, "0");
    intangible("W6", "专利权", 7000, "1");
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    const GenerationResult result = generate(grids);
    EXPECT_EQ(result.type, UnitType::Institution);
    EXPECT_EQ(result.kindIndex, 5);
    expectCells(grids, {
        {"adv_3_1", 3, 12, "700000.00"}, {"adv_3_1", 12, 12, "50000.00"}, {"adv_3_1", 13, 12, "650000.00"},
        {"adv_3_1", 7, 12, "530000.00"}, {"adv_3_1", 8, 12, "2500000.00"}, {"adv_3_1", 3, 7, "700000.00"},
        {"adv_3_2", 3, 13, "12"},        {"adv_3_3", 4, 13, "1000000.00"}, {"adv_3_4", 11, 12, "500.00"},
        {"adv_3_5", 7, 12, "100.00"},    {"adv_3_6", 24, 13, "530000.00"}, {"adv_3_6", 24, 8, "530000.00"},
        {"adv_3_7", 3, 13, "5.00"},      {"adv_3_7", 4, 13, "50000.00"},   {"adv_3_7", 5, 13, "2.00"},
        {"adv_3_7", 6, 13, "20000.00"},  {"adv_3_7", 9, 13, "1.00"},       {"adv_3_7", 10, 13, "5000.00"},
        {"adv_3_7", 11, 13, "1.00"},     {"adv_3_7", 12, 13, "22000.00"},  {"adv_3_7", 17, 13, "1.00"},
        {"adv_3_7", 18, 13, "3000.00"},  {"adv_3_7", 19, 13, "5.00"},      {"adv_3_7", 20, 13, "50000.00"},
        // the administrative sheets hold it at kind 5 too (民主党派), where only the page shown is saved
        {"adv_2_1", 3, 13, "0.00"},      {"adv_2_1", 7, 13, "530000.00"},
    });
}

// The intangible assets of the report date as the register left them: each disposed of through
// the register (its value lowered by the amount, its sign the disposal's code). One disposed of
// after D counts at D with the value it had then; one disposed of on or before D, or registered
// after it, does not.
TEST_F(ReportGeneration, CountsTheIntangibleAssetsHeldAtTheReportDate)
{
    db().execute(QStringLiteral("update hzfmb set a12='0201', hy='205.教育' where a7='A1'"));
    db().execute(QStringLiteral("delete from n_czb_gzbb where biaoshi='行政资产负债表'"));
    StoreTextRow(db(), QStringLiteral("A1"), QStringLiteral("事业单位资产负债表"), 22, {{"a3", "40000"}, {"a4", "50000"}});
    Session clerk = session;
    clerk.CurUnitCode = QStringLiteral("A1");
    const struct {
        const char *code;
        const char *name;
        double value;
        const char *registered;
        const char *disposed;   // the disposal's day; none: still in use
        const char *kind;       // the disposal's manner
        const char *amount;
    } assets[] = {
        {"W1", "专利权", 10000, "2012-05-05", "2014-03-01", "摊销", "4000"},   // after D: 10000 at D
        {"W2", "专利权", 1000, "2013-12-31", nullptr, nullptr, nullptr},       // registered on D
        {"W3", "商标权", 5000, "2012-05-05", "2013-06-30", "转让", "5000"},   // before D
        {"W4", "专利权", 2000, "2012-05-05", "2013-12-31", "投入", "500"},    // on D
        {"W5", "商标权", 3000, "2014-01-10", nullptr, nullptr, nullptr},       // registered after D
        {"W6", "商标权", 6000, "2012-05-05", "2014-02-01", "捐赠", "6000"},   // after D, its whole value
    };
    for (const auto &a : assets) {
        assets::test::InsertReportCard(db(), {QStringLiteral("intangibles"), QString::fromLatin1(a.code), QStringLiteral("A1"), 0,
                                              a.value, QString::fromLatin1(a.registered), QStringLiteral("0"), {}, {},
                                              {{QStringLiteral("wxname"), QString::fromUtf8(a.name)},
                                               {QStringLiteral("name"), QString::fromLatin1(a.code)}}});
        if (!a.disposed)
            continue;
        intangible::IntangibleDisposal d;
        d.assetId = db().scalar(QStringLiteral("select id from wxzc where code=?"), {QString::fromLatin1(a.code)}).toInt();
        d.state = QString::fromUtf8(a.kind);
        d.office = QStringLiteral("01、教务处");
        d.fileno = QStringLiteral("批001");
        d.total = QString::fromLatin1(a.amount);
        d.optiondate = QString::fromLatin1(a.disposed);
        intangible::DisposeIntangible(db(), clerk, d);
    }
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    generate(grids);
    expectCells(grids, {
        {"adv_3_7", 3, 13, "3.00"},     {"adv_3_7", 4, 13, "50000.00"},  {"adv_3_7", 5, 13, "2.00"},
        {"adv_3_7", 6, 13, "11000.00"}, {"adv_3_7", 9, 13, "1.00"},      {"adv_3_7", 10, 13, "6000.00"},
        {"adv_3_7", 11, 13, "0.00"},    {"adv_3_7", 12, 13, "33000.00"},
    });
}

TEST_F(ReportGeneration, PlacesTheUnitInTheRowOfItsKind)
{
    const struct {
        const char *hy;
        int row;        // of adv_2_1
        int subtotal;   // its group's subtotal row
    } cases[] = {{"110.司法行政", 19, 15}, {"101.共产党机关", 9, 8}, {"", 18, 15}, {"106.群众团体", 14, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hy);
        db().execute(QStringLiteral("update hzfmb set hy=? where a7='A1'"), {QString::fromUtf8(c.hy)});
        ReportGrids grids = LoadReportGrids(kReportDate, false);
        generate(grids);
        expectCells(grids, {{"adv_2_1", 3, c.row, "1000000.00"}, {"adv_2_1", 3, c.subtotal, "1000000.00"},
                            {"adv_2_1", 3, c.subtotal == 8 ? 15 : 8, "0.00"}});
    }
}

TEST_F(ReportGeneration, RefusesAKindTextThatIsNoKindCodeNamingTheUnit)
{
    for (const char *hy : {"司法行政", "999.其他", "11x"}) {
        SCOPED_TRACE(hy);
        db().execute(QStringLiteral("update hzfmb set hy=? where a7='A1'"), {QString::fromUtf8(hy)});
        ReportGrids grids = LoadReportGrids(kReportDate, false);
        const ReportGrids before = grids;
        try {
            generate(grids);
            ADD_FAILURE() << "generated";
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().contains(QStringLiteral("司法局（A1）"))) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(QString::fromUtf8(hy))) << r.message().toStdString();
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(grids.value(it.key()).texts, it->texts) << it.key().toStdString();
    }
}

}  // namespace
}  // namespace quorin::financereports::test
