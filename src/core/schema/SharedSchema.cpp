/*
 * Registers the core tables, then the code tables, then the seed steps.
 */
#include "core/schema/CoreSchema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema {

void registerSharedSchema()
{
    registerCoreTables();
    detail::declareCodeTables();
    detail::registerSeedSteps();
}

}  // namespace quorin::schema
