#pragma once
// What a successful login sets up: the operator and the current unit in the session, the
// operator's unit tree in Bm_TreeBulid.txt.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin {

struct Session;

struct OperatorEntry {
    QString userId;
    QString displayName;
};

// The operators of table users, ordered by id.
QList<OperatorEntry> ListOperators(const db::Database &db);

// Checks the password against the operator's stored hash. On success sets CurUserID,
// CurUserName, the operator's barred units, CurUnitCode (qmr.ini 单位信息/单位代码, else
// users.dwbm; left empty when the operator is barred from that unit; no default unit is chosen),
// UserQuickEditRight and UserMemoColumn (it changes no table), and writes Bm_TreeBulid.txt from
// the operator's stored tree (or, when none is stored or it is damaged, from the unit library). False, with the session untouched, for an
// unknown operator or a wrong password. Database errors reach the caller.
bool LoginOperator(const db::Database &db, Session &session, const QString &userId, const QString &password);

// The main-window commands denied to the operator (userright rows with office 'M').
QStringList DeniedCommands(const db::Database &db, const QString &userId);
// Moves every operator's denial of command `from` to command `to` (a command that takes a new
// name keeps its stored denials).
void MoveCommandDenials(const db::Database &db, const QString &from, const QString &to);

}  // namespace quorin
