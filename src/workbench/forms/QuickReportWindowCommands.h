#pragma once
// What other parts lay into the quick-report workbench window: the analysis mode's tracking sheets
// (the inventory units not reported, "清查对比未报单位"; the reporting state of every inventory unit;
// the provincial departments' state) with the steps the statistics command runs for them first and
// the commands behind "编辑清查单位" and "整   理"; and the receive and summary commands of both modes.

#include <QString>

#include "workbench/logic/WorkbenchState.h"

namespace quorin::workbench {

class Tfrm_gzkb;

void PlugTrackingSheets(Tfrm_gzkb &window, WorkbenchState &state, const QString &ownCode, const QString &ownName);
// The receive and summary commands behind "数据接收" and "数据汇总": the summary window is made on
// first use and follows the window's current unit.
void PlugReceivingCommands(Tfrm_gzkb &window);

}  // namespace quorin::workbench
