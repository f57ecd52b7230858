#pragma once
// The analysis mode's tracking sheets laid into the quick-report workbench window: the inventory
// units not reported ("清查对比未报单位"), the reporting state of every inventory unit and the
// provincial departments' state, with the steps the statistics command runs for them first and the
// commands behind "编辑清查单位" and "整   理".

#include <QString>

#include "workbench/logic/WorkbenchState.h"

namespace quorin::workbench {

class Tfrm_gzkb;

void PlugTrackingSheets(Tfrm_gzkb &window, WorkbenchState &state, const QString &ownCode, const QString &ownName);

}  // namespace quorin::workbench
