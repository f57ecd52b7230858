// The other rent standards, the rent detail and the lease sheet in the barred-unit table: no list
// or print shows the stretches or saved deadlines of BU's lease, and no save replaces its stretches.
#include <gtest/gtest.h>

#include "BarredUnitLeases.h"
#include "leases/logic/LeaseSheet.h"
#include "leases/logic/OtherStandards.h"
#include "leases/logic/RentDetail.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;

// The two leases: U1's and BU's, whose stored values name BAR (its number does not: the sheet
// prints the number it is asked for).
const QString kOwn = u"ZL-201000001"_s;
const QString kBarred = u"ZL-209900001"_s;

// The schedule is made up here and holds no BAR text, so a BAR- mark among the returned texts can
// only come from what LoadRentDetail itself reads from the database for the number given.
ListedTexts DetailOf(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    ShownSchedule shown{djh, u"FW001"_s, u"门面"_s, {}, {}};
    shown.schedule.rows << ScheduleRow{u"2010-01-01"_s, u"2010-01-31"_s, u"2010-01-10"_s, 1000, 1000};
    const RentDetail detail = LoadRentDetail(db, scope, shown);
    ListedTexts texts{detail.period};
    for (const QVariantList &row : detail.rows)
        texts << row.value(5).toString();
    return texts;
}

ListedTexts SheetOf(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    // Nothing but the number is filled in, so texts about the lease's stored values have to be
    // read by LeaseSheetDocument under the scope it is given.
    LeaseSheetInput input;
    input.header.djh = djh;
    return TextsOf(LeaseSheetDocument(db, scope, input));
}

// A case has a reader or a writer, with the other left empty. The readers ask for U1's lease and
// BU's in one go, so a result that holds U1's texts shows that the list does work.
const std::vector<BarredUnitCase> &leaseDetailCases()
{
    static const std::vector<BarredUnitCase> cases{
        {u"其他租金标准列表"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return TextsOf(LoadOtherStandards(db, scope, kOwn) + LoadOtherStandards(db, scope, kBarred));
         },
         {}},
        {u"其他租金标准保存"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // Plain SQL reads BU's rows past the scope, so the save is handed the rows really
             // stored rather than an empty list.
             const QList<QVariantMap> stored =
                 db.rows(u"select id, startdate, enddate, zjprice from zdqtbzmx where djh=? order by id"_s, {kBarred});
             // The new stretch, the whole of 2010 at 1, differs from the seeded one at 900, so a
             // save that got through would change the table.
             SaveOtherStandards(db, scope, kBarred, stored, {{u"2010-01-01"_s, u"2010-12-31"_s, u"1"_s}});
         }},
        {u"租金明细表"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return DetailOf(db, scope, kOwn) + DetailOf(db, scope, kBarred);
         },
         {}},
        {u"租赁单打印"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return SheetOf(db, scope, kOwn) + SheetOf(db, scope, kBarred);
         },
         {}},
    };
    return cases;
}

class BarredUnitLeaseDetail : public BarredUnitLeasesDb {
protected:
    void SetUp() override
    {
        BarredUnitLeasesDb::SetUp();
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool isBarred = unit == kBarredUnit;
            const QString djh = isBarred ? kBarred : kOwn;
            // Both leases get the same rows except for this mark: the saved deadline is 2010-01-20
            // for U1 and BAR-01-20 for BU.
            const QString mark = isBarred ? u"BAR-"_s : u"2010-"_s;
            // The item's period is the January row that DetailOf builds, but its deadline is the
            // 20th where that row has the 10th, so the two can be told apart in the detail.
            SeedUnitLease(db(), unit, djh, {{u"startdate"_s, mark + u"01-01"_s}},
                          {{u"startdate"_s, u"2010-01-01"_s}, {u"enddate"_s, u"2010-01-31"_s}, {u"jkqx"_s, mark + u"01-20"_s}});
            assets::test::InsertRow(db(), u"zdqtbzmx"_s, {{u"djh"_s, djh}, {u"startdate"_s, mark + u"01-01"_s},
                                                          {u"enddate"_s, u"2010-06-30"_s}, {u"zjprice"_s, 900}, {u"bz"_s, u"0"_s}});
        }
    }
};

TEST_P(BarredUnitLeaseDetail, NeverReachesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"ry_zdd"_s, u"zdqtbzmx"_s, u"zdzjmx"_s});
}

INSTANTIATE_TEST_SUITE_P(LeaseDetail, BarredUnitLeaseDetail, ::testing::ValuesIn(leaseDetailCases()));

}  // namespace
}  // namespace quorin::leases::test
