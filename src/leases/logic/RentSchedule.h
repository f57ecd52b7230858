#pragma once
// The rent schedule of a lease: from the contract terms of its leased item to one row per period
// (the schedule the registration shows before saving, kept in memory by its form, never in a
// table shared by the workstations), the live term and contract amount of the item panel, and the
// rent items the document save writes from the schedule and the document's particular amounts.
//
// Dates are ISO text "YYYY-MM-DD". A period start the month lacks (the 29th to the 31st) becomes
// the 28th of that month, and so does the end of a period before such a start; every mode goes on
// past it. The annual increase raises the price at each new contract year for 月, 季度 and 半年 as
// for 年 (the yearly price rounded to whole yuan, halves to the even one); a 双月 lease raises it at
// every period from the second, its rows carrying the exact price unrounded. The row of a monthly
// lease's rest of term after its whole months is at the rent standard, raised or not. A weekly
// lease writes one row of seven days per week.

#include <QList>
#include <QString>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// The payment mode ("交租方式"), with or without the prefix "对".
enum class PaymentMode { Monthly, Yearly, Bimonthly, Quarterly, HalfYearly, Daily, OneOff, Weekly, Other };
PaymentMode PaymentModeOf(const QString &text);
// The modes whose end follows from the start and the count of periods (周, 双月, 季度, 半年, 年).
bool EndFollowsCount(PaymentMode mode);

// The annual increase: in contract years 2 to `firstYears` the price rises by `firstRate` percent a
// year, after them by `laterRate` percent (ry_zdd.ed_num1..3). Two-month periods count periods in
// place of years: periods 2 to `firstYears` rise by `firstRate`, the later ones by `laterRate`.
struct AnnualIncrease {
    int firstYears = 0;
    double firstRate = 0;
    double laterRate = 0;
};

// A stretch of the lease with a rent of its own (zdqtbzmx).
struct OtherRentStandard {
    QString startdate;
    QString enddate;
    double zjprice = 0;
};

// A particular rent amount (zdtsbz): one extra amount due on its deadline.
struct ParticularAmount {
    double price = 0;
    QString jkqx;
    QString bz;
    QString hth;
};

// The terms of the leased item as the registration holds them.
struct LeaseTerms {
    QString djh;
    QString hth;
    QString startdate;          // S
    QString enddate;            // E: the lease end, extra days included
    double rent = 0;            // R: rent per period of the mode ("租金标准")
    QString mode;               // "月", "对月", ...
    int periods = 0;            // n: count of periods ("计算方式")
    int deadlineDays = 0;       // D: days from a period's start to its deadline
    int extraDays = 0;          // X ("调整天数")
    double extraAmount = 0;     // XA ("调整金额")
    AnnualIncrease increase;
    bool otherStandardsOnly = false;        // ch_qtbz: the schedule is the other rent standards alone
    QList<OtherRentStandard> otherStandards;
    QString termination;        // "中止日期": rows due on or after it are left out; empty for none
    // of the leased item, carried by every row
    QString bz;
    QString code;
    QString name;
    QString zclb;
};

// One row of the schedule (the columns of a rent item that vary from row to row).
struct ScheduleRow {
    QString startdate;
    QString enddate;
    QString jkqx;
    double price = 0;      // due for the period
    double zhtprice = 0;   // the contract's amount of the period
};

struct RentSchedule {
    QList<ScheduleRow> rows;
    double total = 0;            // the sum of the rows' prices
    double contractAmount = 0;   // "合同金额": the total without the extra days' amount
};

// "标准租金初始化": the schedule of the terms. Refused with "请先添加出租资产" without a mode or an
// asset name, with the field's message for a start or end date that is no date, with
// "租金标准有误！请重新输入！" for a rent that is no amount of money, with "计算方式的期数有误！请重新输入！"
// for a count that ends past the calendar, and with "中止日期格式应为：YYYY-DD-MM！" for a termination
// date that is no date.
RentSchedule GenerateRentSchedule(const LeaseTerms &terms);

// The item panel's live figures.
// The whole days from start to end, both included, times the rent.
double DailyAmount(const QString &start, const QString &end, double rent);
// Whole months from start to end times the rent, plus the part month as k/30 of it.
double MonthlyAmount(const QString &start, const QString &end, double rent);
// The lease end of a count mode after n periods (年, 半年, 季度, 双月, 周); empty for the others,
// whose end is typed, and for a count that ends past the year 9999.
QString EndAfterPeriods(PaymentMode mode, const QString &start, int periods);
// "调整金额": the extra days at the daily standard, rounded to the fen.
double ExtraDaysAmount(int days, double dailyStandard);
// "单日标准": the rent of one day in the mode (R/30 a month, R/60, R/90, R/182, R/365; R a day),
// rounded to the fen; 0 for 一次性, 周 and the others.
double DailyStandard(PaymentMode mode, double rent);
// "合同金额" shown while the item is typed: what the schedule of the terms comes to without the
// extra days, the annual increase, the rounding of the yearly rent, the termination and the other
// rent standards counted as the generation and the save count them; 0 while the terms are not yet
// complete (no mode, no valid dates or rent).
double ShownContractAmount(LeaseTerms terms);

// A rent item as the document save writes it (zdzjmx): the schedule's rows, then one per particular
// amount over the whole lease term, all '未结清'.
struct RentItem {
    ScheduleRow row;
    QString bz;
    QString code;
    QString name;
    QString zclb;
    QString hth;
};
QList<RentItem> RentItemsOf(const LeaseTerms &terms, const RentSchedule &schedule,
                            const QList<ParticularAmount> &particulars);

// The document's rent items written at its save: inside the caller's writing transaction (the
// save of the document, whose ry_zdd row is already written under a unit of the scope), serialised
// per unit, refused when rent was collected on the document (LeaseRentCollected). Replaces the
// document's open items with the schedule's rows and the document's particular amounts (read from
// zdtsbz), stamps them with the owning unit `zrbm` and the lessee `czkh`, and sets the document's
// contract amount (ry_zdd.htprice) to their sum, which it returns.
struct RentItemsRequest {
    LeaseTerms terms;
    RentSchedule schedule;
    QString zrbm;
    QString czkh;
};
double WriteRentItems(const db::Database &db, const UnitScope &scope, const RentItemsRequest &request);

// True when rent was collected on the document: an item settled ('已结清'), or money received on an
// open one (a part payment, whose receipts name the item). Its rent items are then not generated
// anew: that would drop what was received and leave the receipts without their item.
bool LeaseRentCollected(const db::Database &db, const QString &djh);

}  // namespace quorin::leases
