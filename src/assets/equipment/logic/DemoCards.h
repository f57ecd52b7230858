#pragma once
// The equipment and vehicle cards of the demo database.

#include "core/db/Database.h"
#include "core/module/Module.h"

namespace quorin::equipment {

// Cards of the own unit (computers, a printer, an air conditioner, a car) and of the first unit
// below it, stamped with their units, classes and exchange identifiers.
void AddDemoCards(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::equipment
