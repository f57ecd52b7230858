#pragma once
// The construction projects of the demo database.

#include "core/db/Database.h"
#include "core/module/Module.h"

namespace quorin::intangible {

// Three projects of the own unit this year (under construction, completed, transferred) and one of
// the first unit below it, stamped with their units as after an upload.
void AddDemoProjects(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::intangible
