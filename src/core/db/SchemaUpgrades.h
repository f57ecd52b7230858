#pragma once
// Helpers for the start-up upgrade steps subsystems register: each probes first, so running it
// again changes nothing.

#include <QString>
#include <QStringList>

#include "core/db/Schema.h"

namespace quorin::db {

// Converts the listed columns of a table from text (an older database's type) to float, keeping
// their values: thousands separators go, blanks become NULL, and a text that is no number becomes
// "0", so the conversion neither fails nor reads "12abc" as 12. Columns already numeric are left.
void ConvertColumnsToFloat(const Database &db, const QString &table, const QStringList &columns);
// Makes the key column (id unless given) of a table that an older database holds as a plain
// integer the table's auto-numbered key. A row keeps its key when it has one that no earlier row
// holds; the others are numbered after the highest, in their stored order, and new rows go on from
// there.
void MakeIdentityKey(const Database &db, const QString &table, const QString &column = QStringLiteral("id"));
// A unique key over the key columns (each text compared as coalesce(column,''), over the rows the
// condition keeps: program text in both engines' SQL, empty for every row). The rows are looked at
// first: when some already share a key, the key is not made and the step fails naming them (key
// values, count, the first twenty groups), so the program starts, the operator learns which rows
// to put right, and the next start makes it. Once the key exists the step reads nothing.
void EnsureUniqueKey(const Database &db, const QString &table, const QStringList &keyColumns, const QString &indexName,
                     const QString &what, const QString &rows = {});

}  // namespace quorin::db
