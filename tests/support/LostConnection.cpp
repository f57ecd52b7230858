/*
 * Makes a database connection fail on demand, by a trigger that fires inside a write or by a call
 * between two statements. Both ways branch on the engine: SQLite is made to report an error in
 * this process, PostgreSQL has the session's backend terminated. The databases are held by
 * reference and used again in the destructors, so they must outlive these objects.
 */
#include "LostConnection.h"

#include <sqlite3.h>

#include <atomic>

namespace quorin::test {

namespace {

void failAsTheFileWentAway(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_error(context, "disk I/O error", -1);
    // Must follow the message, since sqlite3_result_error() sets the code to SQLITE_ERROR.
    sqlite3_result_error_code(context, SQLITE_IOERR);
}

// Stops the statement running once after the loss, and lets every later one run.
int stopOnce(void *armed)
{
    return static_cast<std::atomic<bool> *>(armed)->exchange(false) ? 1 : 0;
}

std::atomic<bool> &lossArmed()
{
    static std::atomic<bool> armed{false};
    return armed;
}

}  // namespace

void ConnectionLoss::lose()
{
    if (m_db.engine() == db::Engine::SQLite) {
        lossArmed() = true;
        // With an interval of 1 even a short statement reaches the callback, whose nonzero result
        // interrupts it.
        sqlite3_progress_handler(m_db.sqliteHandle(), 1, stopOnce, &lossArmed());
        m_armed = true;
        return;
    }
    // Asked on the connection to be lost; the other one then waits up to 5000 ms for that backend
    // to end.
    const qint64 pid = m_db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
    m_other.scalar(QStringLiteral("select pg_terminate_backend(?, 5000)"), {pid});
}

ConnectionLoss::~ConnectionLoss()
{
    if (m_armed)
        sqlite3_progress_handler(m_db.sqliteHandle(), 0, nullptr, nullptr);
}

LostConnection::LostConnection(const db::Database &db, const QString &table, const QString &event, const QString &when)
    : m_db(db), m_table(table.toLower())
{
    const QString condition = when.isEmpty() ? QString() : QStringLiteral(" when (%1)").arg(when);
    if (db.engine() == db::Engine::SQLite) {
        sqlite3_create_function_v2(db.sqliteHandle(), "test_lost_connection", 0, SQLITE_UTF8, nullptr,
                                   failAsTheFileWentAway, nullptr, nullptr, nullptr);
        // A temp trigger belongs to this connection, so writes by others do not fire it.
        db.execRaw(QStringLiteral("create temp trigger test_lost_connection before %1 on main.%2%3 "
                                  "begin select test_lost_connection(); end")
                       .arg(event, m_table, condition));
        return;
    }
    // The sleep gives the backend a point to act on its termination before the trigger can return.
    db.execRaw(QStringLiteral("create or replace function test_lost_connection() returns trigger language plpgsql as $$ "
                              "begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); "
                              "return null; end $$"));
    db.execRaw(QStringLiteral("create trigger test_lost_connection before %1 on %2 for each row%3 "
                              "execute function test_lost_connection()")
                   .arg(event, m_table, condition));
}

LostConnection::~LostConnection()
{
    // The drop may itself fail on a lost connection, and a destructor must not throw.
    try {
        if (m_db.engine() == db::Engine::SQLite)
            m_db.execRaw(QStringLiteral("drop trigger if exists temp.test_lost_connection"));
        else
            m_db.execRaw(QStringLiteral("drop trigger if exists test_lost_connection on %1").arg(m_table));
    } catch (const db::DbError &) {
    }
}

}  // namespace quorin::test
