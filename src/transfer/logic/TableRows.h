#pragma once
// Copies of rows between two tables of one database, column by name: what the snapshots of the
// report files and the intakes of received files do.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/db/Database.h"

namespace quorin::transfer {

// The columns both tables have now, in the order of `to`, without the auto-numbered key of `to`.
QStringList SharedColumns(const db::Database &db, const QString &from, const QString &to);

// "insert into to (...) select ... from from where (condition)" over the shared columns, the
// condition's values bound; the whole table without a condition. Returns the rows copied. Both
// names must be declared tables.
int AppendRows(const db::Database &db, const QString &from, const QString &to, const QString &condition = {},
               const QVariantList &params = {});

// Empties `to`, then appends the rows of `from` as AppendRows does.
int ReplaceRows(const db::Database &db, const QString &from, const QString &to, const QString &condition = {},
                const QVariantList &params = {});

}  // namespace quorin::transfer
