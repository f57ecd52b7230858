#pragma once
// Every grid of the finance report set window, loaded from its template for a report date: the
// sheets and the analysis grid of LoadReportGrids, the enterprise sheets cut to their one data row,
// the summary sheets (the institution layouts cut to their three subtotal rows), the final-accounts
// comparison, the bureau's summary analysis, the cover and the two appendix sheets.

#include "financereports/logic/AppendixSheets.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports {

inline constexpr const char *kSummaryGrids[] = {"adv_h_1", "adv_h_2", "adv_h_3", "adv_h_4",
                                                "adv_h_5", "adv_h_6", "adv_h_7"};
inline constexpr const char *kAppendixGrids[] = {kInstitutionAppendixGrid, kEnterpriseAppendixGrid};

// The grids by name; a missing template is refused (report::LoadGridTemplate). A summary sheet keeps
// its total row and "行政小计", "事业小计", "企业小计" below it, an enterprise sheet its total row and
// "企业单位" below it.
ReportGrids LoadReportWindowGrids(const QString &reportDate, bool sixClass);

}  // namespace quorin::financereports
