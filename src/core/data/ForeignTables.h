#pragma once
// A database of another program that this one writes (the asset system's network and web
// editions): before anything is read or written, each table it needs must be a plain table of the
// connection holding at least the columns named (names compared case folded), and carry no
// trigger or rewrite rule, so that a write runs nothing of the other program's own; on either
// engine also no generated column, nor a CHECK, a DEFAULT or an index computing more than this
// system's own tables need (ForeignTableExpressions), and on PostgreSQL nothing else of theirs
// that a read or a write would run, in the table or in any of its partitions
// (ForeignTableRisks). A SQLite file of theirs is also opened disarmed (DisarmSqliteSchema), a
// PostgreSQL database in a session of its own (db::ConnectionConfig::foreign).

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin {

// Refuses (Refusal) naming the database's label, the table and what is wrong: a table missing or
// not a plain table, a column missing, a trigger or a rewrite rule defined on it, an expression of
// its own that a read or a write would run.
void CheckForeignTables(const db::Database &db, const QHash<QString, QStringList> &needed, const QString &label);

// What a database's data takes where it is kept (a SQLite file's pages, a PostgreSQL database on
// its server): the size of the input a read budget of it grows with (ReadBudget::setInputSize).
// 0 when the engine does not tell.
qint64 StoredSize(const db::Database &db);

}  // namespace quorin
