#pragma once
// The tables of the quick reports, statistics and detail accounts: their columns and roles.

#include "core/db/Schema.h"

namespace quorin::quickreports {

void DeclareQuickReportsTables(db::SchemaRegistry &schema);

}  // namespace quorin::quickreports
