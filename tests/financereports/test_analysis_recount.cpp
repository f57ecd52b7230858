// The recount of the analysis reports on a fixture unit worked by hand: its two balance sheets of
// the date (a commas amount among them), the summary sheets, and cards held or not at the end of
// the year before the report year; the halves whose summary holds no assets; the sixteen classes;
// the balance sheets pivoted per connection; the batch run over two units.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "ReportCards.h"
#include "core/data/Refusal.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/BalanceSheetPivot.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

const QString kRecountDate = u"2014-12-31"_s;

class AnalysisRecount : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        seedUnitLibrary();   // U1 with U2 below it
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }

    static void sheetLine(const QString &kind, const QString &times, int line, const QString &beginning,
                          const QString &end, const QString &unit = u"U1"_s)
    {
        db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a2, a3, a4) values (?,?,?,?,?,?,?)"_s,
                     {unit, kind, times, line + 4, QString::number(line), beginning, end});
    }
    // Balance sheets of U1 at the report date: institution lines 1, 2, 14, 13, 18 and
    // administrative lines 1, 2, 10, 13 (beginning amounts; the end amounts are not read), each a
    // line an asset sheet's column is read from, and lines the analysis does not read.
    static void balanceSheets()
    {
        const QString institution = u"事业单位资产负债表"_s;
        sheetLine(institution, kRecountDate, 1, u"1,000,000.00"_s, u"9"_s);
        sheetLine(institution, kRecountDate, 2, u"200000"_s, u"9"_s);
        sheetLine(institution, kRecountDate, 14, u"300000"_s, u"9"_s);
        sheetLine(institution, kRecountDate, 13, u"100000"_s, u"9"_s);
        sheetLine(institution, kRecountDate, 18, u"50000"_s, u"9"_s);
        sheetLine(institution, kRecountDate, 3, u"777777"_s, u"9"_s);   // a line the analysis does not read
        const QString administrative = u"行政资产负债表"_s;
        sheetLine(administrative, kRecountDate, 1, u"800000"_s, u"9"_s);
        sheetLine(administrative, kRecountDate, 2, u"250000"_s, u"9"_s);
        sheetLine(administrative, kRecountDate, 10, u"300000"_s, u"9"_s);
        sheetLine(administrative, kRecountDate, 13, u"100000"_s, u"9"_s);
        sheetLine(administrative, kRecountDate, 9, u"666666"_s, u"9"_s);   // not read
        sheetLine(administrative, u"2013-12-31"_s, 1, u"123"_s, u"9"_s);   // another date
    }
    static void equipment(const char *code, const char *cls, double price, const char *date, const char *state = "0",
                          const char *cls16 = nullptr)
    {
        QVariantMap extra{{"classifyno", cls}};
        if (cls16)
            extra.insert(u"classifyno11"_s, cls16);
        assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(code), .count = 1,
                                              .value = price, .date = QString::fromLatin1(date),
                                              .state = QString::fromLatin1(state), .extra = extra});
    }
    // U1's cards as held at 2013-12-31 (opening day of 2014): vehicles 300000 and 150000 (disposed
    // in 2014), large equipment 200000 and 2500000 (250000 of class 20308 lies under 203, so it
    // is no large equipment); land 50000; buildings 100000 and 40000 (disposed in 2014).
    static void cards()
    {
        equipment("V1", "2030101", 300000, "2012-05-01");
        equipment("V2", "2030501", 150000, "2013-03-01", "1");
        assets::test::InsertRow(db(), u"fixlose"_s, {{"fixtureno", "V2"}, {"dwbm", "U1"}, {"num", 1}, {"price", 150000},
                                                     {"optiondate", "2014-02-01"}});
        equipment("V3", "2030201", 90000, "2014-03-01");   // registered in the report year
        equipment("E1", "2010101", 200000, "2012-01-01");
        equipment("E2", "3010101", 2500000, "2013-06-01");
        equipment("E3", "2030801", 250000, "2013-06-01");
        equipment("E4", "2010101", 199999.99, "2013-06-01");
        equipment("E5", "2010101", 100000, "2013-06-01", "0", "2030101");   // a vehicle of the sixteen classes
        equipment("E6", "2010101", 900000, "2012-01-01", "1");              // disposed in 2013
        assets::test::InsertRow(db(), u"fixlose"_s, {{"fixtureno", "E6"}, {"dwbm", "U1"}, {"num", 1}, {"price", 900000},
                                                     {"optiondate", "2013-12-31"}});
        equipment("E7", "2030101", 500000, "2012-01-01");   // another unit's
        db().execute(u"update apparatus set dwbm='U2' where fixtureno='E7'"_s);
        const auto kind = [](const char *key, const char *code, double total, const char *date, const char *state) {
            assets::test::InsertReportCard(db(), {.kind = QString::fromLatin1(key), .code = QString::fromLatin1(code),
                                                  .count = 100, .value = total, .date = QString::fromLatin1(date),
                                                  .state = QString::fromLatin1(state)});
        };
        kind("land", "L1", 50000, "2010-01-01", "0");
        kind("land", "L2", 30000, "2014-02-01", "0");
        kind("buildings", "H1", 100000, "2012-01-01", "0");
        kind("buildings", "H2", 40000, "2011-01-01", "1");
        assets::test::InsertRow(db(), u"houselose"_s, {{"code", "H2"}, {"dwbm", "U1"}, {"total", 40000}, {"buildarea", 100},
                                                       {"optiondate", "2014-03-03"}});
        kind("buildings", "H3", 20000, "2011-01-01", "1");
        assets::test::InsertRow(db(), u"houselose"_s, {{"code", "H3"}, {"dwbm", "U1"}, {"total", 20000}, {"buildarea", 100},
                                                       {"optiondate", "2013-06-01"}});
    }
    // The summary sheets as the view filled them: administrative assets 1.01 (row 8), institution
    // 0.50 (row 9), column c holding c (and a half on row 9); the land of the fixed-asset summary
    // 3.00 and 3.50; staff of both.
    static RecountRequest request(const QString &administrativeTotal = u"1.01"_s)
    {
        RecountRequest r;
        r.unit = u"U1"_s;
        r.reportDate = kRecountDate;
        for (int c = 4; c <= 13; ++c) {
            r.assetSummary.texts.insert(QPoint(c, 8), QString::number(c) + u".00"_s);
            r.assetSummary.texts.insert(QPoint(c, 9), QString::number(c) + u".50"_s);
        }
        r.assetSummary.texts.insert(QPoint(3, 8), administrativeTotal);
        r.assetSummary.texts.insert(QPoint(3, 9), u"0.50"_s);
        r.fixedAssetSummary.texts.insert(QPoint(4, 9), u"3.00"_s);
        r.fixedAssetSummary.texts.insert(QPoint(4, 10), u"3.50"_s);
        const auto staff = [&r](int row, QStringList texts) {
            for (int c = 3; c <= 10; ++c)
                r.staffSummary.texts.insert(QPoint(c, row), texts.value(c - 3));
        };
        staff(9, {u"3"_s, u"0"_s, u"0"_s, u"1"_s, u"2"_s, u"3.5"_s, u"15"_s, u"16"_s});
        staff(10, {u"4"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"25"_s, u"26"_s});
        for (int row : {5, 9, 10, 11, 12, 13}) {
            r.analysis.texts.insert(QPoint(5, row), u"旧"_s);
            r.analysis.texts.insert(QPoint(14, row), u"旧"_s);
            r.analysis.texts.insert(QPoint(15, row), u"旧"_s);
        }
        r.analysis.texts.insert(QPoint(14, 17), u"17"_s);
        for (int row : {5, 6, 8, 9})
            r.comparison.texts.insert(QPoint(4, row), u"手填"_s);
        return r;
    }
};

TEST_F(AnalysisRecount, TheFixtureUnitAgainstHandWorkedCells)
{
    balanceSheets();
    cards();
    const Recount out = RecountAnalysisReport(db(), scope(), request());
    EXPECT_TRUE(out.warnings.isEmpty()) << out.warnings.join(u"\n"_s).toStdString();
    struct Case {
        bool comparison;
        int column, row;
        const char *text;
    };
    const Case cases[] = {
        // institution balance sheet, ten thousand yuan: 100 − 20 − 30 − 10 − 5
        {false, 14, 6, "100.00"}, {false, 14, 7, "20.00"}, {false, 14, 8, "30.00"}, {false, 14, 14, "10.00"},
        {false, 14, 15, "5.00"}, {false, 14, 16, "35.00"},
        // administrative balance sheet: 80 − 25 − 30 − 10 into the other assets
        {false, 5, 6, "80.00"}, {false, 5, 7, "25.00"}, {false, 5, 8, "30.00"}, {false, 5, 14, "10.00"},
        {false, 5, 15, "15.00"},
        // the summary's subtotals, the land of the fixed-asset summary, the rests: the other fixed
        // assets 5 − 3 − 6 − 7 − 8, the other assets 1.01 − 4 − 5 − 10
        {false, 6, 6, "1.01"}, {false, 6, 7, "4.00"}, {false, 6, 9, "3.00"}, {false, 6, 10, "6.00"},
        {false, 6, 13, "-19.00"}, {false, 6, 14, "10.00"}, {false, 6, 15, "-17.99"},
        {false, 15, 6, "0.50"}, {false, 15, 9, "3.50"}, {false, 15, 14, "10.50"}, {false, 15, 15, "12.50"},
        {false, 15, 16, "-32.50"},
        // administrative half from the cards: staff 15; land 5, buildings 10 + 4, vehicles 30 + 15,
        // large equipment 20 + 250; the rest 30 − 5 − 14 − 45 − 270
        {false, 5, 5, "15"}, {false, 6, 5, "15"}, {false, 5, 9, "5.00"}, {false, 5, 10, "14.00"},
        {false, 5, 11, "45.00"}, {false, 5, 12, "270.00"}, {false, 5, 13, "-304.00"},
        // institution half: its summary holds 0.50, so its card rows keep what they held
        {false, 14, 5, "旧"}, {false, 15, 5, "旧"}, {false, 14, 9, "旧"}, {false, 14, 13, "旧"},
        // base columns; nothing below a half's lines
        {false, 3, 5, "15"}, {false, 3, 12, "270.00"}, {false, 3, 15, "15.00"}, {false, 12, 6, "100.00"},
        {false, 12, 9, "旧"}, {false, 12, 17, ""}, {false, 3, 16, ""},
        // the comparison: the assets' closing figures, then staff (column 4 follows column 3
        // whatever it held)
        {true, 3, 10, "1.01"}, {true, 4, 10, "1.01"}, {true, 5, 10, "0"}, {true, 3, 16, "10.00"},
        {true, 3, 17, "-17.99"}, {true, 9, 17, "12.50"}, {true, 9, 18, "-32.50"}, {true, 10, 18, "-32.50"},
        {true, 11, 18, "0"}, {true, 3, 18, ""},
        {true, 3, 5, "15"}, {true, 3, 6, "16"}, {true, 3, 8, "3"}, {true, 3, 9, "6.5"},
        {true, 4, 5, "15"}, {true, 4, 9, "6.5"},
        {true, 9, 5, "25"}, {true, 9, 6, "26"}, {true, 9, 8, "4"}, {true, 9, 9, "3"}, {true, 10, 9, "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ((c.comparison ? out.comparison : out.analysis).text(c.column, c.row), QString::fromUtf8(c.text))
            << (c.comparison ? "comparison" : "analysis") << " c" << c.column << "r" << c.row;
}

TEST_F(AnalysisRecount, AHalfFillsItsCardRowsOnlyAboveOneTenThousand)
{
    cards();   // no balance sheets at all
    struct Case {
        const char *total;
        const char *vehicles;
    };
    const Case cases[] = {{"0.5", "旧"}, {"1.00", "旧"}, {"1.004", "旧"}, {"1.01", "45.00"}, {"1,000", "45.00"}};
    for (const Case &c : cases) {
        const Recount out = RecountAnalysisReport(db(), scope(), request(QString::fromUtf8(c.total)));
        EXPECT_EQ(out.analysis.text(5, 11), QString::fromUtf8(c.vehicles)) << c.total;
        EXPECT_EQ(out.analysis.text(5, 6), u"0.00"_s) << c.total;
        EXPECT_EQ(out.analysis.text(5, 8), u"0.00"_s) << c.total;
        EXPECT_EQ(out.analysis.text(5, 14), u"0.00"_s) << c.total;
        EXPECT_EQ(out.analysis.text(5, 15), u"0.00"_s) << c.total;
        EXPECT_EQ(out.analysis.text(5, 7), u"0.00"_s) << c.total;
        EXPECT_EQ(out.analysis.text(14, 16), u"0.00"_s) << c.total;
    }
}

// Balance-sheet amounts in ten thousand yuan round their halves away from zero, as every figure
// of the report set: 11150 yuan is 1.12, -26750 is -2.68 (formatted from the nearest double they
// were 1.11 and -2.67).
TEST_F(AnalysisRecount, TenThousandsRoundHalvesAwayFromZero)
{
    sheetLine(u"行政资产负债表"_s, kRecountDate, 1, u"11150"_s, u"0"_s);
    sheetLine(u"事业单位资产负债表"_s, kRecountDate, 1, u"-26750"_s, u"0"_s);
    const Recount out = RecountAnalysisReport(db(), scope(), request(u"0"_s));
    EXPECT_EQ(out.analysis.text(5, 6), u"1.12"_s);
    EXPECT_EQ(out.analysis.text(14, 6), u"-2.68"_s);
}

TEST_F(AnalysisRecount, CardValuesByClassAndDay)
{
    cards();
    struct Case {
        const char *what;
        double value;
        double expected;
    };
    const UnitScope s = scope();
    // the cards of a unit as the recount reads them: report year 2014 opens at the end of 2013
    const auto of = [&s](const char *unit, const char *reportDate, bool sixteenClasses) {
        return UnitCardFigures(db(), s, QString::fromLatin1(unit), QString::fromLatin1(reportDate),
                               sixteenClasses ? u"classifyno11"_s : u"classifyno"_s);
    };
    const UnitCardFigures u1 = of("U1", "2014-12-31", false);
    const UnitCardFigures u1of16 = of("U1", "2014-12-31", true);
    const auto large = [](const UnitCardFigures &cards, double threshold) {
        return cards.largeEquipmentOn(threshold, u"2013-12-31"_s);
    };
    const Case cases[] = {
        {"vehicles", u1.vehicleValueOn(u"2013-12-31"_s), 450000},
        {"vehicles at the end of 2014", u1.vehicleValueOn(u"2014-12-31"_s), 390000},
        {"vehicles of the sixteen classes", u1of16.vehicleValueOn(u"2013-12-31"_s), 100000},
        {"administrative large equipment", large(u1, 200000), 2700000},
        {"institution large equipment", large(u1, 2000000), 2500000},
        {"large equipment of the sixteen classes", large(u1of16, 200000), 3250000},
        {"land", u1.landOrHouseOpening(u"01"_s), 50000},
        {"land of 2015", of("U1", "2015-12-31", false).landOrHouseOpening(u"01"_s), 80000},
        {"buildings", u1.landOrHouseOpening(u"02"_s), 140000},
        {"buildings of 2015", of("U1", "2015-12-31", false).landOrHouseOpening(u"02"_s), 100000},
        {"another unit's vehicles", of("U2", "2014-12-31", false).vehicleValueOn(u"2013-12-31"_s), 500000},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(c.value, c.expected) << c.what;
}

TEST_F(AnalysisRecount, EachConnectionPivotsItsOwnDate)
{
    balanceSheets();
    sheetLine(u"行政资产负债表"_s, kRecountDate, 1, u"200000"_s, u"1,500"_s);   // a line twice: summed
    sheetLine(u"行政资产负债表"_s, kRecountDate, 1, u"—"_s, u"x"_s, u"U2"_s);
    PivotBalanceSheets(db(), scope(), kRecountDate);
    PivotBalanceSheets(otherWorkstation(), otherSession().unitScopeOfVisibleUnits(), u"2013-12-31"_s, {u"U1"_s});
    const PivotedSheet mine = PivotedRow(db(), AdministrativeBalancePivot(), u"U1"_s);
    ASSERT_TRUE(mine.found);
    EXPECT_DOUBLE_EQ(mine.beginning.value(1), 1000000);
    EXPECT_DOUBLE_EQ(mine.end.value(1), 1509);
    EXPECT_DOUBLE_EQ(mine.beginning.value(13), 100000);
    EXPECT_DOUBLE_EQ(PivotedRow(db(), InstitutionBalancePivot(), u"U1"_s).beginning.value(13), 100000);
    const PivotedSheet other = PivotedRow(db(), AdministrativeBalancePivot(), u"U2"_s);
    ASSERT_TRUE(other.found);
    EXPECT_DOUBLE_EQ(other.beginning.value(1), 0);
    EXPECT_DOUBLE_EQ(other.beginning.value(10), 0);   // a line the sheet lacks

    const PivotedSheet theirs = PivotedRow(otherWorkstation(), AdministrativeBalancePivot(), u"U1"_s);
    ASSERT_TRUE(theirs.found);
    EXPECT_DOUBLE_EQ(theirs.beginning.value(1), 123);
    EXPECT_FALSE(PivotedRow(otherWorkstation(), AdministrativeBalancePivot(), u"U2"_s).found);
    EXPECT_FALSE(PivotedRow(otherWorkstation(), InstitutionBalancePivot(), u"U1"_s).found);
}

TEST_F(AnalysisRecount, TheBatchRecountsAndSavesEachUnit)
{
    balanceSheets();
    cards();
    ReportGrids templates;
    templates[kAnalysisGrid].texts.insert(QPoint(1, 5), u"人员"_s);
    templates[u"adv_2_1"_s].texts.insert(QPoint(3, 7), u"2.00"_s);   // the administrative subtotal: above 1
    QStringList done;
    const BatchResult result = BatchRecountAndSave(db(), scope(), {{u"U1"_s, u"U2"_s}, kRecountDate, false, templates},
                                                   [&done](int n, const QString &unit) { done << QString::number(n) + unit; });
    EXPECT_EQ(result.saved, 2);
    EXPECT_TRUE(result.warnings.isEmpty());
    EXPECT_EQ(done, (QStringList{u"1U1"_s, u"2U2"_s}));
    for (const char *unit : {"U1", "U2"}) {
        EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm=? and biaoshi='分析报告' and times='2014'"_s, {unit}), 12) << unit;
        EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm=? and biaoshi='决算对比报告' and times='2014'"_s, {unit}), 15) << unit;
    }
    const auto cell = [](const char *unit, int pxl, const char *column) {
        return db().scalar(u"select %1 from n_czb_gzbb where dwbm=? and biaoshi='分析报告' and pxl=?"_s.arg(
                               QString::fromLatin1(column)),
                           {unit, pxl}).toString();
    };
    EXPECT_EQ(cell("U1", 6, "a3"), u"80.00"_s);    // c5r6: the administrative balance sheet
    EXPECT_EQ(cell("U1", 11, "a3"), u"45.00"_s);   // c5r11: vehicles, the summary holding 2.00
    EXPECT_EQ(cell("U1", 6, "a4"), u"2.00"_s);     // c6r6
    EXPECT_EQ(cell("U2", 6, "a3"), u"0.00"_s);     // no balance sheet
    EXPECT_EQ(cell("U2", 11, "a3"), u"50.00"_s);   // its own vehicle
}

TEST_F(AnalysisRecount, BalanceSheetsThatCannotBeReadAreNamedAndTheRecountGoesOn)
{
    balanceSheets();
    cards();
    // something of the pivot's name on this connection that is no table: the pivot fails
    db().execute(u"drop table #cz_xzfzb"_s);   // an earlier pivot's on this connection
    db().execute(u"create temp view cz_xzfzb as select 1 as x"_s);
    Recount out;
    try {
        out = RecountAnalysisReport(db(), scope(), request());
    } catch (...) {
        db().execute(u"drop view cz_xzfzb"_s);
        throw;
    }
    db().execute(u"drop view cz_xzfzb"_s);
    ASSERT_EQ(out.warnings.size(), 2);
    EXPECT_TRUE(out.warnings[0].startsWith(u"事业负债表错误"_s)) << out.warnings[0].toStdString();
    EXPECT_TRUE(out.warnings[1].startsWith(u"行政负债表错误"_s)) << out.warnings[1].toStdString();
    EXPECT_GT(out.warnings[1].size(), QString(u"行政负债表错误"_s).size());   // the reason follows
    EXPECT_FALSE(out.analysis.texts.contains(QPoint(5, 6)));
    EXPECT_EQ(out.analysis.text(6, 6), u"1.01"_s);    // the steps after went on
    EXPECT_EQ(out.analysis.text(5, 11), u"45.00"_s);
    EXPECT_EQ(out.comparison.text(3, 9), u"6.5"_s);
}

TEST_F(AnalysisRecount, AUnitOutsideTheScopeIsRefused)
{
    RecountRequest r = request();
    r.unit = u"U2"_s;   // below the current unit, outside its own scope
    EXPECT_THROW(RecountAnalysisReport(db(), session.unitScope(), r), Refusal);
    EXPECT_THROW(BatchRecountAndSave(db(), session.unitScope(), {{u"U2"_s}, kRecountDate, false, {}}), Refusal);
}

}  // namespace
}  // namespace quorin::financereports::test
