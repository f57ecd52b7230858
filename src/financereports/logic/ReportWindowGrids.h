#pragma once
// Every grid of the finance report set window, loaded from its template for a report date: the
// sheets and the analysis grid of LoadReportGrids, the enterprise sheets cut to their one data row,
// the summary sheets (the institution layouts cut to their three subtotal rows), the final-accounts
// comparison, the bureau's summary analysis, the cover and, where shipped, the appendix sheets.

#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports {

inline constexpr const char *kSummaryGrids[] = {"adv_h_1", "adv_h_2", "adv_h_3", "adv_h_4",
                                                "adv_h_5", "adv_h_6", "adv_h_7"};
inline constexpr const char *kAppendixGrids[] = {"adv_bb_9", "adv_bb_10"};

// The rows a summary sheet keeps ("行政小计", "事业小计", "企业小计" in its last three) and the rows
// an enterprise sheet keeps ("企业单位" in its last); by the sheet's number 1..7.
int SummaryGridRows(int sheet);
int EnterpriseGridRows(int sheet);

// The grids by name; a missing template is refused (report::LoadGridTemplate), except the
// appendix sheets, left out while none is shipped.
ReportGrids LoadReportWindowGrids(const QString &reportDate, bool sixClass);

}  // namespace quorin::financereports
