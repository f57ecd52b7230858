#include "financereports/logic/AnalysisReports.h"

#include "annualworkbench/logic/StatisticsViews.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/ReportPeriods.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The two editable reports as stored: kind, title, rows, and per stored cell a1.. the grid column.
struct StoredReport {
    const QString *kind;
    const char16_t *title;
    int firstRow;
    int lastRow;
    QList<int> columns;   // column of a1, a2, ...
};

QList<int> ColumnRange(int first, int last)
{
    QList<int> columns;
    for (int c = first; c <= last; ++c)
        columns << c;
    return columns;
}

const StoredReport &AnalysisStored()
{
    static const StoredReport report{&kAnalysisReport, u"资产统计分析报告", 5, 16,
                                     ColumnRange(3, 10) + ColumnRange(12, 19)};
    return report;
}

const StoredReport &ComparisonStored()
{
    static const StoredReport report{&kComparisonReport, u"财务决算对比分析报告", 5, 19,
                                     ColumnRange(3, 12)};
    return report;
}

// The rows a save of the unit's reports of the year replaces, as the check compares them.
QList<QVariantMap> StoredAnalysisRows(const db::Database &db, const QString &unit, const QString &year)
{
    QStringList columns{u"pxl"_s, u"biaoshi"_s, u"times"_s, u"vrk_guid"_s};
    for (int k = 1; k <= 16; ++k)
        columns << u"a%1"_s.arg(k);
    return db.rows(u"select "_s + columns.join(u", "_s) +
                       u" from n_czb_gzbb where dwbm=? and biaoshi in (?, ?) and times like ? order by biaoshi, pxl"_s,
                   {unit, kAnalysisReport, kComparisonReport, db::likePrefix(year)});
}

// Writes a1.. of each row into the grid's columns (a column list shorter than the row's cells
// leaves the others out, and so does a column below 0).
void PlaceRows(report::GridTemplate &grid, const QList<QVariantMap> &rows, const QList<int> &columns)
{
    for (const QVariantMap &row : rows) {
        const int r = row.value(u"pxl"_s).toInt();
        for (int k = 0; k < columns.size(); ++k)
            if (columns[k] >= 0)
                grid.texts.insert(QPoint(columns[k], r), row.value(u"a%1"_s.arg(k + 1)).toString());
    }
}

// The sums of the analysis and the comparison are figures as stored, written "0.00" wherever their
// cells stand (the cells a command hands the form have no layout).
//
// A half of the analysis: the prior year's rest lines as the analysis defines them (the fixed
// assets less their parts, the assets less the other lines), then line by line the difference (the
// prior year less the opening) and the change (the closing less the opening).
report::Sheet HalfSums(AnalysisHalf half)
{
    using report::CrossSum;
    report::Sheet s = AnalysisRestSheet(half, {kAnalysisPriorYear});
    for (const QString &line : AnalysisLines(half)) {
        CrossSum difference{AnalysisCell(kAnalysisDifference, line), {AnalysisCell(kAnalysisPriorYear, line)}};
        difference.less = {AnalysisCell(kAnalysisOpening, line)};
        CrossSum change{AnalysisCell(kAnalysisChange, line), {AnalysisCell(kAnalysisClosing, line)}};
        change.less = {AnalysisCell(kAnalysisOpening, line)};
        s.sums << difference << change;
    }
    return s;
}

const report::Sheet &AnalysisSums(AnalysisHalf half)
{
    static const report::Sheet administrative = HalfSums(AnalysisHalf::Administrative);
    static const report::Sheet institution = HalfSums(AnalysisHalf::Institution);
    return half == AnalysisHalf::Administrative ? administrative : institution;
}

// The comparison, over its cells named by stored column and line ("a2_17"): the rest lines of the
// two halves (a2 and a8 of 其他), then line by line the first value less the second (a3 = a1 - a2,
// a9 = a7 - a8; line 7 none, line 18 the institution half's only).
const report::Sheet &ComparisonSums()
{
    static const report::Sheet sheet = [] {
        report::Sheet s = ComparisonCells();
        const auto cell = [](int column, int line) { return ComparisonCell(column, line); };
        const auto less = [&](int column, int totalLine, int fromLine, const QList<int> &lines) {
            report::CrossSum sum{.total = cell(column, totalLine), .parts = {cell(column, fromLine)}};
            for (int line : lines)
                sum.less << cell(column, line);
            return sum;
        };
        const auto difference = [&](int line, int total, int first, int second) {
            return report::CrossSum{.total = cell(total, line), .parts = {cell(first, line)}, .less = {cell(second, line)}};
        };
        s.sums << less(2, 17, 10, {11, 12, 16}) << less(8, 18, 10, {11, 12, 16, 17});
        for (int line = 5; line <= 19; ++line) {
            if (line == 7)
                continue;
            if (line != 18)
                s.sums << difference(line, 3, 1, 2);
            s.sums << difference(line, 9, 7, 8);
        }
        return s;
    }();
    return sheet;
}

void CheckCells(const StoredReport &report, const report::GridTemplate &grid)
{
    for (int r = report.firstRow; r <= report.lastRow; ++r) {
        QStringList columns;
        QVariantList values;
        FieldCaptions captions;
        for (int k = 0; k < report.columns.size(); ++k) {
            const QString column = u"a%1"_s.arg(k + 1);
            columns << column;
            values << grid.text(report.columns[k], r);
            captions.insert(column, u"%1第%2行第%3列"_s.arg(QString::fromUtf16(report.title)).arg(r).arg(report.columns[k]));
        }
        CheckRowValues(u"n_czb_gzbb"_s, columns, values, captions);
    }
}

void WriteReport(const db::Database &db, const StoredReport &report, const report::GridTemplate &grid, const QString &unit,
                 const QString &year)
{
    db.execute(u"delete from n_czb_gzbb where dwbm=? and times like ? and biaoshi=?"_s,
               {unit, db::likePrefix(year), *report.kind});
    const QString guid = NewGuidStr();
    QStringList columns;
    for (int k = 1; k <= 16; ++k)
        columns << u"a%1"_s.arg(k);
    columns << u"pxl"_s << u"biaoshi"_s << u"times"_s << u"vrk_guid"_s << u"dwbm"_s;
    db::BatchInsert batch = db.batchInsert(u"n_czb_gzbb"_s, columns);
    for (int r = report.firstRow; r <= report.lastRow; ++r) {
        QVariantList row;
        for (int k = 0; k < 16; ++k)
            row << (k < report.columns.size() ? grid.text(report.columns[k], r) : QString());
        row << r << *report.kind << year << guid << unit;
        batch.add(row);
    }
    batch.finish();
}

}  // namespace

QString ComparisonCell(int storedColumn, int row)
{
    return u"a%1_%2"_s.arg(storedColumn).arg(row);
}

const report::Sheet &ComparisonCells()
{
    static const report::Sheet sheet = [] {
        const StoredReport &stored = ComparisonStored();
        report::Sheet s = report::StoredFigureSheet(QString::fromUtf16(stored.title));
        for (int r = stored.firstRow; r <= stored.lastRow; ++r)
            for (int k = 0; k < stored.columns.size(); ++k)
                s.cells << report::GridPlacedCell(ComparisonCell(k + 1, r), stored.columns[k], r);
        return s;
    }();
    return sheet;
}

double CellNumberAt(const report::GridTemplate &grid, int column, int row)
{
    return FigureOrZero(grid.text(column, row));
}

void PutNumber(report::GridTemplate &grid, int column, int row, double value)
{
    grid.texts.insert(QPoint(column, row), SheetFigure(value));
}

RunKey AnalysisRunKey(const QString &unit, const QString &year)
{
    return {u"分析报告"_s, {unit}, year};
}

ReportGrids SummarySheets(const ReportGrids &grids)
{
    ReportGrids all = grids;
    annualworkbench::SumAdministrativeAndInstitution(all, {.enterprise = true, .plainCells = true, .partDecimals = -1});
    ReportGrids summaries;
    for (int k = 1; k <= 7; ++k) {
        const QString name = u"adv_h_%1"_s.arg(k);
        summaries.insert(name, all.value(name));
    }
    return summaries;
}

AnalysisReportCells LoadAnalysisReports(const db::Database &db, const UnitScope &scope, const QString &unit,
                                        const QString &reportDate)
{
    scope.require(unit);
    const QString year = ReportYear(reportDate);
    QStringList cells;
    for (int k = 1; k <= 16; ++k)
        cells << u"a%1"_s.arg(k);
    const QString select = u"select pxl, times, "_s + cells.join(u", "_s) + u" from n_czb_gzbb where dwbm=? and biaoshi=?"_s;
    AnalysisReportCells result;
    PlaceRows(result.grids[kBureauAnalysisGrid],
              db.rows(select + u" and times=? order by pxl"_s, {unit, kBureauAnalysisReport, year}),
              ColumnRange(3, 10) + ColumnRange(12, 19));
    // rows of the year and of the date alike; of two for one row the date's comes later and wins
    PlaceRows(result.grids[kAnalysisGrid],
              db.rows(select + u" and times in (?, ?) order by pxl, times"_s, {unit, kAnalysisReport, reportDate, year}),
              AnalysisStored().columns);
    PlaceRows(result.grids[kComparisonGrid],
              db.rows(select + u" and times in (?, ?) order by pxl, times"_s, {unit, kComparisonReport, reportDate, year}),
              {3, 4, 5, 6, -1, -1, 9, 10, 11, 12});   // a5 and a6 are not shown
    result.loaded = StoredAnalysisRows(db, unit, year);
    return result;
}

void CalcAnalysisReports(report::GridTemplate &analysis, report::GridTemplate &comparison)
{
    for (const AnalysisHalf half : {AnalysisHalf::Administrative, AnalysisHalf::Institution}) {
        report::RunGridSums(AnalysisSums(half), analysis.texts);
        // the change in percent of the opening, read back as the sums wrote it
        for (const QString &line : AnalysisLines(half)) {
            const double divisor = FigureOrZero(analysis.texts.value(AnalysisPlace(half, kAnalysisOpening, line)));
            const double change = FigureOrZero(analysis.texts.value(AnalysisPlace(half, kAnalysisChange, line)));
            analysis.texts.insert(AnalysisPlace(half, kAnalysisRate, line),
                                  SheetFigure(divisor == 0 ? 0.0 : change / divisor * 100));
        }
    }
    report::RunGridSums(ComparisonSums(), comparison.texts);
}

SavedAnalysis SaveAnalysisReports(const db::Database &db, const UnitScope &scope, const AnalysisSave &save)
{
    const QString unit = save.unit.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString year = ReportYear(save.reportDate);
    if (year.size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    scope.require(unit);
    SavedAnalysis saved{save.analysis, save.comparison, {}};
    CalcAnalysisReports(saved.analysis, saved.comparison);
    CheckCells(AnalysisStored(), saved.analysis);
    CheckCells(ComparisonStored(), saved.comparison);

    db::Transaction tx(db, db::TransactionStart::Writing);
    if (save.loaded)
        RequireStillAsLoaded(db, AnalysisRunKey(unit, year), *save.loaded,
                             [&] { return StoredAnalysisRows(db, unit, year); });
    else
        LockRun(db, AnalysisRunKey(unit, year));
    WriteReport(db, AnalysisStored(), saved.analysis, unit, year);
    WriteReport(db, ComparisonStored(), saved.comparison, unit, year);
    saved.loaded = StoredAnalysisRows(db, unit, year);
    tx.commit();
    return saved;
}

}  // namespace quorin::financereports
