#include "inventory/logic/InventoryTables.h"

#include "core/db/Schema.h"
#include "inventory/logic/FinalAccounts.h"
#include "inventory/logic/ReportComparison.h"

namespace quorin::inventory {

void DeclareInventoryTables(db::SchemaRegistry &schema)
{
    // the comparisons: the inventory reports' figures
    DeclareReportComparisonTables(schema);
    DeclareFinalAccountTables(schema);
}

}  // namespace quorin::inventory
