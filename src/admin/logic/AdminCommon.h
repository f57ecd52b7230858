#pragma once
// What the administration logic shares: the refusal it raises when a rule says no, the
// administrator test, and the tables that hold a unit's asset data.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// A rule of the administration refused the command. The message is the text the form shows;
// nothing was written. Database failures still arrive as db::DbError (this class derives from
// it, so a form can catch both in one place).
class AdminRefusal : public db::DbError {
public:
    explicit AdminRefusal(const QString &message) : db::DbError(message) {}
};

// The reserved administrator's operator id.
inline const QString kAdministratorId = QStringLiteral("00000");

// The message shown when someone other than the administrator maintains operators or rights.
QString AdministratorOnlyMessage();
bool IsAdministrator(const Session &session);
// Throws AdminRefusal with the message (default: AdministratorOnlyMessage()) unless the
// session's operator is the administrator.
void RequireAdministrator(const Session &session, const QString &message = {});

// Throws AdminRefusal ("操作员不存在！") when users has no row for the id.
void RequireOperator(const db::Database &db, const QString &userid);

// A table that holds asset data of the unit: its name, the name the confirmation texts use for
// it, and the column that names a row's second-level department (empty when it has none).
struct AssetTable {
    QString table;
    QString caption;
    QString departmentColumn;
};

// The card tables: cards, their disposals, condition records, rooms, expansions, intangible
// assets and construction in progress.
const QList<AssetTable> &CardTables();
// The rows keyed to a card by unit and card number: change records, depreciation base and
// history, department shares and pictures.
const QList<AssetTable> &CardCompanionTables();
// The names of the tables of the list that exist in the database, in list order.
QList<AssetTable> ExistingTables(const db::Database &db, const QList<AssetTable> &tables);

}  // namespace quorin::admin
