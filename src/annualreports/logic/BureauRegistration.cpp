#include "annualreports/logic/BureauRegistration.h"

#include <algorithm>

#include "annualreports/logic/BureauReports.h"
#include "annualreports/logic/BureauUnits.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// field -> column of the particulars and the opinions
const QList<QPair<QString, QString>> &TextColumns()
{
    static const QList<QPair<QString, QString>> columns = [] {
        QList<QPair<QString, QString>> c{
            {u"e1"_s, u"comname"_s},     {u"e2"_s, u"addr"_s},       {u"e3"_s, u"bank"_s},
            {u"t1"_s, u"zjcode"_s},      {u"d1"_s, u"unitmaster"_s}, {u"d2"_s, u"post"_s},
            {u"d3"_s, u"comkind"_s},     {u"e18"_s, u"zgremark"_s},  {u"e19"_s, u"zgagent"_s},
            {u"e20"_s, u"zgmaster"_s},   {u"t16"_s, u"gzremark"_s},  {u"t17"_s, u"gzagent"_s},
            {u"t18"_s, u"gzmaster"_s},   {u"e22"_s, u"remarkgz"_s},
        };
        for (int i = 1; i <= 9; ++i)
            c << qMakePair(u"Edit%1"_s.arg(i), u"hs%1"_s.arg(i));
        // the figures: declared (e5..), verified (t3..), approved (d5..)
        const QStringList figures{u"zctotal"_s,  u"fztotal"_s, u"gytotal"_s, u"gdtotal"_s, u"groundarea"_s,
                                  u"housearea"_s, u"qzarea"_s,  u"autonum"_s, u"yqnum"_s,   u"worktotal"_s,
                                  u"outlay"_s,    u"outsale"_s, u"others"_s};
        for (int f = 0; f < figures.size(); ++f) {
            c << qMakePair(u"e%1"_s.arg(5 + f), figures.at(f) + u"0"_s);
            c << qMakePair(u"t%1"_s.arg(3 + f), figures.at(f) + u"1"_s);
            c << qMakePair(u"d%1"_s.arg(5 + f), figures.at(f) + u"2"_s);
        }
        return c;
    }();
    return columns;
}

// A date as the pickers read it: the program's date text, or the day-month-year forms of the
// short date format.
QDate ReadDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &format : {u"yyyy-MM-dd"_s, u"yyyy-M-d"_s, u"yyyy/M/d"_s, u"yyyy.M.d"_s,
                                  u"yyyy-MM-dd hh:mm:ss"_s, u"yyyy/M/d h:mm:ss"_s}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return d;
    }
    return {};
}

}  // namespace

QString RegistrationYearText(int year)
{
    // each digit in Chinese but the zero, which the registrations write as an ASCII 0
    static const QString digits = u"0一二三四五六七八九"_s;
    QString text;
    for (const QChar c : QString::number(year))
        text += digits.at(c.digitValue());
    return text;
}

QStringList RegistrationYears(int currentYear)
{
    QStringList years;
    for (int year = 2003; year <= std::max(2009, currentYear); ++year)
        years << RegistrationYearText(year);
    return years;
}

QStringList RegistrationFieldNames()
{
    QStringList names{u"Edit10"_s, u"t2"_s, u"d4"_s};
    for (const auto &[field, column] : TextColumns())
        names << field;
    return names;
}

BureauRegistration LoadBureauRegistration(const db::Database &db, const Session &session, const QString &unitCode,
                                          const QString &yearText)
{
    const SqlCondition barred = BureauNotBarred(session, u"comid"_s);
    const QVariantMap row = db.row(u"select * from g_tassetreg where comid=? and regyear like ?"_s + barred.text +
                                       u" order by regyear, id"_s,
                                   QVariantList{SqlText(unitCode), db::likePrefix(yearText)} + barred.params);
    BureauRegistration r;
    for (const QString &name : RegistrationFieldNames())
        r.fields.insert(name, QString());
    r.fields[u"t2"_s] = u"人"_s;
    if (row.isEmpty())
        return r;
    r.found = true;
    r.fields[u"Edit10"_s] = CellText(row.value(u"assertdate"_s)).left(4);
    r.fields[u"t2"_s] = CellText(row.value(u"bzmens"_s)) + u"人"_s;
    for (const auto &[field, column] : TextColumns())
        r.fields[field] = CellText(row.value(column));
    for (const auto &[field, column] : {qMakePair(u"e4"_s, u"opendate"_s), qMakePair(u"t19"_s, u"gzdate1"_s),
                                        qMakePair(u"e21"_s, u"zgdate1"_s)}) {
        const QDate date = ReadDate(CellText(row.value(column)));
        if (!date.isValid())
            break;
        r.dates << qMakePair(field, date);
    }
    return r;
}

}  // namespace quorin::annualreports
