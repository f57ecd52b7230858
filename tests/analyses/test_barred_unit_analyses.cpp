// The adjustment query, the all-assets queries, the category query, the eleven-class lists and
// the summary by state in the barred-unit table: with BU in the window's choice of units and its cards
// and change records beside U1's, none lists, changes or deletes BU's rows.

#include <gtest/gtest.h>

#include "AnalysesQueryDb.h"
#include "BarredUnit.h"
#include "analyses/logic/AdjustmentQuery.h"
#include "analyses/logic/AllAssetsQueries.h"
#include "analyses/logic/CategoryQueries.h"
#include "analyses/logic/StateSummary.h"
#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;

// Builds a furniture adjustment request for one unit. The dates are wide enough to take in the
// records of 2012-02-01 that SetUp writes, so a missing row cannot be put down to the period.
AdjustmentRequest AdjustmentsOf(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    return {AdjustmentUnitOf(db, scope, unit), AdjustmentTab::FurnitureAdjust, u"2000-01-01"_s, u"2099-12-31"_s};
}

// The window's choice of units the cases read.
ScratchRun &chosenUnits()
{
    // A static run lets the case functions, which receive only the database, the session and the
    // scope, reach the choice that SetUp saved.
    static ScratchRun chosen;
    return chosen;
}

// The run of the summary by state the case wrote.
ScratchRun &stateSummary()
{
    // Kept after the case has ended, since the test body needs the run's id to look up its rows.
    static ScratchRun run;
    return run;
}

// Each entry names a query, reads its texts and, for the adjustment query, also tries a change.
// The list is built on the first call, and every entry becomes a test of its own.
const std::vector<BarredUnitCase> &analysesCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"资产调整查询",
         [](const db::Database &db, const Session &, const UnitScope &s) {
             // BU is asked for by its own code as well, so the scope has to hold even when the
             // request names the unit outright.
             return TextsOf(db, AdjustmentList(s, AdjustmentsOf(db, s, u"U1"_s))) +
                    TextsOf(db, AdjustmentList(s, AdjustmentsOf(db, s, kBarredUnit)));
         },
         [](const db::Database &db, const Session &, const UnitScope &s) {
             // The id is read straight from the table, past the scope, so that the delete below
             // aims at a record that really exists.
             const qint64 id = db.scalar(u"select id from bdk where dwbm=?"_s, {kBarredUnit}).toLongLong();
             AdjustmentRequest request = AdjustmentsOf(db, s, kBarredUnit);
             // Set by hand after the lookup, so the request carries BU's code whatever the scoped
             // lookup returned for it.
             request.unit.recordCode = kBarredUnit;
             DeleteAdjustmentRecord(db, s, request, id);
         }},
        {"全部资产查询",
         [](const db::Database &db, const Session &, const UnitScope &s) {
             const AllAssetsLists lists = ChosenUnitsAssets(chosenUnits(), s, {});
             return TextsOf(db, lists.detail) + TextsOf(db, lists.summary);
         }},
        {"单位资产", [](const db::Database &db, const Session &, const UnitScope &s) {
             // Three ways to BU are tried: directly by code, as a child of TOP and through the
             // library totals of U1.
             return TextsOf(db, UnitAssets(s, u"U1"_s)) + TextsOf(db, UnitAssets(s, kBarredUnit)) +
                    TextsOf(db, ChildUnitTotals(s, u"TOP"_s)) + TextsOf(db, UnitLibraryTotals(s, u"U1"_s));
         }},
        {"汇总分类查询",
         [](const db::Database &db, const Session &, const UnitScope &s) {
             // The furniture tab is used because SetUp writes its cards to the furniture table.
             return TextsOf(db, CategoryDetail(chosenUnits(), s, CategoryTab::Furniture, {})) +
                    TextsOf(db, CategorySummary(chosenUnits(), s, CategoryTab::Furniture, {}));
         }},
        {"十一类明细",
         [](const db::Database &db, const Session &, const UnitScope &s) {
             ListedTexts texts;
             for (const ElevenClassTab &tab : ElevenClassTabs())
                 texts << TextsOf(db, ElevenClassList(chosenUnits(), s, tab));
             return texts << ChildUnitLines(db, s, u"U1"_s);
         }},
        {"按现状汇总",
         [](const db::Database &db, const Session &session, const UnitScope &s) {
             // BU's 7777 would show in the furniture total of the state in use
             RunStateSummary(db, session, chosenUnits(), s, stateSummary());
             return TextsOf(db, StateSummaryList(stateSummary()));
         },
         {}, false},
    };
    return cases;
}

class BarredUnitAnalyses : public AnalysesQueryDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        // The seeded furniture goes first, so that U1's card of 100 is the only permitted amount
        // left and the total checked at the end is exact.
        db().execute(u"delete from fitment"_s);
        // The cases run under the session returned here, not under the base's, because this is the
        // one that goes with the barred unit.
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        // Both units get a like card and change record that differ in code, name and price: U1-F1
        // at 100 and BARF1 at 7777. A row or sum that reaches BU can thus be told from U1's.
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool bar = unit == kBarredUnit;
            const QString tag = bar ? u"BAR"_s : u"U1-"_s;
            assets::test::InsertRow(db(), u"fitment"_s, {{u"dwbm"_s, unit}, {u"dwname"_s, bar ? u"禁区中学"_s : u"第一中学"_s},
                                          {u"fitmentno"_s, tag + u"F1"_s}, {u"name"_s, bar ? u"禁区课桌"_s : u"课桌"_s},
                                          {u"price"_s, bar ? 7777 : 100}, {u"num"_s, 1}, {u"sign"_s, u"0"_s},
                                          {u"classifyno"_s, u"11010101"_s}, {u"optiondate"_s, u"2012-01-01"_s}});
            // The type, the class and the date put this record into the furniture adjustments that
            // AdjustmentsOf asks for, and its code is that of the card above.
            assets::test::InsertRow(db(), u"bdk"_s, {{u"dwbm"_s, unit}, {u"type"_s, u"家具"_s}, {u"classify"_s, u"调整"_s}, {u"sj"_s, u"2012-02-01"_s},
                                      {u"code"_s, tag + u"F1"_s}, {u"name"_s, bar ? u"禁区课桌"_s : u"课桌"_s}, {u"total"_s, 1}});
        }
        // the window's choice names both units, as one made before the unit was barred may
        SaveCheckedUnits(db(), barred, {u"U1"_s, kBarredUnit}, chosenUnits());
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
    Session barred;
};

TEST_P(BarredUnitAnalyses, NeverReachesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"fitment"_s, u"bdk"_s});
    // A sum carries no unit name, so searching the texts cannot show whether BU was added in. The
    // stored figure is read instead: 100 for U1 alone, where 7877 would mean both. The case has
    // just filled stateSummary(), so its id belongs to this run.
    if (GetParam().name == u"按现状汇总"_s) {
        EXPECT_EQ(db().scalar(u"select jj_total from class_hzfx_tj where runid=? and xh=0"_s, {stateSummary().id}).toDouble(),
                  100);
    }
}

INSTANTIATE_TEST_SUITE_P(Analyses, BarredUnitAnalyses, ::testing::ValuesIn(analysesCases()));

}  // namespace

}  // namespace quorin::analyses::test
