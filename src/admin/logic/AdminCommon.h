#pragma once
// What the administration logic shares: the administrator test, the operator test, and the
// tables that hold a unit's asset data. A rule that says no throws quorin::Refusal.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// The reserved administrator's operator id.
inline const QString kAdministratorId = QStringLiteral("00000");

// The message shown when someone other than the administrator maintains operators or rights.
QString AdministratorOnlyMessage();
bool IsAdministrator(const Session &session);
// Throws Refusal with the message (default: AdministratorOnlyMessage()) unless the session's
// operator is the administrator.
void RequireAdministrator(const Session &session, const QString &message = {});

// Throws Refusal ("操作员不存在！") when users has no row for the id.
void RequireOperator(const db::Database &db, const QString &userid);

// A table that holds asset data of the unit: its name, the name the confirmation texts use for
// it, and the column that names a row's second-level department (empty when it has none).
struct AssetTable {
    QString table;
    QString caption;
    QString departmentColumn;
};

// The tables that every subsystem described with any of the roles (db::TableRole: CardTable,
// CardCompanion, StampedWithUnit, ClearedByInit) and that exist in the database, in the order
// they were described.
QList<AssetTable> ExistingTables(const db::Database &db, unsigned roles);

}  // namespace quorin::admin
