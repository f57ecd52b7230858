#pragma once
// The tables of the summary analyses and sixteen-class tables: their columns and roles.

#include "core/db/Schema.h"

namespace quorin::analyses {

void DeclareAnalysesTables(db::SchemaRegistry &schema);

}  // namespace quorin::analyses
