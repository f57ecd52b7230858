/*
 * Writes rows with bound values and runs a group of writes as one transaction.
 */
#include "assets/common/logic/RowWrites.h"

namespace quorin::assets {

void InsertRecord(const db::Database &db, const QString &table, const QStringList &columns, const QVariantList &values)
{
    // One "?" is made per column, so values must match the columns in number and order.
    db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(table, columns.join(QLatin1Char(',')),
                        QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
               values);
}

int UpdateRecords(const db::Database &db, const QString &table, const QStringList &columns, const QVariantList &values,
                  const QString &where, const QVariantList &whereParams)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral("=?");
    // The set values come before those of the where clause, following the order of the marks.
    return db.execute(QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QLatin1Char(',')), where),
                      values + whereParams);
}

void WriteRecord(const db::Database &db, const QString &failureHead, const std::function<void()> &write)
{
    try {
        db::Transaction tx(db);
        // An exception from write() skips the commit. A DbError, also one from the commit, gets
        // the failure head; other exceptions pass unchanged.
        write();
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(failureHead);
    }
}

}  // namespace quorin::assets
