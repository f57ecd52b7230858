// The summary units, the competent-department summary, the unit library tidy and the comparison
// with the past year in the barred-unit table: none lists, changes or deletes BU's rows.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "SummaryDb.h"
#include "summary/logic/SummaryUnits.h"
#include "summary/logic/YearComparison.h"

namespace {

using namespace quorin;
using namespace quorin::summary;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;

// Flattens the units into one text list, code before name: U1 gives "U1", "第一中学". An empty
// selection gives an empty list.
ListedTexts UnitTexts(const QList<ChosenSummaryUnit> &units)
{
    ListedTexts texts;
    for (const ChosenSummaryUnit &u : units)
        texts << u.code << u.name;
    return texts;
}

// Both cutoffs are the same day, 2013-12-31, so the seeded cards of 2011 and 2012 fall before
// either. The kind stays at its default here; a case that needs another kind sets it on the
// result.
ComparisonRequest OwnUnitComparison(const QString &code, const QString &name)
{
    ComparisonRequest r;
    r.unitCode = code;
    r.unitName = name;
    r.currentCutoff = QStringLiteral("2013-12-31");
    r.pastCutoff = QStringLiteral("2013-12-31");
    return r;
}

// Each entry is a label, a function that lists texts and a function that changes data; empty
// braces stand where a case has only one of the two. The lambdas capture nothing, so they work on
// what they are passed and on statics of the fixture.
const std::vector<BarredUnitCase> &summaryCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"汇总单位设置",
         [](const db::Database &db, const Session &, const UnitScope &s) { return UnitTexts(SavedSummaryUnits(db, s)); },
         [](const db::Database &db, const Session &, const UnitScope &s) {
             // The last argument reads the units saved so far, before the save starts, so the call
             // gets both the new selection and the state it replaces.
             SaveSummaryUnits(db, s, {{QStringLiteral("U1"), QStringLiteral("第一中学")}}, SavedSummaryUnits(db, s));
         }},
        {"汇总单位设置(禁区单位)", {},
         [](const db::Database &db, const Session &, const UnitScope &s) {
             // Here the request itself names the barred unit, with a visible scope around it. The
             // case has no list function, as the first entry already lists the saved units.
             SaveSummaryUnits(db, s, {{kBarredUnit, QStringLiteral("禁区中学")}}, SavedSummaryUnits(db, s));
         }},
        {"汇总单位设置(禁区下级单位)", {},
         [](const db::Database &db, const Session &, const UnitScope &s) {
             SaveSummaryUnits(db, s, {{assets::test::kBarredSubunit, QStringLiteral("禁区分校")}}, SavedSummaryUnits(db, s));
         }},
        {"主管部门汇总",
         [](const db::Database &db, const Session &, const UnitScope &s) { return TextsOf(db, SummaryLibraryList(s)); },
         [](const db::Database &db, const Session &, const UnitScope &s) { RunDepartmentSummary(db, s); }},
        {"汇总单位整理", {}, [](const db::Database &db, const Session &, const UnitScope &s) { TidySummaryUnits(db, s); }},
        {"删除设备多余卡片", {}, [](const db::Database &db, const Session &, const UnitScope &s) { RemoveOrphanEquipment(db, s); }},
        {"数据核对(单位)",
         [](const db::Database &db, const Session &, const UnitScope &s) {
             ListedTexts texts;
             for (const ComparisonUnit &u : ComparisonUnits(db, s))
                 texts << u.code << u.name;
             return texts;
         },
         {}, false},
        {"数据核对(禁区单位)", {},
         [](const db::Database &db, const Session &session, const UnitScope &s) {
             // The past year's database comes from a static of the fixture, the way for a lambda
             // without captures to reach it. The unit asked for is the barred one, while scope and
             // session are the ones the case is given.
             RunYearComparison(db, summary::test::SummaryDb::pastYears(), session, s, OwnUnitComparison(kBarredUnit, QStringLiteral("禁区中学")));
         }},
        {"数据核对(同名单位)",
         [](const db::Database &, const Session &session, const UnitScope &) {
             // PastOnlyList is run on the past database, so its sql and params are passed to that
             // database's rows() instead of to TextsOf with the current one. It searches by unit
             // name, and the set-up gives both U1's and BU's past cards the name 第一中学.
             return TextsOf(summary::test::SummaryDb::pastYears().rows(
                 PastOnlyList(session, ComparedKind::Furniture, QStringLiteral("第一中学")).sql,
                 PastOnlyList(session, ComparedKind::Furniture, QStringLiteral("第一中学")).params));
         },
         [](const db::Database &db, const Session &session, const UnitScope &s) {
             // Furniture has to be set because fitment is the table the set-up fills in the past
             // database. The request is for U1, yet its name is also on BU's past card, so a match
             // by name alone would touch that card too.
             ComparisonRequest r = OwnUnitComparison(QStringLiteral("U1"), QStringLiteral("第一中学"));
             r.kind = ComparedKind::Furniture;
             RunYearComparison(db, summary::test::SummaryDb::pastYears(), session, s, r);
         }},
    };
    return cases;
}

// Seeds the current and the past database anew for each case, with visible and barred rows side by
// side that differ in dwbm but often share a name.
class BarredUnitSummary : public summary::test::SummaryDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        SummaryDb::SetUp();
        // Clearing comes before the department insert; the other way round the new row would go
        // with the old ones.
        clear({QStringLiteral("hzfmb"), QStringLiteral("department")});
        db().execute(QStringLiteral("insert into department (name) values ('第一中学')"));
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("a1"), QStringLiteral("第一中学")}});
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        libraryUnit(QStringLiteral("U2"), QStringLiteral("U1"), QStringLiteral("第二中学"));
        // the lists and marks of both units
        insert(db(), QStringLiteral("nydw"), {{QStringLiteral("name"), QStringLiteral("U1")}, {QStringLiteral("bz"), QStringLiteral("第一中学")}, {QStringLiteral("xh"), 1}});
        insert(db(), QStringLiteral("nydw"), {{QStringLiteral("name"), kBarredUnit}, {QStringLiteral("bz"), QStringLiteral("禁区中学")}, {QStringLiteral("xh"), 2}});
        // BU's row names U1 in updwdm, so a statement that goes by that column alone, starting
        // from a visible unit, would reach it.
        insert(db(), QStringLiteral("hzfmbqc"), {{QStringLiteral("dwdm"), kBarredUnit}, {QStringLiteral("a1"), QStringLiteral("禁区中学")},
                                                 {QStringLiteral("updwdm"), QStringLiteral("U1")}, {QStringLiteral("wbbz"), QStringLiteral("0")}});
        insert(db(), QStringLiteral("sb_data"), {{QStringLiteral("sbdataname"), QStringLiteral("fitment")}, {QStringLiteral("sbbz"), QStringLiteral("1")}});
        // cards and orphan disposal records of both units, BU's under U1's name too
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit}) {
            // The tag keeps the owner readable in the card number, U1-F1 against BARF1, where
            // dwname is the same for both.
            const QString tag = unit == kBarredUnit ? QStringLiteral("BAR") : QStringLiteral("U1-");
            insert(db(), QStringLiteral("fitment"), {{QStringLiteral("dwbm"), unit}, {QStringLiteral("dwname"), QStringLiteral("第一中学")},
                                                     {QStringLiteral("fitmentno"), tag + QStringLiteral("F1")}, {QStringLiteral("classifyno"), QStringLiteral("01")},
                                                     {QStringLiteral("optiondate"), QStringLiteral("2012-01-01")}, {QStringLiteral("sign"), QStringLiteral("0")}});
            // A9 is a disposal record without a card among these rows, and A8 below is a card with
            // sign 1 without a disposal record. Both units get the pair, so the tidying has work
            // to do for U1 and an equal temptation at BU.
            insert(db(), QStringLiteral("fixlose"), {{QStringLiteral("dwbm"), unit}, {QStringLiteral("fixtureno"), tag + QStringLiteral("A9")}});
            insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("dwbm"), unit}, {QStringLiteral("fixtureno"), tag + QStringLiteral("A8")},
                                                       {QStringLiteral("sign"), QStringLiteral("1")}});
        }
        // the past year: U1's card gone since, and BU's namesake card
        const db::Database &past = pastYears({QStringLiteral("fitment")});
        // The F0 numbers have no counterpart in the current fitment rows, which are numbered F1,
        // so both cards exist in the past alone. hdbz starts at 0, the value the test expects BU's
        // row to keep.
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit})
            insert(past, QStringLiteral("fitment"), {{QStringLiteral("dwbm"), unit}, {QStringLiteral("dwname"), QStringLiteral("第一中学")},
                                                     {QStringLiteral("fitmentno"), unit == kBarredUnit ? QStringLiteral("BARF0") : QStringLiteral("U1-F0")},
                                                     {QStringLiteral("classifyno"), QStringLiteral("01")}, {QStringLiteral("optiondate"), QStringLiteral("2011-01-01")},
                                                     {QStringLiteral("sign"), QStringLiteral("0")}, {QStringLiteral("hdbz"), QStringLiteral("0")}});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
    // The session returned by the seeding. The cases run under this one, not under the inherited
    // session that was passed in to make it.
    Session barred;
};

TEST_P(BarredUnitSummary, NeverReachesTheBarredUnitsRows)
{
    // Each case hands over the same six tables, whichever of them its action works on. A new case
    // that touches another table needs that table added here.
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(),
                                      {QStringLiteral("nydw"), QStringLiteral("hzfmb"), QStringLiteral("hzfmbqc"), QStringLiteral("fitment"),
                                       QStringLiteral("fixlose"), QStringLiteral("apparatus")});
    // the past year's rows of BU keep their marks
    EXPECT_EQ(pastYears().scalar(QStringLiteral("select hdbz from fitment where dwbm=?"), {kBarredUnit}).toString(), QStringLiteral("0"));
}

// With no name generator gtest numbers the cases by position, /0 for the first entry and /8 for
// the namesake comparison, so an entry inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Summary, BarredUnitSummary, ::testing::ValuesIn(summaryCases()));

}  // namespace
