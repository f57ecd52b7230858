// The rent items a document save writes from its schedule and particular amounts, on both engines.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/db/Database.h"
#include "leases/logic/RentSchedule.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Saves rent items for a lease and reads back the items and the contract amount on its document. A
// request carries the lease terms and the schedule generated from them, while the particular
// amount comes from its own table, where SetUp puts it. Writing replaces the document's earlier
// items, stores the sum of everything written as the contract amount and returns that sum. Refused
// saves have to leave the items and contract amounts of before.
class RentItems : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        addDocument(u"ZL-201000001"_s, u"U1"_s);
        // A particular amount of 500 with its own deadline and contract number. It is not part of
        // any request, so the writer has to find it by document number.
        assets::test::InsertRow(db(), u"zdtsbz"_s,
                                {{u"djh"_s, u"ZL-201000001"_s}, {u"price"_s, 500}, {u"jkqx"_s, u"2010-09-30"_s},
                                 {u"bz"_s, u"水电"_s}, {u"hth"_s, u"HT-S"_s}});
    }
    // The contract amount starts at 0, so another value later shows that a save reached this
    // document.
    static void addDocument(const QString &djh, const QString &unit)
    {
        assets::test::InsertRow(db(), u"ry_zdd"_s,
                                {{u"djh"_s, djh}, {u"dwbm"_s, unit}, {u"htprice"_s, 0}, {u"zrbm"_s, u"第一中学"_s}});
    }
    static RentItemsRequest request(const QString &djh)
    {
        RentItemsRequest r;
        r.terms.djh = djh;
        r.terms.hth = u"HT-1"_s;
        r.terms.name = u"临街门面"_s;
        r.terms.mode = u"月"_s;
        r.terms.startdate = u"2010-01-01"_s;
        r.terms.enddate = u"2010-12-31"_s;
        r.terms.rent = 1000;
        // The schedule is a snapshot of the terms at this point. A test that changes the rent,
        // mode, periods or raises afterwards has to generate it again, or the old rows would be
        // written.
        r.schedule = GenerateRentSchedule(r.terms);
        r.zrbm = u"第一中学"_s;
        r.czkh = u"王五"_s;
        return r;
    }
    // Wraps the writer in a writing transaction. When it refuses, the exception passes the commit
    // by, so nothing it had done is confirmed.
    double write(const RentItemsRequest &r)
    {
        db::Transaction tx(db(), db::TransactionStart::Writing);
        const double total = WriteRentItems(db(), session.unitScope(), r);
        tx.commit();
        return total;
    }
    static double contractAmount(const QString &djh)
    {
        return db().scalar(u"select htprice from ry_zdd where djh=?"_s, {djh}).toDouble();
    }
    // The document's scheduled rents as stored, "price/contract price" by period, written as the
    // format and precision give (the particular amount left out).
    static QStringList storedRents(const QString &djh, char format, int precision)
    {
        // The particular amount is left out by its deadline, 2010-09-30, so a test using this
        // helper must not have a scheduled rent due that day.
        QStringList prices;
        for (const QVariantMap &row :
             db().rows(u"select price, zhtprice from zdzjmx where djh=? and jkqx<>'2010-09-30' order by startdate"_s, {djh}))
            prices << QString::number(row.value(u"price"_s).toDouble(), format, precision) + u"/"_s
                          + QString::number(row.value(u"zhtprice"_s).toDouble(), format, precision);
        return prices;
    }
};

TEST_F(RentItems, SaveWritesOpenItemsOfScheduleAndParticularAmounts)
{
    // written twice, as a modification does: the second replaces the first
    write(request(u"ZL-201000001"_s));
    // Twelve months at 1000 plus the particular 500 make 12500. Items added to those of the first
    // save would make 26 rows instead of 13.
    EXPECT_DOUBLE_EQ(write(request(u"ZL-201000001"_s)), 12500);
    EXPECT_DOUBLE_EQ(contractAmount(u"ZL-201000001"_s), 12500);
    EXPECT_EQ(count(u"zdzjmx"_s), 13);
    // Counts the rows that meet every condition at once; 13 means the particular amount too starts
    // open, with its whole price unpaid.
    EXPECT_EQ(count(u"zdzjmx"_s, u"start='未结清' and wsje=price and ysje=0 and hsprice=0 and zrbm='第一中学' "
                                 "and czkh='王五' and hth is not null"_s),
              13);
    const QVariantMap particular =
        db().row(u"select startdate, enddate, jkqx, price, zhtprice, bz, hth, name from zdzjmx where jkqx=?"_s,
                 {u"2010-09-30"_s});
    // With no period of its own, the particular amount takes the whole term of the lease.
    EXPECT_EQ(particular.value(u"startdate"_s).toString() + u" "_s + particular.value(u"enddate"_s).toString(),
              u"2010-01-01 2010-12-31"_s);
    EXPECT_DOUBLE_EQ(particular.value(u"price"_s).toDouble(), 500);
    EXPECT_DOUBLE_EQ(particular.value(u"zhtprice"_s).toDouble(), 500);
    // The contract number is the amount's own HT-S and not the request's HT-1, while the name
    // comes from the request.
    EXPECT_EQ(particular.value(u"bz"_s).toString() + particular.value(u"hth"_s).toString() + particular.value(u"name"_s).toString(),
              u"水电HT-S临街门面"_s);
}

TEST_F(RentItems, YearlyRaisesAreStoredInFenToTheNearestYuan)
{
    // a rent in fen raised by 5%: 10500.5775 is stored as 10501, not 10500; then 10501 x 1.03
    RentItemsRequest r = request(u"ZL-201000001"_s);
    r.terms.mode = u"年"_s;
    r.terms.enddate = u"2012-12-31"_s;
    r.terms.periods = 3;
    r.terms.rent = 10000.55;
    // The first figure is the last period raised by the first percentage: 5% in period 2, then 3%
    // in period 3.
    r.terms.increase = {2, 5, 3};
    r.schedule = GenerateRentSchedule(r.terms);
    EXPECT_DOUBLE_EQ(write(r), 31817.55);   // with the particular amount of 500
    // The third rent is 10501 x 1.03 = 10816.03, stored as 10816: each raise builds on the rounded
    // rent before it. The contract price keeps the starting 10000.55 throughout.
    EXPECT_EQ(storedRents(u"ZL-201000001"_s, 'f', 2), QStringList({u"10000.55/10000.55"_s, u"10501.00/10000.55"_s, u"10816.00/10000.55"_s}));
}

TEST_F(RentItems, BimonthlyRentsRiseEveryPeriodAndAreStoredUnrounded)
{
    // 10% in periods 2 and 3, 5% after: 2000, 2200, 2420, 2541, 2668.05, 2801.4525
    RentItemsRequest r = request(u"ZL-201000001"_s);
    r.terms.mode = u"双月"_s;
    r.terms.enddate = u"2010-12-31"_s;
    r.terms.periods = 6;
    r.terms.rent = 2000;
    r.terms.increase = {3, 10, 5};
    r.schedule = GenerateRentSchedule(r.terms);
    EXPECT_DOUBLE_EQ(write(r), 15130.5);   // 14630.5025 and the particular amount of 500, to the fen
    // Fifteen significant digits let 2801.4525 show in full; the two decimals used for the yearly
    // rents would hide whether it had been rounded.
    EXPECT_EQ(storedRents(u"ZL-201000001"_s, 'g', 15), QStringList({u"2000/2000"_s, u"2200/2000"_s, u"2420/2000"_s, u"2541/2000"_s, u"2668.05/2000"_s,
                                   u"2801.4525/2000"_s}));
}

TEST_F(RentItems, RefusedSavesWriteNothing)
{
    write(request(u"ZL-201000001"_s));
    addDocument(u"ZL-201000002"_s, u"U9"_s);   // a unit outside the operator's scope
    // One settled item, March, is enough to refuse the save of the whole document.
    db().execute(u"update zdzjmx set start='已结清' where djh=? and startdate=?"_s,
                 {u"ZL-201000001"_s, u"2010-03-01"_s});
    const struct {
        const char *djh;
        const char *message;
    } cases[] = {
        {"ZL-201000001", "该单据的租金已收取过！不能修改！"},
        {"ZL-201000002", ""},
        {"ZL-201000003", "租赁单ZL-201000003不存在，请重新查询！"},
    };
    for (const auto &c : cases) {
        RentItemsRequest r = request(QString::fromLatin1(c.djh));
        // Twice the saved rent, so a row that slipped through is found below by its price of 2000.
        r.terms.rent = 2000;
        r.schedule = GenerateRentSchedule(r.terms);
        const Refusal refusal = quorin::test::RefusalOf([&] { write(r); });
        if (*c.message)
            EXPECT_EQ(refusal.message(), QString::fromUtf8(c.message));
        else
            EXPECT_FALSE(refusal.message().isEmpty());
    }
    // Still 13 rows: the old items are there as well, which would fail if a refused save had
    // removed them to make room for new ones.
    EXPECT_EQ(count(u"zdzjmx"_s), 13);
    EXPECT_EQ(count(u"zdzjmx"_s, u"price=2000"_s), 0);
    EXPECT_DOUBLE_EQ(contractAmount(u"ZL-201000001"_s), 12500);
    EXPECT_DOUBLE_EQ(contractAmount(u"ZL-201000002"_s), 0);
}

}  // namespace
}  // namespace quorin::leases
