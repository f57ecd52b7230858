// The yearly rent card of a lease: its contract years, its month lines and its print, on the lease
// reports' world.

#include <gtest/gtest.h>

#include "LeaseReportWorld.h"
#include "leases/logic/YearlyRentCard.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

TEST(ContractYears, RunFromTheStartToTheEndDayIncluded)
{
    const struct {
        const char *start, *end, *years;
    } cases[] = {
        // the year reaching the end takes the end day: no empty year after it
        {"2006-03-15", "2009-03-15", "2006-03-15..2007-03-15 2007-03-15..2008-03-15 2008-03-15..2009-03-15]"},
        {"2007-01-01", "2007-06-30", "2007-01-01..2007-06-30]"},
        {"2006-03-15", "2007-09-01", "2006-03-15..2007-03-15 2007-03-15..2007-09-01]"},
        // a year after 29 February is the same text a year on, compared as text
        {"2008-02-29", "2010-01-01", "2008-02-29..2009-02-29 2009-02-29..2010-01-01]"},
        {"2009-03-15", "2009-03-15", ""},
        {"", "2009-03-15", ""},
        {"2009-03-15", "2008-01-01", ""},
    };
    for (const auto &c : cases) {
        QStringList years;
        for (const ContractYear &y : ContractYears(QString::fromLatin1(c.start), QString::fromLatin1(c.end)))
            years << y.from + u".."_s + y.to + (y.last ? u"]"_s : QString());
        EXPECT_EQ(years.join(u' '), QString::fromLatin1(c.years)) << c.start << " " << c.end;
    }
}

class YearlyCard : public LeaseReportWorld {};

TEST_F(YearlyCard, PrintsTheLeaseYearAndAReceiptALine)
{
    const YearlyRentCard card = RunYearlyRentCard(db(), session, session.unitScopeOfVisibleUnits(), kLeaseA, 2007);
    ASSERT_TRUE(card.found);
    // the arrears are item 8's, unpaid; the third year takes the item due on the end day; March has
    // two items due (the month's rent and 水电), April's due is less its remission; January's two
    // receipts print the month and its due once
    EXPECT_EQ(YearlyRentCardDocument(card).toPlainText(),
              u"“非转经”资产明细卡\n"
              "产权单位：第一中学  承租单位(个人)：张记商行  联系人：张记商行\n"
              "合同编号：HT-A  合同期限：2009-03-15  面积：120\n"
              "保证金：2,000.00  联系电话：13900000001  0101-2345  出租地址：临街门面\n"
              "上年所欠金额：1,000.00  其他:  经营范围:\n"
              "第一年租金：12,000.00  第二年租金：13,100.00  第三年租金：14,000.00\n"
              "第四年租金：  第五年租金：  金额单位：（元）\n"
              "月份  应缴金额  已收金额  未收金额  收款日期  发票号码  收款方式  备注\n"
              "12月  1,000.00  1,000.00  0.00  2006-12-22  P9  现金\n"
              "01月  1,000.00  600.00  400.00  2007-01-18  P10-1  现金\n"
              "400.00  0.00  2007-01-25  P10-2  现金\n"
              "02月  1,000.00  1,000.00  0.00  2007-02-22  P11  现金\n"
              "03月  1,500.00  1,000.00  0.00  2007-03-22  P12  现金\n"
              "04月  1,000.00  0.00  1,000.00\n"
              "05月  1,050.00  0.00  1,050.00\n"
              "06月  1,050.00  0.00  1,050.00\n"
              "07月  1,050.00  0.00  1,050.00\n"
              "08月  1,050.00  0.00  1,050.00\n"
              "09月  1,050.00  0.00  1,050.00\n"
              "10月  1,050.00  0.00  1,050.00\n"
              "11月  1,050.00  0.00  1,050.00\n"
              "第 1 页\n"_s);
    // the previous December's label sorts first
    ASSERT_EQ(card.lines.size(), 13);
    EXPECT_EQ(card.lines.first().value(u"code"_s).toString(), u" 12月"_s);
}

TEST_F(YearlyCard, ADocumentOutsideTheScopeOrUnknownGivesNoLines)
{
    for (const QString &djh : {kLeaseB, u"ZL-209900001"_s, QString()}) {
        const YearlyRentCard card = RunYearlyRentCard(db(), session, session.unitScope(), djh, 2007);
        EXPECT_FALSE(card.found) << djh.toStdString();
        EXPECT_TRUE(card.lines.isEmpty());
    }
}

}  // namespace
}  // namespace quorin::leases::test
