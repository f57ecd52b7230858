/*
 * Makes writes fail for as long as a guard object lives, by a page cap on SQLite or a raising
 * trigger on PostgreSQL, and dumps all tables as text for comparison. The guard keeps a reference
 * to the connection, which must outlive it.
 */
#include "DiskFull.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace quorin::test {

DiskFull::DiskFull(const db::Database &db, const QString &table, int pages) : m_db(db), m_table(table.toLower())
{
    if (db.engine() == db::Engine::SQLite) {
        // The cap counts from the current size: at 40 pages with `pages` 2, the file stops at 42.
        const int now = db.scalar(QStringLiteral("PRAGMA page_count")).toInt();
        db.execRaw(QStringLiteral("PRAGMA max_page_count = %1").arg(now + pages));
        return;
    }
    // The destructor drops only the trigger, so the function may remain from an earlier guard;
    // hence "or replace".
    db.execRaw(QStringLiteral("create or replace function test_disk_full() returns trigger language plpgsql as $$ "
                              "begin raise exception 'could not extend file: No space left on device' using errcode = 'disk_full'; end $$"));
    db.execRaw(QStringLiteral("create trigger test_disk_full before insert on %1 for each row execute function test_disk_full()").arg(m_table));
}

DiskFull::~DiskFull()
{
    // An exception leaving a destructor would end the test program.
    try {
        if (m_db.engine() == db::Engine::SQLite)
            m_db.execRaw(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        else
            m_db.execRaw(QStringLiteral("drop trigger if exists test_disk_full on %1").arg(m_table));
    } catch (const db::DbError &) {
    }
}

QStringList DatabaseContents(const db::Database &db)
{
    QStringList lines;
    QStringList tables = db.tables();
    tables.sort();
    for (const QString &table : tables) {
        QSqlQuery query = db.exec(QStringLiteral("select * from ") + table);
        while (query.next()) {
            QStringList cells{table};
            for (int i = 0; i < query.record().count(); ++i)
                cells << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            lines << cells.join(QLatin1Char('|'));
        }
    }
    // The select has no order by, so sorting makes two dumps comparable.
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace quorin::test
