// The construction projects' paths in the barred-unit table: U1's and BU's projects, and every
// list, search, load and write of the record form, the project list and the status table.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "ConstructionRows.h"
#include "IntangibleDb.h"
#include "assets/intangible/logic/ConstructionList.h"
#include "assets/intangible/logic/ConstructionRecords.h"
#include "assets/intangible/logic/ConstructionStatus.h"

namespace quorin::intangible::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// Puts every path of the construction projects through the shared barred-unit check, as a list of
// named cases with a reading or a writing function. The fixture stores one project for U1 and one
// for the barred unit, and the cases ask for the barred one by its id, by its unit or through a
// wider list that could take it in. The id is looked up directly in zjgc when a case runs, so it
// depends on the rows stored in SetUp.
int barredProject(const Database &db)
{
    return db.scalar(QStringLiteral("select id from zjgc where dwbm=?"), {kBarredUnit}).toInt();
}

// Holds the eight inputs that the record form asks for. The number is left to the caller, so the
// modification and the copy use X1 and X2, which neither stored project has.
ProjectTexts typedProject(const QString &number)
{
    return {{"classifyno", "023100"}, {"itemcode", number},         {"itemname", QStringLiteral("教学楼")},
            {"office", QStringLiteral("00001、办公室")}, {"state", QStringLiteral("在建")},
            {"act_engrossarea", "1"},  {"fundbuildarea", "1"},      {"appengrossarea", "1"}};
}

const std::vector<BarredUnitCase> &constructionCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"在建工程单位列表", [](const Database &db, const Session &, const UnitScope &s) {
             // The barred unit itself is asked for here, while the case below starts from U1 and
             // goes down from it.
             return TextsOf(db, UnitProjects(db, s, kBarredUnit).list);
         }, {}, false},
        {"在建工程统计", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(db, UnitTreeProjects(db, session, s, QStringLiteral("U1")).list);
         }},
        {"在建工程查询", [](const Database &db, const Session &, const UnitScope &s) {
             // Without criteria the search narrows nothing by itself, which leaves the scope to
             // keep the barred project out.
             return TextsOf(db, SearchProjects(db, s, {}).list);
         }},
        {"在建工程一览表", [](const Database &db, const Session &session, const UnitScope &s) {
             // The printed list is made from a search result, so it is checked on the text of the
             // document and not on the rows.
             return TextsOf(ProjectListDocument(db, session, SearchProjects(db, s, {})));
         }},
        {"在建工程最大编号", [](const Database &db, const Session &, const UnitScope &s) {
             return assets::test::ListedTexts{HighestNumberLabel(db, s)};
         }},
        {"在建工程建设情况表", [](const Database &db, const Session &session, const UnitScope &s) {
             // Both stored projects are dated in 2024 and all states are asked for, so neither the
             // year nor the state hides the barred one.
             return TextsOf(db, StatusTable(db, session, s, {QStringLiteral("U1"), true, 2024, ProjectState::All}));
         }},
        {"在建工程读取", [](const Database &db, const Session &, const UnitScope &s) {
             // The check compares plain texts, so only the values of the loaded fields are passed
             // on, without their names.
             const ProjectTexts texts = LoadProject(db, s, barredProject(db));
             return assets::test::ListedTexts(texts.cbegin(), texts.cend());
         }, {}, false},
        {"在建工程修改", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             // The record to change is named by its id alone; the new values come from the typed
             // set.
             ModifyProject(db, session, s, {{"id", QString::number(barredProject(db))}}, typedProject(QStringLiteral("X1")));
         }},
        {"在建工程另存为", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             // The source is the barred project, so a copy that got through would add a row to
             // zjgc.
             SaveProjectAs(db, session, s, barredProject(db), typedProject(QStringLiteral("X2")));
         }},
        {"在建工程删除", {}, [](const Database &db, const Session &, const UnitScope &s) {
             DeleteProject(db, s, barredProject(db));
         }},
    };
    return cases;
}

}  // namespace

// Stores the two projects with the same date, so that they differ in number and unit, and in the
// name given to the barred one.
class BarredUnitOfConstruction : public IntangibleDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        // The session returned by the seeding takes the place of the base fixture's, and the cases
        // run with it.
        session = assets::test::SeedBarredUnitWorld(db(), session);
        StoreProject(db(), QStringLiteral("A01"), QStringLiteral("U1"), {{"optiondate", QStringLiteral("2024-02-01")}});
        StoreProject(db(), QStringLiteral("BAR01"), kBarredUnit,
                     {{"itemname", QStringLiteral("禁区工程")}, {"optiondate", QStringLiteral("2024-02-01")}});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfConstruction, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    // All these paths work on the one table, so it is the only one handed to the check.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {QStringLiteral("zjgc")});
}

INSTANTIATE_TEST_SUITE_P(Construction, BarredUnitOfConstruction, ::testing::ValuesIn(constructionCases()));

}  // namespace quorin::intangible::test
