/*
 * Passes one schema registry to the table declarations of the ledgers, the opening sheet and the
 * depreciation scratch table, all under the owner "ledgers"; a further table of this module needs
 * its own call here.
 */
#include "ledgers/logic/LedgersTables.h"

#include "ledgers/assetledger/logic/AssetLedger.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "ledgers/books/logic/OpeningSheet.h"
#include "ledgers/depreciation/logic/DepreciationTable.h"

namespace quorin::ledgers {

void DeclareLedgersTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("ledgers");
    DeclareDetailLedgerTable(schema, owner);
    DeclareGeneralLedgerTable(schema, owner);
    DeclareAssetLedgerTable(schema, owner);
    // the account-book opening sheet
    DeclareOpeningSheetTable(schema, owner);
    // depreciation
    DeclareDepreciationScratchTable(schema, owner);
}

}  // namespace quorin::ledgers
