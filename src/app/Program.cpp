/*
 * Fills the program-wide module list, then has that list declare the database schemas and register
 * the menu commands. Each subsystem is reached through the module object its own function returns,
 * so adding one to the program takes an include and an add line here. The order of the add lines
 * matters where a module builds on the tables of others. main() runs this before the database is
 * opened and upgraded, so the schema declarations are in place by then.
 */
#include "app/Program.h"

#include "admin/AdminModule.h"
#include "analyses/AnalysesModule.h"
#include "annualreports/AnnualReportsModule.h"
#include "annualworkbench/AnnualWorkbenchModule.h"
#include "financereports/FinanceReportsModule.h"
#include "rights/RightsModule.h"
#include "workflow/WorkflowModule.h"
#include "leases/LeasesModule.h"
#include "assetuse/AssetUseModule.h"
#include "industry/IndustryModule.h"
#include "verifypackages/VerifyPackagesModule.h"
#include "networkexchange/NetworkExchangeModule.h"
#include "financeexchange/FinanceExchangeModule.h"
#include "assets/books/BooksModule.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/equipment/EquipmentModule.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/other/OtherModule.h"
#include "core/db/Schema.h"
#include "core/module/Module.h"
#include "dalvent/DalventModule.h"
#include "inventory/InventoryModule.h"
#include "ledgers/LedgersModule.h"
#include "quickreports/QuickReportsModule.h"
#include "statistics/StatisticsModule.h"
#include "summary/SummaryModule.h"
#include "transfer/TransferModule.h"
#include "ui/CoreModule.h"
#include "ui/commands/CommandRegistry.h"
#include "workbench/WorkbenchModule.h"

namespace quorin::app {

void RegisterSubsystems(ui::CommandRegistry &commands)
{
    // Held by reference, so the additions land in the program's own list and not in a local copy.
    ModuleList &modules = ModuleList::program();
    modules.add(ui::coreModule());
    modules.add(admin::adminModule());
    modules.add(equipment::equipmentModule());
    modules.add(buildings::buildingsModule());
    modules.add(furniture::furnitureModule());
    // booksModule(), for one, returns a function-local static: the object is built on its first
    // call and stays valid until the program exits.
    modules.add(books::booksModule());
    modules.add(other::otherModule());
    modules.add(statistics::statisticsModule());
    modules.add(intangible::intangibleModule());
    // after the registers: the transfers add the identity columns to the tables they stamp
    modules.add(transfer::transferModule());
    modules.add(summary::summaryModule());
    modules.add(ledgers::ledgersModule());
    modules.add(analyses::analysesModule());
    modules.add(inventory::inventoryModule());
    modules.add(quickreports::quickreportsModule());
    modules.add(workbench::workbenchModule());
    modules.add(annualreports::annualreportsModule());
    modules.add(annualworkbench::annualworkbenchModule());
    modules.add(financereports::financereportsModule());
    modules.add(rights::rightsModule());
    modules.add(workflow::workflowModule());
    modules.add(leases::leasesModule());
    modules.add(assetuse::assetUseModule());
    modules.add(industry::industryModule());
    modules.add(verifypackages::verifyPackagesModule());
    modules.add(networkexchange::networkExchangeModule());
    // the inventory packages' staging tables (Dalvent's commands are its own)
    modules.add(dalvent::dalventModule());
    modules.add(financeexchange::financeExchangeModule());
    // Runs after the last add, because a module added later would be left out of both this pass
    // and the command registration.
    modules.declareSchemas(db::SchemaRegistry::instance());
    modules.registerCommands(commands);
}

}  // namespace quorin::app
