// The split of the settled rent income to the fiscal account, and the unit summary card and the
// income report over the lease reports' world, on both engines.

#include <gtest/gtest.h>

#include "LeaseReportWorld.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "leases/logic/LeaseIncome.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

struct SplitCase {
    const char *name;
    SettledIncome sums;
    QString kind;
    IncomeSplit expected;
};

TEST(IncomeSplitRule, PooledUnitsKeep65PercentOthersHandOver6PercentOfIncomeLessTax)
{
    const QString pooled = PooledByGovernmentKind();
    const std::vector<SplitCase> cases{
        {"pooled unit", {1000, 0, 0, 100, 50}, pooled, {850, 552.50, 297.50, 54.00}},
        {"other unit", {1000, 0, 0, 100, 50}, u"自收自支"_s, {850, 796.00, 54.00, 0}},
        {"unit of no kind", {1000, 0, 0, 100, 50}, QString(), {850, 796.00, 54.00, 0}},
        {"nothing settled", {}, pooled, {0, 0, 0, 0}},
        // sums are taken to the fen first; the two parts always add up to the total
        {"half a fen", {0.105, 0, 0, 0, 0}, pooled, {0.11, 0.07, 0.04, 0.01}},
        {"refund", {-200, 0, 0, 0, 0}, u"自收自支"_s, {-200, -188, -12, 0}},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const IncomeSplit split = SplitIncome(c.sums, c.kind);
        EXPECT_DOUBLE_EQ(split.toAccount, c.expected.toAccount);
        EXPECT_DOUBLE_EQ(split.returned, c.expected.returned);
        EXPECT_DOUBLE_EQ(split.pooled, c.expected.pooled);
        EXPECT_DOUBLE_EQ(split.companyFunds, c.expected.companyFunds);
        EXPECT_NEAR(split.returned + split.pooled, split.toAccount, 0.001);
    }
}

// On the reports' world: 第一中学 (政府统筹) settled 1000 (tax 100, upkeep 50) on each deadline from
// 2006-12-20 to 2007-03-20, 第二中学 (the 6 % rule) 1000 (tax 100, upkeep 50) on 2007-03-05.
class LeaseIncomeRuns : public test::LeaseReportWorld {
protected:
    void TearDown() override
    {
        DropScratchRun(db(), run);
        LeaseReportWorld::TearDown();
    }
    // The lines of the run: each field's text ("552.5"), joined by blanks.
    QStringList lines(const ListQuery &list, const QStringList &fields) const
    {
        QStringList out;
        for (const QVariantMap &row : list.rows(db())) {
            QStringList values;
            for (const QString &field : fields)
                values << row.value(field).toString();
            out << values.join(u' ');
        }
        return out;
    }
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }
    // The January item of 第一中学 settled on 2 February.
    static void settleJanuaryInFebruary()
    {
        db().execute(u"update zdzjmx set jsrq='2007-02-02' where djh=? and jkqx='2007-01-20'"_s, {kLeaseA});
    }

    ScratchRun run;
};

const QStringList kReportFields{u"code"_s,  u"address"_s, u"sbys"_s, u"slj"_s,  u"ssbys"_s,   u"sslj"_s,
                                u"wxbys"_s, u"wxlj"_s,    u"hjbqs"_s, u"hjlj"_s, u"fhbys"_s,  u"fhlj"_s,
                                u"zfbys"_s, u"zflj"_s,    u"zfgsbqs"_s, u"zfgslj"_s};

TEST_F(LeaseIncomeRuns, IncomeReportGivesALinePerUnitWithMonthYearSoFarAndSplit)
{
    IncomeReportRequest request{u"2007"_s, u"03"_s, DateBasis::Deadline, true, {}};
    EXPECT_EQ(RunIncomeReport(db(), session, visible(), request, run), 2);
    // 政府统筹: 552.50 back, 297.50 pooled, of which 54.00 company funds; the 6 % rule: 796.00 back,
    // 54.00 pooled, no company funds; the year so far runs from 2006-12-01
    EXPECT_EQ(lines(IncomeReportList(run), kReportFields),
              (QStringList{u"第一中学 U1 1000 4000 100 400 50 200 850 3400 552.5 2210 297.5 1190 54 216"_s,
                           u"第二中学 U2 1000 1000 100 100 50 50 850 850 796 796 54 54 0 0"_s}));

    // the next run replaces the first: the clicked unit alone
    request.allUnits = false;
    request.unitCode = u"U2"_s;
    EXPECT_EQ(RunIncomeReport(db(), session, visible(), request, run), 1);
    EXPECT_EQ(lines(IncomeReportList(run), {u"code"_s, u"sbys"_s, u"fhbys"_s}), QStringList{u"第二中学 1000 796"_s});
    EXPECT_EQ(count(u"fzjhzb"_s), 1);

    request.unitCode.clear();
    EXPECT_EQ(quorin::test::RefusalOf([&] { RunIncomeReport(db(), session, visible(), request, run); }).message(),
              u"请先选择单位!"_s);
}

TEST_F(LeaseIncomeRuns, IncomeReportPeriodsAndDateBasis)
{
    settleJanuaryInFebruary();
    struct Case {
        const char *name;
        QString month;
        DateBasis basis;
        QString first;   // 第一中学: sbys slj
    };
    const std::vector<Case> cases{
        // December's year so far starts on its own first day; November's on the December before
        {"month 12", u"12"_s, DateBasis::Deadline, u"0 0"_s},
        {"month 11", u"11"_s, DateBasis::Deadline, u"0 4000"_s},
        {"January by deadline", u"01"_s, DateBasis::Deadline, u"1000 2000"_s},
        // the item due in January and settled on 2 February counts in February
        {"January by settlement", u"01"_s, DateBasis::Settlement, u"0 1000"_s},
        {"February by settlement", u"02"_s, DateBasis::Settlement, u"2000 3000"_s},
    };
    EXPECT_EQ(IncomeYearStart(u"2007"_s, u"12"_s), u"2007-12-01"_s);
    EXPECT_EQ(IncomeYearStart(u"2007"_s, u"11"_s), u"2006-12-01"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunIncomeReport(db(), session, visible(), {u"2007"_s, c.month, c.basis, true, {}}, run);
        EXPECT_EQ(lines(IncomeReportList(run), {u"code"_s, u"sbys"_s, u"slj"_s}).value(0), u"第一中学 "_s + c.first);
    }
}

TEST_F(LeaseIncomeRuns, UnitSummaryCardRunsFromThePreviousDecember)
{
    const QStringList fields{u"code"_s, u"sbys"_s, u"sqzfw"_s, u"sysy"_s, u"slj"_s, u"ssbys"_s, u"sslj"_s,
                             u"wxbys"_s, u"wxlj"_s, u"fhbys"_s, u"fhlj"_s, u"zfbys"_s, u"zflj"_s};
    EXPECT_EQ(RunUnitSummary(db(), session, visible(), {u"U1"_s, u"2007"_s, DateBasis::Deadline}, run),
              u"第一中学"_s);
    const QStringList card = lines(UnitSummaryList(run), fields);
    ASSERT_EQ(card.size(), 12);
    // December's cumulative columns are its month's; January's include December; no December 2007
    EXPECT_EQ(card.first(), u" 12月 1000 1000 0 1000 100 100 50 50 552.5 552.5 297.5 297.5"_s);
    EXPECT_EQ(card.at(1), u"01月 1000 1000 0 2000 100 200 50 100 552.5 1105 297.5 595"_s);
    EXPECT_EQ(card.at(3), u"03月 1000 1000 0 4000 100 400 50 200 552.5 2210 297.5 1190"_s);
    EXPECT_EQ(card.last(), u"11月 0 0 0 4000 0 400 0 200 0 2210 0 1190"_s);

    // a unit of no pooling kind hands over 6 %; business-exchange receipts
    RunUnitSummary(db(), session, visible(), {u"U2"_s, u"2007"_s, DateBasis::Deadline}, run);
    EXPECT_EQ(lines(UnitSummaryList(run), fields).at(3), u"03月 1000 0 1000 1000 100 100 50 50 796 796 54 54"_s);

    // by settlement day the item due in January and settled in February is February's
    settleJanuaryInFebruary();
    RunUnitSummary(db(), session, visible(), {u"U1"_s, u"2007"_s, DateBasis::Settlement}, run);
    EXPECT_EQ(lines(UnitSummaryList(run), {u"code"_s, u"sbys"_s, u"slj"_s}).mid(1, 2),
              (QStringList{u"01月 0 1000"_s, u"02月 2000 3000"_s}));

    EXPECT_EQ(quorin::test::RefusalOf([&] { RunUnitSummary(db(), session, visible(), {{}, u"2007"_s, {}}, run); })
                  .message(),
              u"请先选择单位!"_s);
}

TEST_F(LeaseIncomeRuns, PrintsLayOutTheRunsLines)
{
    RunUnitSummary(db(), session, visible(), {u"U1"_s, u"2007"_s, DateBasis::Deadline}, run);
    const QStringList card = UnitSummaryDocument(db(), run, u"第一中学"_s).pageText(0).split(u'\n');
    EXPECT_EQ(card.mid(0, 5),
              (QStringList{u"“非转经”资产单位汇总卡"_s,
                           u"产权单位：第一中学      负责人：            电话：            经办人：            电话：  "
                           "出租      户    承包      户    自营      户"_s,
                           u"收款时间  收入（实收数）  税  收  维护及其它费用  转财政专户  备  注"_s,
                           u"本月数  其中：服务性发票  其中：企事业往来票据  累计数  本月数  累计数  本月数  累计数  "
                           "返还单位  政府统筹"_s,
                           u"本月数  累计数  本月数  累计数"_s}));
    EXPECT_EQ(card.value(5), u"12月  1,000.00  1,000.00  0.00  1,000.00  100.00  100.00  50.00  50.00  552.50  552.50  "
                             "297.50  297.50"_s);
    EXPECT_EQ(card.value(8), u"03月  1,000.00  1,000.00  0.00  4,000.00  100.00  400.00  50.00  200.00  552.50  "
                             "2,210.00  297.50  1,190.00"_s);
    EXPECT_EQ(card.value(16), u"11月  0.00  0.00  0.00  4,000.00  0.00  400.00  0.00  200.00  0.00  2,210.00  0.00  "
                              "1,190.00"_s);
    // a line a month from December to November, then the page's number: nothing else
    EXPECT_EQ(card.size(), 18);
    EXPECT_EQ(card.value(17), u"第 1 页"_s);

    RunIncomeReport(db(), session, visible(), {u"2007"_s, u"03"_s, DateBasis::Deadline, true, {}}, run);
    for (int preview = 0; preview < 2; ++preview) {
        // the running numbers start from 1 in every preview
        const QStringList report = IncomeReportDocument(db(), run, u"2007"_s, u"03"_s).pageText(0).split(u'\n');
        EXPECT_EQ(report.mid(0, 8),
                  (QStringList{u"“非 转 经”  收  入  报  表"_s, u"经营单位：第一中学"_s, u"2007年3月  金额单位：元"_s,
                               u"一、政府统筹35%的单位："_s, u"序号  产权单位  收入  税收  维护等费用  上缴财政预算外专户"_s,
                               u"本月数  累计数  本月数  累计数  本月数  累计数  合计  返还单位  政府统筹"_s,
                               u"本月数  累计数  本月数  累计数  统筹总额  其中：公司业务经费"_s,
                               u"本月数  累计数  本月数  累计数"_s}));
        EXPECT_EQ(report.value(8), u"1  第一中学  1,000.00  4,000.00  100.00  400.00  50.00  200.00  850.00  3,400.00  "
                                   "552.50  2,210.00  297.50  1,190.00  54.00  216.00"_s);
        EXPECT_EQ(report.value(9), u"2  第二中学  1,000.00  1,000.00  100.00  100.00  50.00  50.00  850.00  850.00  "
                                   "796.00  796.00  54.00  54.00  0.00  0.00"_s);
        EXPECT_EQ(report.mid(10), QStringList{u"第 1 页"_s});
    }
}

}  // namespace
}  // namespace quorin::leases
