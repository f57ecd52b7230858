#include "core/data/Login.h"

#include <QSaveFile>

#include "core/data/Session.h"
#include "core/data/UnitTreeFile.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "core/util/Compress.h"
#include "core/util/Crypto.h"

namespace quorin {

namespace {

bool writeStoredTree(const QByteArray &stored)
{
    QByteArray text;
    if (stored.isEmpty() || !DecompressStream(stored, text, nullptr, StoredUnitTreeSizeCap(stored.size())))
        return false;
    bool readable = false;   // a tree too deep or too large for the forms is rebuilt instead
    ParseUnitTreeFile(text, UnitTreeFilePath(), &readable);
    if (!readable)
        return false;
    QSaveFile file(UnitTreeFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

// A failure to write the file leaves the forms with the tree of the last login; it does not
// stop the login.
void restoreUnitTree(const db::Database &db, const Session &session, const QByteArray &stored)
{
    if (!writeStoredTree(stored))
        WriteUnitTreeFile(OperatorWorkingTree(db, session));
}

}  // namespace

QList<OperatorEntry> ListOperators(const db::Database &db)
{
    QList<OperatorEntry> list;
    for (const QVariantMap &r : db.rows(QStringLiteral("select userid, displayname from users order by userid")))
        list << OperatorEntry{r.value(QStringLiteral("userid")).toString().trimmed(),
                              r.value(QStringLiteral("displayname")).toString().trimmed()};
    return list;
}

bool LoginOperator(const db::Database &db, Session &session, const QString &userId, const QString &password)
{
    const QVariantMap user = db.row(
        QStringLiteral("select userid, displayname, dwbm, password, unittree, kb_xgqx from users where userid = ?"), {userId});
    if (user.isEmpty() || !VerifyPassword(password, user.value(QStringLiteral("password")).toString()))
        return false;

    const QString name = user.value(QStringLiteral("displayname")).toString().trimmed();
    QString unit = ReadIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("单位代码")).trimmed();
    if (unit.isEmpty())
        unit = user.value(QStringLiteral("dwbm")).toString().trimmed();

    session.CurUserID = userId;
    session.CurUserName = name;
    // The unit named by qmr.ini (which the operator can edit) or by the operator's row is only a
    // proposal: a unit the operator is barred from never becomes current, and the main window
    // then asks for the default unit.
    session.loadBarredUnits(db);
    session.LoginUnitRefused = session.isBarred(unit);
    session.CurUnitCode = session.LoginUnitRefused ? QString() : unit;
    session.CurUnitName.clear();
    session.clearDefaultUnit();
    // The unit the operator starts in is the current unit (the status bar names it) when it is a
    // unit of the books the operator may use; otherwise the default unit is still to be chosen.
    if (!unit.isEmpty() && !session.isBarred(unit))
        if (const std::optional<QString> unitName = KnownUnitName(db, unit))
            session.chooseDefaultUnit(unit, *unitName);
    session.UserQuickEditRight = user.value(QStringLiteral("kb_xgqx")).toString().trimmed();
    // the operator's key of the quick-report department list; the operator's notes on inventory
    // units are rows of their own (by operator id), so the login changes no table
    session.UserMemoColumn = QStringLiteral("memo") + userId + name;

    restoreUnitTree(db, session, user.value(QStringLiteral("unittree")).toByteArray());
    return true;
}

QStringList DeniedCommands(const db::Database &db, const QString &userId)
{
    QStringList names;
    for (const QVariantMap &r :
         db.rows(QStringLiteral("select userright from userright where code = ? and office = 'M'"), {userId}))
        names << r.value(QStringLiteral("userright")).toString().trimmed();
    return names;
}

void MoveCommandDenials(const db::Database &db, const QString &from, const QString &to)
{
    db.execute(QStringLiteral("update userright set userright=? where office='M' and userright=?"), {to, from});
}

}  // namespace quorin
