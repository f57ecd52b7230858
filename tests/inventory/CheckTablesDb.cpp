/*
 * Extends the shared module and table lists, runs the base fixture's setup, then seeds units and
 * starts the forms; teardown undoes this in reverse.
 */
#include "CheckTablesDb.h"

#include "inventory/InventoryModule.h"

namespace quorin::inventory::test {

void CheckTablesDb::SetUp()
{
    addTransferModules();
    ModuleList &modules = assets::test::ProgramModules();
    // The list is held by reference and SetUp runs for each test, so the check keeps the module
    // from being added twice.
    if (!modules.modules().contains(&inventoryModule()))
        modules.add(inventoryModule());
    QStringList &tables = assets::test::ProgramTables();
    for (const char *table : {"cwzs", "zcqc", "fm", "department", "hzfmb", "fmb"})
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    TransferDb::SetUp();
    db().execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1,yl2) values ('U1','U1','P0','第一中学','1','1')"));
    db().execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
    const QString unit = QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz,yl2) values (?,?,?,?,?,?,?,?)");
    // Each updwdm names the row before, giving one chain U1 to U4, with xx_1 growing a letter per
    // level: 1, 1A, 1AA, 1AAA.
    db().execute(unit, {"U1", "U1", "", "第一中学", "1", "1", "汇总", "1"});
    db().execute(unit, {"U2", "U2", "U1", "第二中学", "1A", "2", "汇总", "2"});
    db().execute(unit, {"U3", "U3", "U2", "第三小学", "1AA", "3", "填报", "3"});
    db().execute(unit, {"U4", "U4", "U3", "第四小学", "1AAA", "4", "填报", "4"});
    startForms(db(), session);
}

void CheckTablesDb::TearDown()
{
    stopForms();
    TransferDb::TearDown();
}

void CheckTablesDb::add(const QString &table, QVariantMap row)
{
    // Only an absent key gets U1; an explicit empty or null unit stays.
    if (!row.contains(QStringLiteral("dwbm")))
        row.insert(QStringLiteral("dwbm"), QStringLiteral("U1"));
    assets::test::InsertRow(db(), table, row);
}

}  // namespace quorin::inventory::test
