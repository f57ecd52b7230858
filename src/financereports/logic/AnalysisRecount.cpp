#include "financereports/logic/AnalysisRecount.h"

#include <optional>
#include <stdexcept>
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

// An amount in yuan in the money of the analysis (yuanPerFigure yuan to a figure).
QString InFigures(double yuan, double yuanPerFigure)
{
    return SheetFigure(yuan / yuanPerFigure);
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

// What a half writes into the comparison.
struct HalfLayout {
    // adv_Bb_2: the stored columns of the first values, the second values and their difference
    int compared;
    int comparedSecond;
    int comparedDifference;
    QList<std::pair<int, QString>> comparedAssets;   // comparison row <- the analysis line's 年末数
};

const HalfLayout &LayoutOf(AnalysisHalf half)
{
    static const HalfLayout administrative{
        1, 2, 3,
        {{10, u"资产总额"_s}, {11, u"流动资产"_s}, {12, u"固定资产"_s}, {13, u"房屋"_s}, {14, u"车辆"_s}, {15, u"大型设备"_s},
         {16, u"对外投资"_s}, {17, u"其他资产"_s}}};
    static const HalfLayout institution{
        7, 8, 9,
        {{10, u"资产总额"_s}, {11, u"流动资产"_s}, {12, u"固定资产"_s}, {13, u"房屋"_s}, {14, u"车辆"_s}, {15, u"大型设备"_s},
         {16, u"对外投资"_s}, {17, u"无形资产"_s}, {18, u"其他资产"_s}}};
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

// The half's first values of the comparison by row: the assets from the analysis's 年末数 of
// their lines, the staff from the staff row.
QMap<int, QString> ComparisonFirst(const HalfLayout &layout, const std::function<QString(const QString &)> &closing,
                                   const std::function<QString(const QString &)> &staff)
{
    QMap<int, QString> first;
    for (const auto &[row, line] : layout.comparedAssets)
        first.insert(row, closing(line));
    for (const auto &[row, name] : kComparedStaff)
        first.insert(row, staff(name));
    report::SheetCells staffCells;
    for (const QString &name : kComparedStaffSum)
        staffCells.insert(name, staff(name));
    first.insert(9, report::CrossSumText(ComparedStaffSum(), ComparedStaffSum().sums.first(), staffCells));
    return first;
}

// The yuan of the cards a card line opens with (AnalysisCards).
double CardsOpening(const UnitCardFigures &cards, const AnalysisLine &line)
{
    switch (line.cards) {
    case AnalysisCards::Land:
        return cards.landOrHouseOpening(u"01"_s);
    case AnalysisCards::Buildings:
        return cards.landOrHouseOpening(u"02"_s);
    case AnalysisCards::Vehicles:
        return cards.vehicleValueOn(cards.openingDay());
    case AnalysisCards::LargeEquipment:
        return cards.largeEquipmentOn(line.threshold, cards.openingDay());
    case AnalysisCards::None:
        break;
    }
    throw std::logic_error("the analysis line " + line.caption.toStdString() + " opens with no cards");
}

// The 年末数 of a half's balance and card lines.
void PutClosing(report::GridTemplate &a, AnalysisHalf half, const std::function<QString(const AnalysisLine &)> &closing)
{
    for (const AnalysisLine &l : AnalysisLineDefinitions(half))
        if (l.source == AnalysisSource::Balance || l.source == AnalysisSource::Cards)
            PutText(a, half, kAnalysisClosing, l.caption, closing(l));
}

// A summary sheet's figure of a unit row's column (the subtotal row of the half), as its unit rows
// name the columns.
QString SummaryText(const report::GridTemplate &summary, const QString &grid, const QString &column, int row)
{
    const report::SheetCell *cell = UnitRowSheet(grid).cell(column);
    return cell && cell->gridColumn >= 0 ? summary.text(cell->gridColumn, row) : QString();
}

std::function<QString(const QString &)> SummaryStaff(const report::GridTemplate &summary, int row)
{
    return [&summary, row](const QString &name) { return SummaryText(summary, u"adv_2_2"_s, name, row); };
}

}  // namespace

void FillAnalysisHalf(report::GridTemplate &a, report::GridTemplate &b, const AnalysisHalfSources &sources)
{
    const AnalysisHalf half = sources.half;
    if (half == AnalysisHalf::None)
        return;
    const HalfLayout &l = LayoutOf(half);
    QList<AnalysisSource> opened;
    if (sources.beginning) {
        opened << AnalysisSource::Balance;
        for (const AnalysisLine &line : AnalysisLineDefinitions(half))
            if (line.source == AnalysisSource::Balance)
                PutText(a, half, kAnalysisOpening, line.caption,
                        InFigures(sources.beginning->value(AnalysisBalanceLine(half, line)), sources.yuanPerFigure));
    }
    PutClosing(a, half, sources.closing);
    if (sources.cards) {
        opened << AnalysisSource::Units << AnalysisSource::Cards;
        // a count of units, whole whether the staff row is a unit's or a summary's ("3.00")
        const QString units = SheetFigure(FigureOrZero(sources.staff(u"指标7"_s)), 0);
        PutText(a, half, kAnalysisOpening, u"单位户数"_s, units);
        PutText(a, half, kAnalysisClosing, u"单位户数"_s, units);
        for (const AnalysisLine &line : AnalysisLineDefinitions(half))
            if (line.source == AnalysisSource::Cards)
                PutText(a, half, kAnalysisOpening, line.caption,
                        InFigures(CardsOpening(*sources.cards, line), sources.yuanPerFigure));
    }
    report::RunGridSums(AnalysisRestSheet(half, {kAnalysisClosing}), a.texts);
    report::RunGridSums(AnalysisRestSheet(half, {kAnalysisOpening}, opened), a.texts);
    for (const QString &line : AnalysisLines(half))
        PutText(a, half, kAnalysisPriorYear, line, a.texts.value(AnalysisPlace(half, kAnalysisOpening, line)));
    const auto closingOf = [&a, half](const QString &line) {
        return a.texts.value(AnalysisPlace(half, kAnalysisClosing, line));
    };
    const QMap<int, QString> first = ComparisonFirst(l, closingOf, sources.staff);
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        // the first value, the second alike, and on the asset rows the difference
        PutComparison(b, l.compared, it.key(), it.value());
        PutComparison(b, l.comparedSecond, it.key(), it.value());
        if (sources.zeroDifferences && it.key() >= l.comparedAssets.first().first)
            PutComparison(b, l.comparedDifference, it.key(), u"0"_s);
    }
}

std::function<QString(const AnalysisLine &)> ClosingOfSheets(
    AnalysisHalf half, const std::function<QString(const QString &, const QString &)> &figure)
{
    const QString assets = AnalysisAssetGrid(half);
    const QString fixedAssets = AnalysisFixedAssetGrid(half);
    return [=](const AnalysisLine &line) { return figure(line.fixedAssetSheet ? fixedAssets : assets, line.closing); };
}

report::GridTemplate ComparisonFirstValues(const report::GridTemplate &assetSummary,
                                           const report::GridTemplate &staffSummary)
{
    report::GridTemplate b;
    // the summary row of each type: administrative 8, institution 9 (assets); 9, 10 (staff)
    for (const auto &[half, assetRow, staffRow] : {std::tuple{AnalysisHalf::Administrative, 8, 9},
                                                   std::tuple{AnalysisHalf::Institution, 9, 10}}) {
        const HalfLayout &l = LayoutOf(half);
        report::GridTemplate a;
        // the comparison reads no line the fixed-asset sheet closes
        const QString assets = AnalysisAssetGrid(half);
        PutClosing(a, half, ClosingOfSheets(half, [&, row = assetRow](const QString &grid, const QString &column) {
                       return grid == assets ? SummaryText(assetSummary, grid, column, row) : QString();
                   }));
        report::RunGridSums(AnalysisRestSheet(half, {kAnalysisClosing}), a.texts);
        const QMap<int, QString> first = ComparisonFirst(
            l, [&a, h = half](const QString &line) { return a.texts.value(AnalysisPlace(h, kAnalysisClosing, line)); },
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
    const report::GridTemplate &h3 = request.fixedAssetSummary;
    const auto half = [&](AnalysisHalf which, const std::optional<PivotedSheet> &sheet, int assetRow, int fixedAssetRow,
                          int staffRow) {
        const auto closing = ClosingOfSheets(which, [&](const QString &grid, const QString &column) {
            return grid == AnalysisFixedAssetGrid(which) ? SummaryText(h3, grid, column, fixedAssetRow)
                                                         : SummaryText(h1, grid, column, assetRow);
        });
        const AnalysisLine &total = AnalysisLineDefinitions(which).at(AnalysisLines(which).indexOf(u"资产总额"_s));
        const bool holdsAssets = RoundHalfAway(FigureOrZero(closing(total)), 2) > 1;
        FillAnalysisHalf(a, out.comparison,
                         {which, sheet ? &sheet->beginning : nullptr, holdsAssets ? &cards : nullptr, closing,
                          SummaryStaff(h2, staffRow), true});
    };
    half(AnalysisHalf::Administrative, administrative, 8, 9, 9);
    half(AnalysisHalf::Institution, institution, 9, 10, 10);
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
             grids.value(u"adv_h_1"_s), grids.value(u"adv_h_2"_s), grids.value(u"adv_h_3"_s)});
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
