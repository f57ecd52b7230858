#pragma once
// The tables the summary database adds to the main database's: each part of the summary declares
// its own here, so the module entry registers them in one call.

#include "core/db/Schema.h"

namespace quorin::summary {

void DeclareSummaryTables(db::SchemaRegistry &schema);

}  // namespace quorin::summary
