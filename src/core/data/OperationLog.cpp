/*
 * Adds one row to vr_log for a logged command, stamped with the workstation's local time.
 */
#include "core/data/OperationLog.h"

#include <QDateTime>

#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin {

void LogOperation(const db::Database &db, const Session &session, const QString &text)
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Name and text are bound values, so quotes in them cannot break the statement.
    db.execute(QStringLiteral("insert into vr_log (username,dutydate,xmname,dwname,total,tmemo) values (?,?,?,'',0,'')"),
               {SqlText(session.CurUserName), now, SqlText(text)});
}

}  // namespace quorin
