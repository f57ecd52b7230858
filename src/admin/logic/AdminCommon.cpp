/*
 * Holds the checks that stop an admin operation by throwing Refusal, and the lookup that narrows
 * the registered tables to those the database has.
 */
#include "admin/logic/AdminCommon.h"

#include "core/data/Session.h"
#include "core/db/Schema.h"

namespace quorin::admin {

QString AdministratorOnlyMessage()
{
    return QStringLiteral("只有系统管理员才能维护操作员和权限！");
}

bool IsAdministrator(const Session &session)
{
    return session.CurUserID == kAdministratorId;
}

void RequireAdministrator(const Session &session, const QString &message)
{
    if (!IsAdministrator(session))
        throw Refusal(message.isEmpty() ? AdministratorOnlyMessage() : message);
}

void RequireOperator(const db::Database &db, const QString &userid)
{
    if (db.scalar(QStringLiteral("select count(*) from users where userid=?"), {userid}).toInt() == 0)
        throw Refusal(QStringLiteral("操作员不存在！"));
}

// Keeps the registry's order. A table the schema defines but this database lacks is left out, so
// callers do not run statements on a missing table.
QList<AssetTable> ExistingTables(const db::Database &db, unsigned roles)
{
    QList<AssetTable> existing;
    for (const db::TableDef *t : db::SchemaRegistry::instance().tablesWithRole(roles))
        if (db.tableExists(t->name))
            existing << AssetTable{t->name, t->caption, t->departmentColumn};
    return existing;
}

}  // namespace quorin::admin
