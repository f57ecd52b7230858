#pragma once
// What the operator is told when the database fails for a reason outside the program: a server
// that cannot be reached or refuses the login, a connection lost in the middle of the work, a
// lock that another workstation holds for longer than a statement may wait.

#include <QString>

class QSqlError;

namespace quorin::db {

// The message for a connection that could not be opened: a sentence naming the cause when the
// driver's text shows it (server unreachable, no password found, login refused, no such
// database), else a plain one, with the driver's text on the line below.
QString connectionFailureText(const QString &driverText);

// The head of the message of a statement that lost its connection inside a transaction: nothing
// of the transaction was written.
QString connectionLostText();

// The head of the message of a statement that gave up waiting for another connection's lock.
QString lockWaitText();

// True when the engine ended the statement because it waited too long for a lock: PostgreSQL's
// lock or statement time-out (SQLSTATE 55P03, 57014), SQLite's busy time-out (SQLITE_BUSY).
bool isLockWaitFailure(const QSqlError &error);

}  // namespace quorin::db
