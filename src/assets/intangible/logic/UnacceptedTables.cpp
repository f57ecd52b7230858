/*
 * Leaves the schema registry it is given unchanged, registering nothing.
 */
#include "assets/intangible/logic/UnacceptedTables.h"

#include "core/db/Schema.h"

namespace quorin::intangible {

void DeclareUnacceptedTables(db::SchemaRegistry &schema)
{
    (void)schema;
}

}  // namespace quorin::intangible
