#pragma once
// The bureau's annual analysis taken over for every unit of a report year Y: the asset statistics
// analysis reports (分析报告) rebuilt from the bureau's summary analysis (资产汇总分析报告) of Y,
// and the final-accounts comparisons (决算对比报告) rebuilt with their first values from each
// unit's report set of Y-12-31 (the summary sheets' subtotals, as the recount takes them), their
// second values from the bureau's figures and their differences.

#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::financereports {

// "确定要提取管理局年报分析表吗？系统将先清除现有分析表数据"
QString FetchBureauAnalysisQuestion();

struct FetchedBureauAnalysis {
    int analysisReports = 0;     // units given an analysis report
    int comparisonReports = 0;   // units given a comparison
};

// Within the scope, in one transaction, one run of the year at a time over every run of a unit's
// analysis reports:
// - deletes the analysis reports stored under Y and writes one for each unit whose bureau line 6
//   shows assets (a2 or a10 above 1): the bureau's lines up to 16, its first figure of each half
//   as the base and the analysis column, 0 as the change, its second to sixth figures after them;
// - deletes the comparisons of the year and writes one (lines 5..19) for each unit with a report
//   set of Y-12-31 or a bureau analysis of Y: first values from the set, second values of lines
//   10..18 from the bureau's lines 6..8, 10..12, 14..16 (a7, a15; line 18's administrative value
//   0) for units whose bureau line 6 shows assets (a2 or a19 above 0.1), the differences.
// One vrk_guid per report written. Refuses a date without a year.
FetchedBureauAnalysis FetchBureauAnalysis(const db::Database &db, const UnitScope &scope, const QString &reportDate);

}  // namespace quorin::financereports
