#include "financereports/logic/AnalysisRecount.h"

#include <optional>
#include <tuple>

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/BalanceSheetPivot.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/ReportSetSave.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

QString CellText(const report::GridTemplate &grid, int column, int row)
{
    return grid.text(column, row);
}

void PutText(report::GridTemplate &grid, int column, int row, const QString &text)
{
    grid.texts.insert(QPoint(column, row), text);
}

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

// Where a half lies in the analysis report and the comparison, and what fills it.
struct HalfLayout {
    int base;         // adv_fxbg: the base column
    int balance;      // the balance sheet and the cards
    int summary;      // the closing figures
    int lastRow;      // the half's last row
    int compared;     // adv_Bb_2: the first values' column
    QList<std::pair<int, int>> lines;   // row <- balance-sheet line
    int rest;                           // the balance sheet's rest row: row 6 less restLess
    QList<int> restLess;
    QList<int> closing;                 // asset-row columns into rows 6..
    QList<int> comparedAssets;          // asset-row columns into comparison rows 10..
    double threshold;                   // large equipment, yuan
};

const HalfLayout &LayoutOf(AnalysisHalf half)
{
    static const HalfLayout administrative{3, 5, 6, 15, 3, {{6, 1}, {8, 9}, {14, 5}}, 7, {8, 14, 15},
                                           {3, 4, 5, 6, 7, 8, 9, 10, 11, 13}, {3, 4, 5, 7, 8, 9, 11, 13}, 200000};
    static const HalfLayout institution{12, 14, 15, 16, 9, {{6, 1}, {7, 2}, {8, 14}, {14, 13}, {15, 18}}, 16,
                                        {7, 8, 14, 15}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                        {3, 4, 5, 7, 8, 9, 11, 12, 13}, 2000000};
    return half == AnalysisHalf::Administrative ? administrative : institution;
}

// The comparison's staff rows by staff column; row 9 is the sum of columns 6..8.
constexpr std::pair<int, int> kComparedStaff[] = {{5, 9}, {6, 10}, {8, 3}};
constexpr int kComparedStaffSum[] = {6, 7, 8};

// The comparison's row 9 over the staff row's cells named by their columns: figures as stored,
// written as read.
const report::Sheet &ComparedStaffSum()
{
    static const report::Sheet sheet = [] {
        report::Sheet s = report::StoredFigureSheet(u"财务决算对比分析报告"_s, -1);
        report::CrossSum sum{u"9"_s, {}};
        for (const int column : kComparedStaffSum)
            sum.parts << QString::number(column);
        s.sums << sum;
        return s;
    }();
    return sheet;
}

// A rest row of a half's balance column: its row `from` less the rows `less`, written "0.00"
// where it stands, as the analysis's rest rows are.
void RunRest(report::GridTemplate &a, int column, int row, int from, const QList<int> &less)
{
    report::Sheet rest = report::StoredFigureSheet(u"资产统计分析报告"_s);
    rest.sums << report::GridColumnSum(column, row, {from}, less);
    report::PlaceGridCells(rest);
    report::RunGridSums(rest, a.texts);
}

// The half's first values of the comparison by row.
QMap<int, QString> ComparisonFirst(const HalfLayout &layout, const std::function<QString(int)> &assets,
                                   const std::function<QString(int)> &staff)
{
    QMap<int, QString> first;
    for (int i = 0; i < layout.comparedAssets.size(); ++i)
        first.insert(10 + i, assets(layout.comparedAssets[i]));
    for (const auto &[row, column] : kComparedStaff)
        first.insert(row, staff(column));
    report::SheetCells staffCells;
    for (const int column : kComparedStaffSum)
        staffCells.insert(QString::number(column), staff(column));
    first.insert(9, report::CrossSumText(ComparedStaffSum(), ComparedStaffSum().sums.first(), staffCells));
    return first;
}

}  // namespace

void FillAnalysisHalf(report::GridTemplate &a, report::GridTemplate &b, const AnalysisHalfSources &sources)
{
    if (sources.half == AnalysisHalf::None)
        return;
    const HalfLayout &l = LayoutOf(sources.half);
    if (sources.beginning) {
        for (const auto &[row, line] : l.lines)
            PutText(a, l.balance, row, Wan(sources.beginning->value(line)));
        if (sources.half == AnalysisHalf::Administrative)
            PutText(a, l.balance, 15, sources.row15);
        RunRest(a, l.balance, l.rest, 6, l.restLess);
    }
    for (int i = 0; i < l.closing.size(); ++i)
        PutText(a, l.summary, 6 + i, sources.assets(l.closing[i]));
    if (sources.cards) {
        const UnitCardFigures &cards = *sources.cards;
        PutText(a, l.balance, 5, sources.staff(9));
        PutText(a, l.summary, 5, sources.staff(9));
        PutText(a, l.balance, 9, Wan(cards.landOrHouseOpening(u"01"_s)));
        PutText(a, l.balance, 10, Wan(cards.landOrHouseOpening(u"02"_s)));
        PutText(a, l.balance, 11, Wan(cards.vehicleValueOn(cards.openingDay())));
        PutText(a, l.balance, 12, Wan(cards.largeEquipmentOn(l.threshold, cards.openingDay(), sources.vehicles)));
        RunRest(a, l.balance, 13, 8, {9, 10, 11, 12});
    }
    for (int r = 5; r <= l.lastRow; ++r)
        PutText(a, l.base, r, CellText(a, l.balance, r));
    const QMap<int, QString> first = ComparisonFirst(l, sources.assets, sources.staff);
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        PutText(b, l.compared, it.key(), it.value());
        PutText(b, l.compared + 1, it.key(), it.value());
        if (sources.zeroDifferences && it.key() >= 10)
            PutText(b, l.compared + 2, it.key(), u"0"_s);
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
        const int assets = assetRow;
        const int staff = staffRow;
        const QMap<int, QString> first =
            ComparisonFirst(l, [&assetSummary, assets](int c) { return CellText(assetSummary, c, assets); },
                            [&staffSummary, staff](int c) { return CellText(staffSummary, c, staff); });
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            PutText(b, l.compared, it.key(), it.value());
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
        const auto assets = [&h1, assetRow](int c) { return CellText(h1, c, assetRow); };
        const bool holdsAssets = RoundHalfAway(FigureOrZero(assets(3)), 2) > 1;
        FillAnalysisHalf(a, out.comparison,
                         {which, sheet ? &sheet->beginning : nullptr, holdsAssets ? &cards : nullptr, assets,
                          [&h2, staffRow](int c) { return CellText(h2, c, staffRow); },
                          VehicleClasses::From20301To20307, u"0"_s, true});
    };
    half(AnalysisHalf::Administrative, administrative, 8, 9);
    half(AnalysisHalf::Institution, institution, 9, 10);
    // the rows below the halves keep the base equal to the balance column too
    PutText(a, 3, 16, CellText(a, 5, 16));
    PutText(a, 12, 17, CellText(a, 14, 17));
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
