/*
 * Keeps each list as SQL text with its values. ReadAccountSets runs the account-set query itself,
 * while the unit query goes back to the caller not yet run, with the barred codes already read and
 * bound.
 */
#include "core/data/AccountSets.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin {

ListQuery AccountSetList()
{
    return {QStringLiteral("select dwname,alldatabase,username,sqlname1 from alldatabase order by dwname"), {}};
}

QList<AccountSet> ReadAccountSets(const db::Database &db)
{
    const ListQuery list = AccountSetList();
    QList<AccountSet> sets;
    QSqlQuery query = db.exec(list.sql, list.params);
    // The indexes follow the column order in AccountSetList and the braces the field order of
    // AccountSet, so the three change together.
    while (query.next())
        sets.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString()});
    return sets;
}

ListQuery AccountSetUnitList(const db::Database &main, const Session &session, AccountSetUnits units)
{
    if (units == AccountSetUnits::OwnCover)
        return {QStringLiteral("select * from fmb order by yl2, xx_1"), {}};
    // the operator's barred units stay out of this list too
    const QStringList barred = BarredUnitCodes(main, session.CurUserID);
    QString where;
    // Two barred codes give "not in (?,?)" with two values; with none the clause is dropped, since
    // "in ()" is a syntax error.
    if (!barred.isEmpty())
        where = QStringLiteral(" where dwdm not in (") + QStringList(barred.size(), QStringLiteral("?")).join(QLatin1Char(','))
            + QLatin1Char(')');
    return {QStringLiteral("select * from hzfmb") + where + QStringLiteral(" order by yl2, xx_1"),
            QVariantList(barred.begin(), barred.end())};
}

}  // namespace quorin
