#pragma once
// The rows of the demo database a newcomer starts with, written into a database that has the
// schema and its seed rows.

#include <QList>

#include "core/data/HomeButtons.h"
#include "core/db/Database.h"
#include "core/module/Module.h"

namespace quorin {

// In one transaction: the own unit (the first of demo.units, as the set-up named it) becomes a
// summary unit; the others go into the unit library below their upper units, in their order, with
// their level codes; each unit's shenh and yl2 are its serial (DemoUnits::serial, the own unit's
// "1"); the departments go into the code list "单位" of the own unit; then
// every module adds its demo rows and the home-page buttons are appended. Throws DbError; nothing
// is then written.
void FillDemoRows(const db::Database &db, const ModuleList &modules, const DemoUnits &demo,
                  const QList<HomeButton> &homeButtons);

}  // namespace quorin
