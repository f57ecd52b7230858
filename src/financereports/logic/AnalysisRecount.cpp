#include "financereports/logic/AnalysisRecount.h"

#include <optional>

#include "annualworkbench/logic/StatisticsViews.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/BalanceSheetPivot.h"
#include "financereports/logic/ReportPeriods.h"
#include "statistics/logic/HoldingRules.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

const QString kVehicleFirst = u"20301"_s;
const QString kVehicleLast = u"20307"_s;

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
    return annualworkbench::TwoDecimals(yuan / 10000);
}

statistics::Rules UnitRules(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    return statistics::Rules(db, scope, statistics::UnitChoice::listed({unit}));
}

// The first five characters of the card's class code ({a}: the card's alias).
QString ClassHead(bool sixteenClasses)
{
    const QString column = sixteenClasses ? u"classifyno11"_s : KindOf(u"equipment"_s).nationalClass;
    return u"substring(coalesce({a}.%1,''), 1, 5)"_s.arg(column);
}

// The end of the year before the report year: the day the opening figures stand at.
QString OpeningDay(const QString &year)
{
    return QString::number(year.toInt() - 1) + u"-12-31"_s;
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

}  // namespace

double VehicleValueAt(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &date,
                      bool sixteenClasses)
{
    statistics::ClassFilter vehicles;
    vehicles.withoutThreshold = true;
    vehicles.condition = ClassHead(sixteenClasses) + u" between ? and ?"_s;
    vehicles.conditionParams = {kVehicleFirst, kVehicleLast};
    return UnitRules(db, scope, unit).heldAt(statistics::SourceOf{u"equipment"_s, vehicles}, date).amount;
}

double LargeEquipmentValueAt(const db::Database &db, const UnitScope &scope, const QString &unit, double threshold,
                             const QString &date, bool sixteenClasses)
{
    statistics::ClassFilter large;
    large.withoutThreshold = true;
    const QString head = ClassHead(sixteenClasses);
    large.condition = u"(%1 < ? or %1 > ?) and {a}.%2 >= ?"_s.arg(head, KindOf(u"equipment"_s).value);
    large.conditionParams = {kVehicleFirst, kVehicleLast, threshold};
    return UnitRules(db, scope, unit).heldAt(statistics::SourceOf{u"equipment"_s, large}, date).amount;
}

double LandOrHouseValueAtYearStart(const db::Database &db, const UnitScope &scope, const QString &unit,
                                   const QString &kind, const QString &year)
{
    const QString source = kind == u"01"_s ? u"land"_s : u"buildings"_s;
    return UnitRules(db, scope, unit).heldAtStart(statistics::SourceOf{source}, year + u"-01-01"_s).amount;
}

report::GridTemplate ComparisonFirstValues(const report::GridTemplate &assetSummary,
                                           const report::GridTemplate &staffSummary)
{
    report::GridTemplate b;
    // the summary row of each type: administrative 8, institution 9 (assets); 9, 10 (staff)
    const int administrative[] = {3, 4, 5, 7, 8, 9, 11, 13};
    for (int i = 0; i < 8; ++i)
        PutText(b, 3, 10 + i, CellText(assetSummary, administrative[i], 8));
    const int institution[] = {3, 4, 5, 7, 8, 9, 11, 12, 13};
    for (int i = 0; i < 9; ++i)
        PutText(b, 9, 10 + i, CellText(assetSummary, institution[i], 9));
    for (const auto &[column, staffRow] : {std::pair{3, 9}, std::pair{9, 10}}) {
        PutText(b, column, 5, CellText(staffSummary, 9, staffRow));
        PutText(b, column, 6, CellText(staffSummary, 10, staffRow));
        PutText(b, column, 8, CellText(staffSummary, 3, staffRow));
        PutText(b, column, 9,
                NumberText(CellNumberAt(staffSummary, 6, staffRow) + CellNumberAt(staffSummary, 7, staffRow) +
                           CellNumberAt(staffSummary, 8, staffRow)));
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
    report::GridTemplate &b = out.comparison;
    const report::GridTemplate &h1 = request.assetSummary;
    const report::GridTemplate &h2 = request.staffSummary;

    // the balance sheets of the date, pivoted on this connection
    std::optional<db::DbError> pivotFailure;
    try {
        PivotBalanceSheets(db, scope, request.reportDate.trimmed(), {unit});
    } catch (const db::DbError &e) {
        pivotFailure = e;
    }
    Guarded(out.warnings, u"事业负债表错误"_s, [&] {
        if (pivotFailure)
            throw *pivotFailure;
        const PivotedSheet sheet = PivotedRow(db, InstitutionBalancePivot(), unit);
        const std::pair<int, int> rows[] = {{6, 1}, {7, 2}, {8, 14}, {14, 13}, {15, 18}};
        for (const auto &[row, line] : rows)
            PutText(a, 14, row, Wan(sheet.beginning.value(line)));
        PutNumber(a, 14, 16, CellNumberAt(a, 14, 6) - CellNumberAt(a, 14, 7) - CellNumberAt(a, 14, 8) - CellNumberAt(a, 14, 14) - CellNumberAt(a, 14, 15));
    });
    Guarded(out.warnings, u"行政负债表错误"_s, [&] {
        if (pivotFailure)
            throw *pivotFailure;
        const PivotedSheet sheet = PivotedRow(db, AdministrativeBalancePivot(), unit);
        const std::pair<int, int> rows[] = {{6, 1}, {8, 9}, {14, 5}};
        for (const auto &[row, line] : rows)
            PutText(a, 5, row, Wan(sheet.beginning.value(line)));
        PutText(a, 5, 15, u"0"_s);
        PutNumber(a, 5, 7, CellNumberAt(a, 5, 6) - CellNumberAt(a, 5, 8) - CellNumberAt(a, 5, 14) - CellNumberAt(a, 5, 15));
    });

    // the summary sheets' subtotals
    for (int k = 0; k < 9; ++k) {
        PutText(a, 6, 6 + k, CellText(h1, 3 + k, 8));
        PutText(a, 15, 6 + k, CellText(h1, 3 + k, 9));
    }
    PutText(a, 6, 15, CellText(h1, 13, 8));
    PutText(a, 15, 15, CellText(h1, 12, 9));
    PutText(a, 15, 16, CellText(h1, 13, 9));

    // the cards of a half whose summary holds assets: held at the end of the year before
    const QString opening = OpeningDay(year);
    const auto cards = [&](int balance, int summary, int staffRow, double threshold) {
        if (RoundHalfAway(CellNumberAt(a, summary, 6), 2) <= 1)
            return;
        PutText(a, balance, 5, CellText(h2, 9, staffRow));
        PutText(a, summary, 5, CellText(h2, 9, staffRow));
        PutText(a, balance, 9, Wan(LandOrHouseValueAtYearStart(db, scope, unit, u"01"_s, year)));
        PutText(a, balance, 10, Wan(LandOrHouseValueAtYearStart(db, scope, unit, u"02"_s, year)));
        PutText(a, balance, 11, Wan(VehicleValueAt(db, scope, unit, opening, request.sixteenClasses)));
        PutText(a, balance, 12, Wan(LargeEquipmentValueAt(db, scope, unit, threshold, opening, request.sixteenClasses)));
        PutNumber(a, balance, 13, CellNumberAt(a, balance, 8) - CellNumberAt(a, balance, 9) - CellNumberAt(a, balance, 10) - CellNumberAt(a, balance, 11) -
                                CellNumberAt(a, balance, 12));
    };
    cards(5, 6, 9, 200000);
    cards(14, 15, 10, 2000000);

    // the base columns
    for (int r = 5; r <= 16; ++r) {
        PutText(a, 3, r, CellText(a, 5, r));
        PutText(a, 12, r, CellText(a, 14, r));
    }
    PutText(a, 12, 17, CellText(a, 14, 17));

    // the comparison: assets from the summary columns, staff from the staff summary; the second
    // values the same, no difference
    const report::GridTemplate first = ComparisonFirstValues(h1, h2);
    for (auto it = first.texts.cbegin(); it != first.texts.cend(); ++it) {
        PutText(b, it.key().x(), it.key().y(), it.value());
        PutText(b, it.key().x() + 1, it.key().y(), it.value());
        if (it.key().y() >= 10)
            PutText(b, it.key().x() + 2, it.key().y(), u"0"_s);
    }
    return out;
}

BatchResult BatchRecountAndSave(const db::Database &db, const UnitScope &scope, const BatchRecount &batch,
                                const std::function<void(int, const QString &)> &progress)
{
    BatchResult result;
    for (const QString &unit : batch.units) {
        ReportGrids grids = batch.templates;
        const ReportGrids set = LoadReportSet(db, scope, unit, batch.reportDate);
        for (auto it = set.begin(); it != set.end(); ++it)
            grids[it.key()].texts.insert(it.value().texts);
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
