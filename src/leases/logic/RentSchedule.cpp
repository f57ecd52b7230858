#include "leases/logic/RentSchedule.h"

#include <QDate>
#include <cmath>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Decimal.h"
#include "core/util/Text.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

const QString kOpen = u"未结清"_s;
const QString kSettled = u"已结清"_s;

QDate DateOf(const QString &text)
{
    return QDate::fromString(text, u"yyyy-MM-dd"_s);
}

QString TextOf(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

QDate CheckedDateOf(const QString &text, const QString &column, const QString &caption)
{
    return DateOf(CheckedDate(text, {column, caption}, EmptyDate::Refused));
}

// The day of `start` moved by whole months; a day the month lacks becomes its 28th.
QDate ShiftedMonths(const QDate &start, qint64 months, bool *existed = nullptr)
{
    const qint64 index = qint64(start.year()) * 12 + (start.month() - 1) + months;
    const int year = int(index / 12);
    const int month = int(index % 12) + 1;
    const QDate exact(year, month, start.day());
    if (existed)
        *existed = exact.isValid();
    return exact.isValid() ? exact : QDate(year, month, 28);
}

// The end of a period running to the day before the next start; before a start the month lacks,
// the 28th of that month.
QDate EndBefore(const QDate &start, qint64 months)
{
    bool existed = false;
    const QDate next = ShiftedMonths(start, months, &existed);
    return existed ? next.addDays(-1) : next;
}

// The rent after the increase at the start of a contract year (the second is year 1) or, for
// two-month periods, of a period (the second is 1), exact.
Decimal Increased(const Decimal &price, int step, const AnnualIncrease &rule)
{
    const double rate = step <= rule.firstYears - 1 ? rule.firstRate : rule.laterRate;
    return price + price * Decimal::of(rate) / 100;
}

double Money(double value)
{
    return MoneyOf(value);
}

double Money(const Decimal &value)
{
    return MoneyOf(value);
}

bool RepricedByStart(PaymentMode mode)
{
    return mode == PaymentMode::OneOff || mode == PaymentMode::Daily || mode == PaymentMode::Monthly;
}

class ScheduleBuilder {
public:
    explicit ScheduleBuilder(const LeaseTerms &terms) : t(terms) {}

    void add(const QDate &start, const QDate &end, const QDate &deadline, double price, double contract)
    {
        rows << ScheduleRow{TextOf(start), TextOf(end), TextOf(deadline), price, contract};
    }
    void addPeriod(const QDate &start, const QDate &end, const Decimal &price)
    {
        add(start, end, start.addDays(t.deadlineDays), Money(price), t.rent);
    }

    // Two-month periods from S. From the second period on the price rises by the rate of its
    // period (the first rate up to period N, the later one after it) over the price before it,
    // at every period, and the row carries the exact price, unrounded.
    void bimonthly(const QDate &s, int count)
    {
        Decimal price = Decimal::of(t.rent);
        for (int k = 1; k <= count; ++k) {
            if (k > 1)
                price = Increased(price, k - 1, t.increase);
            const QDate start = ShiftedMonths(s, 2 * (k - 1));
            add(start, EndBefore(s, 2 * k), start.addDays(t.deadlineDays), price.toDouble(), t.rent);
        }
    }

    // Periods of `months` months from S, the price rising at the period that opens a new contract
    // year (the 13th month, the 5th quarter, the 3rd half year).
    void byMonths(const QDate &s, int months, int count)
    {
        const int perYear = 12 / months;
        Decimal price = Decimal::of(t.rent);
        for (int k = 1; k <= count; ++k) {
            if (k > 1 && (k - 1) % perYear == 0)
                price = Increased(price, (k - 1) / perYear, t.increase);
            const QDate start = ShiftedMonths(s, months * (k - 1));
            addPeriod(start, EndBefore(s, months * k), price);
        }
    }

    void monthly(const QDate &s, const QDate &e)
    {
        int m = (e.year() - s.year()) * 12 + e.month() - s.month();
        if (e.day() + 1 < s.day())
            --m;
        byMonths(s, 1, std::max(m, 0));
        if (e.day() + 1 == s.day())
            return;
        // the rest of the term after the whole months, at the rent standard whatever the contract
        // year it falls in: a whole month of it when the term ends the day before the start's day
        // of the month, else k/30 of it, as the item panel's monthly amount counts the part month
        const QDate start = ShiftedMonths(s, std::max(m, 0));
        Decimal amount = Decimal::of(t.rent);
        if (e.addDays(1).day() != s.day()) {
            const int k = e.day() + 1 >= s.day() ? e.day() + 1 - s.day() : e.day() + 31 - s.day();
            amount = amount * k / 30;
        }
        add(start, e, start.addDays(t.deadlineDays), Money(amount), Money(amount));
    }

    void yearly(const QDate &s, int count)
    {
        Decimal price = Decimal::of(t.rent);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                price = Increased(price, i, t.increase).roundedHalfEven(0);   // whole yuan, halves to even
            const QDate start = ShiftedMonths(s, 12 * i);
            addPeriod(start, EndBefore(s, 12 * (i + 1)), price);
        }
    }

    void weekly(const QDate &s, int count)
    {
        for (int k = 1; k <= count; ++k)
            addPeriod(s.addDays(7 * (k - 1)), s.addDays(7 * k - 1), Decimal::of(t.rent));
    }

    void daily(const QDate &s, const QDate &e)
    {
        for (QDate d = s; d <= e; d = d.addDays(1))
            addPeriod(d, e, Decimal::of(t.rent));
    }

    const LeaseTerms &t;
    QList<ScheduleRow> rows;
};

}  // namespace

PaymentMode PaymentModeOf(const QString &text)
{
    QString mode = text.trimmed();
    if (mode.startsWith(u'对'))
        mode = mode.mid(1);
    static const QList<std::pair<QString, PaymentMode>> modes = {
        {u"月"_s, PaymentMode::Monthly},      {u"年"_s, PaymentMode::Yearly},   {u"双月"_s, PaymentMode::Bimonthly},
        {u"季度"_s, PaymentMode::Quarterly},  {u"半年"_s, PaymentMode::HalfYearly}, {u"日"_s, PaymentMode::Daily},
        {u"一次性"_s, PaymentMode::OneOff},   {u"周"_s, PaymentMode::Weekly}};
    for (const auto &m : modes)
        if (m.first == mode)
            return m.second;
    return PaymentMode::Other;
}

bool EndFollowsCount(PaymentMode mode)
{
    return mode == PaymentMode::Weekly || mode == PaymentMode::Bimonthly || mode == PaymentMode::Quarterly
           || mode == PaymentMode::HalfYearly || mode == PaymentMode::Yearly;
}

namespace {

// The schedule of terms with a mode: the checks and the rows of GenerateRentSchedule.
RentSchedule ScheduleOf(const LeaseTerms &terms)
{
    const QDate s = CheckedDateOf(terms.startdate, u"startdate"_s, u"起租日期"_s);
    const QDate e = CheckedDateOf(terms.enddate, u"enddate"_s, u"终止日期"_s);
    if (e < s)
        throw Refusal(u"起租日期必须小于等于终止日期！"_s, u"enddate"_s);
    CheckAmountValue(terms.rent, {u"price"_s, u"租金标准"_s}, kMoneyDecimals, u"租金标准有误！请重新输入！"_s);
    CheckAmountValue(terms.extraAmount, {u"d_total"_s, u"调整金额"_s}, kMoneyDecimals, u"租金标准有误！请重新输入！"_s);
    QString termination;
    if (!terms.termination.trimmed().isEmpty()) {
        const QDate date = DateOf(terms.termination.trimmed());
        if (!date.isValid())
            throw Refusal(u"中止日期格式应为：YYYY-DD-MM！"_s, u"zzdate"_s);
        termination = TextOf(date);   // compared with the deadlines as text
    }
    QList<std::pair<QDate, QDate>> stretches;
    for (const OtherRentStandard &o : terms.otherStandards)
        stretches << std::pair{CheckedDateOf(o.startdate, u"startdate"_s, u"开始日期"_s),
                               CheckedDateOf(o.enddate, u"enddate"_s, u"结束日期"_s)};

    const PaymentMode mode = PaymentModeOf(terms.mode);
    // a count whose last period would end past the calendar
    if (!terms.otherStandardsOnly && EndFollowsCount(mode) && terms.periods > 0
        && EndAfterPeriods(mode, terms.startdate, terms.periods).isEmpty())
        throw Refusal(u"计算方式的期数有误！请重新输入！"_s, u"jssl"_s);
    ScheduleBuilder b(terms);
    if (terms.otherStandardsOnly) {
        for (qsizetype i = 0; i < stretches.size(); ++i) {
            const double price = terms.otherStandards.at(i).zjprice;
            b.add(stretches.at(i).first, stretches.at(i).second, stretches.at(i).first.addDays(terms.deadlineDays),
                  price, price);
        }
    } else {
        switch (mode) {
        case PaymentMode::Monthly: b.monthly(s, e); break;
        case PaymentMode::Yearly: b.yearly(s, terms.periods); break;
        case PaymentMode::Bimonthly: b.bimonthly(s, terms.periods); break;
        case PaymentMode::Quarterly: b.byMonths(s, 3, terms.periods); break;
        case PaymentMode::HalfYearly: b.byMonths(s, 6, terms.periods); break;
        case PaymentMode::Daily: b.daily(s, e); break;
        case PaymentMode::OneOff: b.addPeriod(s, e, Decimal::of(terms.rent)); break;
        case PaymentMode::Weekly: b.weekly(s, terms.periods); break;
        case PaymentMode::Other: break;
        }
        if (terms.extraDays != 0)
            b.add(e.addDays(1 - terms.extraDays), e, e.addDays(1 - terms.deadlineDays), terms.extraAmount,
                  terms.extraAmount);
        // a stretch with a rent of its own reprices the rows still at the rent standard
        const double standard = Money(terms.rent);
        for (qsizetype i = 0; i < stretches.size(); ++i) {
            const QString from = TextOf(stretches.at(i).first);
            const QString to = TextOf(stretches.at(i).second);
            const double price = terms.otherStandards.at(i).zjprice;
            for (ScheduleRow &row : b.rows) {
                const QString &day = RepricedByStart(mode) ? row.startdate : row.jkqx;
                if (Money(row.price) == standard && day >= from && day <= to)
                    row.price = row.zhtprice = price;
            }
        }
    }

    RentSchedule schedule;
    Decimal total;
    for (const ScheduleRow &row : std::as_const(b.rows))
        if (termination.isEmpty() || row.jkqx < termination) {
            schedule.rows << row;
            total += Decimal::of(row.price);
        }
    schedule.total = Money(total);
    schedule.contractAmount = Money(total - Decimal::of(terms.extraAmount));
    return schedule;
}

}  // namespace

RentSchedule GenerateRentSchedule(const LeaseTerms &terms)
{
    if (terms.mode.trimmed().isEmpty() || terms.name.trimmed().isEmpty())
        throw Refusal(u"请先添加出租资产"_s);
    return ScheduleOf(terms);
}

double DailyAmount(const QString &start, const QString &end, double rent)
{
    const QDate s = DateOf(start);
    const QDate e = DateOf(end);
    if (!s.isValid() || !e.isValid())
        return 0;
    return Money(Decimal::of(rent) * (s.daysTo(e) + 1));
}

double MonthlyAmount(const QString &start, const QString &end, double rent)
{
    const QDate s = DateOf(start);
    const QDate e = DateOf(end);
    if (!s.isValid() || !e.isValid())
        return 0;
    int m = (e.year() - s.year()) * 12 + e.month() - s.month();
    if (e.day() + 1 < s.day())
        --m;
    if (s.day() == 1 && e.addDays(1).day() == 1)
        ++m;
    const Decimal r = Decimal::of(rent);
    Decimal amount = r * m;
    if (e.addDays(1).day() != s.day()) {
        const int k = e.day() + 1 >= s.day() ? e.day() + 1 - s.day() : e.day() + 31 - s.day();
        amount += r * k / 30;
    }
    return Money(amount);
}

QString EndAfterPeriods(PaymentMode mode, const QString &start, int periods)
{
    const QDate s = DateOf(start);
    if (!s.isValid())
        return {};
    QDate end;
    switch (mode) {
    case PaymentMode::Yearly: end = EndBefore(s, 12 * qint64(periods)); break;
    case PaymentMode::HalfYearly: end = EndBefore(s, 6 * qint64(periods)); break;
    case PaymentMode::Quarterly: end = EndBefore(s, 3 * qint64(periods)); break;
    case PaymentMode::Bimonthly: end = EndBefore(s, 2 * qint64(periods)); break;
    // the last week's last day, where the weekly rows end
    case PaymentMode::Weekly: end = s.addDays(7 * qint64(periods) - 1); break;
    default: return {};
    }
    // the dates are four-digit years
    return end.isValid() && end.year() >= 1 && end.year() <= 9999 ? TextOf(end) : QString();
}

double DailyStandard(PaymentMode mode, double rent)
{
    const Decimal r = Decimal::of(rent);
    switch (mode) {
    case PaymentMode::Daily: return Money(r);
    case PaymentMode::Monthly: return Money(r / 30);
    case PaymentMode::Bimonthly: return Money(r / 60);
    case PaymentMode::Quarterly: return Money(r / 90);
    case PaymentMode::HalfYearly: return Money(r / 182);
    case PaymentMode::Yearly: return Money(r / 365);
    default: return 0;
    }
}

double ExtraDaysAmount(int days, double dailyStandard)
{
    return Money(Decimal::of(dailyStandard) * days);
}

double ShownContractAmount(LeaseTerms terms)
{
    // the periods alone: the extra days' amount is shown beside them
    terms.extraDays = 0;
    terms.extraAmount = 0;
    // a termination date still being typed ends nothing yet
    if (!DateOf(terms.termination.trimmed()).isValid())
        terms.termination.clear();
    if (terms.mode.trimmed().isEmpty())
        return 0;
    try {
        return ScheduleOf(terms).contractAmount;
    } catch (const Refusal &) {
        return 0;   // terms half typed (no end yet, a rent that is no amount) come to nothing yet
    }
}

QList<RentItem> RentItemsOf(const LeaseTerms &terms, const RentSchedule &schedule, const QList<ParticularAmount> &particulars)
{
    QList<RentItem> items;
    for (const ScheduleRow &row : schedule.rows)
        items << RentItem{row, terms.bz, terms.code, terms.name, terms.zclb, terms.hth};
    for (const ParticularAmount &particular : particulars)
        items << RentItem{{terms.startdate, terms.enddate, particular.jkqx, particular.price, particular.price},
                          particular.bz,
                          {},
                          terms.name,
                          {},
                          particular.hth};
    return items;
}

bool LeaseRentCollected(const db::Database &db, const QString &djh)
{
    return db.scalar(u"select count(*) from zdzjmx where djh=? and (start=? or coalesce(ysje,0)<>0)"_s, {djh, kSettled})
               .toInt() > 0;
}

double WriteRentItems(const db::Database &db, const UnitScope &scope, const RentItemsRequest &request)
{
    const QString djh = request.terms.djh;
    const QVariantMap document = db.row(u"select dwbm from ry_zdd where djh=?"_s, {djh});
    if (document.isEmpty())
        throw Refusal(u"租赁单%1不存在，请重新查询！"_s.arg(djh));
    const QString unit = document.value(u"dwbm"_s).toString();
    scope.require(unit);
    LockRun(db, {u"租金明细"_s, {unit}, djh});
    if (LeaseRentCollected(db, djh))
        throw Refusal(u"该单据的租金已收取过！不能修改！"_s);

    QList<ParticularAmount> particulars;
    for (const QVariantMap &row :
         db.rows(u"select price, jkqx, bz, hth from zdtsbz where djh=? order by jkqx, id"_s, {djh}))
        particulars << ParticularAmount{row.value(u"price"_s).toDouble(), row.value(u"jkqx"_s).toString(),
                                  row.value(u"bz"_s).toString(), row.value(u"hth"_s).toString()};

    db.execute(u"delete from zdzjmx where djh=?"_s, {djh});
    db::BatchInsert batch = db.batchInsert(
        u"zdzjmx"_s, {u"djh"_s, u"start"_s, u"startdate"_s, u"enddate"_s, u"czkh"_s, u"jkqx"_s, u"price"_s, u"zprice"_s,
                      u"tprice"_s, u"hsprice"_s, u"hszprice"_s, u"hstprice"_s, u"bz"_s, u"code"_s, u"name"_s, u"hth"_s,
                      u"zclb"_s, u"zhtprice"_s, u"zrbm"_s, u"wsje"_s, u"ysje"_s});
    for (const RentItem &item : RentItemsOf(request.terms, request.schedule, particulars))
        batch.add({djh, kOpen, item.row.startdate, item.row.enddate, request.czkh, item.row.jkqx, item.row.price, 0.0,
                   0.0, 0.0, 0.0, 0.0, item.bz, item.code, item.name, item.hth, item.zclb, item.row.zhtprice,
                   request.zrbm, item.row.price, 0.0});
    batch.finish();
    // the contract amount is what the document's items come to
    const double total = Money(db.scalar(u"select sum(price) from zdzjmx where djh=?"_s, {djh}).toDouble());
    db.execute(u"update ry_zdd set htprice=? where djh=?"_s, {total, djh});
    return total;
}

}  // namespace quorin::leases
