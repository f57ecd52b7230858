#pragma once
// The prior year's figures of the asset statistics analysis (adv_fxbg) taken from another account
// set: the unit chosen there and the year before the report year, either from that set's finance
// report set (n_czb_hzbb, sheets Z1-1 and Z2-1 at row 7) or from its bureau annual balance sheet
// (n_zcfzb, in yuan, written in ten thousand yuan), with the reporting units below the unit
// counted in row 5. The administrative figures go into column 3 and the institution figures into
// column 12, the two base columns the analysis report stores and its formulas read.
//
// The other set is read as data (annualworkbench/logic/ForeignAccountSet.h): read-only, within a
// read budget, none of its code run. Its units below the chosen one are found in code, ten levels
// down, and nothing is written there or here: only the grid's cells change, and the save of the
// analysis reports stores them.

#include <QString>

#include "core/db/Database.h"
#include "core/util/ReadBudget.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports {

enum class PriorYearSource {
    FinanceSet,            // 1 财政年报
    BureauBalanceSheet,    // 2 管理局年报
};

// The question asked for the source and its answer read: "1" the finance set, any other answer
// (an empty one too) the bureau's balance sheet.
inline const QString kPriorYearSourceTitle = QStringLiteral("提数方式：");
inline const QString kPriorYearSourcePrompt = QStringLiteral("1 财政年报  2管理局年报");
inline const QString kPriorYearSourceDefault = QStringLiteral("2");
PriorYearSource PriorYearSourceOfAnswer(const QString &answer);

struct PriorYearRequest {
    db::ConnectionConfig accountSet;   // the other set's connection, on the main engine
    QString accountSetName;            // its name as the picker shows it (named in refusals)
    QString unit;                      // the unit chosen there (AcctUnitCode)
    QString reportDate;                // D of the window: the figures are those of the year before
    PriorYearSource source = PriorYearSource::BureauBalanceSheet;
    ReadLimits limits;
};

// Writes the figures into the 上年数 of both halves of grids[kAnalysisGrid] (the grid is made when
// missing), line by line as the analysis defines its lines (AnalysisGrid.h). The finance set: each
// balance and card line from the column that closes it on the total row of the asset sheet (Z1-1,
// Z2-1) or of the fixed-asset sheet (Z1-3, Z2-3, the land), the rests from those; a sheet without
// its row leaves its lines empty; 单位户数 the reporting units (hzfmb hzbz "填报") whose a12 begins
// "01" (administrative) or "02" (institution). The bureau's balance sheet: each balance line from
// the figure the sheet's definition gives it (report::AnnualBalanceAssetFigures), a missing line
// 0.00, the rests from those; row 5 the reporting units of the year (hzfmb_nb tblx "填报单位"),
// administrative or not. Refuses an empty unit or date, a set that cannot be opened or passes the
// budget; the bureau source refuses, nothing written, with "该套帐中无<year>年管理局年报数据！"
// when the set lacks its tables.
void FetchPriorYearFigures(const db::Database &main, const PriorYearRequest &request, ReportGrids &grids);

}  // namespace quorin::financereports
