#pragma once
// A connection lost in the middle of an operation, on either engine: while it lives, the first row
// the connection writes into `table` (by `event`: "insert", "update" or "delete", and only a row
// meeting `when`, a condition on the trigger's new or old row, when given) ends the connection's
// transaction as a dropped network does.
// PostgreSQL: the server ends the writing session there and then (a trigger has its own backend
// terminated), so the statement, the transaction and every later statement of it fail as lost, and
// the database layer opens the connection again for the next statement after it.
// SQLite (no server to lose): the file can no longer be written from that statement on, as a
// database on a network share that went away: the statement fails with an I/O error, which ends
// the transaction's work in the database layer.

#include <QString>

#include "core/db/Database.h"

namespace quorin::test {

class LostConnection {
public:
    LostConnection(const db::Database &db, const QString &table, const QString &event = QStringLiteral("insert"),
                   const QString &when = {});
    ~LostConnection();
    LostConnection(const LostConnection &) = delete;
    LostConnection &operator=(const LostConnection &) = delete;

private:
    const db::Database &m_db;
    QString m_table;
};

// A connection lost between two statements (a network dropped while the program shows a step):
// lose() ends it there and then, and the next statement of it fails. PostgreSQL: the server ends
// the session (from `other`, a connection of its own). SQLite: the next statement of the
// connection is stopped, once; the ones after it run again.
class ConnectionLoss {
public:
    ConnectionLoss(const db::Database &db, const db::Database &other) : m_db(db), m_other(other) {}
    ~ConnectionLoss();
    ConnectionLoss(const ConnectionLoss &) = delete;
    ConnectionLoss &operator=(const ConnectionLoss &) = delete;

    void lose();

private:
    const db::Database &m_db;
    const db::Database &m_other;
    bool m_armed = false;
};

}  // namespace quorin::test
