// The analysis reports of a unit: the view's loading of the report set and of the three reports
// (rows of the year and of the date), the summary sheets, the formulas between the cells (a zero
// divisor included), and the save: 12 and 15 rows, one vrk_guid per report, the same again when
// saved twice, refused when another workstation saved since.
#include <gtest/gtest.h>

#include <QSet>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/ReportSetSave.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

// A report date and the year taken from it. Rows of the analysis reports can be stored under
// either text in times: a load for kDate reads both, while a save writes its rows under kYear.
const QString kDate = u"2013-12-31"_s;
const QString kYear = u"2013"_s;

// Fixture for tests that write report rows straight into n_czb_gzbb and then go through the load,
// calculation and save functions. Texts travel between table columns a1, a2 and so on and grid
// cells addressed as QPoint(column, row), where pxl is the grid row and a1 belongs to column 3.
class AnalysisReports : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        // GoogleTest runs only the most derived SetUp, so the base one has to be called here,
        // ahead of the seeding.
        FinanceReportsDb::SetUp();
        seedUnitLibrary();   // U1 with U2 below it
    }
    // Stores one report row, cells[0] going into a1, cells[1] into a2 and so on. The list can be
    // shorter than the report is wide; columns past its end are left out of the row map.
    static void storeText(const QString &kind, const QString &times, int pxl, const QStringList &cells,
                          const QString &unit = u"U1"_s)
    {
        QVariantMap row;
        for (int k = 0; k < cells.size(); ++k)
            row.insert(u"a%1"_s.arg(k + 1), cells[k]);
        StoreTextRow(db(), unit, kind, pxl, row, times);
    }
    // This scope has to take in U2 as well as U1, since the load test also reads U2.
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    // Counts U1's rows under the year only. A row left behind under the date would not show here,
    // which is why the save test also counts U1's rows without a filter on times.
    static int stored(const QString &kind)
    {
        return count(u"n_czb_gzbb"_s, u"dwbm='U1' and biaoshi=? and times=?"_s, {kind, kYear});
    }
    // Collects the distinct vrk_guid values of one report of U1, whatever their times. A single
    // entry therefore means that its rows all carry the same value. The order of the list is that
    // of a hash set, so callers check the size before they use first().
    static QStringList guids(const QString &kind)
    {
        QSet<QString> seen;
        for (const QVariantMap &row : db().rows(u"select vrk_guid from n_czb_gzbb where dwbm='U1' and biaoshi=?"_s, {kind}))
            seen.insert(row.value(u"vrk_guid"_s).toString());
        return QStringList(seen.begin(), seen.end());
    }
};

TEST_F(AnalysisReports, TheReportSetFillsItsSheetsToTheLastFigure)
{
    // One value list serves four inserts: the keys sit at positions 0 to 3 and the figures follow
    // as 1.5, 2.5 up to 26.5. Between inserts only position 1 (biaoshi) and later position 2
    // (times) change, so the rows differ in nothing but their keys.
    QStringList figures;
    QVariantList values{u"U1"_s, u"Z1-3"_s, kDate, 9};
    for (int k = 1; k <= 26; ++k) {
        figures << u"f%1"_s.arg(k);
        values << k + 0.5;
    }
    // The placeholders must match the bound list: four for the keys and 26 for f1 to f26.
    const QString insert = u"insert into n_czb_hzbb (dwbm, biaoshi, times, pxl, "_s + figures.join(u","_s) +
                           u") values (?,?,?,?"_s + QString(u",?"_s).repeated(26) + u")"_s;
    db().execute(insert, values);
    values[1] = u"Z3-7"_s;
    db().execute(insert, values);
    values[1] = u"Z9-1"_s;   // no sheet of the set
    db().execute(insert, values);
    values[1] = u"Z2-1"_s;
    values[2] = u"2014-12-31"_s;   // another date
    db().execute(insert, values);

    // the sheets as wide as the stored figures reach
    ReportGrids grids;
    // Figures start at column 3, so f26 lands in column 3 + 25 = 28, and counting from zero that
    // takes 29 columns. The rows get one more than lastRow for the same reason.
    for (const ReportSheet &sheet : kReportSheets)
        grids[QString::fromLatin1(sheet.grid)] = report::GridTemplate{.columns = 29, .rows = sheet.lastRow + 1};
    PlaceStoredReportSet(LoadStoredReportSet(db(), scope(), u"U1"_s, kDate), grids);
    QSet<QString> filled;
    for (auto it = grids.cbegin(); it != grids.cend(); ++it)
        if (!it->texts.isEmpty())
            filled.insert(it.key());
    // Z1-3 fills adv_2_3 and Z3-7 fills adv_4_7. The unknown Z9-1 is passed over without an error,
    // and the Z2-1 row of 2014 puts nothing into a sheet.
    EXPECT_EQ(filled, (QSet<QString>{u"adv_2_3"_s, u"adv_4_7"_s}));
    EXPECT_EQ(grids[u"adv_2_3"_s].text(3, 9), u"1.50"_s);
    EXPECT_EQ(grids[u"adv_2_3"_s].text(28, 9), u"26.50"_s);   // F26 too
    // Exactly one text per stored figure: placing writes no zeros or other cells around them.
    EXPECT_EQ(grids[u"adv_4_7"_s].texts.size(), 26);
}

TEST_F(AnalysisReports, RowsOfTheYearAndOfTheDateAreLoadedTheDatesLast)
{
    storeText(kAnalysisReport, kYear, 5, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s});
    // Row 6 is stored twice, under the year with two cells and under the date with one. The second
    // cell of the year's row would show in column 4 if the two rows were merged cell by cell.
    storeText(kAnalysisReport, kYear, 6, {u"年"_s, u"年"_s});
    storeText(kAnalysisReport, kDate, 6, {u"日期"_s});
    storeText(kAnalysisReport, u"2012"_s, 7, {u"往年"_s});
    storeText(kComparisonReport, kYear, 8, {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s, u"c6"_s, u"c7"_s, u"c8"_s,
                                            u"c9"_s, u"c10"_s});
    storeText(kBureauAnalysisReport, kYear, 5, {u"b1"_s});
    // The same report, year and row for another unit, which must not mix with U1's row 6.
    storeText(kAnalysisReport, kYear, 6, {u"别的单位"_s}, u"U2"_s);

    const AnalysisReportCells cells = LoadAnalysisReports(db(), scope(), u"U1"_s, kDate);
    const report::GridTemplate &analysis = cells.grids[kAnalysisGrid];
    EXPECT_EQ(analysis.text(3, 6), u"日期"_s);   // the date's row wins whole
    EXPECT_EQ(analysis.text(4, 6), u""_s);
    EXPECT_EQ(analysis.text(10, 5), u"8"_s);
    EXPECT_EQ(analysis.text(12, 5), u"9"_s);   // a9 past the unstored column 11
    EXPECT_FALSE(analysis.texts.contains(QPoint(11, 5)));
    EXPECT_FALSE(analysis.texts.contains(QPoint(3, 7)));
    const report::GridTemplate &comparison = cells.grids[kComparisonGrid];
    EXPECT_EQ(comparison.text(6, 8), u"c4"_s);
    EXPECT_FALSE(comparison.texts.contains(QPoint(7, 8)));   // a5 and a6 are not shown
    EXPECT_FALSE(comparison.texts.contains(QPoint(8, 8)));
    EXPECT_EQ(comparison.text(9, 8), u"c7"_s);
    EXPECT_EQ(comparison.text(12, 8), u"c10"_s);
    EXPECT_EQ(cells.grids[kBureauAnalysisGrid].text(3, 5), u"b1"_s);
    // Four rows: analysis row 5 and row 6 of the year, analysis row 6 of the date, and comparison
    // row 8. The year's row 6 counts although the date's row hides it in the grid. The bureau
    // report's row is shown but is not among them.
    EXPECT_EQ(cells.loaded.size(), 4);   // what a save of the year replaces

    // a unit without rows leaves every cell as its template has it
    const AnalysisReportCells none = LoadAnalysisReports(db(), scope(), u"U2"_s, u"2015-12-31"_s);
    // The elements of a braced list in a range-based for must share one type, hence the conversion
    // of the first name alone.
    for (const QString &grid : {QString::fromLatin1(kAnalysisGrid), kComparisonGrid, kBureauAnalysisGrid})
        EXPECT_TRUE(none.grids.value(grid).texts.isEmpty());
}

TEST_F(AnalysisReports, SummarySheetsTakeTheSubtotalRows)
{
    // Each column holds its own number, so a value that lands in the wrong column shows at once.
    // The sheets keep their subtotals on different rows: 7 for the first three, 9 or 8 for the
    // others.
    ReportGrids grids;
    for (int c = 3; c <= 30; ++c) {
        grids[u"adv_2_1"_s].texts.insert(QPoint(c, 7), QString::number(c));
        grids[u"adv_3_1"_s].texts.insert(QPoint(c, 7), QString::number(100 * c));
        grids[u"adv_4_1"_s].texts.insert(QPoint(c, 7), u"1,000"_s);
        grids[u"adv_2_4"_s].texts.insert(QPoint(c, 9), QString::number(c));
        grids[u"adv_2_6"_s].texts.insert(QPoint(c, 9), QString::number(c));
        grids[u"adv_3_7"_s].texts.insert(QPoint(c, 8), u"7"_s);
        // This 99 is a decoy: it must reach neither the total of adv_h_7, which stays 7.00, nor
        // row 11 of that sheet.
        grids[u"adv_4_7"_s].texts.insert(QPoint(c, 9), u"99"_s);
    }
    // Stands in the gap that the shift in adv_h_4 leaves open, to show that skipped columns keep
    // the template's text.
    grids[u"adv_h_4"_s].texts.insert(QPoint(9, 8), u"模板"_s);
    const ReportGrids h = SummarySheets(grids);
    struct Case {
        const char *grid;
        int column, row;
        const char *text;
    };
    // Column 3 of adv_h_1 traces a whole sum: 3 from adv_2_1, 300 from adv_3_1 and "1,000" from
    // adv_4_1, read with its comma, give 1303.00 on the total row. In adv_h_6 column 24 lies in
    // the gap of the shift, so its total is 0.00.
    const Case cases[] = {
        {"adv_h_1", 3, 8, "3.00"},     {"adv_h_1", 3, 9, "300.00"}, {"adv_h_1", 3, 10, "1000.00"},
        {"adv_h_1", 3, 7, "1303.00"},  {"adv_h_2", 5, 8, "0.00"},   // no staff figures: zeros
        // land and buildings: the administrative values move two columns right from column 9
        {"adv_h_4", 8, 8, "8.00"},     {"adv_h_4", 9, 8, "模板"},   {"adv_h_4", 11, 8, "9.00"},
        {"adv_h_4", 32, 8, "30.00"},   {"adv_h_4", 11, 7, "9.00"},
        // vehicles: from column 23
        {"adv_h_6", 22, 9, "22.00"},   {"adv_h_6", 25, 9, "23.00"}, {"adv_h_6", 24, 8, "0.00"},
        // intangibles: no administrative sheet, the total is the institutions' value alone
        {"adv_h_7", 5, 9, "0.00"},     {"adv_h_7", 5, 10, "7.00"},  {"adv_h_7", 5, 8, "7.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(h.value(QString::fromLatin1(c.grid)).text(c.column, c.row), QString::fromUtf8(c.text))
            << c.grid << " c" << c.column << "r" << c.row;
    EXPECT_FALSE(h.value(u"adv_h_7"_s).texts.contains(QPoint(5, 11)));   // the enterprise row stays as it was
}

TEST_F(AnalysisReports, FormulasWithAZeroDivisor)
{
    report::GridTemplate a;
    report::GridTemplate b;
    // Takes the column before the row, as QPoint does.
    const auto set = [](report::GridTemplate &g, int c, int r, const char *text) { g.texts.insert(QPoint(c, r), QString::fromUtf8(text)); };
    // administrative half: base 120, balance 100, summary 150 (row 5); balance 0 (row 6)
    set(a, 3, 5, "120"), set(a, 5, 5, "100"), set(a, 6, 5, "150");
    set(a, 3, 6, "1,000"), set(a, 5, 6, "0"), set(a, 6, 6, "30");
    set(a, 3, 7, "200"), set(a, 3, 8, "500"), set(a, 3, 9, "100"), set(a, 3, 10, "50"), set(a, 3, 11, "x");
    set(a, 3, 12, "25"), set(a, 3, 14, "100");
    set(a, 5, 16, "7"), set(a, 6, 16, "9");   // no administrative row 16
    // institution half
    set(a, 12, 6, "900"), set(a, 12, 7, "100"), set(a, 12, 8, "300"), set(a, 12, 14, "50"), set(a, 12, 15, "50");
    set(a, 14, 16, "200"), set(a, 15, 16, "250");
    set(a, 12, 9, "10"), set(a, 12, 10, "20"), set(a, 12, 11, "30"), set(a, 12, 12, "40");
    // comparison
    set(b, 4, 10, "100"), set(b, 4, 11, "10"), set(b, 4, 12, "20"), set(b, 4, 16, "30");
    set(b, 10, 10, "100"), set(b, 10, 11, "1"), set(b, 10, 12, "2"), set(b, 10, 16, "3"), set(b, 10, 17, "4");
    set(b, 3, 5, "8"), set(b, 4, 5, "3"), set(b, 9, 5, "1"), set(b, 10, 5, "4");
    set(b, 5, 7, "keep"), set(b, 11, 7, "keep"), set(b, 5, 18, "keep18");
    // Both grids are changed in place, and order matters inside: the rests of the base columns
    // come first, because the differences read them. Cell (12,16) becomes 400 and only then gives
    // (13,16) = 400 − 200 = 200.
    CalcAnalysisReports(a, b);

    struct Case {
        bool comparison;
        int column, row;
        const char *text;
    };
    // Row 5 shows the three formulas of a line: 120 − 100 = 20, 150 − 100 = 50, and 50 ÷ 100 as a
    // percentage, 50.00. A text that is no number, such as "x", counts as zero, as does an empty
    // cell: (11,18) is nothing less the computed 90, so -90.00.
    const Case cases[] = {
        {false, 3, 13, "325.00"},                          // 500 − 100 − 50 − "x" − 25
        {false, 3, 15, "200.00"},                          // "1,000" − 200 − 500 − 100
        {false, 12, 13, "200.00"},                         // 300 − 10 − 20 − 30 − 40
        {false, 12, 16, "400.00"},                         // 900 − 100 − 300 − 50 − 50
        {false, 4, 5, "20.00"}, {false, 7, 5, "50.00"}, {false, 8, 5, "50.00"},
        {false, 4, 6, "1000.00"}, {false, 7, 6, "30.00"}, {false, 8, 6, "0.00"},   // divisor 0
        {false, 4, 16, ""}, {false, 7, 16, ""}, {false, 8, 16, ""},                 // never computed
        {false, 13, 16, "200.00"}, {false, 16, 16, "50.00"}, {false, 17, 16, "25.00"},
        {false, 17, 6, "0.00"},                                                      // 0 ÷ 0
        {true, 4, 17, "40.00"}, {true, 10, 18, "90.00"},
        {true, 5, 5, "5.00"}, {true, 11, 5, "-3.00"}, {true, 5, 7, "keep"}, {true, 11, 7, "keep"},
        {true, 5, 18, "keep18"}, {true, 11, 18, "-90.00"}, {true, 5, 19, "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ((c.comparison ? b : a).text(c.column, c.row), QString::fromUtf8(c.text))
            << (c.comparison ? "comparison" : "analysis") << " c" << c.column << "r" << c.row;
}

// Figures are written as the rest of the report set writes them, halves away from zero as typed:
// 1.115 is 1.12 and -2.675 is -2.68 (formatted from the nearest double they were 1.11 and -2.67).
TEST_F(AnalysisReports, WrittenFiguresRoundHalvesAwayFromZero)
{
    // One figure per column, with no counterpart to add or subtract. The empty partners count as
    // zero, so each result is the typed figure itself and the rounding is all that can change it.
    ReportGrids grids;
    grids[u"adv_3_1"_s].texts.insert(QPoint(3, 7), u"1.115"_s);
    grids[u"adv_2_1"_s].texts.insert(QPoint(4, 7), u"-2.675"_s);
    const ReportGrids h = SummarySheets(grids);
    report::GridTemplate a;
    report::GridTemplate b;
    a.texts.insert(QPoint(3, 5), u"1.115"_s);
    b.texts.insert(QPoint(3, 5), u"-2.675"_s);
    CalcAnalysisReports(a, b);
    struct Case {
        const char *what;
        QString text;
        const char *expected;
    };
    // The texts are copied as the array is built, so it has to come after both calculations.
    const Case cases[] = {
        {"summary: institution subtotal", h.value(u"adv_h_1"_s).text(3, 9), "1.12"},
        {"summary: total", h.value(u"adv_h_1"_s).text(3, 7), "1.12"},
        {"summary: administrative subtotal", h.value(u"adv_h_1"_s).text(4, 8), "-2.68"},
        {"analysis: base less balance", a.text(4, 5), "1.12"},
        {"comparison: first less second", b.text(5, 5), "-2.68"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(AnalysisReports, SavedTwiceTheReportsKeepTheirRows)
{
    // rows of the year stored under the date too are replaced; another unit's stay
    storeText(kAnalysisReport, kDate, 5, {u"旧"_s});
    storeText(kComparisonReport, kYear, 20, {u"旧"_s});
    storeText(kAnalysisReport, kYear, 5, {u"别的单位"_s}, u"U2"_s);
    AnalysisReportCells cells = LoadAnalysisReports(db(), scope(), u"U1"_s, kDate);
    // Column 11 is not stored, so analysis columns from 12 on sit three places off their table
    // column: column 19 is a16. The comparison has no such gap and its column 12 is a10.
    cells.grids[kAnalysisGrid].texts.insert(QPoint(19, 9), u"1,234.50"_s);
    cells.grids[kComparisonGrid].texts.insert(QPoint(12, 19), u"说明"_s);

    // The loaded rows go back with the grids: they are the rows this save replaces, and they let
    // it notice that someone else has saved in between.
    const SavedAnalysis first = SaveAnalysisReports(
        db(), scope(), {u"U1"_s, kDate, cells.grids[kAnalysisGrid], cells.grids[kComparisonGrid], cells.loaded});
    EXPECT_EQ(stored(kAnalysisReport), 12);
    EXPECT_EQ(stored(kComparisonReport), 15);
    // 12 + 15 = 27 leaves no room for U1's two old rows, the one under the date included.
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='U1'"_s), 27);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='U2'"_s), 1);
    const QStringList analysisGuids = guids(kAnalysisReport);
    const QStringList comparisonGuids = guids(kComparisonReport);
    // An assertion that ends the test, because first() below needs a list that is not empty.
    ASSERT_EQ(analysisGuids.size(), 1);
    ASSERT_EQ(comparisonGuids.size(), 1);
    EXPECT_EQ(analysisGuids.first().size(), 32);
    EXPECT_NE(analysisGuids, comparisonGuids);
    // texts as typed; the formulas' results as shown
    EXPECT_EQ(db().scalar(u"select a16 from n_czb_gzbb where dwbm='U1' and biaoshi=? and pxl=9"_s, {kAnalysisReport}),
              u"1,234.50"_s);
    EXPECT_EQ(db().scalar(u"select a2 from n_czb_gzbb where dwbm='U1' and biaoshi=? and pxl=5"_s, {kAnalysisReport}),
              u"0.00"_s);
    // The save calculates before it stores and hands the calculated grid back, so the caller goes
    // on with the same figures as the table.
    EXPECT_EQ(first.analysis.text(4, 5), u"0.00"_s);
    EXPECT_EQ(db().scalar(u"select a10 from n_czb_gzbb where dwbm='U1' and biaoshi=? and pxl=19"_s, {kComparisonReport}),
              u"说明"_s);

    // A second save must pass first.loaded. The rows of the original load no longer exist once the
    // first save has replaced them.
    SaveAnalysisReports(db(), scope(), {u"U1"_s, kDate, first.analysis, first.comparison, first.loaded});
    EXPECT_EQ(stored(kAnalysisReport), 12);
    EXPECT_EQ(stored(kComparisonReport), 15);
    const QStringList secondGuids = guids(kAnalysisReport);
    ASSERT_EQ(secondGuids.size(), 1);
    // Every save gives the report a new value, even when the texts are unchanged.
    EXPECT_NE(secondGuids, analysisGuids);
    EXPECT_EQ(LoadAnalysisReports(db(), scope(), u"U1"_s, kDate).loaded.size(), 27);

    // the rows the first save left were replaced since: that save's rows are no longer as loaded
    try {
        // Here first.loaded is out of date, as it would be on a workstation that had not reloaded
        // after another one saved.
        SaveAnalysisReports(db(), scope(), {u"U1"_s, kDate, first.analysis, first.comparison, first.loaded});
        // FAIL returns from the test at once, so the check after the block runs only when the save
        // was refused.
        FAIL() << "saved over another save";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), ChangedByOtherText());
    }
    // The refused save left the second save's rows in place.
    EXPECT_EQ(guids(kAnalysisReport), secondGuids);
}

TEST_F(AnalysisReports, ASaveRefusesWhatItCannotStore)
{
    const AnalysisReportCells cells = LoadAnalysisReports(db(), scope(), u"U1"_s, kDate);
    report::GridTemplate tooLong = cells.grids.value(kAnalysisGrid);
    // One character above the limit of 120. QPoint(14, 7) is column 14 of row 7, while the message
    // names the row first.
    tooLong.texts.insert(QPoint(14, 7), QString(121, u'x'));
    struct Case {
        QString unit;
        QString date;
        report::GridTemplate analysis;
        const char *message;
    };
    // Each case breaks one rule. The first two leave out the unit or the date, and the third has
    // both but one text too long.
    const Case cases[] = {
        {u""_s, kDate, {}, "请先选择单位！"},
        {u"U1"_s, u""_s, {}, "请先选择报表日期！"},
        {u"U1"_s, kDate, tooLong, "资产统计分析报告第7行第14列不能超过120个字符（现有121个字符）"},
    };
    for (const Case &c : cases) {
        try {
            SaveAnalysisReports(db(), scope(), {c.unit, c.date, c.analysis, {}, cells.loaded});
            // Unlike FAIL, this records the failure and lets the remaining cases run.
            ADD_FAILURE() << c.message;
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), QString::fromUtf8(c.message));
        }
    }
    // Counted over the whole table, so a refusal may not leave even some of the rows behind.
    EXPECT_EQ(count(u"n_czb_gzbb"_s), 0);
}

}  // namespace
}  // namespace quorin::financereports::test
