// The lease and rent-collection table on the lease reports' world.

#include <gtest/gtest.h>

#include "LeaseReportWorld.h"
#include "Refusals.h"
#include "leases/logic/RentCollectionTable.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

class RentCollection : public LeaseReportWorld {
protected:
    RentCollectionTable collect(const QString &unit, int month, DateBasis basis = DateBasis::Deadline)
    {
        return RunRentCollectionTable(db(), session, session.unitScopeOfVisibleUnits(), {unit, 2007, month, basis});
    }
};

TEST_F(RentCollection, PrintsTheLeasesRunningThroughTheMonth)
{
    // March's two items of lease A (its rent and 水电) are due in the month; received counts the
    // settled items' contract amount; the arrears are item 8's; every print numbers from 1
    const RentCollectionTable table = collect(u"U1"_s, 3);
    const QString expected = u"房屋租赁及租金收缴情况表\n"
                             "产权单位：第一中学  2007年03月  金额单位：元\n"
                             "序号  地址  承租人  合同号  承租期限  面积(平方米)  年初欠款数  本年应收租金  本年已收租金  年末未收\n"
                             "本月数  累计数  本月数  累计数\n"
                             "1  中山路1号  张记商行  HT-A  2009-03-15  120.00  1,000.00  1,550.00  3,550.00  1,000.00  "
                             "3,000.00  1,550.00\n"
                             "合计  120.00  1,000.00  1,550.00  3,550.00  1,000.00  3,000.00  1,550.00\n"
                             "第 1 页\n"_s;
    EXPECT_EQ(RentCollectionDocument(table).toPlainText(), expected);
    EXPECT_EQ(RentCollectionDocument(table).toPlainText(), expected);
}

TEST_F(RentCollection, SumsTheItemsOfTheMonthAndOfTheYearByTheChosenDate)
{
    const struct {
        const char *unit;
        int month;
        DateBasis basis;
        const char *lines;   // per lease: contract, then sysy sbys slj ssbys sslj hjlj
    } cases[] = {
        {"U1", 3, DateBasis::Deadline, "HT-A 1000 1550 3550 1000 3000 1550"},
        // by settlement day: open items have none, so no arrears; 水电 is open
        {"U1", 3, DateBasis::Settlement, "HT-A 0 1050 3050 1000 3000 50"},
        // January: the year is January alone, December's open item is arrears; lease C still runs
        {"U1", 1, DateBasis::Deadline, "HT-A 1000 1000 1000 1000 1000 1000|HT-C 0 0 0 0 0 0"},
        {"U2", 3, DateBasis::Deadline, "HT-B 0 1000 3000 1000 1000 2000"},
        // December: nothing due in the month, the year is all of it
        {"U2", 12, DateBasis::Deadline, "HT-B 0 0 3000 0 1000 2000"},
    };
    for (const auto &c : cases) {
        QStringList lines;
        for (const QVariantMap &line : collect(QString::fromLatin1(c.unit), c.month, c.basis).lines) {
            QStringList figures{line.value(u"hth"_s).toString()};
            for (const char *field : {"sysy", "sbys", "slj", "ssbys", "sslj", "hjlj"})
                figures << QString::number(line.value(QString::fromLatin1(field)).toDouble());
            lines << figures.join(u' ');
        }
        EXPECT_EQ(lines.join(u'|'), QString::fromLatin1(c.lines)) << c.unit << " " << c.month;
    }
}

TEST_F(RentCollection, ALeasesWholeContractNumberIsListed)
{
    const QString number = u"HT-"_s + QString(47, u'9');
    db().execute(u"update ry_zdd set hth=? where djh=?"_s, {number, kLeaseB});
    const RentCollectionTable table = collect(u"U2"_s, 3);
    ASSERT_EQ(table.lines.size(), 1);
    EXPECT_EQ(table.lines.first().value(u"hth"_s).toString(), number);
}

TEST_F(RentCollection, WithoutAUnitItIsRefused)
{
    EXPECT_EQ(quorin::test::RefusalOf([&] { collect(QString(), 3); }).message(), u"请先选择单位!"_s);
    EXPECT_EQ(quorin::test::RefusalOf([&] { collect(u"NOSUCH"_s, 3); }).message(), u"请先选择单位!"_s);
}

}  // namespace
}  // namespace quorin::leases::test
