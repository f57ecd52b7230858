// The income reports in the barred-unit table: BU's settled rent never reaches a line, even when
// its lease names a reported unit as its owner, and BU itself cannot be reported.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "LeaseReportWorld.h"
#include "leases/logic/LeaseIncome.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;

// The lines of a run of the report (or of the card), as texts; a run refused lists nothing.
assets::test::ListedTexts IncomeLines(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const IncomeReportRequest &request)
{
    ScratchRun run;
    assets::test::ListedTexts texts;
    try {
        RunIncomeReport(db, session, scope, request, run);
        texts = assets::test::TextsOf(db, IncomeReportList(run));
    } catch (const Refusal &) {
    }
    DropScratchRun(db, run);
    return texts;
}

assets::test::ListedTexts CardLines(const db::Database &db, const Session &session, const UnitScope &scope,
                                    const QString &unit)
{
    ScratchRun run;
    assets::test::ListedTexts texts;
    try {
        RunUnitSummary(db, session, scope, {unit, u"2007"_s, DateBasis::Deadline}, run);
        texts = assets::test::TextsOf(db, UnitSummaryList(run));
    } catch (const Refusal &) {
    }
    DropScratchRun(db, run);
    return texts;
}

const std::vector<BarredUnitCase> &incomeCases()
{
    static const std::vector<BarredUnitCase> cases{
        {u"收入报表（全部）"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             return IncomeLines(db, session, scope, {u"2007"_s, u"03"_s, DateBasis::Deadline, true, {}});
         },
         {}},
        {u"收入报表（禁区单位）"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             return IncomeLines(db, session, scope, {u"2007"_s, u"03"_s, DateBasis::Deadline, false, kBarredUnit});
         },
         {},
         false},
        {u"单位汇总卡（禁区单位）"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             return CardLines(db, session, scope, kBarredUnit);
         },
         {},
         false},
    };
    return cases;
}

class BarredUnitIncome : public LeaseReportWorld {
protected:
    void SetUp() override
    {
        LeaseReportWorld::SetUp();
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        // BU's leases: one names U1 as its owner, one BU itself; both settled 700 in March 2007
        for (const auto &[djh, owner] : {std::pair{u"ZL-BAR00001"_s, u"第一中学"_s}, std::pair{u"ZL-BAR00002"_s, u"禁区中学"_s}}) {
            lease({{u"djh"_s, djh}, {u"dwbm"_s, kBarredUnit}, {u"zrbm"_s, owner}, {u"hth"_s, u"HT-BAR"_s},
                   {u"startdate"_s, u"2007-01-01"_s}, {u"enddate"_s, u"2007-12-31"_s}});
            rentItem(djh, owner,
                     {{u"start"_s, u"已结清"_s}, {u"jkqx"_s, u"2007-03-05"_s}, {u"jsrq"_s, u"2007-03-05"_s},
                      {u"price"_s, 700}, {u"hsprice"_s, 700}});
        }
    }
    void TearDown() override
    {
        assets::test::ClearBarredUnitWorld(db());
        LeaseReportWorld::TearDown();
    }
    Session barred;
};

class BarredUnitIncomeCases : public BarredUnitIncome, public ::testing::WithParamInterface<BarredUnitCase> {};

TEST_P(BarredUnitIncomeCases, NeverReachesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"ry_zdd"_s, u"zdzjmx"_s});
}

INSTANTIATE_TEST_SUITE_P(LeaseIncome, BarredUnitIncomeCases, ::testing::ValuesIn(incomeCases()));

// The lease registered under BU that names 第一中学 adds nothing to 第一中学's income.
TEST_F(BarredUnitIncome, ALeaseOfABarredUnitAddsNothingToTheUnitItNames)
{
    ScratchRun run;
    RunIncomeReport(db(), barred, barred.unitScopeOfVisibleUnits(),
                    {u"2007"_s, u"03"_s, DateBasis::Deadline, false, u"U1"_s}, run);
    const QVariantMap line = IncomeReportList(run).rows(db()).value(0);
    EXPECT_EQ(line.value(u"sbys"_s).toDouble(), 1000);
    EXPECT_EQ(line.value(u"slj"_s).toDouble(), 4000);
    DropScratchRun(db(), run);
}

}  // namespace
}  // namespace quorin::leases::test
