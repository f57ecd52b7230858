// The equipment paths of the barred-unit table: U1's and BU's cards, accessories, usage entries,
// change records and disposal declarations, and every list and write of them.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "EquipmentDb.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/AcceptanceLists.h"
#include "assets/equipment/logic/Accessories.h"
#include "assets/equipment/logic/AccessoryQuery.h"
#include "assets/equipment/logic/CardSearch.h"
#include "assets/equipment/logic/Disposal.h"
#include "assets/equipment/logic/EquipmentQuery.h"
#include "assets/equipment/logic/Lookups.h"
#include "assets/equipment/logic/TransferSlips.h"
#include "assets/equipment/logic/UsageEntries.h"

namespace quorin::equipment::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;

namespace {

// Runs a plain select with no unit scope, so the cases can get hold of ids their session may not
// see. Table and condition are joined into the SQL as text, and only the values in params are
// bound. The result goes through toInt, so a value that is not a number comes out as 0.
int idOf(const db::Database &db, const QString &table, const QString &where, const QVariantList &params)
{
    return db.scalar(QStringLiteral("select id from ") + table + QStringLiteral(" where ") + where, params).toInt();
}

// Loads BU's card by id without passing a scope or session. The write cases therefore hold the
// real card, and any refusal has to come from the function they call, not from a failed look-up
// here. The result is dereferenced at once, so BAR0001 must already be seeded.
assets::CardValues barredCard(const db::Database &db)
{
    return *LoadEquipmentCard(db, idOf(db, QStringLiteral("apparatus"), QStringLiteral("fixtureno='BAR0001'"), {}));
}

// Picks the accessory by unit alone. That is enough because SetUp inserts a single accessory for
// BU, the one on BAR0001; a second one would leave open which row is picked.
ChosenAccessory barredAccessory(const db::Database &db)
{
    return {idOf(db, QStringLiteral("accessory"), QStringLiteral("dwbm=?"), {kBarredUnit}), false};
}

// Shared by the add and the modify case. Its name differs from the seeded 禁区设备附件, so a
// modification that got through would visibly change BU's row.
AccessoryEntry accessoryEntry()
{
    AccessoryEntry e;
    e.name = QStringLiteral("打印头");
    e.price = QStringLiteral("10");
    return e;
}

// Class, number, name, date and office repeat the sbsylr row that SetUp inserts for BAR0001, so
// modify and delete aim at an entry that exists. The 99 occurs nowhere in the seeded rows, so a
// modification that took effect would leave a trace.
UsageEntry barredUsage()
{
    return {QStringLiteral("531101"), QStringLiteral("BAR0001"), QStringLiteral("禁区设备"), QStringLiteral("2024-01-02"),
            QStringLiteral("99"), QStringLiteral("教学"), QStringLiteral("李四"), QStringLiteral("00001、办公室"), QString()};
}

// A list case fills the first function and returns the texts it was shown; a write case leaves
// that one empty and fills the second. The entries ending in false ask for BU's own row by its
// number, card or id, so U1's seeded row cannot turn up in their result. The others run over
// several cards, where U1's rows may rightly appear.
const std::vector<BarredUnitCase> &equipmentCases()
{
    using db::Database;
    // gtest reads this table while registering tests, before any fixture exists. The lambdas
    // therefore capture nothing and look up cards and ids only when they run, from the database
    // they are handed.
    static const std::vector<BarredUnitCase> cases{
        // ---- lists, searches and look-ups
        {"卡片按编号查找", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(FindLiveCard(db, s, QStringLiteral("BAR0001"))); }, {}, false},
        {"卡片搜索", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, *LiveCardSearch(QStringLiteral("name"), QStringLiteral("%"), s)); }},
        {"设备附件列表", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, CardAccessories(s, barredCard(db))); }, {}, false},
        {"设备附件读取", [](const Database &db, const Session &, const UnitScope &s) {
             // The id is a valid one, found without the scope, so an empty result means that
             // ReadAccessory itself held the row back.
             const std::optional<StoredAccessory> a = ReadAccessory(db, s, barredAccessory(db).id);
             return a ? QStringList{a->entry.name} : QStringList();
         }, {}, false},
        {"附件查询的设备", [](const Database &db, const Session &, const UnitScope &s) {
             // Number and name are both collected, so a row of BU's shows up through either of
             // them.
             QStringList texts;
             for (const MainEquipment &e : EquipmentWithAccessories(db, s))
                 texts << e.fixtureno << e.fixname;
             return texts;
         }},
        {"附件查询", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, QueryAccessories(db, s, std::nullopt).rows); }},
        {"附件合计", [](const Database &db, const Session &, const UnitScope &s) {
             // A sum carries no unit name, so the leak is turned into text. SetUp gives U1 and BU
             // one accessory of 10 each: U1's alone sums to 10 and yields "10", while both
             // together sum to 20 and yield "BAR total".
             const AccessoryList list = QueryAccessories(db, s, std::nullopt);
             // U1's accessory alone: one of 10
             return list.totals.total == 10 ? QStringList{QStringLiteral("10")} : QStringList{QStringLiteral("BAR total")};
         }},
        {"设备使用录入的设备", [](const Database &db, const Session &, const UnitScope &s) {
             QStringList texts;
             for (const UsageEntry &e : FindUsageCards(db, s, UsageKey::Number, QString()))
                 texts << e.fixtureno << e.name;
             return texts;
         }},
        {"设备使用录入的记录", [](const Database &db, const Session &, const UnitScope &s) {
             QStringList texts;
             for (const FoundUsageEntry &e : FindUsageEntries(db, s, UsageKey::Number, QString()))
                 texts << e.entry.fixtureno << e.entry.name;
             return texts;
         }},
        {"设备使用登记报表", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(UsageReport(db, s)); }},
        {"调拨单列表", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, TransferRecords(s, {})); }},
        {"设备单项查询", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, SingleQueryCards(s, {1, QString(), {}, {}}));
         }},
        {"验收清单", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, AcceptanceCards(db, s, {AcceptanceCriterion::CardNumbers, {}, {}, {}, {}, QStringLiteral("A"), QStringLiteral("C")})); }},
        {"验收卡的附件合计", [](const Database &db, const Session &, const UnitScope &s) {
             // BU's card number is asked for outright, though SetUp gives that card an accessory
             // with a total of 10. A missing key makes value() return a default AccessorySums,
             // whose null total counts as nothing shown.
             const QHash<QString, AccessorySums> sums = ReadAccessorySums(db, s, {QStringLiteral("BAR0001")});
             return sums.value(QStringLiteral("BAR0001")).total.isNull() ? QStringList() : QStringList{QStringLiteral("BAR sums")};
         }, {}, false},
        {"处置申报", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(DisposalOffers(db, s)); }},
        {"卡片修改记录", [](const Database &db, const Session &, const UnitScope &s) {
             // BU is named as the unit in the request itself, next to the scope, so the scope has
             // to win over the unit asked for.
             return assets::ChangeMemos(db, s, QStringLiteral("设备"), QStringLiteral("BAR0001"), kBarredUnit);
         }, {}, false},
        // ---- writes aimed at BU's rows
        {"增加附件", {}, [](const Database &db, const Session &session, const UnitScope &s) { AddAccessory(db, session, s, barredCard(db), accessoryEntry()); }},
        {"修改附件", {}, [](const Database &db, const Session &, const UnitScope &s) { ModifyAccessory(db, s, barredCard(db), barredAccessory(db), accessoryEntry()); }},
        {"删除附件", {}, [](const Database &db, const Session &, const UnitScope &s) { DeleteAccessory(db, s, barredCard(db), barredAccessory(db)); }},
        {"增加设备使用记录", {}, [](const Database &db, const Session &, const UnitScope &s) {
             // BAR0001 already has an entry from SetUp, and a refusal there could be put down to
             // the duplicate. With BAR0002 that reason falls away.
             UsageEntry entry = barredUsage();
             entry.fixtureno = QStringLiteral("BAR0002");   // a card of BU without an entry yet
             AddUsageEntry(db, s, entry);
         }},
        {"修改设备使用记录", {}, [](const Database &db, const Session &, const UnitScope &s) { ModifyUsageEntry(db, s, barredUsage()); }},
        {"删除设备使用记录", {}, [](const Database &db, const Session &, const UnitScope &s) { DeleteUsageEntry(db, s, barredUsage()); }},
        {"删除调拨记录", {}, [](const Database &db, const Session &, const UnitScope &s) {
             // Relies on the change record that SetUp writes to bdk for BU, which gives the delete
             // a real id.
             DeleteTransferRecord(db, s, idOf(db, QStringLiteral("bdk"), QStringLiteral("dwbm=?"), {kBarredUnit}));
         }},
        {"设备处置", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             EquipmentDisposal d;
             d.manner = QStringLiteral("报废");
             d.account = QStringLiteral("办公室");
             d.fileno = QStringLiteral("F-1");
             d.optiondate = QStringLiteral("2024-06-30");
             DisposeCard(db, session, s, barredCard(db), d);
         }},
        {"卡片修改", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             assets::CardUpdateRequest request;
             // The loaded card is copied into typed before the name is set, so the two differ in
             // the name alone. The request thus carries a real change, and an unchanged row cannot
             // be explained by there having been nothing to update.
             request.loaded = barredCard(db);
             request.typed = request.loaded;
             request.typed.set(QStringLiteral("name"), QStringLiteral("改名"));
             assets::UpdateCard(db, session, s, EquipmentCardTable(), request);
         }},
        {"卡片删除", {}, [](const Database &db, const Session &, const UnitScope &s) {
             assets::DeleteCard(db, s, EquipmentCardTable(), barredCard(db));
         }},
        {"撤销设备处置", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // This call takes no scope, which is why the parameter is unnamed; the session is all
             // it has to tell the unit by. The id is that of the fixlose row seeded for BAR0003.
             UndoCardDisposal(db, session, idOf(db, QStringLiteral("fixlose"), QStringLiteral("dwbm=?"), {kBarredUnit}));
         }},
        {"设备价值调整", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             AdjustCardValue(db, session, s, barredCard(db), {QStringLiteral("5"), QStringLiteral("重估"), QStringLiteral("2024-06-30")});
         }},
    };
    return cases;
}

}  // namespace

// EquipmentDb is already a fixture, so only the parameter interface is added instead of deriving
// from TestWithParam, which would bring in a second test base.
class BarredUnitOfEquipment : public EquipmentDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        // Must come first, since the steps below use the database and session of the base fixture.
        EquipmentDb::SetUp();
        const db::Database &d = db();
        // The session goes in and is replaced by the returned one, so every case runs as the user
        // of the seeded world.
        session = assets::test::SeedBarredUnitWorld(d, session);
        // The two tables are emptied so that they hold just the rows inserted below.
        d.execute(QStringLiteral("delete from sbsylr"));
        d.execute(QStringLiteral("delete from dfixlose"));
        // U1 and BU get the same set of rows, so a list that returns one and not the other does so
        // because of the unit. Both numbers lie between "A" and "C", the range the acceptance case
        // asks for: A0001 comes after "A" and BAR0001 before "C". The braced list needs one tuple
        // type, so the unit constant has to be a QString like the literals.
        for (const auto &[unit, number, name] : {std::tuple{QStringLiteral("U1"), QStringLiteral("A0001"), QStringLiteral("甲设备")},
                                                 std::tuple{kBarredUnit, QStringLiteral("BAR0001"), QStringLiteral("禁区设备")}}) {
            d.execute(QStringLiteral("insert into apparatus (classifyno, name, fixtureno, office, num, price, state, sign, optiondate, "
                                     "class11, class6, dwbm) values ('531101', ?, ?, '00001、办公室', 1, 1000, '在用', '0', "
                                     "'2022-05-01', '05', '03', ?)"),
                      {name, number, unit});
            // The accessory's name is built from the card's, so BU's reads 禁区设备附件 and can be told
            // apart from U1's. The total of 10 is what the sum case counts on.
            d.execute(QStringLiteral("insert into accessory (fixtureno, fixname, accessoryno, name, num, price, total, sign, dwbm) "
                                     "values (?, ?, '1', ?, 1, 10, 10, '0', ?)"),
                      {number, name, name + QStringLiteral("附件"), unit});
            // Unlike the other inserts of this loop, this one names no unit. The entry leads to
            // its unit only through the card number, so a query on sbsylr has to go by the card to
            // tell U1 from BU.
            d.execute(QStringLiteral("insert into sbsylr (classifyno, fixtureno, name, startdate, syje, office) "
                                     "values ('531101', ?, ?, '2024-01-02', '10', '00001、办公室')"),
                      {number, name});
            d.execute(QStringLiteral("insert into bdk (type, classify, code, name, memo, sj, dwbm) values ('设备', '修改', ?, ?, ?, "
                                     "'2024-01-02', ?)"),
                      {number, name, name + QStringLiteral("的修改"), unit});
            // Gives each unit a declaration awaiting disposal, so the offers list has a row of
            // BU's that it must leave out.
            d.execute(QStringLiteral("insert into dfixlose (code, fixtureno, name, state, dwbm) values ('设备', ?, ?, '待处置', ?)"),
                      {number, name, unit});
        }
        // Gets no accessory, usage entry or change record; the case that adds a usage entry needs
        // a card in that state.
        d.execute(QStringLiteral("insert into apparatus (classifyno, name, fixtureno, num, price, sign, dwbm) "
                                 "values ('531101', '禁区设备二', 'BAR0002', 1, 500, '0', ?)"),
                  {kBarredUnit});
        // a disposal of BU's, which an undo must not reach
        d.execute(QStringLiteral("insert into apparatus (classifyno, name, fixtureno, num, price, sign, dwbm) "
                                 "values ('531101', '禁区设备三', 'BAR0003', 1, 500, '1', ?)"),
                  {kBarredUnit});
        // The one fixlose row inserted here. It belongs to the card with sign '1', so card and
        // disposal record agree and the undo case has something real to aim at.
        d.execute(QStringLiteral("insert into fixlose (fixtureno, name, state, dwbm) values ('BAR0003', '禁区设备三', '报废', ?)"),
                  {kBarredUnit});
    }
    // gtest calls this after a failed case as well, so rows left by a write that got through do
    // not stay for the next one.
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

// Each table entry runs as a test of its own with a fresh SetUp, so no case depends on what an
// earlier one changed.
TEST_P(BarredUnitOfEquipment, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    // Names the six tables that SetUp inserts into, and zjbase, which gets no row in this
    // fixture's own inserts.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("apparatus"), QStringLiteral("accessory"), QStringLiteral("sbsylr"),
                                       QStringLiteral("bdk"), QStringLiteral("fixlose"), QStringLiteral("dfixlose"),
                                       QStringLiteral("zjbase")});
}

// No name generator is given, so gtest numbers the tests by their position in the table. Inserting
// a case in the middle shifts the numbers of those after it, which matters for test filters.
INSTANTIATE_TEST_SUITE_P(Equipment, BarredUnitOfEquipment, ::testing::ValuesIn(equipmentCases()));

}  // namespace quorin::equipment::test
