#include "assets/intangible/logic/ConstructionTables.h"

#include "core/db/Schema.h"

namespace quorin::intangible {

void DeclareConstructionTables(db::SchemaRegistry &schema)
{
    (void)schema;
}

}  // namespace quorin::intangible
