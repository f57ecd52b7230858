// The inventory tests' database holds the transfer tests' tables and the inventory check's own.
#include "TransferDb.h"
#include "inventory/InventoryModule.h"

namespace {

void addInventoryModule()
{
    quorin::transfer::test::TransferDb::addTransferModules();
    quorin::assets::test::ProgramModules().add(quorin::inventory::inventoryModule());
    quorin::assets::test::ProgramTables() << QStringLiteral("temp_lsdate");
}

QUORIN_AT_START(addInventoryModule());

}  // namespace
