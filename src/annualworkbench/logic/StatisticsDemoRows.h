#pragma once
// Rows of the demo database for the workbench's decoupling and finance statistics pages, so they
// open with figures: an operating asset of each unit below the own one, and each of those units'
// administrative asset sheet, decoupling summary and income table of the demo year.

#include "core/db/Database.h"
#include "core/module/Module.h"

namespace quorin::annualworkbench {

void AddStatisticsDemoRows(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::annualworkbench
