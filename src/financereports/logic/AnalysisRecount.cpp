#include "financereports/logic/AnalysisRecount.h"

#include <optional>
#include <tuple>

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/BalanceSheetPivot.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/UnitRows.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

QString Wan(double yuan)
{
    return SheetFigure(yuan / 10000);
}

// Reads one balance sheet's step under its own guard: a failure is a warning, the step is skipped.
template <typename Step>
void Guarded(QStringList &warnings, const QString &label, Step &&step)
{
    try {
        step();
    } catch (const db::DbError &e) {
        warnings << label + e.message();
    }
}

// What fills a half of the analysis report and its rows of the comparison.
struct HalfLayout {
    QList<std::pair<QString, int>> lines;   // line <- balance-sheet line
    QString rest;                           // the balance sheet's rest line: 资产总额 less restLess
    QStringList restLess;
    // adv_Bb_2: the stored columns of the first values, the second values and their difference
    int compared;
    int comparedSecond;
    int comparedDifference;
    QList<std::pair<int, QString>> comparedAssets;   // comparison row <- asset-row figure
    double threshold;                       // large equipment, yuan
};

const HalfLayout &LayoutOf(AnalysisHalf half)
{
    static const HalfLayout administrative{
        {{u"资产总额"_s, 1}, {u"固定资产"_s, 9}, {u"对外投资"_s, 5}},
        u"流动资产"_s,
        {u"固定资产"_s, u"对外投资"_s, u"其他资产"_s},
        1, 2, 3,
        {{10, u"资产总额"_s}, {11, u"流动资产"_s}, {12, u"固定资产"_s}, {13, u"房屋"_s}, {14, u"车辆"_s}, {15, u"大型设备"_s},
         {16, u"对外投资"_s}, {17, u"其他资产"_s}},
        200000};
    static const HalfLayout institution{
        {{u"资产总额"_s, 1}, {u"流动资产"_s, 2}, {u"固定资产"_s, 14}, {u"对外投资"_s, 13}, {u"无形资产"_s, 18}},
        u"其他资产"_s,
        {u"流动资产"_s, u"固定资产"_s, u"对外投资"_s, u"无形资产"_s},
        7, 8, 9,
        {{10, u"资产总额"_s}, {11, u"流动资产"_s}, {12, u"固定资产"_s}, {13, u"房屋"_s}, {14, u"车辆"_s}, {15, u"大型设备"_s},
         {16, u"对外投资"_s}, {17, u"无形资产"_s}, {18, u"其他资产"_s}},
        2000000};
    return half == AnalysisHalf::Administrative ? administrative : institution;
}

// The comparison's staff rows by the staff row's figure; row 9 is the sum of 指标4..指标6.
const std::pair<int, QString> kComparedStaff[] = {{5, u"指标7"_s}, {6, u"指标8"_s}, {8, u"指标1"_s}};
const QStringList kComparedStaffSum{u"指标4"_s, u"指标5"_s, u"指标6"_s};

// The comparison's row 9 over the staff row's cells: figures as stored, written as read.
const report::Sheet &ComparedStaffSum()
{
    static const report::Sheet sheet = [] {
        report::Sheet s = report::StoredFigureSheet(u"财务决算对比分析报告"_s, -1);
        s.sums << report::CrossSum{u"9"_s, kComparedStaffSum};
        return s;
    }();
    return sheet;
}

// A rest line of a half's column: the line `from` less the lines `less`, written "0.00" where it
// stands, as the analysis's rest lines are.
void RunRest(report::GridTemplate &a, AnalysisHalf half, const QString &heading, const QString &line,
             const QString &from, const QStringList &less)
{
    report::Sheet rest = AnalysisHalfSheet(half);
    report::CrossSum sum{AnalysisCell(heading, line), {AnalysisCell(heading, from)}};
    for (const QString &l : less)
        sum.less << AnalysisCell(heading, l);
    rest.sums << sum;
    report::RunGridSums(rest, a.texts);
}

void PutText(report::GridTemplate &grid, AnalysisHalf half, const QString &heading, const QString &line,
             const QString &text)
{
    grid.texts.insert(AnalysisPlace(half, heading, line), text);
}

// Writes a cell of the comparison named by its stored column and row (ComparisonCell).
void PutComparison(report::GridTemplate &b, int storedColumn, int row, const QString &text)
{
    const report::SheetCell *cell = ComparisonCells().cell(ComparisonCell(storedColumn, row));
    b.texts.insert(QPoint(cell->gridColumn, cell->gridRow), text);
}

// The half's first values of the comparison by row.
QMap<int, QString> ComparisonFirst(const HalfLayout &layout, const std::function<QString(const QString &)> &assets,
                                   const std::function<QString(const QString &)> &staff)
{
    QMap<int, QString> first;
    for (const auto &[row, name] : layout.comparedAssets)
        first.insert(row, assets(name));
    for (const auto &[row, name] : kComparedStaff)
        first.insert(row, staff(name));
    report::SheetCells staffCells;
    for (const QString &name : kComparedStaffSum)
        staffCells.insert(name, staff(name));
    first.insert(9, report::CrossSumText(ComparedStaffSum(), ComparedStaffSum().sums.first(), staffCells));
    return first;
}

// A figure of a summary sheet's row, named as the unit rows name the sheet's columns.
QString SummaryText(const report::GridTemplate &summary, const report::Sheet &columns, const QString &name, int row)
{
    const report::SheetCell *cell = columns.cell(name);
    return cell ? summary.text(cell->gridColumn, row) : QString();
}

// A summary sheet's asset row of a half, its columns named as the bureau's asset rows name them
// (the analysis report's lines, land on a column of its own), and its staff row.
std::function<QString(const QString &)> SummaryAssets(const report::GridTemplate &summary, AnalysisHalf half, int row)
{
    const report::Sheet *columns =
        &UnitRowSheet(half == AnalysisHalf::Administrative ? u"adv_2_1"_s : u"adv_3_1"_s, UnitRowFormat::Bureau);
    return [&summary, columns, row](const QString &name) { return SummaryText(summary, *columns, name, row); };
}

std::function<QString(const QString &)> SummaryStaff(const report::GridTemplate &summary, int row)
{
    const report::Sheet *columns = &UnitRowSheet(u"adv_2_2"_s);
    return [&summary, columns, row](const QString &name) { return SummaryText(summary, *columns, name, row); };
}

}  // namespace

void FillAnalysisHalf(report::GridTemplate &a, report::GridTemplate &b, const AnalysisHalfSources &sources)
{
    const AnalysisHalf half = sources.half;
    if (half == AnalysisHalf::None)
        return;
    const HalfLayout &l = LayoutOf(half);
    const QStringList &lines = AnalysisLines(half);
    if (sources.beginning) {
        for (const auto &[line, balanceLine] : l.lines)
            PutText(a, half, kAnalysisOpening, line, Wan(sources.beginning->value(balanceLine)));
        if (half == AnalysisHalf::Administrative)
            PutText(a, half, kAnalysisOpening, u"其他资产"_s, sources.row15);
        RunRest(a, half, kAnalysisOpening, l.rest, u"资产总额"_s, l.restLess);
    }
    // the closing of every line but the count is the asset row's figure of the same name
    for (const QString &line : lines.mid(1))
        PutText(a, half, kAnalysisClosing, line, sources.assets(line));
    if (sources.cards) {
        const UnitCardFigures &cards = *sources.cards;
        PutText(a, half, kAnalysisOpening, u"单位户数"_s, sources.staff(u"指标7"_s));
        PutText(a, half, kAnalysisClosing, u"单位户数"_s, sources.staff(u"指标7"_s));
        PutText(a, half, kAnalysisOpening, u"土地"_s, Wan(cards.landOrHouseOpening(u"01"_s)));
        PutText(a, half, kAnalysisOpening, u"房屋"_s, Wan(cards.landOrHouseOpening(u"02"_s)));
        PutText(a, half, kAnalysisOpening, u"车辆"_s, Wan(cards.vehicleValueOn(cards.openingDay())));
        PutText(a, half, kAnalysisOpening, u"大型设备"_s,
                Wan(cards.largeEquipmentOn(l.threshold, cards.openingDay(), sources.vehicles)));
        RunRest(a, half, kAnalysisOpening, u"其他固定资产"_s, u"固定资产"_s,
                {u"土地"_s, u"房屋"_s, u"车辆"_s, u"大型设备"_s});
    }
    for (const QString &line : lines)
        PutText(a, half, kAnalysisPriorYear, line, a.texts.value(AnalysisPlace(half, kAnalysisOpening, line)));
    const QMap<int, QString> first = ComparisonFirst(l, sources.assets, sources.staff);
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        // the first value, the second alike, and on the asset rows the difference
        PutComparison(b, l.compared, it.key(), it.value());
        PutComparison(b, l.comparedSecond, it.key(), it.value());
        if (sources.zeroDifferences && it.key() >= l.comparedAssets.first().first)
            PutComparison(b, l.comparedDifference, it.key(), u"0"_s);
    }
}

report::GridTemplate ComparisonFirstValues(const report::GridTemplate &assetSummary,
                                           const report::GridTemplate &staffSummary)
{
    report::GridTemplate b;
    // the summary row of each type: administrative 8, institution 9 (assets); 9, 10 (staff)
    for (const auto &[half, assetRow, staffRow] : {std::tuple{AnalysisHalf::Administrative, 8, 9},
                                                   std::tuple{AnalysisHalf::Institution, 9, 10}}) {
        const HalfLayout &l = LayoutOf(half);
        const QMap<int, QString> first = ComparisonFirst(l, SummaryAssets(assetSummary, half, assetRow),
                                                         SummaryStaff(staffSummary, staffRow));
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            PutComparison(b, l.compared, it.key(), it.value());
    }
    return b;
}

Recount RecountAnalysisReport(const db::Database &db, const UnitScope &scope, const RecountRequest &request)
{
    const QString unit = request.unit.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString year = ReportYear(request.reportDate);
    if (year.size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    scope.require(unit);
    Recount out{request.analysis, request.comparison, {}};
    report::GridTemplate &a = out.analysis;
    const report::GridTemplate &h1 = request.assetSummary;
    const report::GridTemplate &h2 = request.staffSummary;

    // the balance sheets of the date, pivoted on this connection
    std::optional<db::DbError> pivotFailure;
    try {
        PivotBalanceSheets(db, scope, request.reportDate.trimmed(), {unit});
    } catch (const db::DbError &e) {
        pivotFailure = e;
    }
    std::optional<PivotedSheet> institution;
    std::optional<PivotedSheet> administrative;
    Guarded(out.warnings, u"事业负债表错误"_s, [&] {
        if (pivotFailure)
            throw *pivotFailure;
        institution = PivotedRow(db, InstitutionBalancePivot(), unit);
    });
    Guarded(out.warnings, u"行政负债表错误"_s, [&] {
        if (pivotFailure)
            throw *pivotFailure;
        administrative = PivotedRow(db, AdministrativeBalancePivot(), unit);
    });

    // each half from its summary rows; the cards where the summary holds assets
    const UnitCardFigures cards(db, scope, unit, request.reportDate,
                                request.sixteenClasses ? u"classifyno11"_s : u"classifyno"_s);
    const auto half = [&](AnalysisHalf which, const std::optional<PivotedSheet> &sheet, int assetRow, int staffRow) {
        const auto assets = SummaryAssets(h1, which, assetRow);
        const bool holdsAssets = RoundHalfAway(FigureOrZero(assets(u"资产总额"_s)), 2) > 1;
        FillAnalysisHalf(a, out.comparison,
                         {which, sheet ? &sheet->beginning : nullptr, holdsAssets ? &cards : nullptr, assets,
                          SummaryStaff(h2, staffRow),
                          VehicleClasses::From20301To20307, u"0"_s, true});
    };
    half(AnalysisHalf::Administrative, administrative, 8, 9);
    half(AnalysisHalf::Institution, institution, 9, 10);
    // the rows below the halves keep the base equal to the balance column too
    for (const AnalysisHalf which : {AnalysisHalf::Administrative, AnalysisHalf::Institution})
        PutText(a, which, kAnalysisPriorYear, kAnalysisBelowLines,
                a.texts.value(AnalysisPlace(which, kAnalysisOpening, kAnalysisBelowLines)));
    return out;
}

BatchResult BatchRecountAndSave(const db::Database &db, const UnitScope &scope, const BatchRecount &batch,
                                const std::function<void(int, const QString &)> &progress)
{
    BatchResult result;
    for (const QString &unit : batch.units) {
        ReportGrids grids = batch.templates;
        PlaceStoredReportSet(LoadStoredReportSet(db, scope, unit, batch.reportDate), grids);
        const ReportGrids summaries = SummarySheets(grids);
        for (auto it = summaries.begin(); it != summaries.end(); ++it)
            grids[it.key()] = it.value();
        const AnalysisReportCells reports = LoadAnalysisReports(db, scope, unit, batch.reportDate);
        for (auto it = reports.grids.begin(); it != reports.grids.end(); ++it)
            grids[it.key()].texts.insert(it.value().texts);

        const Recount recount = RecountAnalysisReport(
            db, scope,
            {unit, batch.reportDate, batch.sixteenClasses, grids.value(kAnalysisGrid), grids.value(kComparisonGrid),
             grids.value(u"adv_h_1"_s), grids.value(u"adv_h_2"_s)});
        for (const QString &warning : recount.warnings)
            result.warnings << unit + u"："_s + warning;
        // recounted from the sources, the reports replace whatever is stored now
        SaveAnalysisReports(db, scope, {unit, batch.reportDate, recount.analysis, recount.comparison, std::nullopt});
        ++result.saved;
        if (progress)
            progress(result.saved, unit);
    }
    return result;
}

}  // namespace quorin::financereports
