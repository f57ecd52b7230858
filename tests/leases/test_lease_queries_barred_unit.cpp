// The lease query in the barred-unit table: no list shows BU's leases, their items or receipts,
// and no refund, reversal, undoing, deletion or termination reaches them.
#include <gtest/gtest.h>

#include "BarredUnitLeases.h"
#include "LeaseQueryWorld.h"
#include "leases/logic/LeaseQueries.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;

// The cases and SetUp share this number. Its hyphen is what ListCase's djh filter on "-" catches.
const QString kBarredLease = u"BAR-202600001"_s;

QVariantMap BarredItem(const db::Database &db)
{
    // Read by plain SQL without a scope, so a case holds a row the unit's lists would not give it.
    // Two items are seeded for the lease; the condition on start leaves out the open one.
    return db.row(u"select * from zdzjmx where djh=? and start='已结清'"_s, {kBarredLease});
}
QVariantMap BarredDocument(const db::Database &db)
{
    return db.row(u"select * from ry_zdd where djh=?"_s, {kBarredLease});
}

// A list over every selection that reaches the barred lease by its unit, lessee, text or number.
BarredUnitCase ListCase(const QString &name, ListQuery (*list)(const UnitScope &, const LeaseSelection &))
{
    // The texts of the five selections are added up, so a leak through a single one is enough to
    // show. The lambda copies the function pointer, since the parameter is gone by the time the
    // case runs.
    return {name,
            [list](const db::Database &db, const Session &, const UnitScope &scope) {
                assets::test::ListedTexts texts;
                for (const LeaseSelection &selection :
                     {LeaseSelection{LeaseSelection::Kind::Unit},
                      LeaseSelection{LeaseSelection::Kind::Unit, u"禁区学校"_s},
                      LeaseSelection{LeaseSelection::Kind::Lessee, {}, u"禁区公司"_s},
                      LeaseSelection{LeaseSelection::Kind::Filter, {}, {}, {{u"djh"_s, u"-"_s}}},
                      LeaseSelection{LeaseSelection::Kind::Document, {}, {}, {}, {}, kBarredLease}})
                    texts += TextsOf(db, list(scope, selection));
                return texts;
            },
            {}};
}

ListQuery DocumentsByContract(const UnitScope &scope, const LeaseSelection &selection)
{
    // ListCase takes functions of scope and selection alone; this wrapper fixes the third
    // argument, the order, to make the document list fit.
    return SelectedDocumentList(scope, selection, LeaseOrder::ByContract);
}

const std::vector<BarredUnitCase> &leaseQueryCases()
{
    // A case fills either the listing function or the writing one and leaves the other empty.
    // Built on the first call and kept for later ones.
    static const std::vector<BarredUnitCase> cases{
        ListCase(u"租赁单列表"_s, DocumentsByContract),
        ListCase(u"出租应收列表"_s, RentItemList),
        ListCase(u"租金已收列表"_s, SettledItemList),
        ListCase(u"出租资产列表"_s, LeasedItemList),
        ListCase(u"收款明细"_s, ReceiptList),
        {u"单项收款明细"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return TextsOf(db, ItemReceiptList(scope, BarredItem(db), false)) +
                    TextsOf(db, OtherPaymentReceiptList(scope, kBarredLease));
         },
         {}, false},
        {u"租金到期未缴客户"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // The day lies after both seeded dates, 2026-01-05 and 2026-02-05, so an empty list
             // cannot be put down to nothing being due yet.
             return TextsOf(db, OverdueItemList(scope, u"2099-12-31"_s));
         },
         {}},
        {u"租凭应收明细表"_s,
         [](const db::Database &db, const Session &s, const UnitScope &scope) {
             return TextsOf(ReceivablesDocument(db, s, scope, {BarredItem(db)}, QDate(2026, 6, 1)));
         },
         {}, false},
        {u"退款登记"_s, {},
         [](const db::Database &db, const Session &s, const UnitScope &scope) {
             // The flag after the row goes with its kind: false beside the document's row here,
             // true beside a rent item's in the next case.
             RegisterRefund(db, s, scope, {BarredDocument(db), false, u"退押金"_s, u"10"_s, u"甲"_s, u"乙"_s,
                                           u"2026-06-01"_s, {}, true});
         }},
        {u"退租金"_s, {},
         [](const db::Database &db, const Session &s, const UnitScope &scope) {
             RegisterRefund(db, s, scope, {BarredItem(db), true, u"退租金"_s, u"10"_s, u"甲"_s, u"乙"_s,
                                           u"2026-06-01"_s, {}, false});
         }},
        {u"反结帐"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) { ReverseSettlement(db, scope, BarredItem(db)); }},
        {u"删除该收益"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             UndoSettlements(db, scope, {BarredItem(db)});
         }},
        {u"直接删除"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // The receipt's id is fetched past the scope. Without the receipt from SetUp, toInt
             // would give 0 and the case would aim at no row.
             DeleteReceipt(db, scope, db.scalar(u"select min(id) from zjskmx where djh=?"_s, {kBarredLease}).toInt());
         }},
        {u"终止租赁合同"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             TerminateLease(db, scope, BarredDocument(db), u"2026-01-01"_s);
         }},
    };
    return cases;
}

class BarredUnitLeaseQueries : public BarredUnitLeasesDb {
protected:
    void SetUp() override
    {
        // gtest calls this override alone, so the base's preparation has to be run from here,
        // before anything is seeded.
        BarredUnitLeasesDb::SetUp();
        SeedLeaseQueryWorld(db());
        SeedLeaseDocument(db(), kBarredLease, kBarredUnit, u"禁区学校"_s, u"禁区公司"_s, u"BAR-HT"_s);
        // The returned id goes into the receipt as text, tying its 700 to the settled item of 700.
        // The item seeded last, for February, stays open for the overdue list.
        const int id = SeedRentItem(db(), kBarredLease, u"禁区学校"_s, u"禁区公司"_s, u"2026-01-05"_s, 700, true);
        SeedReceipt(db(), kBarredLease, u"租金"_s, QString::number(id), u"2026-01-05"_s, 700);
        SeedRentItem(db(), kBarredLease, u"禁区学校"_s, u"禁区公司"_s, u"2026-02-05"_s, 700, false);
    }
};

TEST_P(BarredUnitLeaseQueries, NeverReachesTheBarredUnitsLeases)
{
    // SetUp runs anew for each case, so the lease is seeded again whatever the case before did to
    // it. The names are the tables the check is given for this lease.
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"ry_zdd"_s, u"zdzjmx"_s, u"zjskmx"_s, u"zd_xmmx"_s});
}

INSTANTIATE_TEST_SUITE_P(LeaseQueries, BarredUnitLeaseQueries, ::testing::ValuesIn(leaseQueryCases()));

}  // namespace
}  // namespace quorin::leases::test
