#pragma once
// "   提去年数  " of the analysis report tab: last year's figures from another account set. The
// account set and its unit come from the core's account-set picker (no password anywhere: a
// server's is libpq's password file's), the source is asked, and the figures are written into the
// analysis grid (logic/PriorYearFigures.h); the save of the analysis reports stores them.

#include <functional>

#include "financereports/logic/ReportCatalogue.h"

namespace quorin::ui {
class Form;
class Tfrm_qttzxx;
}  // namespace quorin::ui

namespace quorin::financereports {

// Clears the session's AcctUnitCode and shows the account-set picker over `window`; no unit chosen
// ends the command silently. Then asks "提数方式：" / "1 财政年报  2管理局年报" starting from "2" (a
// cancelled question answers "2") and fetches into grids[kAnalysisGrid] for the report date.
// Refusals and failures are shown by the window. Returns whether the cells changed. `showPicker`
// shows the picker; by default modally (a test drives it instead).
bool FetchPriorYearFromAccountSet(ui::Form &window, const QString &reportDate, ReportGrids &grids,
                                  const std::function<void(ui::Tfrm_qttzxx &)> &showPicker = {});

}  // namespace quorin::financereports
