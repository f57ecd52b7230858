#pragma once
// The analysis reports of a unit's finance report set for a report date D (year Y, ReportPeriods.h)
// and the view that loads a unit's set with them:
// - the report set (n_czb_hzbb, sheets Z1-1..Z3-7) into the sheets' grids, F1..F26 in columns
//   3..28 of the row pxl;
// - the summary sheets adv_h_1..adv_h_7 from the subtotal rows of the administrative,
//   institution and enterprise sheets;
// - the bureau's summary analysis (资产汇总分析报告, adv_zcfxbb, shown only), the asset statistics
//   analysis (分析报告, adv_fxbg, rows 5..16: columns 3..10 the administrative half, 12..19 the
//   institutions') and the final-accounts comparison (决算对比报告, adv_Bb_2, rows 5..19, columns
//   3..12), stored in n_czb_gzbb under Y (rows under D are read too);
// - the formulas between their cells, and their save: each report's rows replaced, one vrk_guid
//   per report, in one transaction.
// Grids are the report set's ReportGrids (ReportCatalogue.h), their cells the templates' texts by
// (column, row); numbers are read with FigureOrZero and written with two decimals (SheetFigure).

#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::db {
class Database;
}

namespace quorin::financereports {

inline const QString kAnalysisReport = QStringLiteral("分析报告");
inline const QString kComparisonReport = QStringLiteral("决算对比报告");
inline const QString kBureauAnalysisReport = QStringLiteral("资产汇总分析报告");

// The lines of the bureau's summary analysis that give the comparison's rows 10..18 their
// second values: (comparison row, bureau line).
inline constexpr std::pair<int, int> kComparisonRowsOfBureauLines[] = {
    {10, 6}, {11, 7}, {12, 8}, {13, 10}, {14, 11}, {15, 12}, {16, 14}, {17, 15}, {18, 16}};

inline const QString kBureauAnalysisGrid = QStringLiteral("adv_zcfxbb");
inline const QString kComparisonGrid = QStringLiteral("adv_Bb_2");

// The comparison's cells named by the stored column and the line they show ("a7_8": a7 of row 8),
// each at its place on the grid: what other sheets read of it.
QString ComparisonCell(int storedColumn, int row);
const report::Sheet &ComparisonCells();

// A cell's number (FigureOrZero), and a number written into a cell as the grids show it
// ("1234.50", SheetFigure).
double CellNumberAt(const report::GridTemplate &grid, int column, int row);
void PutNumber(report::GridTemplate &grid, int column, int row, double value);

// The summary sheets adv_h_1..adv_h_7 as the view fills them, from the grids as shown (the
// sheets and the summary sheets' templates with what was loaded): for each column 3..30 the
// subtotal row of each unit type's sheet copied into its summary row and the total row set to
// the sum of the summary rows (the workbench's summing, annualworkbench::SumAdministrativeAndInstitution,
// with the enterprise row). Cells not written keep the given summary sheet's text; a summary
// sheet not given is made of the written cells alone.
ReportGrids SummarySheets(const ReportGrids &grids);

// The analysis reports of a unit: the cells the view writes into the three grids, and the stored
// rows their save replaces (the unit's rows of both editable kinds whose period begins with Y),
// as loaded, to hand back to SaveAnalysisReports.
struct AnalysisReportCells {
    ReportGrids grids;              // kBureauAnalysisGrid, kAnalysisGrid, kComparisonGrid
    QList<QVariantMap> loaded;
};
AnalysisReportCells LoadAnalysisReports(const db::Database &db, const UnitScope &scope, const QString &unit,
                                        const QString &reportDate);

// The derived cells of the asset statistics analysis and the comparison, in place: the residual
// rows, the differences and the percentages (a zero divisor gives "0.00").
void CalcAnalysisReports(report::GridTemplate &analysis, report::GridTemplate &comparison);

// The run key of every writer of a unit's analysis rows of a year: one at a time per unit and year.
RunKey AnalysisRunKey(const QString &unit, const QString &year);

struct AnalysisSave {
    QString unit;         // the unit last chosen (its a7)
    QString reportDate;   // D
    report::GridTemplate analysis;   // adv_fxbg as shown
    report::GridTemplate comparison; // adv_Bb_2 as shown
    // AnalysisReportCells::loaded of the last load or save; none for a run that recounts the
    // reports from their sources and replaces whatever is stored (the batch run)
    std::optional<QList<QVariantMap>> loaded;
};
struct SavedAnalysis {
    report::GridTemplate analysis;   // after the formulas, as stored
    report::GridTemplate comparison;
    QList<QVariantMap> loaded;   // the rows as now stored: the next save's loaded rows
};
// Runs the formulas, then replaces the unit's 分析报告 rows (pxl 5..16) and 决算对比报告 rows
// (pxl 5..19) of year Y with the cells' texts, one new vrk_guid per report, in one transaction,
// one save of a unit and year at a time. Refuses a unit outside the scope, a cell too long for
// its column, and rows another workstation changed since they were loaded (when given).
SavedAnalysis SaveAnalysisReports(const db::Database &db, const UnitScope &scope, const AnalysisSave &save);

}  // namespace quorin::financereports
