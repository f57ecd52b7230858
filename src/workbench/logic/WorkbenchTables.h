#pragma once
// The tables of the quick-report workbench, the basic-situation tables and the enterprise quick
// reports: their columns and roles.

#include "core/db/Schema.h"

namespace quorin::workbench {

void DeclareWorkbenchTables(db::SchemaRegistry &schema);

}  // namespace quorin::workbench
