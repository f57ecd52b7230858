#pragma once
// The building card of the demo database.

#include "core/db/Database.h"
#include "core/module/Module.h"

namespace quorin::buildings {

// An office building of the own unit, stamped with the unit and an exchange identifier.
void AddDemoBuilding(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::buildings
