/*
 * Opens another database as a read-only source and turns its failures into refusals the user can
 * read. The constructor takes one of two ways: an SQLite file goes through ForeignSqlite, a server
 * set through a connection of its own with session limits. A caller checks a table with require or
 * holds, which both rest on missingWhat, and then reads rows with each. The check and the reading
 * both run inside guarded, which hands the work to the file's reader or translates database
 * errors.
 */
#include "annualworkbench/logic/ForeignAccountSet.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>

#include "core/data/ForeignExpressions.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

ForeignAccountSet::ForeignAccountSet(const db::ConnectionConfig &connection, const QString &name,
                                     const ReadLimits &limits, const QString &role, db::Engine main)
    : m_name(name), m_role(role), m_budget(name, limits)
{
    // The budget reports an exceeded limit through this callback, so an overrun ends as a Refusal
    // like the other failures here. It is set before anything is opened or read.
    m_budget.setRefuser([](const QString &message) { throw Refusal(message); });
    if (connection.engine != main)
        throw Refusal(u"%1“%2”与当前数据库不是同一种数据库，请重新选择。"_s.arg(m_role, m_name));
    if (connection.engine == db::Engine::SQLite) {
        m_file = std::make_unique<ForeignSqlite>(connection.database, limits);
        m_db = m_file->db();
        return;
    }
    try {
        m_db = db::Database::open(connection);
        // nothing is ever written there, and no statement outlasts the budget
        m_db.execRaw(u"set default_transaction_read_only = on"_s);
        // PostgreSQL takes a statement_timeout of 0 as no limit at all, so the value is kept at 1
        // ms or more. The time follows from the set's stored size, which is asked for before the
        // limit stands.
        m_db.execRaw(u"set statement_timeout = %1"_s.arg(std::max<qint64>(1, limits.millisFor(StoredSize(m_db)))));
    } catch (const db::DbError &e) {
        throw Refusal(u"无法打开%1“%2”，请重新选择。\n（%3）"_s.arg(m_role, m_name, e.message()));
    }
}

ForeignAccountSet::~ForeignAccountSet()
{
    // A server connection was opened by this class and is closed by it; the handle of a file came
    // from m_file and is left to that object.
    if (!m_file)
        m_db.close();
}

// Gives the first thing wrong with the table, or an empty text when it passes. The returns inside
// the lambda leave the lambda alone, so the finding travels out through `what`, captured by
// reference.
QString ForeignAccountSet::missingWhat(const ForeignTable &t) const
{
    QString what;
    guarded([&] {
        if (m_db.engine() == db::Engine::SQLite) {
            // A name that is not there yields a null scalar and so an empty kind, refused in the
            // same way as a view. The stored name is lowered but t.table is not, so callers pass
            // it in lower case.
            const QString kind = m_db.scalar(u"select type from sqlite_master where lower(name)=?"_s, {t.table}).toString();
            if (kind != u"table"_s) {
                what = u"没有表%1"_s.arg(t.table);
                return;
            }
            const QStringList held = m_db.columns(t.table);
            for (const QString &c : t.columns)
                if (!held.contains(c.toLower())) {
                    what = u"表%1没有列%2"_s.arg(t.table, c);
                    return;
                }
            const QString runs = ForeignTableExpressions(m_db, t.table);
            if (!runs.isEmpty())
                what = u"表%1的%2"_s.arg(t.table, runs);
            return;
        }
        // one row per column of the table (one with no column when it has none)
        QSqlQuery rows = m_db.exec(u"select c.relkind, c.relrowsecurity or c.relforcerowsecurity, lower(a.attname), "
                                   "t.typnamespace = 'pg_catalog'::regnamespace from pg_class c "
                                   "join pg_namespace n on n.oid=c.relnamespace "
                                   "left join pg_attribute a on a.attrelid=c.oid and a.attnum>0 and not a.attisdropped "
                                   "left join pg_type t on t.oid=a.atttypid "
                                   "where n.nspname=current_schema() and c.relname=?"_s,
                                   {t.table});
        // Stays empty when the query returns no row, which the test below then reports as a
        // missing table.
        QString kind;
        bool rowSecurity = false;
        QHash<QString, bool> held;   // column -> its type is the server's own
        while (rows.next()) {
            kind = rows.value(0).toString();
            rowSecurity = rows.value(1).toBool();
            if (!rows.value(2).isNull())
                held.insert(rows.value(2).toString(), rows.value(3).toBool());
        }
        // In pg_class, r is an ordinary and p a partitioned table; views, materialized views and
        // foreign tables carry other letters and are refused.
        if (kind != u"r"_s && kind != u"p"_s) {
            what = u"没有表%1"_s.arg(t.table);
            return;
        }
        if (rowSecurity) {
            what = u"表%1设有行级安全策略"_s.arg(t.table);
            return;
        }
        for (const QString &c : t.columns) {
            const auto column = held.constFind(c.toLower());
            if (column == held.cend()) {
                what = u"表%1没有列%2"_s.arg(t.table, c);
                return;
            }
            if (!*column) {
                what = u"表%1的列%2是自定义类型"_s.arg(t.table, c);
                return;
            }
        }
    });
    return what;
}

void ForeignAccountSet::require(const ForeignTable &table) const
{
    const QString what = missingWhat(table);
    if (!what.isEmpty())
        throw Refusal(structureText(what));
}

bool ForeignAccountSet::holds(const ForeignTable &table) const
{
    return missingWhat(table).isEmpty();
}

void ForeignAccountSet::each(const QString &sql, const QVariantList &params,
                             const std::function<void(const QSqlQuery &)> &take)
{
    guarded([&] {
        QSqlQuery rows = m_db.exec(sql, params);
        while (rows.next()) {
            // The row is counted and its texts measured before `take` sees it, so a caller is not
            // handed a row beyond the budget. A text of 100 characters is measured as 300 bytes.
            m_budget.addElements();
            m_budget.checkTime();
            const int columns = rows.record().count();
            // a character takes up to three bytes
            for (int c = 0; c < columns; ++c)
                m_budget.checkText(rows.value(c).toString().size() * 3);
            take(rows);
        }
    });
}

QString ForeignAccountSet::structureText(const QString &what) const
{
    return u"%1“%2”不是本程序的年报数据库（%3），请重新选择。"_s.arg(m_role, m_name, what);
}

void ForeignAccountSet::guarded(const std::function<void()> &work) const
{
    // Work on a file runs under ForeignSqlite's own read; for a server, a DbError is caught here
    // and named after the set. That includes a DbError raised by the `take` callback of each.
    if (m_file) {
        m_file->read(work);
        return;
    }
    try {
        work();
    } catch (const db::DbError &e) {
        throw Refusal(u"读取%1“%2”失败。\n（%3）"_s.arg(m_role, m_name, e.message()));
    }
}

}  // namespace quorin::annualworkbench
