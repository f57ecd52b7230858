#pragma once
// The bureau of the demo database: the demo's own units (the supervising unit over the units below
// it, by their codes, so that an operator's rights cover them as they cover the units) with their
// 2007 annual reports and their registrations of 2007 and of the demo's year, so that the bureau
// windows open with something to show.

#include "core/module/Module.h"

namespace quorin::db {
class Database;
}

namespace quorin::annualreports {

// The demo's units in the bureau's unit table (管理局数型, 编号 their serials in the unit library)
// with their annual reports in the G_ tables.
void AddDemoBureau(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::annualreports
