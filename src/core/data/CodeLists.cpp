#include "core/data/CodeLists.h"

namespace quorin {

QStringList CodeListNames(const db::Database &db, const QString &kind, CodeListOrder order)
{
    QString sql = QStringLiteral("select name from classify where classify=? and name<>''");
    if (order == CodeListOrder::ByCode)
        sql += QStringLiteral(" order by code,name");
    else if (order == CodeListOrder::ByName)
        sql += QStringLiteral(" order by name");
    QStringList names;
    for (const QVariantMap &row : db.rows(sql, {kind}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

QStringList ChooserCodeListNames(const db::Database &db, const QString &kind, CodeListOrder order)
{
    try {
        return CodeListNames(db, kind, order);
    } catch (const db::DbError &) {
        return {};
    }
}

void SeedCodeList(const db::Database &db, const QString &kind, const QStringList &names, const QString &up)
{
    if (db.scalar(QStringLiteral("select count(*) from classify where classify = ?"), {kind}).toInt() > 0)
        return;
    for (int i = 0; i < names.size(); ++i)
        db.execute(QStringLiteral("insert into classify (classify, code, name, dwbm, up) values (?, ?, ?, '', ?)"),
                   {kind, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), names.at(i), up});
}

}  // namespace quorin
