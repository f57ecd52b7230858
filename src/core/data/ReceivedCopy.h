#pragma once
// Received rows copied by the engine itself ("insert ... select" from a receive database the
// summary connection reads), with CheckReceivedRow's rules kept in force: the statement carries a
// condition that fails it, an engine error, at the first row one of whose values CheckReceivedRow
// might refuse in the table's declared columns, or could not judge without reading the value (a
// text where a number belongs). The condition errs towards failing, never away: the caller then
// rolls the statement back and copies the rows one by one through CheckReceivedRow, which names
// the table, the row and the column, or finds the row fits after all.
//
// SQLite judges a row with a function of the connection (registered here) that reads the row's
// values as the engine holds them: texts without control characters, within their columns' length
// in characters and in valid UTF-8, numbers of number columns within their limits. PostgreSQL
// judges the same in SQL and fails the row by a division by zero.

#include <QString>
#include <QStringList>

#include "core/data/SqlCondition.h"

namespace quorin {

namespace db {
class Database;
}

// " and <condition>" over the columns of the received rows named `alias`.<column>, checked against
// the declared columns of `table` (columns the table does not declare, blobs and identities pass).
SqlCondition ReceivedValuesFit(const db::Database &db, const QString &table, const QStringList &columns,
                               const QString &alias);

}  // namespace quorin
