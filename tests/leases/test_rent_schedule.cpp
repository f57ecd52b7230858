// The rent schedule of a lease's terms: one table of contract terms and the rows they give, the
// item panel's live figures, and the terms the generation refuses.

#include <gtest/gtest.h>

#include "QtPrint.h"
#include "Refusals.h"
#include "leases/logic/RentSchedule.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

struct GoldenCase {
    const char *name;
    const char *mode;
    const char *start;
    const char *end;
    double rent;
    int periods = 0;
    int deadline = 0;
    AnnualIncrease increase = {};
    int extraDays = 0;
    double extraAmount = 0;
    QList<OtherRentStandard> stretches = {};
    bool stretchesOnly = false;
    const char *termination = "";
    QList<ParticularAmount> particulars = {};
    // what comes out
    qsizetype items = 0;           // rent items: the schedule's rows and the particular amounts
    double contract = 0;           // "合同金额"
    QList<std::pair<int, const char *>> rows = {};   // item number (from 1): "start end deadline price zhtprice"
};

QString RowText(const RentItem &item)
{
    const ScheduleRow &r = item.row;
    return u"%1 %2 %3 %4 %5"_s.arg(r.startdate, r.enddate, r.jkqx, QString::number(r.price, 'f', 2),
                                  QString::number(r.zhtprice, 'f', 2));
}

const QList<GoldenCase> &GoldenCases()
{
    static const QList<GoldenCase> cases = {
        {.name = "a year of months from the 1st", .mode = "对月", .start = "2010-01-01", .end = "2010-12-31",
         .rent = 1000, .items = 12, .contract = 12000,
         .rows = {{1, "2010-01-01 2010-01-31 2010-01-01 1000.00 1000.00"},
                  {2, "2010-02-01 2010-02-28 2010-02-01 1000.00 1000.00"},
                  {12, "2010-12-01 2010-12-31 2010-12-01 1000.00 1000.00"}}},
        {.name = "February of a leap year", .mode = "月", .start = "2012-01-01", .end = "2012-12-31", .rent = 1000,
         .items = 12, .contract = 12000, .rows = {{2, "2012-02-01 2012-02-29 2012-02-01 1000.00 1000.00"}}},
        {.name = "the 15th to the 14th", .mode = "月", .start = "2010-01-15", .end = "2011-01-14", .rent = 1000,
         .items = 12, .contract = 12000,
         .rows = {{1, "2010-01-15 2010-02-14 2010-01-15 1000.00 1000.00"},
                  {12, "2010-12-15 2011-01-14 2010-12-15 1000.00 1000.00"}}},
        {.name = "a part month at the end", .mode = "月", .start = "2010-01-15", .end = "2010-03-10", .rent = 900,
         .items = 2, .contract = 1680,
         .rows = {{1, "2010-01-15 2010-02-14 2010-01-15 900.00 900.00"},
                  {2, "2010-02-15 2010-03-10 2010-02-15 780.00 780.00"}}},
        {.name = "months raised after the first year", .mode = "月", .start = "2010-01-15", .end = "2012-01-14",
         .rent = 1000, .increase = {1, 10, 5}, .items = 24, .contract = 24600,
         .rows = {{12, "2010-12-15 2011-01-14 2010-12-15 1000.00 1000.00"},
                  {13, "2011-01-15 2011-02-14 2011-01-15 1050.00 1000.00"},
                  {24, "2011-12-15 2012-01-14 2011-12-15 1050.00 1000.00"}}},
        {.name = "months raised within the first two years", .mode = "月", .start = "2010-01-15",
         .end = "2012-01-14", .rent = 1000, .increase = {2, 10, 5}, .items = 24, .contract = 25200,
         .rows = {{13, "2011-01-15 2011-02-14 2011-01-15 1100.00 1000.00"},
                  {24, "2011-12-15 2012-01-14 2011-12-15 1100.00 1000.00"}}},
        // the rest of the term after the whole months is at the rent standard, raised or not
        {.name = "the last month, the rest of the term, at the rent standard", .mode = "月", .start = "2010-01-01",
         .end = "2011-12-31", .rent = 1000, .increase = {1, 10, 5}, .items = 24, .contract = 24550,
         .rows = {{23, "2011-11-01 2011-11-30 2011-11-01 1050.00 1000.00"},
                  {24, "2011-12-01 2011-12-31 2011-12-01 1000.00 1000.00"}}},
        {.name = "a part month after the raise at 26/30 of the rent standard", .mode = "月", .start = "2010-01-15",
         .end = "2011-03-10", .rent = 900, .increase = {1, 10, 5}, .items = 14, .contract = 12525,
         .rows = {{12, "2010-12-15 2011-01-14 2010-12-15 900.00 900.00"},
                  {13, "2011-01-15 2011-02-14 2011-01-15 945.00 900.00"},
                  {14, "2011-02-15 2011-03-10 2011-02-15 780.00 780.00"}}},
        {.name = "years with an increase rule", .mode = "对年", .start = "2010-01-01", .end = "2013-12-31",
         .rent = 10000, .periods = 4, .increase = {2, 5, 3}, .items = 4, .contract = 42454,
         .rows = {{1, "2010-01-01 2010-12-31 2010-01-01 10000.00 10000.00"},
                  {2, "2011-01-01 2011-12-31 2011-01-01 10500.00 10000.00"},
                  {3, "2012-01-01 2012-12-31 2012-01-01 10815.00 10000.00"},
                  {4, "2013-01-01 2013-12-31 2013-01-01 11139.00 10000.00"}}},
        // a rent in fen, and a raise ending above half a yuan: to the nearest yuan, not down
        {.name = "years raised to the nearest yuan", .mode = "年", .start = "2010-01-01", .end = "2012-12-31",
         .rent = 10000.55, .periods = 3, .increase = {2, 5, 3}, .items = 3, .contract = 31317.55,
         .rows = {{1, "2010-01-01 2010-12-31 2010-01-01 10000.55 10000.55"},
                  {2, "2011-01-01 2011-12-31 2011-01-01 10501.00 10000.55"},
                  {3, "2012-01-01 2012-12-31 2012-01-01 10816.00 10000.55"}}},
        // a whole half goes to the even yuan: 12000.5 a year stays 12000 from the second year
        {.name = "a yearly rent of a half yuan", .mode = "年", .start = "2010-01-01", .end = "2012-12-31",
         .rent = 12000.5, .periods = 3, .items = 3, .contract = 36000.5,
         .rows = {{1, "2010-01-01 2010-12-31 2010-01-01 12000.50 12000.50"},
                  {2, "2011-01-01 2011-12-31 2011-01-01 12000.00 12000.50"},
                  {3, "2012-01-01 2012-12-31 2012-01-01 12000.00 12000.50"}}},
        {.name = "years from 29 February", .mode = "年", .start = "2008-02-29", .end = "2010-02-28", .rent = 10000,
         .periods = 2, .items = 2, .contract = 20000,
         .rows = {{1, "2008-02-29 2009-02-28 2008-02-29 10000.00 10000.00"},
                  {2, "2009-02-28 2010-02-28 2009-02-28 10000.00 10000.00"}}},
        // two-month periods rise at every period, by the first rate up to period N and the later
        // one after it, each over the price before it and unrounded: 2000, 2200, 2310, 2425.5,
        // 2546.775, 2674.11375, 2807.8194375
        {.name = "two-month periods from the 31st, raised every period", .mode = "双月", .start = "2010-01-31",
         .end = "2011-03-30", .rent = 2000, .periods = 7, .increase = {2, 10, 5}, .items = 7, .contract = 16964.21,
         .rows = {{1, "2010-01-31 2010-03-30 2010-01-31 2000.00 2000.00"},
                  {2, "2010-03-31 2010-05-30 2010-03-31 2200.00 2000.00"},
                  {4, "2010-07-31 2010-09-28 2010-07-31 2425.50 2000.00"},
                  {6, "2010-11-28 2011-01-30 2010-11-28 2674.11 2000.00"},
                  {7, "2011-01-31 2011-03-30 2011-01-31 2807.82 2000.00"}}},
        {.name = "quarters from 20 November", .mode = "季度", .start = "2010-11-20", .end = "2012-02-19",
         .rent = 3000, .periods = 5, .deadline = 10, .items = 5, .contract = 15000,
         .rows = {{1, "2010-11-20 2011-02-19 2010-11-30 3000.00 3000.00"},
                  {2, "2011-02-20 2011-05-19 2011-03-02 3000.00 3000.00"},
                  {3, "2011-05-20 2011-08-19 2011-05-30 3000.00 3000.00"},
                  {4, "2011-08-20 2011-11-19 2011-08-30 3000.00 3000.00"},
                  {5, "2011-11-20 2012-02-19 2011-11-30 3000.00 3000.00"}}},
        // raised once a year, at the fifth quarter, not at every quarter
        {.name = "quarters raised at the second year", .mode = "对季度", .start = "2010-11-20", .end = "2012-02-19",
         .rent = 3000, .periods = 5, .increase = {1, 10, 5}, .items = 5, .contract = 15150,
         .rows = {{2, "2011-02-20 2011-05-19 2011-02-20 3000.00 3000.00"},
                  {4, "2011-08-20 2011-11-19 2011-08-20 3000.00 3000.00"},
                  {5, "2011-11-20 2012-02-19 2011-11-20 3150.00 3000.00"}}},
        {.name = "half years without an increase", .mode = "对半年", .start = "2010-01-01", .end = "2011-06-30",
         .rent = 6000, .periods = 3, .deadline = 5, .items = 3, .contract = 18000,
         .rows = {{1, "2010-01-01 2010-06-30 2010-01-06 6000.00 6000.00"},
                  {2, "2010-07-01 2010-12-31 2010-07-06 6000.00 6000.00"},
                  {3, "2011-01-01 2011-06-30 2011-01-06 6000.00 6000.00"}}},
        // raised once a year: the third half year opens the second contract year
        {.name = "half years from 31 August", .mode = "半年", .start = "2010-08-31", .end = "2012-02-28",
         .rent = 6000, .periods = 3, .increase = {1, 10, 5}, .items = 3, .contract = 18300,
         .rows = {{1, "2010-08-31 2011-02-28 2010-08-31 6000.00 6000.00"},
                  {2, "2011-02-28 2011-08-30 2011-02-28 6000.00 6000.00"},
                  {3, "2011-08-31 2012-02-28 2011-08-31 6300.00 6000.00"}}},
        {.name = "weeks", .mode = "周", .start = "2010-03-01", .end = "2010-03-21", .rent = 700, .periods = 3,
         .deadline = 2, .items = 3, .contract = 2100,
         .rows = {{1, "2010-03-01 2010-03-07 2010-03-03 700.00 700.00"},
                  {3, "2010-03-15 2010-03-21 2010-03-17 700.00 700.00"}}},
        {.name = "days with their deadline days", .mode = "日", .start = "2010-03-01", .end = "2010-03-03",
         .rent = 100, .deadline = 5, .items = 3, .contract = 300,
         .rows = {{1, "2010-03-01 2010-03-03 2010-03-06 100.00 100.00"},
                  {2, "2010-03-02 2010-03-03 2010-03-07 100.00 100.00"},
                  {3, "2010-03-03 2010-03-03 2010-03-08 100.00 100.00"}}},
        {.name = "one payment", .mode = "一次性", .start = "2010-01-01", .end = "2010-12-31", .rent = 5000,
         .deadline = 10, .items = 1, .contract = 5000,
         .rows = {{1, "2010-01-01 2010-12-31 2010-01-11 5000.00 5000.00"}}},
        {.name = "extra days after a year", .mode = "年", .start = "2010-01-01", .end = "2011-01-10", .rent = 36500,
         .periods = 1, .deadline = 5, .extraDays = 10, .extraAmount = 1000, .items = 2, .contract = 36500,
         .rows = {{1, "2010-01-01 2010-12-31 2010-01-06 36500.00 36500.00"},
                  {2, "2011-01-01 2011-01-10 2011-01-06 1000.00 1000.00"}}},
        {.name = "a stretch at 1200 over months at 1000", .mode = "月", .start = "2010-01-01", .end = "2010-12-31",
         .rent = 1000, .stretches = {{u"2010-07-01"_s, u"2010-12-31"_s, 1200}}, .items = 12, .contract = 13200,
         .rows = {{6, "2010-06-01 2010-06-30 2010-06-01 1000.00 1000.00"},
                  {7, "2010-07-01 2010-07-31 2010-07-01 1200.00 1200.00"},
                  {12, "2010-12-01 2010-12-31 2010-12-01 1200.00 1200.00"}}},
        // the rest of the term, December, is at the rent standard, so the stretch reprices it
        {.name = "a stretch leaves the raised months", .mode = "月", .start = "2009-10-01", .end = "2010-12-31",
         .rent = 1000, .increase = {1, 5, 5}, .stretches = {{u"2010-07-01"_s, u"2010-12-31"_s, 1200}}, .items = 15,
         .contract = 15900,
         .rows = {{10, "2010-07-01 2010-07-31 2010-07-01 1200.00 1200.00"},
                  {12, "2010-09-01 2010-09-30 2010-09-01 1200.00 1200.00"},
                  {13, "2010-10-01 2010-10-31 2010-10-01 1050.00 1000.00"},
                  {14, "2010-11-01 2010-11-30 2010-11-01 1050.00 1000.00"},
                  {15, "2010-12-01 2010-12-31 2010-12-01 1200.00 1200.00"}}},
        {.name = "the other rent standards alone", .mode = "月", .start = "2010-01-01", .end = "2010-12-31",
         .rent = 1000, .deadline = 3,
         .stretches = {{u"2010-01-01"_s, u"2010-06-30"_s, 1000}, {u"2010-07-01"_s, u"2010-12-31"_s, 1200}},
         .stretchesOnly = true, .items = 2, .contract = 2200,
         .rows = {{1, "2010-01-01 2010-06-30 2010-01-04 1000.00 1000.00"},
                  {2, "2010-07-01 2010-12-31 2010-07-04 1200.00 1200.00"}}},
        {.name = "half a month of 1000.05 rounds its exact 500.025 up", .mode = "月", .start = "2010-01-01",
         .end = "2010-02-15", .rent = 1000.05, .items = 2, .contract = 1500.08,
         .rows = {{1, "2010-01-01 2010-01-31 2010-01-01 1000.05 1000.05"},
                  {2, "2010-02-01 2010-02-15 2010-02-01 500.03 500.03"}}},
        {.name = "terminated in mid-June", .mode = "月", .start = "2010-01-01", .end = "2010-12-31", .rent = 1000,
         .termination = "2010-06-15", .items = 6, .contract = 6000,
         .rows = {{6, "2010-06-01 2010-06-30 2010-06-01 1000.00 1000.00"}}},
        {.name = "a particular amount of 500", .mode = "一次性", .start = "2010-01-01", .end = "2010-12-31",
         .rent = 5000, .particulars = {{500, u"2010-09-30"_s, u"水电"_s, u"HT-1"_s}}, .items = 2, .contract = 5000,
         .rows = {{1, "2010-01-01 2010-12-31 2010-01-01 5000.00 5000.00"},
                  {2, "2010-01-01 2010-12-31 2010-09-30 500.00 500.00"}}},
    };
    return cases;
}

TEST(RentSchedule, TermsGiveTheirRows)
{
    for (const GoldenCase &c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        LeaseTerms terms;
        terms.djh = u"ZL-201000001"_s;
        terms.name = u"临街门面"_s;
        terms.mode = QString::fromUtf8(c.mode);
        terms.startdate = QString::fromLatin1(c.start);
        terms.enddate = QString::fromLatin1(c.end);
        terms.rent = c.rent;
        terms.periods = c.periods;
        terms.deadlineDays = c.deadline;
        terms.increase = c.increase;
        terms.extraDays = c.extraDays;
        terms.extraAmount = c.extraAmount;
        terms.otherStandards = c.stretches;
        terms.otherStandardsOnly = c.stretchesOnly;
        terms.termination = QString::fromLatin1(c.termination);

        const RentSchedule schedule = GenerateRentSchedule(terms);
        EXPECT_DOUBLE_EQ(schedule.contractAmount, c.contract);
        const QList<RentItem> items = RentItemsOf(terms, schedule, c.particulars);
        ASSERT_EQ(items.size(), c.items);
        for (const auto &row : c.rows)
            EXPECT_EQ(RowText(items.at(row.first - 1)), QString::fromLatin1(row.second)) << "item " << row.first;
        for (qsizetype i = 1; i < schedule.rows.size() && c.particulars.isEmpty() && c.extraDays == 0; ++i)
            EXPECT_LE(schedule.rows.at(i - 1).startdate, schedule.rows.at(i).startdate);
    }
}

TEST(RentSchedule, RowsCarryTheItemAndParticularAmountsTheirOwnTexts)
{
    LeaseTerms terms;
    terms.hth = u"HT-9"_s;
    terms.name = u"临街门面"_s;
    terms.code = u"F001"_s;
    terms.zclb = u"房屋"_s;
    terms.bz = u"按月交"_s;
    terms.mode = u"一次性"_s;
    terms.startdate = u"2010-01-01"_s;
    terms.enddate = u"2010-12-31"_s;
    terms.rent = 5000;
    const QList<RentItem> items =
        RentItemsOf(terms, GenerateRentSchedule(terms), {{500, u"2010-09-30"_s, u"水电"_s, u"HT-S"_s}});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(QStringList({items[0].bz, items[0].code, items[0].name, items[0].zclb, items[0].hth}),
              QStringList({u"按月交"_s, u"F001"_s, u"临街门面"_s, u"房屋"_s, u"HT-9"_s}));
    EXPECT_EQ(QStringList({items[1].bz, items[1].code, items[1].name, items[1].zclb, items[1].hth}),
              QStringList({u"水电"_s, QString(), u"临街门面"_s, QString(), u"HT-S"_s}));
}

// The contract amount the item panel shows for the typed terms.
double Shown(const char *mode, const char *start, const char *end, double rent, int periods)
{
    LeaseTerms terms;
    terms.mode = QString::fromUtf8(mode);
    terms.startdate = QString::fromLatin1(start);
    terms.enddate = QString::fromLatin1(end);
    terms.rent = rent;
    terms.periods = periods;
    return ShownContractAmount(terms);
}

TEST(RentSchedule, ItemPanelFollowsModeCountAndDates)
{
    EXPECT_DOUBLE_EQ(MonthlyAmount(u"2010-01-15"_s, u"2010-03-10"_s, 900), 1680);
    EXPECT_DOUBLE_EQ(MonthlyAmount(u"2010-01-01"_s, u"2010-12-31"_s, 1000), 12000);
    EXPECT_DOUBLE_EQ(MonthlyAmount(u"2010-01-15"_s, u"2011-01-14"_s, 1000), 12000);
    EXPECT_DOUBLE_EQ(DailyAmount(u"2010-03-01"_s, u"2010-03-03"_s, 100), 300);
    EXPECT_DOUBLE_EQ(Shown("季度", "2010-11-20", "2012-02-19", 3000, 5), 15000);
    // a month and a half of 1000.05 is 1500.075 exactly: 1500.08
    EXPECT_EQ(MonthlyAmount(u"2010-01-01"_s, u"2010-02-15"_s, 1000.05), 1500.08);
    EXPECT_EQ(Shown("月", "2010-01-01", "2010-02-15", 1000.05, 0), 1500.08);
    EXPECT_EQ(DailyStandard(PaymentMode::Bimonthly, 1000.5), 16.68);   // 16.675 exactly
    EXPECT_DOUBLE_EQ(Shown("一次性", "2010-01-01", "2010-12-31", 5000, 0), 5000);

    const struct {
        PaymentMode mode;
        const char *start;
        int periods;
        const char *end;
    } ends[] = {
        {PaymentMode::Yearly, "2010-01-01", 4, "2013-12-31"},   {PaymentMode::Yearly, "2008-02-29", 2, "2010-02-28"},
        {PaymentMode::HalfYearly, "2010-08-31", 1, "2011-02-28"}, {PaymentMode::HalfYearly, "2010-03-31", 1, "2010-09-28"},
        {PaymentMode::Quarterly, "2010-11-20", 5, "2012-02-19"}, {PaymentMode::Bimonthly, "2010-01-31", 7, "2011-03-30"},
        {PaymentMode::Weekly, "2010-03-01", 3, "2010-03-21"},    {PaymentMode::Monthly, "2010-03-01", 3, ""},
    };
    for (const auto &e : ends)
        EXPECT_EQ(EndAfterPeriods(e.mode, QString::fromLatin1(e.start), e.periods), QString::fromLatin1(e.end))
            << e.start << " " << e.periods;

    EXPECT_DOUBLE_EQ(DailyStandard(PaymentMode::Yearly, 36500), 100);
    EXPECT_DOUBLE_EQ(DailyStandard(PaymentMode::Monthly, 1000), 33.33);
    EXPECT_DOUBLE_EQ(DailyStandard(PaymentMode::OneOff, 1000), 0);
    EXPECT_DOUBLE_EQ(ExtraDaysAmount(10, DailyStandard(PaymentMode::Yearly, 36500)), 1000);
    EXPECT_EQ(PaymentModeOf(u"对半年"_s), PaymentMode::HalfYearly);
    EXPECT_TRUE(EndFollowsCount(PaymentModeOf(u"对周"_s)));
    EXPECT_FALSE(EndFollowsCount(PaymentModeOf(u"对日"_s)));
}

TEST(RentSchedule, BadTermsAreRefusedAtTheirField)
{
    const struct {
        const char *mode;
        const char *name;
        const char *start;
        const char *end;
        const char *termination;
        const char *message;   // the refusal begins with it
        const char *field;
        double rent = 1000;
        int periods = 0;
    } cases[] = {
        {"", "门面", "2010-01-01", "2010-12-31", "", "请先添加出租资产", ""},
        {"月", "", "2010-01-01", "2010-12-31", "", "请先添加出租资产", ""},
        {"月", "门面", "2010-02-30", "2010-12-31", "", "起租日期不是有效的日期", "startdate"},
        {"月", "门面", "2010-01-01", "", "", "请输入终止日期", "enddate"},
        {"月", "门面", "2010-12-31", "2010-01-01", "", "起租日期必须小于等于终止日期！", "enddate"},
        {"月", "门面", "2010-01-01", "2010-12-31", "2010-06", "中止日期格式应为：YYYY-DD-MM！", "zzdate"},
        {"月", "门面", "2010-01-01", "2010-12-31", "", "租金标准有误！请重新输入！", "price", 1000.005},
        {"年", "门面", "2010-01-01", "2010-12-31", "", "计算方式的期数有误！请重新输入！", "jssl", 1000, 8000},
        {"周", "门面", "2010-01-01", "2010-12-31", "", "计算方式的期数有误！请重新输入！", "jssl", 1000, 2000000000},
    };
    for (const auto &c : cases) {
        LeaseTerms terms;
        terms.mode = QString::fromUtf8(c.mode);
        terms.name = QString::fromUtf8(c.name);
        terms.startdate = QString::fromLatin1(c.start);
        terms.enddate = QString::fromLatin1(c.end);
        terms.termination = QString::fromLatin1(c.termination);
        terms.rent = c.rent;
        terms.periods = c.periods;
        const Refusal refusal = quorin::test::RefusalOf([&] { GenerateRentSchedule(terms); });
        EXPECT_TRUE(refusal.message().startsWith(QString::fromUtf8(c.message))) << refusal.message();
        EXPECT_EQ(refusal.field(), QString::fromLatin1(c.field)) << c.message;
    }
}

}  // namespace
}  // namespace quorin::leases
