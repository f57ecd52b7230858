#pragma once
// The tables of the inventory check and special comparisons: their columns and roles.

#include "core/db/Schema.h"

namespace quorin::inventory {

void DeclareInventoryTables(db::SchemaRegistry &schema);

// The check table, the final accounts, the gain/loss table, the cover, the unit profiles and the
// base tables being typed.
void DeclareCheckTables(db::SchemaRegistry &schema);

}  // namespace quorin::inventory
