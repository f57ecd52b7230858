#pragma once
// What the workbench shows of a unit besides its annual report tables: the decoupling of its
// operating assets (the list over its subtree with a subtotal per unit, and the summary sheet),
// the self-check summary of its market transactions, the finance report set
// (administrative and institution sheets, and the sheets summing the two), the attached and
// supplementary finance tables, the income tables and the asset analysis sheet.
//
// Each sheet is a grid template (report/GridTemplate.h) with the unit's figures written into its
// cells, by the grid's object name; the pages load it into their grids as it comes. Only rows of
// the report year are read, and only of units within the scope. Numbers computed here are written
// with two decimals; a cell text that is no number counts as 0.

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "report/GridTemplate.h"

namespace quorin::annualworkbench {

// Filled sheets by grid object name ("adv_2_1", "adv_sy_hz3" ...).
using StatisticsGrids = QMap<QString, report::GridTemplate>;

// A computed figure as the sheets show it: "1234.50".
QString TwoDecimals(double value);

// The folder of the finance report set's templates: "lsexcel\grd<year>\" from 2014 on where the
// program ships one for the year, else "lsexcel\grd\".
QString FinanceTemplateFolder(const QString &year);

// A summary sheet of the finance report set ("行政事业汇总表"): the institution sheet's layout at
// `path` kept down to its total row and the subtotal rows below it, labelled in column 1
// "行政小计", "事业小计" and, where the enterprise units are summed too, "企业小计".
report::GridTemplate SummarySheetLayout(const QString &path, int totalRow, bool enterpriseSubtotal);

// Every sheet of the pages without figures, as the templates give them for the year (what the
// pages show when no unit is listed).
StatisticsGrids StatisticsTemplates(const QString &year);

// The income tables of the unit (its code dwdm) and year: adv_sy_4, adv_sy_5, adv_sy_6 and the
// income summary sheets adv_sy_hz1 .. adv_sy_hz4, with their column totals.
StatisticsGrids LoadIncomeTables(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                 const QString &year);

// The finance statistics of the shown unit (its record: dwdm, a1, a2 ...): the self-check summary
// adv_jcjy_zb, the finance cover adv_czfmb, the report sets adv_2_1..adv_2_6 and adv_3_1..adv_3_7,
// their summary sheets adv_h_1..adv_h_7 and the supplementary analysis sheets adv_Bb_1, adv_Bb_2.
StatisticsGrids LoadFinanceTables(const db::Database &db, const UnitScope &scope, const QVariantMap &unit,
                                  const QString &year);

// How the summary sheets are summed. The workbench's: two subtotals, cells read with Round2Figure
// (partDecimals 2) and written with TwoDecimals within each summary sheet's rows and columns. The
// finance report set's: cells read as stored (partDecimals -1, FigureOrZero), an enterprise row
// (adv_4_*) below the two subtotals and in the total, and sheets that may be plain cells without a
// template (a missing summary sheet is made, every cell is written).
struct SummarySheetRule {
    bool enterprise = false;
    bool plainCells = false;
    int partDecimals = 2;
};

// The "行政事业汇总表" sheets adv_h_1..adv_h_7 from the administrative (adv_2_*) and institution
// (adv_3_*) sheets among the grids: each sheet's 行政小计 and 事业小计 rows (and, by the rule,
// the enterprise sheet's total row, 企业小计, except for intangibles) and their total.
void SumAdministrativeAndInstitution(StatisticsGrids &grids, const SummarySheetRule &rule = {});

// The attached and supplementary finance tables of the unit (its a7, the name of the cover): adv_fb_1
// .. adv_fb_4, adv_Bb_3 and adv_Bb_4, without their totals.
StatisticsGrids LoadAttachedTables(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                   const QString &unitName, const QString &year);
// Writes the total rows of the attached tables among the grids.
void TotalAttachedTables(StatisticsGrids &grids);

// The decoupling summary sheet adv_tgbb_hzb of the unit (its a7) and year.
report::GridTemplate LoadDecouplingSummary(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                           const QString &year);
// The layout of the operating-asset summary sheet adv_jybb_hzb, without figures.
report::GridTemplate OperatingAssetSummaryLayout();
// The operating-asset summary sheet adv_jybb_hzb of the unit (its dwdm) and year: the set
// 经营资产汇总表, a2 (not on row 11, whose label the layout keeps), a3 and a5 into columns 2, 3 and
// 5 of the row's pxl; the layout as it is for a unit without the set.
report::GridTemplate LoadOperatingAssetSummary(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                               const QString &year);
// The layout of the asset analysis sheet adv_zcfxbb of a year, without figures.
report::GridTemplate AssetAnalysisLayout(const QString &year);
// The asset analysis sheet adv_zcfxbb of tab one for the unit (its dwdm) and year.
report::GridTemplate LoadAssetAnalysisSheet(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                            const QString &year);

// The decoupling ways a list shows: every row, the rows done by one way, or the rows not done.
inline const QStringList &DecouplingWays()
{
    static const QStringList ways{QStringLiteral("全部"), QStringLiteral("划转移交"), QStringLiteral("转变用途"),
                                  QStringLiteral("暂缓移交"), QStringLiteral("未完成")};
    return ways;
}

struct DecouplingListRequest {
    QString levelCode;                    // the shown unit's xx_1 ("000": every unit)
    QString year;
    QString ownName;                      // the own unit's name (department)
    QString way = QStringLiteral("全部");  // one of DecouplingWays()
    QString viewMode = QStringLiteral("全部");
};

// The operating assets (zccz_new) of the subtree, with a subtotal row per unit; refused when the
// way is none of DecouplingWays().
ListQuery DecouplingList(const UnitScope &scope, const DecouplingListRequest &request);
// The list's columns after psmj, upname, levels and xx_1 (my_guid follows them), in order.
const QStringList &DecouplingListFields();
// The columns the list's grid shows, in order, with their headings ("|" stacks headings).
const QList<QPair<QString, QString>> &DecouplingListColumns();

}  // namespace quorin::annualworkbench
