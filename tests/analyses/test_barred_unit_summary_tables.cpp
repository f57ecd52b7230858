// The ring comparisons, the vehicle and building tables, the department tables and the category
// summary in the barred-unit table: U1's and BU's cards alike (BU's worth 7777 each, U1's 100), BU
// in the operator's unit choice too; a figure that reaches BU's value names BU.

#include <gtest/gtest.h>

#include "AnalysesWorldDb.h"
#include "BarredUnit.h"
#include "analyses/logic/CategorySummary.h"
#include "analyses/logic/DepartmentSummaries.h"
#include "analyses/logic/KindTables.h"
#include "analyses/logic/RingComparisons.h"
#include "core/data/Session.h"

namespace quorin::analyses::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;
using db::Database;
using statistics::UnitChoice;

namespace {

using namespace Qt::StringLiterals;

// Far above U1's 100, so a sum that takes in one BU card reaches at least this value while U1's
// own figures stay below it.
constexpr double kBarredValue = 7777;

// The texts of a list, with "禁区" for a figure that holds BU's value.
ListedTexts flagged(const Database &db, const ListQuery &list)
{
    ListedTexts texts = TextsOf(db, list);
    // The loop walks a copy, because appending to the list while iterating over it would
    // invalidate the iterators.
    for (const QString &t : ListedTexts(texts)) {
        bool number = false;
        // The conversion has to stand left of the &&, since it sets number before number is read.
        // A total of 7877 (7777 + 100) is marked and 100 is not. Any numeric text from 7777 up
        // counts as BU's, so U1's seeded values must stay below that.
        if (t.toDouble(&number) >= kBarredValue && number)
            texts << u"禁区"_s;
    }
    return texts;
}

// Names the units outright, as opposed to the saved choice in summaryChoice(); the cases use one
// form or the other where a table takes a choice at all.
const UnitChoice both = UnitChoice::listed({u"U1"_s, kBarredUnit});

// The window's choice of units the cases read.
ScratchRun &summaryChoice()
{
    // Static, so that SetUp can fill it and the case functions, which have no parameter for it,
    // can read it.
    static ScratchRun chosen;
    return chosen;
}

// Most cases follow one path: run the table into a local scratch run, read the list into texts,
// then end the run. The texts are collected before EndScratchRun because the list is read through
// the run.
const std::vector<BarredUnitCase> &cases()
{
    static const std::vector<BarredUnitCase> list{
        {"十一类环比统计表", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // The one case that goes through the saved choice, where BU was checked along with
             // U1; the scope has to take it out again.
             RunRingHoldings(db, session, s, UnitChoice::selected(summaryChoice()), u"2019"_s, u"2020"_s, run);
             ListedTexts texts = flagged(db, RingHoldingsList(run));
             EndScratchRun(db, run);
             return texts;
         }},
        {"十一类增减环比表", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             RunRingChanges(db, session, s, both, u"2019"_s, u"2020"_s, run);
             ListedTexts texts = flagged(db, RingChangesList(run));
             EndScratchRun(db, run);
             return texts;
         }},
        {"交通运输设备汇总表", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // The cards are dated 2019-02-01, so they are already held on this closing date and a
             // missing BU is not a matter of time.
             RunKindHoldings(db, session, s, both, KindBreakdown::Vehicles, u"2020-12-31"_s, run);
             ListedTexts texts = flagged(db, KindRowsList(run, KindHoldingsFields()));
             EndScratchRun(db, run);
             return texts;
         }},
        {"十一类房屋构筑物增减表", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // The period covers the registration date of the cards, so U1's and BU's buildings
             // would both count as changes of the year.
             RunKindChanges(db, session, s, both, KindBreakdown::Buildings, u"2019-01-01"_s, u"2019-12-31"_s, run);
             ListedTexts texts = flagged(db, KindRowsList(run, KindChangesFields()));
             EndScratchRun(db, run);
             return texts;
         }},
        {"资产部门汇总表", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // No unit choice is passed here or to the ledger summary below, so the scope alone
             // decides which units are counted.
             RunDepartmentSummary(db, session, s, run);
             ListedTexts texts = flagged(db, DepartmentSummaryList(run));
             EndScratchRun(db, run);
             return texts;
         }},
        {"固定资产台帐汇总表", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             RunLedgerSummary(db, session, s, run);
             ListedTexts texts = flagged(db, LedgerSummaryList(run));
             EndScratchRun(db, run);
             return texts;
         }},
        {"固定资产汇总表", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // The text joins the code and the name of the row that SetUp adds to classify; change
             // both together.
             RunCategorySummary(db, session, s, u"00000.全单位"_s, u"2020-12-31"_s, run);
             ListedTexts texts = flagged(db, CategorySummaryList(run));
             EndScratchRun(db, run);
             return texts;
         }},
        {"资产多部门使用列表", [](const Database &db, const Session &, const UnitScope &s) {
             // This list shows the cards themselves, and BU's carry 禁区 in their names, so no
             // figure has to be flagged and no scratch run is needed.
             return TextsOf(db, SharedUseList(s));
         }},
    };
    return list;
}

}  // namespace

class BarredUnitOfSummaryTables : public AnalysesWorldDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        const Database &d = db();
        // The base's session is replaced by the one returned here, so the save below and the test
        // itself both use it.
        session = assets::test::SeedBarredUnitWorld(d, session);
        SeedStandardKinds(d);
        SeedStandardItems(d);
        d.execute(u"insert into classify (classify, code, name, dwbm) values ('单位', '00000', '全单位', 'U1')"_s);
        // Each table gets one card per unit, alike but for number, name and value. The names tell
        // the rows apart in lists, the values in sums.
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool barred = unit == kBarredUnit;
            const QString number = barred ? u"BAR01"_s : u"A01"_s;
            const QString name = barred ? u"禁区资产"_s : u"样品"_s;
            const double value = barred ? kBarredValue : 100;
            // The class codes and the date make this card count in several tables at once: a
            // vehicle kind for the vehicle table, a registration in 2019 for the ring comparisons
            // and an office for the department tables.
            assets::test::InsertRow(d, u"apparatus"_s, {{"fixtureno", number}, {"name", name}, {"class11", "05"}, {"class6", "03"},
                                                        {"classifyno", "531601"}, {"sign", "0"}, {"num", 1}, {"price", value},
                                                        {"optiondate", "2019-02-01"}, {"dwbm", unit}, {"office", "00001.办公室"}});
            assets::test::InsertRow(d, u"house"_s, {{"code", number}, {"name", name}, {"state", "0"}, {"buildarea", 10},
                                                    {"total", value}, {"classifyno", "023001"}, {"optiondate", "2019-02-01"},
                                                    {"dwbm", unit}, {"office", "00001.办公室"}});
            // The share is 1 and the shared value equals the full price, so BU's row shows 7777 in
            // both amounts.
            assets::test::InsertRow(d, u"bmmore"_s, {{"fixtureno", number}, {"name", name}, {"bmname", name}, {"bmbh", "00001"},
                                                     {"price", value}, {"zybl", 1}, {"zyzj", value}, {"dwbm", unit}});
        }
        // Has to run before a case reads summaryChoice(). Each test saves the choice anew, as the
        // static run outlives the single test.
        SaveCheckedUnits(d, session, {u"U1"_s, kBarredUnit}, summaryChoice());
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfSummaryTables, NoTableCountsTheBarredUnitsCards)
{
    // The tables named are the three that SetUp fills for both units.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {u"apparatus"_s, u"house"_s, u"bmmore"_s});
}

// Every entry of cases() runs as its own test, with a fresh SetUp and TearDown around it.
INSTANTIATE_TEST_SUITE_P(SummaryTables, BarredUnitOfSummaryTables, ::testing::ValuesIn(cases()));

}  // namespace quorin::analyses::test
