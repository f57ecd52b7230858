#pragma once
// A disk that fills up in the middle of an operation, on either engine, and the whole content of a
// database to compare before and after.

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin::test {

// While it lives, the database takes only a little more: SQLite's file may grow by `pages` pages
// (pragma max_page_count on this connection), after which SQLite answers as a full disk does;
// PostgreSQL refuses the first row written into `table` as a full disk does (SQLSTATE 53100, raised
// by a trigger).
class DiskFull {
public:
    DiskFull(const db::Database &db, const QString &table, int pages = 2);
    ~DiskFull();
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

private:
    const db::Database &m_db;
    QString m_table;
};

// Every row of every table of the database, as sorted lines of text "table|value|value...".
QStringList DatabaseContents(const db::Database &db);

}  // namespace quorin::test
