// The lease reports in the barred-unit table: a lease registered under BU never reaches a report,
// even when it names the reported unit as its owner, and BU itself cannot be reported.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "LeaseReportWorld.h"
#include "leases/logic/RentCollectionTable.h"
#include "leases/logic/YearlyRentCard.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;

// Runs two lease reports through a table of parameterized cases, each holding a callable that
// returns the texts of a report's lines for the session and scope it is given. The fixture adds
// two leases registered under BU and one rent item to the LeaseReportWorld data, keeps the session
// that SeedBarredUnitWorld returns, and passes each case to CheckBarredUnitCase with the table
// names ry_zdd and zdzjmx. A Refusal from the collection table becomes an empty result, so a
// refused unit and a report without lines look alike to the check.
assets::test::ListedTexts CollectionOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                       const QString &unit)
{
    try {
        // The 2007 and 3 fit the rent item SetUp dates 2007-03-01 to 2007-03-31.
        return assets::test::TextsOf(RunRentCollectionTable(db, session, scope, {unit, 2007, 3}).lines);
    } catch (const Refusal &) {
        return {};
    }
}

const std::vector<BarredUnitCase> &leaseReportCases()
{
    static const std::vector<BarredUnitCase> cases{
        {u"收缴情况表"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             return CollectionOf(db, session, scope, u"U1"_s);
         },
         {}},
        {u"收缴情况表（禁区单位）"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             return CollectionOf(db, session, scope, kBarredUnit);
         },
         {},
         false},
        {u"资产明细卡"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             assets::test::ListedTexts texts;
             // One card is run for a lease of the base world and one for BU's, and their texts are
             // joined. A Refusal is not caught here, unlike in CollectionOf, so it would leave the
             // callable.
             for (const QString &djh : {LeaseReportWorld::kLeaseA, u"ZL-BAR00001"_s})
                 texts << assets::test::TextsOf(RunYearlyRentCard(db, session, scope, djh, 2007).lines);
             return texts;
         },
         {}},
    };
    return cases;
}

class BarredUnitLeaseReports : public LeaseReportWorld, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        LeaseReportWorld::SetUp();
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        // BU's lease names U1 as its owner: only the unit it was registered under keeps it out
        lease({{u"djh"_s, u"ZL-BAR00001"_s}, {u"dwbm"_s, kBarredUnit}, {u"zrbm"_s, u"第一中学"_s},
               {u"hth"_s, u"HT-BAR"_s}, {u"czkh"_s, u"禁区商户"_s}, {u"startdate"_s, u"2007-01-01"_s},
               {u"enddate"_s, u"2007-12-31"_s}});
        // This lease names an owner other than U1's 第一中学, the plain counterpart of the one above.
        lease({{u"djh"_s, u"ZL-BAR00002"_s}, {u"dwbm"_s, kBarredUnit}, {u"zrbm"_s, u"禁区中学"_s},
               {u"hth"_s, u"HT-BAR2"_s}, {u"czkh"_s, u"禁区商户"_s}, {u"startdate"_s, u"2007-01-01"_s},
               {u"enddate"_s, u"2007-12-31"_s}});
        rentItem(u"ZL-BAR00001"_s, u"第一中学"_s,
                 {{u"hth"_s, u"HT-BAR"_s}, {u"startdate"_s, u"2007-03-01"_s}, {u"enddate"_s, u"2007-03-31"_s},
                  {u"jkqx"_s, u"2007-03-05"_s}, {u"price"_s, 777}});
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture still stands.
        assets::test::ClearBarredUnitWorld(db());
        LeaseReportWorld::TearDown();
    }
    Session barred;
};

TEST_P(BarredUnitLeaseReports, NeverReachesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"ry_zdd"_s, u"zdzjmx"_s});
}

INSTANTIATE_TEST_SUITE_P(LeaseReports, BarredUnitLeaseReports, ::testing::ValuesIn(leaseReportCases()));

}  // namespace
}  // namespace quorin::leases::test
