#pragma once
// The tables of the inventory check and special comparisons: their columns and roles.

#include "core/db/Schema.h"

namespace quorin::inventory {

void DeclareInventoryTables(db::SchemaRegistry &schema);

}  // namespace quorin::inventory
