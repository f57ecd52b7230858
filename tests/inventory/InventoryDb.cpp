// The inventory tests' database holds the transfer tests' tables and the inventory check's own.
#include "TransferDb.h"
#include "inventory/InventoryModule.h"

namespace {

void addInventoryModule()
{
    quorin::transfer::test::TransferDb::addTransferModules();
    quorin::assets::test::ProgramModules().add(quorin::inventory::inventoryModule());
    // the comparisons' own tables, and what they read that a test sets: the equipment threshold,
    // the balance sheets and the operators' unit selections start empty
    quorin::assets::test::ProgramTables() << QStringLiteral("temp_lsdate") << QStringLiteral("n_czb_jss")
                                          << QStringLiteral("n_czb_gzbb") << QStringLiteral("base") << QStringLiteral("lsh");
}

QUORIN_AT_START(addInventoryModule());

}  // namespace
