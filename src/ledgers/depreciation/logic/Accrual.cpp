#include "ledgers/depreciation/logic/Accrual.h"

#include <QVariantMap>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/util/CurrentPeriod.h"
#include "core/util/Text.h"

namespace quorin::ledgers {

namespace {

using namespace Qt::StringLiterals;

const QString kAccruing = u"在提"_s;
const QString kOverAge = u"逾龄"_s;
const QString kDisposed = u"报损"_s;

QString accrualDate(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

// Amounts are written to the ten-thousandth.
double accrualAmount(double value)
{
    return RoundTo(value, 4);
}

// The SQL of an amount rounded to the ten-thousandth as the program rounds it (half away from
// zero, on the decimal value).
QString SqlAmount(const QString &expr)
{
    return u"round(cast("_s + expr + u" as numeric),4)"_s;
}

// The SQL of a rate's text as QString::number gives it for the rates the card editor stores (two
// decimals at most): "19.2", "20".
QString SqlNumberText(const QString &expr)
{
    return u"case when "_s + expr + u"=cast("_s + expr + u" as integer) then cast(cast("_s + expr +
           u" as integer) as text) else cast("_s + expr + u" as text) end"_s;
}

QString annualRateText(const QVariant &nzjl)
{
    return QString::number(nzjl.toDouble()) + u"%"_s;
}

const QStringList kFqzjColumns{u"classify"_s, u"jsdate"_s,    u"drinum"_s, u"driname"_s, u"num"_s,
                               u"times"_s,    u"source"_s,    u"ljzj"_s,   u"jz"_s,      u"bqzj"_s,
                               u"synx"_s,     u"nzjl"_s,      u"jzl"_s,    u"startdate"_s, u"enddate"_s,
                               u"dwbm"_s};

const QString kZjbaseKey = u" where classify=? and drinum=? and dwbm=?"_s;

QVariantList zjbaseKey(const QVariantMap &row)
{
    return {row.value(u"classify"_s), row.value(u"drinum"_s), row.value(u"dwbm"_s)};
}

void updateBalances(const db::Database &db, const QVariantMap &row, int months, double ljzj, double jz,
                    const QString &lastdate)
{
    db.execute(u"update zjbase set monthzj=?, ljzj=?, jz=?, lastdate=?"_s + kZjbaseKey,
               QVariantList{months, accrualAmount(ljzj), accrualAmount(jz), lastdate} + zjbaseKey(row));
}

void setOverAge(const db::Database &db, const QVariantMap &row, const QString &state, int beyond)
{
    db.execute(u"update zjbase set zjstate=?, yqmonth=?"_s + kZjbaseKey, QVariantList{state, beyond} + zjbaseKey(row));
}

// Accruals and histories exclude each other whatever their periods: a period's overlap with
// another, and a history's "no accrual yet", are read over every period.
const QString kAccrualRun = u"折旧计提"_s;

// Takes the accrual's lock over the units whose cards the run writes, after which its checks see
// every accrual committed before; returns the condition of the cards it writes: the scope's, held
// to the one unit it locked when there is one (a card of a second unit stored meanwhile is left to
// a run that holds that unit's lock).
SqlCondition lockAccrual(const db::Database &db, const SqlCondition &units)
{
    QStringList codes;
    for (const QVariantMap &row : db.rows(u"select distinct dwbm from zjbase where 1=1"_s + units.text, units.params))
        codes << SqlText(row.value(u"dwbm"_s));
    if (codes.size() == 1 && !codes.first().trimmed().isEmpty()) {
        LockRun(db, {kAccrualRun, codes, {}});
        return SqlCondition{u" and dwbm=?"_s, {codes.first()}} + units;
    }
    LockRun(db, {kAccrualRun, {}, {}});
    return units;
}

}  // namespace

int MonthsBetween(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || to <= from)
        return 0;
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

QString NetValueRate(double source, double net)
{
    // a card of no book value has nothing left to show in per cent of it
    const double rate = source == 0 ? 0 : net / source * 100;
    return DecimalText(RoundTo(rate, 2), 2) + u"%"_s;
}

AccrualDefaults AccrualDefaultsOf(const db::Database &db, const UnitScope &scope, const QDate &today)
{
    AccrualDefaults defaults{FirstDayOfMonth(today), LastDayOfMonth(today), FirstDayOfMonth(today).addDays(-1), true};
    const SqlCondition units = scope.condition();
    const QDate latest =
        QDate::fromString(SqlText(db.scalar(u"select max(enddate) from fqzj where 1=1"_s + units.text, units.params)),
                          u"yyyy-MM-dd"_s);
    if (latest.isValid()) {
        defaults.start = latest.addDays(1);
        defaults.end = latest.addDays(30);
        defaults.historyOffered = false;
    }
    return defaults;
}

AccrualResult AccruePeriod(const db::Database &db, const UnitScope &scope, const QDate &start, const QDate &end,
                           const QDate &today)
{
    if (!start.isValid() || !end.isValid() || end < start)
        throw Refusal(accrualmsg::endBeforeStart(), u"dtp_end"_s);
    const QString startText = accrualDate(start);
    const QString endText = accrualDate(end);
    const SqlCondition scoped = scope.condition();

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const SqlCondition units = lockAccrual(db, scoped);
    // the same period run twice would add its month twice
    const SqlCondition overlap{u" and enddate>=? and startdate<=?"_s, {startText, endText}};
    if (db.scalar(u"select count(*) from fqzj where 1=1"_s + overlap.text + scoped.text, overlap.params + scoped.params)
            .toInt() > 0)
        throw Refusal(accrualmsg::overlaps(), u"dtp_end"_s);

    // The whole period is three statements over the base, whatever its size: the cards already
    // over-age count one month more beyond their life; every other card taken into use before
    // the period gets its history row, then its month, its balances and, in the month that
    // reaches its life, its over-age state (the month itself is still accrued in full). The
    // assignments of one update all read the row as it was.
    const QString taken = u" where zjstate<>? and zjstate<>? and qydate<?"_s + units.text;
    const QVariantList takenParams = QVariantList{kDisposed, kOverAge, startText} + units.params;
    AccrualResult result;
    result.overAge = db.execute(u"update zjbase set yqmonth=coalesce(yqmonth,0)+1 where zjstate=? and qydate<?"_s + units.text,
                                QVariantList{kOverAge, startText} + units.params);

    const QString s = u"coalesce(source,0)"_s, m = u"coalesce(monthzje,0)"_s, l = u"coalesce(ljzj,0)"_s;
    const QString k1 = u"coalesce(monthzj,0)+1"_s;
    const QString accrued = l + u"+"_s + m;
    const QString net = s + u"-("_s + accrued + u")"_s;
    const QString reached = k1 + u">=coalesce(zjns,0)*12"_s;
    result.accrued = db.execute(
        u"insert into fqzj ("_s + kFqzjColumns.join(u","_s) + u") select classify, ?, drinum, driname, 1, "_s + k1 + u", "_s +
            SqlAmount(s) + u", "_s + SqlAmount(accrued) + u", "_s + SqlAmount(net) + u", "_s + SqlAmount(m) +
            u", coalesce(zjns,0), "_s + SqlNumberText(u"coalesce(nzjl,0)"_s) + u"||'%', "_s +
            db.dialect().fixedText(u"case when "_s + s + u"=0 then 0 else ("_s + net + u")/"_s + s + u"*100 end"_s, 2) +
            u"||'%', ?, ?, dwbm from zjbase"_s + taken,
        QVariantList{accrualDate(today), startText, endText} + takenParams);
    db.execute(u"update zjbase set monthzj="_s + k1 + u", ljzj="_s + SqlAmount(accrued) + u", jz="_s + SqlAmount(net) +
                   u", lastdate=?, zjstate=case when "_s + reached + u" then ? else zjstate end, yqmonth=case when "_s +
                   reached + u" then "_s + k1 + u"-coalesce(zjns,0)*12 else yqmonth end"_s + taken,
               QVariantList{endText, kOverAge} + takenParams);
    transaction.commit();
    return result;
}

AccrualResult AccrueHistory(const db::Database &db, const UnitScope &scope, const QDate &date, const QDate &today)
{
    if (!date.isValid())
        throw Refusal(accrualmsg::endBeforeStart(), u"dtp_lszj"_s);
    const QString endText = accrualDate(date);
    const QString startText = accrualDate(date.addDays(-30));
    const SqlCondition scoped = scope.condition();

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const SqlCondition units = lockAccrual(db, scoped);
    if (db.scalar(u"select count(*) from fqzj where 1=1"_s + scoped.text, scoped.params).toInt() > 0)
        throw Refusal(accrualmsg::historyAfterAccrual(), u"dtp_lszj"_s);

    const QList<QVariantMap> cards =
        db.rows(u"select classify, drinum, driname, dwbm, qydate, source, monthzje, cz, zjns, nzjl, zjstate"
                " from zjbase where 1=1"_s +
                    units.text + u" order by dwbm, classify, drinum"_s,
                units.params);

    AccrualResult result;
    db::BatchInsert history = db.batchInsert(u"fqzj"_s, kFqzjColumns);
    for (const QVariantMap &card : cards) {
        const double s = card.value(u"source"_s).toDouble();
        const double m = card.value(u"monthzje"_s).toDouble();
        const double c = card.value(u"cz"_s).toDouble();
        const int life = card.value(u"zjns"_s).toInt() * 12;
        const int n = MonthsBetween(QDate::fromString(card.value(u"qydate"_s).toString().left(10), u"yyyy-MM-dd"_s), date);
        const bool overAge = n >= life;
        const double accrued = overAge ? s - c : m * n;
        const double jz = overAge ? 0 : s - accrued;
        history.add({card.value(u"classify"_s), accrualDate(today), card.value(u"drinum"_s), card.value(u"driname"_s), 1, 1,
                     accrualAmount(s), accrualAmount(accrued), accrualAmount(jz), accrualAmount(accrued), card.value(u"zjns"_s).toInt(),
                     annualRateText(card.value(u"nzjl"_s)), overAge ? u"0"_s : NetValueRate(s, jz), startText, endText,
                     card.value(u"dwbm"_s)});
        if (overAge) {
            // a disposed card stays disposed, so that the regular accrual leaves it alone
            const bool disposed = card.value(u"zjstate"_s).toString() == kDisposed;
            setOverAge(db, card, disposed ? kDisposed : kOverAge, n - life);
            updateBalances(db, card, life, accrued, 0, endText);
            ++result.overAge;
        } else {
            updateBalances(db, card, n, accrued, jz, endText);
        }
        ++result.accrued;
    }
    history.finish();
    transaction.commit();
    return result;
}

}  // namespace quorin::ledgers
