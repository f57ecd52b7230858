#include "assets/intangible/logic/IntangibleTables.h"

#include "core/db/Schema.h"

namespace quorin::intangible {

void DeclareIntangibleTables(db::SchemaRegistry &schema)
{
    (void)schema;
}

}  // namespace quorin::intangible
