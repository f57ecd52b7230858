/*
 * Reads and seeds the lists of table classify, with the list's kind always passed as a bound
 * parameter.
 */
#include "core/data/CodeLists.h"

namespace quorin {

QStringList CodeListNames(const db::Database &db, const QString &kind)
{
    QStringList names;
    for (const QVariantMap &row :
         db.rows(QStringLiteral("select name from classify where classify=? and name<>'' order by code,name"), {kind}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

void SeedCodeList(const db::Database &db, const QString &kind, const QStringList &names, const QString &up)
{
    if (db.scalar(QStringLiteral("select count(*) from classify where classify = ?"), {kind}).toInt() > 0)
        return;
    // The zero-padded code keeps text order equal to list order up to 99 entries: i = 0 gives
    // "01", i = 9 gives "10".
    for (int i = 0; i < names.size(); ++i)
        db.execute(QStringLiteral("insert into classify (classify, code, name, dwbm, up) values (?, ?, ?, '', ?)"),
                   {kind, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), names.at(i), up});
}

}  // namespace quorin
