// The deadline adjustment and the deposit query in the barred-unit table: no list shows BU's lease
// documents or rent items and no deadline of theirs moves.
#include <gtest/gtest.h>

#include "BarredUnitLeases.h"
#include "leases/logic/Deadlines.h"
#include "leases/logic/DepositQuery.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;

// Runs the deadline and deposit functions against two leases that differ in unit but share an
// owning unit, so that only the unit scope can keep the barred one out. Each table entry supplies
// a read whose result must stay free of barred rows, or a write that must not reach them. The
// fixture seeds both leases before a case runs, and the shared checker executes the entry.
const QString kOwner = u"第一中学"_s;
const QString kBarredDocument = u"BAR-201000001"_s;

const std::vector<BarredUnitCase> &deadlineDepositCases()
{
    static const std::vector<BarredUnitCase> cases{
        {u"缴款期限单据号"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // Both documents carry this owner, so the name alone would match the barred one too.
             return LeaseNumbersOfOwningUnit(db, scope, kOwner);
         },
         {}},
        {u"缴款期限租金明细"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // Asks for the barred document by its exact number, as a caller who already knows it
             // could.
             return TextsOf(OpenRentItems(db, scope, kBarredDocument));
         },
         {},
         false},
        {u"缴款期限保存"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // Read straight from the table, because OpenRentItems yields nothing for this
             // document under the scope. The loaded row is thus current, and the typed date is
             // valid.
             const QVariantMap item = db.row(u"select id, jkqx, start, price, bz, name from zdzjmx where djh=?"_s,
                                             {kBarredDocument});
             // The new deadline differs from the seeded 2010-01-05, so a move that got through
             // would alter the row.
             MoveDeadlines(db, scope, {kBarredDocument, {item}, {{1, item.value(u"id"_s), u"2011-01-01"_s}}});
         }},
        {u"保证金查询"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             DepositFilter filter;
             filter.unitName = kOwner;
             return TextsOf(DepositDocuments(db, scope, filter));
         },
         {}},
    };
    return cases;
}

class BarredUnitDeadlinesDeposits : public BarredUnitLeasesDb {
protected:
    void SetUp() override
    {
        BarredUnitLeasesDb::SetUp();
        // a document of each unit, both of the owning unit 第一中学, each with an open rent item
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            // The barred lease gets its own number and asset name, which makes it recognisable if
            // it turns up in a list.
            const bool isBarred = unit == kBarredUnit;
            const QString name = isBarred ? u"禁区门面"_s : u"门面"_s;
            SeedUnitLease(db(), unit, isBarred ? kBarredDocument : u"ZL-201000001"_s,
                          {{u"zrbm"_s, kOwner}, {u"name"_s, name}, {u"bzjprice"_s, 100}},
                          {{u"start"_s, u"未结清"_s}, {u"jkqx"_s, u"2010-01-05"_s}, {u"price"_s, 1000}, {u"name"_s, name}});
        }
    }
};

TEST_P(BarredUnitDeadlinesDeposits, NeverReachesTheBarredUnitsRows)
{
    // These are the two tables that SetUp fills with the leases.
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"ry_zdd"_s, u"zdzjmx"_s});
}

INSTANTIATE_TEST_SUITE_P(DeadlinesDeposits, BarredUnitDeadlinesDeposits, ::testing::ValuesIn(deadlineDepositCases()));

}  // namespace
}  // namespace quorin::leases::test
