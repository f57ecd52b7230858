/*
 * Joins the leases to the program: declares their tables and puts the commands of their forms into
 * the registry. The module holds no data of its own, and callers reach its single instance through
 * leasesModule().
 */
#include "leases/LeasesModule.h"

#include "core/db/Schema.h"
#include "leases/forms/Tzlfrm.h"
#include "leases/forms/IncomeCommands.h"
#include "leases/forms/InvestmentCommands.h"
#include "leases/forms/LeaseRegisterCommands.h"
#include "leases/forms/LeaseDetailCommands.h"
#include "leases/forms/LeaseReportCommands.h"
#include "leases/forms/DeadlineDepositCommands.h"
#include "leases/forms/LeaseQueryCommands.h"
#include "leases/forms/RentCollectionCommands.h"
#include "leases/logic/LeaseTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::leases {

namespace {

class LeasesModule : public Module {
public:
    QString name() const override { return QStringLiteral("leases"); }
    // The tables are declared under the module's own name, so changing name() changes what they
    // are declared under.
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareLeaseTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the lessees' contacts are kept from the maintenance menu
        commands.add(QList<ui::FormCommand>{
            {Tzlfrm::commandName(), QStringLiteral("客户资料"), ui::formOf<Tzlfrm>(), QStringLiteral("非转经管理"), false,
             QStringLiteral("维护")},
        });
        // Each function adds the commands of its own group of forms; a new group needs its call
        // here to reach the registry.
        RegisterInvestmentCommands(commands);
        RegisterLeaseDetailCommands(commands);
        RegisterLeaseReportCommands(commands);
        RegisterDeadlineDepositCommands(commands);
        RegisterIncomeCommands(commands);
        RegisterLeaseQueryCommands(commands);
        RegisterLeaseRegisterCommands(commands);
        RegisterRentCollectionCommands(commands);
    }
};

}  // namespace

const Module &leasesModule()
{
    // Made at the first call and kept until the program ends, so callers may hold the reference.
    static const LeasesModule module;
    return module;
}

}  // namespace quorin::leases
