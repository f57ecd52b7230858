// The furniture queries, ledger, batch commands and prints in the barred-unit table: U1's and
// BU's cards side by side, and no path lists, changes or prints BU's.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "FurnitureDb.h"
#include "assets/furniture/logic/AcceptancePrints.h"
#include "assets/furniture/logic/CombinedQuery.h"
#include "assets/furniture/logic/FurnitureLists.h"

namespace quorin::furniture::test {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// Every live card of class 902...: the conditions that reach both units' cards.
assets::QueryConditions everyDesk(const Database &db)
{
    assets::QueryConditions conditions(FurnitureConditionRules());
    // Only the dictionary entry named classifyno becomes a condition. It names no unit, so the
    // limit to one unit has to come from the scope and the unit code passed beside it.
    for (const assets::QueryField &f : assets::QueryFieldsOf(db, kFurnitureFieldsTable))
        if (f.fieldName == QLatin1String("classifyno"))
            conditions.add(f, u"like"_s, u"902%"_s, assets::Relation::And);
    return conditions;
}

// Reads the row id straight from the table, past any unit scope. The cases call it inside their
// functions because the card exists only once SetUp has stored it.
int barredId(const Database &db)
{
    return db.scalar(u"select id from fitment where dwbm=?"_s, {kBarredUnit}).toInt();
}

// RunSingleQuery or RunLedger has to fill the run first; this reads its rows back as texts.
QStringList runRows(const Database &db, const ScratchRun &run)
{
    return TextsOf(db, ScratchList(run, LedgerFields()));
}

const std::vector<BarredUnitCase> &furnitureQueryCases()
{
    // A reading case fills the second member with a function that returns texts; a writing case
    // leaves that empty and fills the third. The three reading cases that ask for the barred unit
    // itself, by code or by row id, pass false as the fourth.
    static const std::vector<BarredUnitCase> cases{
        {"家具单项查询", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             RunSingleQuery(db, session, s, {}, run);
             return runRows(db, run);
         }},
        {"家具财产账", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             RunLedger(db, session, s, {u"U1"_s}, run);
             return runRows(db, run);
         }},
        {"家具财产账(禁区单位)", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             RunLedger(db, session, s, {kBarredUnit}, run);
             return runRows(db, run);
         }, {}, false},
        {"家具组合查询", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, CombinedList(s, everyDesk(db), u"U1"_s, CombinedSort::Number));
         }},
        {"家具组合查询(禁区单位)", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, CombinedList(s, everyDesk(db), kBarredUnit, CombinedSort::Number));
         }, {}, false},
        {"申报审批表的选中家具", [](const Database &db, const Session &, const UnitScope &s) {
             // The unit code is U1's while the selected row id belongs to BU, so the id alone must
             // not be enough to fetch the card.
             return TextsOf(ResultCardRows(db, s, {u"U1"_s, assets::QueryConditions(), true, {barredId(db)}}, CombinedSort::Number));
         }, {}, false},
        {"家具验收清单", [](const Database &db, const Session &, const UnitScope &s) {
             // In text order both A0001 and BAR0001 lie between "0" and "ZZZ", so the number range
             // keeps neither out and only the scope can.
             AcceptanceSelection selection;
             selection.criterion = AcceptanceCriterion::Numbers;
             selection.firstNumber = u"0"_s;
             selection.lastNumber = u"ZZZ"_s;
             return TextsOf(db, AcceptanceCards(s, selection));
         }},
        {"家具划转", {}, [](const Database &db, const Session &, const UnitScope &s) {
             TransferRequest request;
             request.cards = {u"U1"_s, everyDesk(db), false, {}};
             request.department = u"00002、财务处"_s;
             TransferFurniture(db, s, request);
             // The same request again, now with BU's row id under U1's code; the department set
             // above still applies.
             request.cards = {u"U1"_s, assets::QueryConditions(), true, {barredId(db)}};
             TransferFurniture(db, s, request);
         }},
        {"家具划转(禁区单位)", {}, [](const Database &db, const Session &, const UnitScope &s) {
             TransferRequest request;
             request.cards = {kBarredUnit, everyDesk(db), false, {}};
             request.department = u"00002、财务处"_s;
             TransferFurniture(db, s, request);
         }},
        {"家具更改", {}, [](const Database &db, const Session &, const UnitScope &s) {
             BatchChangeRequest request;
             request.cards = {u"U1"_s, everyDesk(db), false, {}};
             request.name = u"改名"_s;
             ChangeFurniture(db, s, request);
             // The barred unit comes second, so U1's change has already run if this call refuses
             // by throwing.
             request.cards = {kBarredUnit, everyDesk(db), false, {}};
             ChangeFurniture(db, s, request);
         }},
    };
    return cases;
}

}  // namespace

// FurnitureDb is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BarredUnitOfFurnitureQueries : public FurnitureDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        // The base has to run first, since the seeding works on its database and session and
        // returns the session the cases then use.
        FurnitureDb::SetUp();
        session = assets::test::SeedBarredUnitWorld(db(), session);
        storeFurniture(u"A0001"_s, u"U1"_s, {{"name", u"甲桌"_s}});
        storeFurniture(u"BAR0001"_s, kBarredUnit, {{"name", u"禁区桌"_s}});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfFurnitureQueries, NoPathListsChangesOrPrintsTheBarredUnitsCards)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {u"fitment"_s});
}

// With no name generator the ten cases are numbered 0 to 9, so a case inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(FurnitureQueries, BarredUnitOfFurnitureQueries, ::testing::ValuesIn(furnitureQueryCases()));

}  // namespace quorin::furniture::test
