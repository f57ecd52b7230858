#include "core/schema/CoreSchema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema {

void registerSharedSchema()
{
    registerCoreTables();
    detail::declareCodeTables();
    detail::declareCardTables();
    detail::declareCompanionTables();
    detail::declareAnnualTables();
    detail::describeTableRoles();
    detail::registerUpgradeSteps();
    detail::registerSeedSteps();
}

}  // namespace quorin::schema
