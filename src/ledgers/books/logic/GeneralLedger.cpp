/*
 * Computes a year's general ledger in memory and writes it as one run of cwmx. ComputeSixClassYear
 * supplies the opening and the months' sums; RunGeneralLedger walks the months in order, carries
 * the totals in Running and turns them into rows through line(). The order matters, as the balance
 * of a month builds on the months before it. line() and the blank rows must give as many values as
 * GeneralLedgerFields() plus dwbm.
 */
#include "ledgers/books/logic/GeneralLedger.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/util/CurrentPeriod.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/SixClassMovement.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

constexpr int kGeneralPageRows = 19;
constexpr int kClasses = 6;

// The sums carried from month to month: balance and classBalance take in the opening, while debit
// and credit start at 0 and hold the year's movements alone.
struct Running {
    double balance = 0;
    double classBalance[kClasses] = {};
    double debit = 0;
    double credit = 0;
};

// "03" gives 2; "3", "07" and a text that is no number give -1, which the callers skip so that no
// index falls outside the six-element arrays.
int classIndex(const QString &classify)
{
    bool ok = false;
    const int n = classify.toInt(&ok);
    return ok && classify.size() == 2 && n >= 1 && n <= kClasses ? n - 1 : -1;
}

// A null balance stays null, so the month-total row shows none instead of 0. The last value is a
// null text for dwbm, as a row covers the whole scope and not one unit.
QVariantList line(const QString &date, const QString &name, double debit, double credit, const QString &side,
                  const QVariant &balance, const double (&classes)[kClasses])
{
    QVariantList row{date, u""_s, name, LedgerAmount(debit), LedgerAmount(credit), side,
                     balance.isNull() ? balance : QVariant(LedgerAmount(balance.toDouble()))};
    for (double c : classes)
        row << LedgerAmount(c);
    return row << QVariant(QMetaType::fromType<QString>());
}

}  // namespace

void DeclareGeneralLedgerTable(db::SchemaRegistry &schema, const QString &owner)
{
    DeclareScratchTable(schema, kGeneralLedgerTable,
                        u"optiondate:v20, voucher:v50, name:v200, jf_total:f, df_total:f, jd:v10, ye_total:f, zc1:f, zc2:f,"
                        u"zc3:f, zc4:f, zc5:f, zc6:f, dwbm:v50"_s,
                        owner);
}

QStringList GeneralLedgerYears()
{
    QStringList years;
    for (int y : YearsUpTo(2000))
        years << QString::number(y);
    return years;
}

// For 2024 and 2 it goes 29 - 1 = 28 days on from 2024-02-01, to 2024-02-29.
QString MonthEnd(int year, int month)
{
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1).toString(u"yyyy-MM-dd"_s);
}

QStringList GeneralLedgerFields()
{
    return u"optiondate,voucher,name,jf_total,df_total,jd,ye_total,zc1,zc2,zc3,zc4,zc5,zc6"_s.split(u',');
}

QStringList GeneralLedgerCaptions()
{
    return {u"登帐日期"_s, u"凭证号"_s, u"摘要"_s, u"借方金额"_s, u"贷方金额"_s, u"借贷"_s, u"余额"_s,
            u"房屋及建筑物"_s, u"专用设备"_s, u"一般设备"_s, u"文物及陈列品"_s, u"图书"_s, u"其他"_s};
}

ListQuery GeneralLedgerRows(const ScratchRun &run)
{
    return RunRowsList(run, GeneralLedgerFields());
}

int LedgerYear(const QString &yearText)
{
    const QString typed = yearText.trimmed();
    const QDate january = QDate::fromString(typed + u"-01-01"_s, u"yyyy-MM-dd"_s);
    if (typed.size() != 4 || !january.isValid())
        throw Refusal(u"输入的年份无效!"_s, u"year"_s);
    return january.year();
}

int RunGeneralLedger(const db::Database &db, const Session &session, const UnitScope &scope, const QString &yearText,
                     const QDate &today, ScratchRun &run)
{
    const int year = LedgerYear(yearText);

    // Opened before the set local below, which lasts until the transaction ends and so does not
    // touch later work on the connection.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The year's sums read every card once in a few grouped statements: compiling their expressions
    // costs more than it saves in one pass (and grows the run faster than the cards).
    if (db.engine() == db::Engine::PostgreSQL)
        db.execRaw(u"set local jit = off"_s);
    QList<QVariantList> rows;
    Running running;
    // the months begun by today, the year's terms summed by month in one pass
    int months = 0;
    // On 2024-03-15 the year 2024 gives 3, an earlier year 12 and a later one 0, in which case the
    // book holds blank rows alone.
    while (months < 12 && QDate(year, months + 1, 1) <= today)
        ++months;
    const SixClassYear sums = months > 0 ? ComputeSixClassYear(db, scope, year, months) : SixClassYear{};
    for (int month = 1; month <= months; ++month) {
        const QString end = MonthEnd(year, month);
        const SixClassMovement &movement = sums.months.at(month - 1);
        if (month == 1) {
            double openings[kClasses] = {};
            for (const SixClassFigures &f : sums.opening.classes) {
                const int i = classIndex(f.classify);
                if (i >= 0) {
                    openings[i] += f.startTotal;
                    running.classBalance[i] += f.startTotal;
                }
            }
            running.balance += sums.opening.total.startTotal;
            rows << line(u""_s, u"       上年结转"_s, 0, 0, u"借"_s, running.balance, openings);
        }
        double net[kClasses] = {};
        for (const SixClassFigures &f : movement.classes) {
            const int i = classIndex(f.classify);
            if (i < 0)
                continue;
            net[i] = f.addTotal - f.subTotal;
            running.classBalance[i] += net[i];
        }
        // With an opening of 1000, additions of 500 and reductions of 800, the balance becomes
        // 700. The month's row gets 贷 because 500 - 800 is below 0, while the cumulative row shows
        // 借.
        const double debit = movement.total.addTotal;
        const double credit = movement.total.subTotal;
        running.balance += debit - credit;
        running.debit += debit;
        running.credit += credit;
        rows << line(end, u"   本月合计"_s, debit, credit, debit - credit >= 0 ? u"借"_s : u"贷"_s, QVariant(), net);
        rows << line(u""_s, u"    累  计"_s, running.debit, running.credit, u"借"_s, running.balance, running.classBalance);
        if (month == 12)
            rows << line(u""_s, u"      结转下年"_s, 0, 0, u"借"_s, running.balance, running.classBalance);
    }
    // blank lines to whole pages, a whole blank page when the lines fill theirs
    const int fillers = kGeneralPageRows - rows.size() % kGeneralPageRows;
    // A full year has 1 + 12 * 2 + 1 = 26 lines, so 19 - 26 % 19 = 12 blank ones bring it to 38.
    for (int i = 0; i < fillers; ++i) {
        QVariantList blank{u""_s};
        while (blank.size() < GeneralLedgerFields().size() + 1)
            blank << QVariant();
        rows << blank;
    }
    const ScratchRun written = StartScratchRun(db, kGeneralLedgerTable, session, run);
    AppendRows(db, written, GeneralLedgerFields() << u"dwbm"_s, rows);
    transaction.commit();
    run = written;
    return int(rows.size());
}

}  // namespace quorin::ledgers
