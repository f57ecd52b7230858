#pragma once
// The two upload commands of the annual report's flow panels: each runs its checks on the
// program's database for the report year of the settings and, when they pass, opens the upload
// console preset for the annual-report unload ("年报卸出"). A failing check is told to the operator
// by the command registry, and the console stays closed.

#include "ui/commands/CommandRegistry.h"

namespace quorin::financereports {

// "国资年报数据上报" (menu "国资年报表", "年报数据上报"; the annual-report flow panel's "数据上报")
// and "经营资产数据上报" (the operating-asset flow panel's "数据上报": the item "数据上报" of the
// side-panel group "资产经营性清查统计表").
QList<ui::Command> AnnualUploadCommands();

}  // namespace quorin::financereports
