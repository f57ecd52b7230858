// Two workstations edit the same accessory, usage entries or repair record: a modification or deletion
// of rows that another workstation changed since they were read writes nothing; read afresh, it
// goes through.

#include <functional>

#include "EquipmentDb.h"
#include "Refusals.h"
#include "assets/common/logic/LoadedRows.h"
#include "assets/equipment/logic/Accessories.h"
#include "assets/equipment/logic/Repairs.h"
#include "assets/equipment/logic/UsageEntries.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::test::RefusalOf;

namespace {

// A refusal is told from another by its message text, so the stale cases compare with this one; a
// refusal that carries another message fails them.
const QString kChangedRows = assets::msg::changedByOther();

// Starts with accessory and sbsylr empty, because the tests below count rows and run updates
// without a where clause. czxl is not emptied here; the repair test does that itself.
class RowsOnTwoWorkstations : public quorin::equipment::test::EquipmentDb {
protected:
    void SetUp() override
    {
        EquipmentDb::SetUp();
        for (const char *table : {"accessory", "sbsylr"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    }

    // Takes one value per row. QVariantMap sorts by key, so first() is the column whose name sorts
    // first, not the first of the select list: the query must return a single column.
    static QStringList column(const QString &sql)
    {
        QStringList values;
        for (const QVariantMap &row : db().rows(sql))
            values << row.first().toString();
        return values;
    }
};

// What the other workstation does to the rows between the read and the write.
struct MeanwhileOnB {
    const char *label;
    // Gets the other workstation's connection, so the change does not pass through anything A has
    // read.
    std::function<void(const db::Database &other)> change;
};

}  // namespace

// Both cases work on the same stored accessory and nothing is put back between them, so the name
// set in the first case is still there when the final part looks for it.
TEST_F(RowsOnTwoWorkstations, AStaleAccessoryIsNeitherModifiedNorDeleted)
{
    storeCard(QStringLiteral("E0001"), QStringLiteral("U1"));
    // The id is selected without a condition, so this relies on the card just stored being the one
    // in the table.
    const assets::CardValues card = *LoadEquipmentCard(db(), db().scalar(QStringLiteral("select id from apparatus")).toInt());
    AccessoryEntry entry;
    entry.accessoryno = QStringLiteral("F1");
    entry.name = QStringLiteral("备用轮胎");
    entry.price = QStringLiteral("35.5");
    AddAccessory(db(), session, session.unitScope(), card, entry);
    const int id = db().scalar(QStringLiteral("select id from accessory")).toInt();
    // Reads the row again at each call. In the result, entry is what the operator edits and chosen
    // is what was read; chosen goes back unchanged for the comparison with the stored row.
    const auto readOnA = [&] { return *ReadAccessory(db(), session.unitScope(), id); };

    const MeanwhileOnB cases[] = {
        {"renamed", [](const db::Database &other) { other.execute(QStringLiteral("update accessory set name='雪地胎'")); }},
        {"repriced as the form writes it",
         [](const db::Database &other) { other.execute(QStringLiteral("update accessory set price=40, total=40")); }},
    };
    for (const MeanwhileOnB &c : cases) {
        SCOPED_TRACE(c.label);
        const StoredAccessory onA = readOnA();
        c.change(otherWorkstation());
        // Taken after B's change: the comparison below then shows that B's version stays whole,
        // not merely that A's text is absent.
        const QVariantMap before = db().row(QStringLiteral("select * from accessory"));
        // The typing goes into a copy, so onA.chosen keeps the state from before B's change and
        // serves both the modification and the deletion.
        AccessoryEntry typed = onA.entry;
        typed.dutyman = QStringLiteral("张三");
        EXPECT_EQ(RefusalOf([&] { ModifyAccessory(db(), session.unitScope(), card, onA.chosen, typed); }).message(), kChangedRows);
        EXPECT_EQ(RefusalOf([&] { DeleteAccessory(db(), session.unitScope(), card, onA.chosen); }).message(), kChangedRows);
        EXPECT_EQ(db().row(QStringLiteral("select * from accessory")), before);
    }

    // read afresh, the change and then the deletion go through
    StoredAccessory fresh = readOnA();
    fresh.entry.dutyman = QStringLiteral("张三");
    ModifyAccessory(db(), session.unitScope(), card, fresh.chosen, fresh.entry);
    EXPECT_EQ(column(QStringLiteral("select name from accessory where dutyman='张三'")), QStringList{QStringLiteral("雪地胎")});
    // Read once more, because the modification has just altered the row and fresh.chosen dates
    // from before it.
    DeleteAccessory(db(), session.unitScope(), card, readOnA().chosen);
    EXPECT_EQ(count(QStringLiteral("accessory")), 0);
}

TEST_F(RowsOnTwoWorkstations, StaleUsageEntriesAreNeitherModifiedNorDeleted)
{
    // Class, date and office are the same in all rows; number, name and syje vary, and the cases
    // below pick their row by syje.
    const QString insert = QStringLiteral("insert into sbsylr (classifyno, fixtureno, name, startdate, syje, office) "
                                          "values ('531101', ?, ?, '2024-01-02', ?, '00001、办公室')");
    db().execute(insert, {QStringLiteral("E0001"), QStringLiteral("小轿车"), QStringLiteral("10")});
    db().execute(insert, {QStringLiteral("E0001"), QStringLiteral("旧记录"), QStringLiteral("20")});
    db().execute(insert, {QStringLiteral("E0009"), QStringLiteral("投影仪"), QStringLiteral("30")});
    // the entry is picked by its name: the other row of its number is read with it all the same
    const auto pickOnA = [this] {
        // A part of the name is enough: 小轿 finds 小轿车. On an empty result value(0) gives a
        // default-constructed entry instead of reading past the end, so the failed expectation is
        // reported.
        const QList<FoundUsageEntry> found = FindUsageEntries(db(), session.unitScope(), UsageKey::Name, QStringLiteral("小轿"));
        EXPECT_EQ(found.size(), 1);
        return found.value(0);
    };
    // Shows number and syje in a fixed order, at first E0001:10, E0001:20, E0009:30. A change to
    // another column, such as abstract1 in the second case, does not appear here; there the
    // refusal is what proves that it was noticed.
    const QString entries = QStringLiteral("select fixtureno || ':' || syje from sbsylr order by fixtureno, syje");
    // a typed percent sign is found as typed
    EXPECT_TRUE(FindUsageEntries(db(), session.unitScope(), UsageKey::Name, QStringLiteral("小%")).isEmpty());

    // The comparison covers the whole set of rows under the number, so a row added or removed
    // counts as a change just as an altered value does.
    const MeanwhileOnB cases[] = {
        {"the picked row changed", [](const db::Database &other) { other.execute(QStringLiteral("update sbsylr set syje='11' where syje='10'")); }},
        {"another row of the number changed",
         [](const db::Database &other) { other.execute(QStringLiteral("update sbsylr set abstract1='改' where syje='20'")); }},
        {"a row of the number added", [insert](const db::Database &other) {
             other.execute(insert, {QStringLiteral("E0001"), QStringLiteral("新记录"), QStringLiteral("5")});
         }},
        {"a row of the number deleted", [](const db::Database &other) { other.execute(QStringLiteral("delete from sbsylr where syje='20'")); }},
    };
    for (const MeanwhileOnB &c : cases) {
        SCOPED_TRACE(c.label);
        const FoundUsageEntry onA = pickOnA();
        ASSERT_TRUE(onA.loaded.has_value());
        // The search matched one row, yet both rows of E0001 are loaded; without the second one,
        // the last three cases could not be noticed.
        EXPECT_EQ(onA.loaded->size(), 2);
        c.change(otherWorkstation());
        const QStringList before = column(entries);
        UsageEntry typed = onA.entry;
        typed.syje = QStringLiteral("99");
        EXPECT_EQ(RefusalOf([&] { ModifyUsageEntry(db(), session.unitScope(), typed, onA.loaded); }).message(), kChangedRows);
        EXPECT_EQ(RefusalOf([&] { DeleteUsageEntry(db(), session.unitScope(), onA.entry, onA.loaded); }).message(), kChangedRows);
        EXPECT_EQ(column(entries), before);
        // put the rows back as they were for the next case
        db().execute(QStringLiteral("delete from sbsylr where fixtureno='E0001'"));
        // The group is rebuilt as a whole since a case may have added or removed a row. E0009 is
        // left alone by all four cases and needs no restoring.
        db().execute(insert, {QStringLiteral("E0001"), QStringLiteral("小轿车"), QStringLiteral("10")});
        db().execute(insert, {QStringLiteral("E0001"), QStringLiteral("旧记录"), QStringLiteral("20")});
    }

    // picked afresh, the change goes through; the rows it returns are those a second change compares with
    FoundUsageEntry fresh = pickOnA();
    fresh.entry.syje = QStringLiteral("99");
    // The change reaches both rows of the number: syje 10 and 20 both become 99, while E0009 keeps
    // 30.
    const QList<QVariantMap> stored = ModifyUsageEntry(db(), session.unitScope(), fresh.entry, fresh.loaded);
    EXPECT_EQ(column(entries), (QStringList{QStringLiteral("E0001:99"), QStringLiteral("E0001:99"), QStringLiteral("E0009:30")}));
    fresh.entry.syje = QStringLiteral("98");
    // fresh.loaded still holds 10 and 20 where the table now has 99, so the second change must
    // compare with the rows the first one returned, and the deletion with those of the second.
    const QList<QVariantMap> again = ModifyUsageEntry(db(), session.unitScope(), fresh.entry, stored);
    DeleteUsageEntry(db(), session.unitScope(), fresh.entry, again);
    EXPECT_EQ(column(entries), QStringList{QStringLiteral("E0009:30")});
}

TEST_F(RowsOnTwoWorkstations, AStaleRepairIsNeitherModifiedNorDeleted)
{
    db().execute(QStringLiteral("delete from czxl"));
    const RepairAsset asset{QStringLiteral("设备"), QStringLiteral("E0001"), QStringLiteral("小轿车")};
    RepairEntry first;
    first.fixid = QStringLiteral("1");
    first.fixdate = QStringLiteral("2024-03-01");
    first.kind = 2;
    first.fixm = QStringLiteral("100");
    first.account = QStringLiteral("财务处");
    first.lic1 = QStringLiteral("L1");
    first.sendad = QStringLiteral("修理厂");
    first.sendman = QStringLiteral("王五");
    AddRepair(db(), asset, first);
    const QString costs = QStringLiteral("select fixid || ':' || fixm from czxl order by fixid");

    // another repair of the asset sets the count and total of every record again: no change of this one
    LoadedRepair onA = *LoadRepair(db(), asset, QStringLiteral("1"));
    // Differs from the first repair in fixid alone, so the two records belong to the same asset.
    RepairEntry second = first;
    second.fixid = QStringLiteral("2");
    AddRepair(otherWorkstation(), asset, second);
    onA.entry.bz = QStringLiteral("更换轮胎");
    EXPECT_NO_THROW(ModifyRepair(db(), asset, onA.entry, onA.stored));

    // the cost changed on B since A read the record: A's change and deletion write nothing
    onA = *LoadRepair(db(), asset, QStringLiteral("1"));
    // Unlike the added repair above, this alters the record's own data: fixm goes from 100 to 150.
    otherWorkstation().execute(QStringLiteral("update czxl set fixm=150 where fixid='1'"));
    const QStringList before = column(costs);
    // The entry was read before B's change and still carries the cost of 100; writing it would
    // undo B's 150.
    RepairEntry typed = onA.entry;
    typed.sendman = QStringLiteral("赵六");
    EXPECT_EQ(RefusalOf([&] { ModifyRepair(db(), asset, typed, onA.stored); }).message(), kChangedRows);
    EXPECT_EQ(RefusalOf([&] { DeleteRepair(db(), asset, QStringLiteral("1"), onA.stored); }).message(), kChangedRows);
    EXPECT_EQ(column(costs), before);
    // The costs query does not show sendman, so the refused text is looked for separately.
    EXPECT_EQ(count(QStringLiteral("czxl"), QStringLiteral("sendman='赵六'")), 0);

    // read afresh, it goes
    DeleteRepair(db(), asset, QStringLiteral("1"), LoadRepair(db(), asset, QStringLiteral("1"))->stored);
    // The record left is repair 2, which B added; the deletion is bound to the fixid as well as to
    // the asset.
    EXPECT_EQ(count(QStringLiteral("czxl")), 1);
}
