// The building paths of the barred-unit table: U1's and BU's buildings, structures, rooms,
// expansions, condition records and disposals, and every list and write of them.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "BuildingsDb.h"
#include "assets/buildings/logic/BuildingCards.h"
#include "assets/buildings/logic/BuildingDisposal.h"
#include "assets/buildings/logic/BuildingQueries.h"
#include "assets/buildings/logic/BuildingSearch.h"
#include "assets/buildings/logic/ConditionRecords.h"
#include "assets/buildings/logic/DisposalQuery.h"
#include "assets/buildings/logic/ExpansionQuery.h"
#include "assets/buildings/logic/Expansions.h"
#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseRecords.h"
#include "assets/buildings/logic/HouseSingleQuery.h"
#include "assets/buildings/logic/PropertyLedger.h"
#include "assets/buildings/logic/Rooms.h"
#include "assets/buildings/logic/StructureCards.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/QueryConditions.h"

namespace quorin::buildings::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// U1 and BU together, for the room and expansion queries that take a list of units. BU is asked
// for by name here, so only the scope passed beside the list can keep its rows out.
const QStringList kBothUnits{QStringLiteral("U1"), kBarredUnit};

// Reads an id by plain SQL with no unit scope, so a case can aim at a row of BU's that the scoped
// calls should not give it. The condition must hold exactly one placeholder, which is bound to BU:
// "dwbm=?" on houseexpand gives the id of BU's expansion.
int idOf(const Database &db, const QString &table, const QString &where)
{
    // Table and condition become part of the SQL text itself; only the unit is bound as a value.
    return db.scalar(QStringLiteral("select id from ") + table + QStringLiteral(" where ") + where, {kBarredUnit}).toInt();
}

// BU's whole row of a table, again read past the scope, as the modify and delete cases need it. It
// suits room, houseexpand and housestates; house holds two rows of BU's, BAR01 and BAR01S, so the
// helpers below pick that one by code.
QVariantMap rowOf(const Database &db, const QString &table)
{
    return db.row(QStringLiteral("select * from ") + table + QStringLiteral(" where dwbm=?"), {kBarredUnit});
}

// BU's building as a form would hold it had it picked it.
PickedHouse barredHouse(const Database &db)
{
    const QVariantMap row = db.row(QStringLiteral("select id, code, name, buildarea from house where code='BAR01'"));
    // Filled by position: id, code, name, then the area, which stays a QVariant as the database
    // gave it.
    return {row.value("id").toInt(), row.value("code").toString(), row.value("name").toString(), row.value("buildarea")};
}

// Builds the card straight from the stored row instead of through LoadPickedHouse, which takes the
// scope. The disposal, adjustment and department cases thus reach their write with a complete card
// of BU's in hand.
DisposalCard barredDisposalCard(const Database &db)
{
    return DisposalCard::fromRow(db.row(QStringLiteral("select * from house where code='BAR01'")));
}

// Input for both the add and the modify case. Room 909 differs from the seeded room 101, so the
// number is not a duplicate, and the usable area of 18 stays within the building area of 20; the
// values themselves give little reason for a refusal.
RoomEntry roomEntry()
{
    RoomEntry e;
    e.roomcode = QStringLiteral("909");
    e.buildarea = QStringLiteral("20");
    e.usearea = QStringLiteral("18");
    e.uses = QStringLiteral("办公");
    e.office = QStringLiteral("00001.办公室");
    return e;
}

// Shared by the add and modify cases for expansions. Amounts and areas are passed as text, as
// typed; all are positive, the usable area of 25 is below the building area of 30, and the date is
// a real calendar day.
ExpansionEntry expansionEntry()
{
    ExpansionEntry e;
    e.structure = QStringLiteral("砖混");
    e.buildarea = QStringLiteral("30");
    e.usearea = QStringLiteral("25");
    e.engrossarea = QStringLiteral("10");
    e.total = QStringLiteral("100");
    e.optiondate = QStringLiteral("2024-01-02");
    return e;
}

// Filled by position, so a change in the order of the struct's members must be followed here. The
// last text is left empty.
ConditionEntry conditionEntry()
{
    return {QStringLiteral("2024-01-02"), QStringLiteral("完好"), QStringLiteral("自用"), QStringLiteral("10"), QString()};
}

// "uses = 办公" over the dictionary's field of the table: a combined query's condition that every
// seeded row meets.
assets::QueryConditions everyRow(const Database &db, const QString &tableNo, assets::QueryConditionRules rules)
{
    // The rules are moved in because the parameter is this function's own copy; each caller passes
    // fresh ones for houses or rooms.
    assets::QueryConditions conditions(std::move(rules));
    // The condition is built from the dictionary's own field entry, not from a bare column name,
    // so one helper serves both the house and the room table. Were no field named "uses" listed,
    // the conditions would come back empty.
    for (const assets::QueryField &f : assets::QueryFieldsOf(db, tableNo))
        if (f.fieldName == QLatin1String("uses"))
            conditions.add(f, QStringLiteral("="), QStringLiteral("办公"), assets::Relation::And);
    return conditions;
}

// Reads back what a search or ledger left in its scratch table. The run must have been through its
// Run function first, since both the table name and the row condition come from it.
QStringList scratchRows(const Database &db, const ScratchRun &run)
{
    // Text and parameters are taken from one and the same condition, so placeholders and values
    // agree. The text is appended directly after "1=1" and so has to bring its own leading "and".
    const SqlCondition mine = run.rows();
    return TextsOf(db.rows(QStringLiteral("select * from ") + run.table + QStringLiteral(" where 1=1") + mine.text, mine.params));
}

const std::vector<BarredUnitCase> &buildingCases()
{
    // Each case carries either a function that returns texts or, after an empty first one, a
    // function that writes. The texts cases ending in false ask for BU's data alone, so U1 has
    // nothing to show in them. The table is built once, before any test has seeded its rows, which
    // is why ids and rows are looked up inside the lambdas and not when the table is made.
    static const std::vector<BarredUnitCase> cases{
        // ---- the card editors' lists and loads
        {"房屋卡片搜索", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, HouseSearchList(HouseSearch::Code, QString(), s)); }},
        {"房屋卡片列表", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, UnitHouseList(s)); }},
        {"房屋卡片按编号", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, HouseOfCode(QStringLiteral("BAR01"), s)); }, {}, false},
        {"房屋卡片读取", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(LoadHouse(db, s, barredHouse(db).id)); }, {}, false},
        {"构筑物列表", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, StructureList(s)); }},
        {"构筑物编号搜索", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, StructureCodeSearch(s, QString())); }},
        {"构筑物读取", [](const Database &db, const Session &, const UnitScope &s) {
             // The zd1 condition is needed because BU owns two rows in house: it selects the
             // structure BAR01S and leaves out the building BAR01.
             const std::optional<assets::CardValues> card = LoadStructure(db, s, idOf(db, QStringLiteral("house"), QStringLiteral("dwbm=? and zd1='构筑物'")));
             // A load that gives no card becomes an empty list; one that does give a card shows
             // its unit.
             return card ? QStringList{card->unit()} : QStringList();
         }, {}, false},
        // ---- rooms, expansions and condition records
        {"房屋定位", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, LiveHouseSearch(s, RecordHouseSearch::Code, QString())); }},
        {"定位的房屋", [](const Database &db, const Session &, const UnitScope &s) {
             // The id is BU's real one, so an empty result cannot come from a row that does not
             // exist.
             const std::optional<PickedHouse> house = ReadPickedHouse(db, s, barredHouse(db).id);
             return house ? QStringList{house->code, house->name} : QStringList();
         }, {}, false},
        {"房间搜索", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, RoomSearch(s, RecordHouseSearch::Code, QString())); }},
        {"房间读取", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(ReadRoom(db, s, QStringLiteral("BAR01"), QStringLiteral("101"), kBarredUnit)); }, {}, false},
        {"扩建搜索", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, ExpansionSearch(s, RecordHouseSearch::Code, QString())); }},
        {"扩建读取", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(ReadExpansion(db, s, idOf(db, QStringLiteral("houseexpand"), QStringLiteral("dwbm=?")))); }, {}, false},
        {"房屋状况的房屋", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, ConditionHouseSearch(s, RecordHouseSearch::Code, QString())); }},
        {"房屋状况搜索", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, ConditionSearch(s, RecordHouseSearch::Code, QString())); }},
        {"房屋状况读取", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(ReadCondition(db, s, idOf(db, QStringLiteral("housestates"), QStringLiteral("dwbm=?")))); }, {}, false},
        // ---- queries, ledgers and prints
        {"房屋组合查询", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, CombinedHouseList(s, everyRow(db, kHouseFieldsTable, HouseConditionRules()), QStringLiteral("U1"), HouseSort::Code)); }},
        {"房屋组合查询(禁区单位)", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, CombinedHouseList(s, everyRow(db, kHouseFieldsTable, HouseConditionRules()), kBarredUnit, HouseSort::Code)); }, {}, false},
        {"房屋组合查询的打印", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(HousesByIds(db, s, {barredHouse(db).id}, HouseSort::Code)); }, {}, false},
        {"房间单项查询", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, RoomSingleList(s, RoomCriterion::RoomUse, QStringLiteral("办公"), kBothUnits)); }},
        {"房间组合查询", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, RoomCombinedList(s, everyRow(db, kRoomFieldsTable, RoomConditionRules()))); }},
        {"扩建查询的房屋", [](const Database &db, const Session &, const UnitScope &s) {
             QStringList texts;
             // This query returns structs, not SQL to run, so code and name are gathered by hand
             // into the texts the other cases get from TextsOf.
             for (const ExpansionBuilding &b : ExpansionBuildings(db, s, kBothUnits))
                 texts << b.code << b.name;
             return texts;
         }},
        {"扩建查询", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(db, ExpansionRows(s, kBothUnits, QString(), true)); }},
        {"房屋单项查询", [](const Database &db, const Session &session, const UnitScope &s) { return TextsOf(db, HouseSingleQueryCards(session, s, {HouseCriterion::Code, QString()})); }},
        {"房屋单项查询的打印", [](const Database &db, const Session &session, const UnitScope &s) { return TextsOf(HouseSingleQueryDocument(db, session, s, {HouseCriterion::Code, QString()}, {}, {})); }},
        {"房屋管理卡", [](const Database &db, const Session &session, const UnitScope &s) {
             // As text, A01 and BAR01 both sort between A and Z, so these bounds alone would not
             // keep BU's building out.
             return TextsOf(db, BuildingCardRows(session, s, {BuildingCardKind::Building, true, {}, {}, QStringLiteral("A"), QStringLiteral("Z")}));
         }},
        {"房屋查找", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // Fills the run, which starts out empty; scratchRows may only read it after this
             // call.
             RunBuildingSearch(db, session, s, {}, run);
             return scratchRows(db, run);
         }},
        {"建筑物财产帐", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // The span from 2000 to 2099 takes in the 2024 dates used in this test's seeding.
             RunPropertyLedger(db, session, s, {LedgerMode::All, QStringLiteral("2000-01-01"), QStringLiteral("2099-12-31"), false, {}}, run);
             return scratchRows(db, run);
         }},
        {"房屋处置查询", [](const Database &db, const Session &session, const UnitScope &s) { return TextsOf(db, DisposalList(session, s, assets::test::WithBarredWorldChoice<DisposalConditions>())); }},
        {"房屋处置明细表", [](const Database &db, const Session &session, const UnitScope &s) { return TextsOf(HouseDisposalDetailTable(db, session, s, assets::test::WithBarredWorldChoice<DisposalConditions>())); }},
        // ---- the disposal register
        {"处置的候选房屋", [](const Database &db, const Session &, const UnitScope &s) { return TextsOf(DisposalCandidates(db, s, DisposalSearch::Code, QString())); }},
        {"处置的房屋读取", [](const Database &db, const Session &, const UnitScope &s) {
             // The same id as for the card load, this time through the disposal register's own
             // scoped load.
             const std::optional<DisposalCard> card = LoadPickedHouse(db, s, barredHouse(db).id);
             return card ? QStringList{card->code, card->name} : QStringList();
         }, {}, false},
        // ---- writes aimed at BU's rows
        {"增加房间", {}, [](const Database &db, const Session &session, const UnitScope &s) { AddRoom(db, session, s, barredHouse(db), roomEntry()); }},
        {"修改房间", {}, [](const Database &db, const Session &, const UnitScope &s) { ModifyRoom(db, s, rowOf(db, QStringLiteral("room")), roomEntry()); }},
        {"删除房间", {}, [](const Database &db, const Session &, const UnitScope &s) { DeleteRoom(db, s, rowOf(db, QStringLiteral("room"))); }},
        {"增加扩建", {}, [](const Database &db, const Session &session, const UnitScope &s) { AddExpansion(db, session, s, barredHouse(db), expansionEntry()); }},
        {"修改扩建", {}, [](const Database &db, const Session &, const UnitScope &s) { ModifyExpansion(db, s, rowOf(db, QStringLiteral("houseexpand")), expansionEntry()); }},
        {"删除扩建", {}, [](const Database &db, const Session &, const UnitScope &s) { DeleteExpansion(db, s, rowOf(db, QStringLiteral("houseexpand"))); }},
        {"增加房屋状况", {}, [](const Database &db, const Session &session, const UnitScope &s) { AddCondition(db, session, s, barredHouse(db), conditionEntry()); }},
        {"修改房屋状况", {}, [](const Database &db, const Session &, const UnitScope &s) { ModifyCondition(db, s, rowOf(db, QStringLiteral("housestates")), conditionEntry()); }},
        {"删除房屋状况", {}, [](const Database &db, const Session &, const UnitScope &s) { DeleteCondition(db, s, rowOf(db, QStringLiteral("housestates"))); }},
        {"房屋卡片修改", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             assets::CardUpdateRequest request;
             // Taken from the stored row by plain SQL, since LoadHouse with this scope is itself
             // under test above.
             request.loaded = assets::CardValues::fromRow(HouseCardTable(), db.row(QStringLiteral("select * from house where code='BAR01'")));
             // Copied before the name is set, so typed and loaded differ in the name and in
             // nothing else. In the other order the copy would overwrite the new name.
             request.typed = request.loaded;
             request.typed.set(QStringLiteral("name"), QStringLiteral("改名"));
             assets::UpdateCard(db, session, s, HouseCardTable(), request);
         }},
        {"房屋卡片删除", {}, [](const Database &db, const Session &, const UnitScope &s) {
             // The delete is given the complete card as stored, not just an id.
             assets::DeleteCard(db, s, HouseCardTable(),
                                assets::CardValues::fromRow(HouseCardTable(), db.row(QStringLiteral("select * from house where code='BAR01'"))));
         }},
        {"撤销房屋处置", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // The undo takes the session and the disposal's id but no unit scope, hence the
             // unnamed parameter. The id is that of the BAR01L record seeded for BU.
             UndoHouseDisposal(db, session, idOf(db, QStringLiteral("houselose"), QStringLiteral("dwbm=?")));
         }},
        {"房屋处置", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             HouseDisposal d;
             d.manner = QStringLiteral("报废");
             d.account = QStringLiteral("办公室");
             d.fileno = QStringLiteral("F-1");
             d.optiondate = QStringLiteral("2024-06-30");
             // Card and disposal details are both complete, and the card is BU's own, read past
             // the scope.
             DisposeHouse(db, session, s, barredDisposalCard(db), d);
         }},
        {"房屋价值调整", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             AdjustHouse(db, session, s, barredDisposalCard(db), {QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("重估"), QStringLiteral("2024-06-30")});
         }},
        {"房屋使用单位变更", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             ChangeHouseDepartment(db, session, s, barredDisposalCard(db), {QStringLiteral("00002.财务处"), QStringLiteral("赵六"), QStringLiteral("2024-06-30")});
         }},
    };
    return cases;
}

}  // namespace

// Runs one case per test on a newly seeded world: BuildingsDb brings the database, the session and
// the store helpers, and the parameter interface brings the case through GetParam. U1 and BU get
// rows of the same shape, so a path that treats them differently can only go by the unit or the
// texts.
class BarredUnitOfBuildings : public BuildingsDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        // Comes first, because everything below works on the base fixture's database and session.
        BuildingsDb::SetUp();
        const Database &d = db();
        // The seeding takes the session and returns the one to go on with; the cases and the unit
        // choice at the end use this replacement.
        session = assets::test::SeedBarredUnitWorld(d, session);
        // Emptied so that these tables hold only what the loop below puts in. idOf and rowOf rely
        // on this, since they name no more than the unit.
        for (const char *table : {"room", "houseexpand", "housestates", "houselose"})
            d.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // One pass for each unit, with its unit, building code and building name. The cases name
        // BAR01 literally, so that code must not change here alone.
        for (const auto &[unit, code, name] : {std::tuple{QStringLiteral("U1"), QStringLiteral("A01"), QStringLiteral("甲楼")},
                                               std::tuple{kBarredUnit, QStringLiteral("BAR01"), QStringLiteral("禁区楼")}}) {
            storeHouse(code, unit, {{"name", name}});
            // A structure lives in the same table as the buildings and is told apart by zd1. The
            // suffixes give A01S, 甲楼塔 for U1 and BAR01S, 禁区楼塔 for BU.
            storeHouse(code + QStringLiteral("S"), unit, {{"name", name + QStringLiteral("塔")}, {"zd1", QStringLiteral("构筑物")}});
            // Room 101 of each building; the room read case asks for BAR01 and 101 by these very
            // values.
            d.execute(QStringLiteral("insert into room (housecode, housename, roomcode, uses, hx, zw, buildarea, usearea, office, state, "
                                     "dwbm) values (?, ?, '101', '办公', '一室', 2, 20, 18, '00001.办公室', '0', ?)"),
                      {code, name, unit});
            storeExpansionForQuery(code, unit, {{"name", name}});
            d.execute(QStringLiteral("insert into housestates (housecode, housename, optiondate, states, total, state, dwbm) "
                                     "values (?, ?, '2024-01-02', '完好', 10, '0', ?)"),
                      {code, name, unit});
            // The suffix gives the disposal records the codes A01L and BAR01L, which match no
            // house stored in this loop, so A01 and BAR01 themselves remain undisposed buildings.
            // The state column holds the manner of disposal here, not the 0 used for rooms and
            // conditions.
            d.execute(QStringLiteral("insert into houselose (code, name, state, optiondate, total, buildarea, account, dwbm) "
                                     "values (?, ?, '报损', '2024-06-30', 1000, 800, '办公室', ?)"),
                      {code + QStringLiteral("L"), name, unit});
        }
        // the window's chosen units name BU too: the lists leave it out all the same
        assets::test::ChooseBarredWorldUnits(db(), session);
    }
    // Runs after a failed case as well, so the barred world does not carry over into the next
    // test.
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

// The single body for all cases; whether a case lists or writes is settled by which of its
// functions is filled.
TEST_P(BarredUnitOfBuildings, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    // The first five tables are those SetUp seeds for both units. bdk and zjbase are named too
    // because their rows hang on a house card: a change of a card's code moves them along.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("house"), QStringLiteral("room"), QStringLiteral("houseexpand"),
                                       QStringLiteral("housestates"), QStringLiteral("houselose"), QStringLiteral("bdk"),
                                       QStringLiteral("zjbase")});
}

// Tests are numbered by their place in the table, so a case inserted in the middle shifts the
// numbers of those after it; a filter on a number then picks another case.
INSTANTIATE_TEST_SUITE_P(Buildings, BarredUnitOfBuildings, ::testing::ValuesIn(buildingCases()));

}  // namespace quorin::buildings::test
