#pragma once
// The tables the ledgers and the depreciation add to the main database: each part declares its own
// here, so the module entry registers them in one call.

#include "core/db/Schema.h"

namespace quorin::ledgers {

void DeclareLedgersTables(db::SchemaRegistry &schema);

}  // namespace quorin::ledgers
