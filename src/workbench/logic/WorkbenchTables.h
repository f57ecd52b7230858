#pragma once
// The tables of the quick-report workbench, the basic-situation tables and the enterprise quick
// reports: their columns and roles.

#include "core/db/Schema.h"

namespace quorin {
struct DemoUnits;
}

namespace quorin::workbench {

void DeclareWorkbenchTables(db::SchemaRegistry &schema);
// The demo database's received quick reports: this quarter of the units below the own unit, each
// numbered (shenh) by its serial in the unit library.
void AddDemoQuickReports(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::workbench
