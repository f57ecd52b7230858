#include "core/data/RunLock.h"

#include <sqlite3.h>

#include "core/db/Database.h"

namespace quorin {

namespace {

// The parts of a key joined so that no two different keys give one text.
QString keyText(const QString &operation, const QString &unit, const QString &period)
{
    return QStringList{operation, unit, period}.join(QChar(0x1f));
}

// SQLite: whether the connection's transaction holds the write lock.
bool holdsWriteLock(const db::Database &db)
{
    sqlite3 *connection = db.sqliteHandle();
    return connection && sqlite3_txn_state(connection, "main") == SQLITE_TXN_WRITE;
}

}  // namespace

void LockRun(const db::Database &db, const RunKey &key)
{
    if (!db.inTransaction())
        throw db::DbError(QStringLiteral("运行锁须在写事务中取得：%1").arg(key.operation));
    if (db.engine() == db::Engine::SQLite) {
        if (!holdsWriteLock(db))
            throw db::DbError(QStringLiteral("运行锁须在写事务（begin immediate）中取得：%1").arg(key.operation));
        return;
    }
    // the schema is the server's to add: two account sets in one database never wait for each other
    static const QString exclusive =
        QStringLiteral("select 1 from (select pg_advisory_xact_lock(hashtextextended(current_schema() || ?, 0))) l");
    static const QString shared =
        QStringLiteral("select 1 from (select pg_advisory_xact_lock_shared(hashtextextended(current_schema() || ?, 0))) l");
    const QString separator(QChar(0x1f));
    // the key of the operation's period over every unit; no unit code is this character
    const QString everyUnit(QChar(0x1e));
    if (key.units.size() == 1 && !key.units.first().trimmed().isEmpty()) {
        db.scalar(shared, {separator + keyText(key.operation, everyUnit, key.period)});
        db.scalar(exclusive, {separator + keyText(key.operation, key.units.first().trimmed(), key.period)});
    } else {
        db.scalar(exclusive, {separator + keyText(key.operation, everyUnit, key.period)});
    }
}

}  // namespace quorin
