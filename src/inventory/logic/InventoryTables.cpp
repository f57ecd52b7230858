#include "inventory/logic/InventoryTables.h"

#include "core/db/Schema.h"

namespace quorin::inventory {

void DeclareInventoryTables(db::SchemaRegistry &)
{
}

}  // namespace quorin::inventory
