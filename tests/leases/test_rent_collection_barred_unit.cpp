// The rent collection and the part payments in the barred-unit table: no list shows BU's lease
// documents or rent items, and no settlement, payment, adjustment or deletion reaches them.
#include <gtest/gtest.h>

#include "BarredUnitLeases.h"
#include "leases/logic/RentCollection.h"
#include "leases/logic/RentPayments.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;

// Tries the listing and writing functions of rent collection and part payment against a lease that
// belongs to the barred unit. The fixture seeds a lease for U1 and one for the barred unit, with
// the same lessee and similar addresses, so that searches by either have something to find in both
// units. Cases that write take the barred rows straight from the database, as if a screen had
// already loaded them, and hand them over with the caller's scope. One shared check then judges
// the cases against the three tables the seeding fills.
const QString kBarredCollectedLease = u"BAR-202600001"_s;

// Reads by lease number alone, with no unit scope. A scoped list could come back empty here, and
// the write cases would then submit nothing that belongs to the barred unit.
QList<QVariantMap> BarredItems(const db::Database &db)
{
    return db.rows(u"select id, djh, jkqx, start, price, zprice, tprice, zhtprice, bz, name from zdzjmx where djh=? "
                   "order by jkqx, id"_s,
                   {kBarredCollectedLease});
}

CollectionHeader BarredHeader(const QString &kind)
{
    CollectionHeader h;
    h.djh = kBarredCollectedLease;
    h.kind = kind;
    h.date = u"2026-02-01"_s;
    h.amount = u"100"_s;
    return h;
}

const std::vector<BarredUnitCase> &rentCollectionCases()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const std::vector<BarredUnitCase> cases{
        {u"交款客户的租赁单"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return DocumentsOfLessee(db, scope, u"王五"_s, QString());
         },
         {}},
        {u"按地址查租赁单"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return DocumentsAtAddress(db, scope, u"路"_s);
         },
         {}},
        {u"未结清租金明细"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return assets::test::TextsOf(CollectableRentItems(db, scope, kBarredCollectedLease));
         },
         {}, false},
        {u"租金收取"_s, {},
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             SettlementRequest request;
             request.header = BarredHeader(u"001 租金"_s);
             request.loaded = BarredItems(db);
             // The figures satisfy the settlement's sum rule, 1000 + 0 + 0 - 0 = 1000, so a
             // refusal can't be put down to a wrong total.
             for (const QVariantMap &item : request.loaded)
                 request.lines << SettlementLine{item.value(u"id"_s).toString(), u"1000"_s, u"0"_s, u"0"_s, u"0"_s,
                                                 u"1000"_s, u"0"_s, u"1000"_s, {}};
             SettleRent(db, session, scope, request);
         }},
        {u"押金收取"_s, {},
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             RecordOneOffPayment(db, session, scope, BarredHeader(u"002 押金"_s), {});
         }},
        {u"租金调整"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             AdjustmentRequest request{kBarredCollectedLease, {}, u"50"_s, u"调价"_s, BarredItems(db)};
             // Selects every loaded item, so the adjustment names real ids of the barred lease.
             for (const QVariantMap &item : request.loaded)
                 request.ids << item.value(u"id"_s).toString();
             AdjustRent(db, scope, request);
         }},
        {u"删除单据"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) { DeleteRentDocument(db, scope, kBarredCollectedLease); }},
        {u"租金缴款明细"_s,
         [](const db::Database &db, const Session &session, const UnitScope &scope) {
             // listed and saved over BU's item
             const QString item = BarredItems(db).value(0).value(u"id"_s).toString();
             ItemPaymentsRequest request;
             request.djh = kBarredCollectedLease;
             request.itemId = item;
             request.due = u"1000"_s;
             request.lines << PaymentLine{u"2026-01-05"_s, {}, u"300"_s, {}, {}, {}};
             // A refusal is swallowed so that the listing below still runs; another kind of
             // exception would leave the case.
             try {
                 SaveItemPayments(db, session, scope, request);
             } catch (const Refusal &) {
             }
             return assets::test::TextsOf(ItemPayments(db, scope, kBarredCollectedLease, item));
         },
         {}, false},
    };
    return cases;
}

class BarredUnitRentCollection : public BarredUnitLeasesDb {
protected:
    void SetUp() override
    {
        BarredUnitLeasesDb::SetUp();
        // Both leases name 王五 as lessee and both addresses contain 路, so the lessee and address
        // searches match the two units alike and only the scope can tell them apart. The barred
        // texts end in BAR, which makes them recognisable in a result.
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool isBarred = unit == kBarredUnit;
            const QString number = isBarred ? kBarredCollectedLease : u"DJ-202600001"_s;
            SeedUnitLease(db(), unit, number,
                          {{u"zrbm"_s, isBarred ? u"禁区BAR"_s : u"第一中学"_s}, {u"czkh"_s, u"王五"_s},
                           {u"address"_s, isBarred ? u"禁区路BAR"_s : u"解放路"_s}, {u"htprice"_s, 1000}},
                          {{u"start"_s, u"未结清"_s}, {u"jkqx"_s, u"2026-01-10"_s}, {u"price"_s, 1000}, {u"zhtprice"_s, 1000},
                           {u"zprice"_s, 0}, {u"tprice"_s, 0}, {u"name"_s, isBarred ? u"禁区门面BAR"_s : u"门面"_s}});
            // Gives each lease a deposit receipt of 10, so zjskmx too holds a row of the barred
            // lease before a case runs.
            db().execute(u"insert into zjskmx (djh, type, xmcode, price) values (?, '押金', '002', 10)"_s, {number});
        }
    }
};

TEST_P(BarredUnitRentCollection, NeverReachesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"ry_zdd"_s, u"zdzjmx"_s, u"zjskmx"_s});
}

INSTANTIATE_TEST_SUITE_P(RentCollection, BarredUnitRentCollection, ::testing::ValuesIn(rentCollectionCases()));

}  // namespace
}  // namespace quorin::leases::test
