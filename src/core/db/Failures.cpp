#include "core/db/Failures.h"

#include <QRegularExpression>
#include <QSqlError>
#include <initializer_list>

namespace quorin::db {

namespace {

bool mentionsAny(const QString &text, std::initializer_list<const char *> phrases)
{
    for (const char *phrase : phrases)
        if (text.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    return false;
}

// The cause of a failed connection in the operator's words; empty when the text shows none.
QString connectionCause(const QString &driverText)
{
    // libpq's texts, old and new ("could not connect to server: Connection refused",
    // "connection to server at ... failed: Connection refused")
    if (mentionsAny(driverText, {"connection refused", "timeout expired", "timed out", "could not translate host name",
                                 "name or service not known", "no route to host", "network is unreachable",
                                 "could not connect to server", "server closed the connection", "no connection to the server"}))
        return QStringLiteral("无法连接数据库服务器：服务器没有启动、地址或端口有误，或网络不通。请检查数据库配置和网络，或与管理员联系。");
    // The server asks every user for a password, whether it knows the name or not, and libpq finds
    // one in ~/.pgpass only for a line of that very user name: a mistyped user name ends here as
    // surely as a missing line or a file readable by others (which libpq ignores). So the
    // operator is told that the login was refused, the user name first.
    if (mentionsAny(driverText, {"no password supplied"}))
        return QStringLiteral("数据库服务器拒绝登录：用户名或密码不正确（本工作站没有找到该用户的密码）。"
                              "请检查数据库配置中的用户名，并把该用户的密码写入本用户的 ~/.pgpass 文件"
                              "（每行：服务器:端口:数据库:用户名:密码），将该文件的权限设为 0600。");
    static const QRegularExpression noRole(QStringLiteral("role \".*\" does not exist"));
    if (mentionsAny(driverText, {"authentication failed", "no pg_hba.conf entry"}) || driverText.contains(noRole))
        return QStringLiteral("数据库服务器拒绝登录：用户名或密码不正确，或不允许该用户从本工作站登录。"
                              "请检查数据库配置中的用户名和 ~/.pgpass 中的密码。");
    static const QRegularExpression noDatabase(QStringLiteral("database \".*\" does not exist"));
    if (driverText.contains(noDatabase))
        return QStringLiteral("数据库服务器上没有所配置的数据库，请检查数据库配置中的数据库名称。");
    return {};
}

}  // namespace

QString connectionFailureText(const QString &driverText)
{
    const QString cause = connectionCause(driverText);
    return (cause.isEmpty() ? QStringLiteral("无法连接数据库。") : cause) + QLatin1Char('\n') + driverText.trimmed();
}

QString connectionLostText()
{
    return QStringLiteral("与数据库服务器的连接已中断，本次操作没有保存，请重新操作。");
}

QString lockWaitText()
{
    return QStringLiteral("数据正被其他工作站使用，等待超时，请稍后再试。");
}

bool isLockWaitFailure(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("55P03") || code == QLatin1String("57014"))
        return true;
    // SQLite's primary code 5 (SQLITE_BUSY), with or without an extended part; PostgreSQL's
    // codes always have five characters
    bool numeric = false;
    const int sqliteCode = code.size() < 5 ? code.toInt(&numeric) : 0;
    return (numeric && (sqliteCode & 0xff) == 5) || error.databaseText().contains(QLatin1String("database is locked"));
}

}  // namespace quorin::db
