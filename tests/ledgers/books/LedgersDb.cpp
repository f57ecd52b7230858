/*
 * Registers the ledger tests' modules and tables before the base fixture's setup, ends the scratch
 * run on teardown, and inserts rows that belong to unit U1 unless they name another.
 */
#include "LedgersDb.h"

#include "assets/books/BooksModule.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/equipment/EquipmentModule.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/other/OtherModule.h"
#include "ledgers/LedgersModule.h"
#include "ui/CoreModule.h"

namespace quorin::ledgers::test {

void LedgersDb::SetUp()
{
    assets::test::ProgramModules().add(ui::coreModule());
    for (const Module *module : {&equipment::equipmentModule(), &buildings::buildingsModule(), &furniture::furnitureModule(),
                                 &books::booksModule(), &other::otherModule(), &intangible::intangibleModule(),
                                 &ledgersModule()})
        assets::test::ProgramModules().add(*module);
    // The list is held by reference and outlives this call, so a repeated SetUp finds its earlier
    // names and the check below keeps each from being added twice.
    QStringList &tables = assets::test::ProgramTables();
    for (const char *table : {"apparatus", "accessory", "fixlose", "house", "houseexpand", "houselose", "fitment", "fitlose",
                              "books", "bookslose", "earth", "relic", "things", "clothing", "qtlose", "base", "zcmx", "cwmx",
                              "bdk", "zctz", "wxzc", "wxbs"}) {
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

void LedgersDb::TearDown()
{
    // Goes before the base teardown because it still needs db().
    EndScratchRun(db(), run);
    AssetsDb::TearDown();
}

void LedgersDb::add(const QString &table, QVariantMap row)
{
    // QVariantMap::insert would overwrite an existing value, so a row given with dwbm U2 stays U2,
    // while one without it gets U1.
    if (!row.contains(QStringLiteral("dwbm")))
        row.insert(QStringLiteral("dwbm"), QStringLiteral("U1"));
    assets::test::InsertRow(db(), table, row);
}

}  // namespace quorin::ledgers::test
