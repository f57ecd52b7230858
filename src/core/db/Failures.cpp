#include "core/db/Failures.h"

#include <QRegularExpression>
#include <QSqlError>
#include <initializer_list>

#include "core/db/Dialect.h"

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

// SQLite's primary result code, from its code as the driver gives it (with or without an extended part).
int sqlitePrimaryCode(const QString &code)
{
    bool numeric = false;
    const int value = code.size() < 5 ? code.toInt(&numeric) : 0;
    return numeric ? (value & 0xff) : -1;
}

QString ioErrorText()
{
    return QStringLiteral("读写数据库文件时出错，本次操作没有保存。请检查磁盘后再试。");
}

QString outOfMemoryText()
{
    return QStringLiteral("内存不足，本次操作没有保存。请关闭其他程序后再试。");
}

QString damagedText()
{
    return QStringLiteral("数据库文件已损坏，本次操作没有保存。请与管理员联系，从备份恢复数据库。");
}

QString plainText()
{
    return QStringLiteral("数据库执行出错，本次操作未能完成。");
}

}  // namespace

QString detailMark()
{
    return QStringLiteral("\n详细信息：");
}

QString replyMark()
{
    return QStringLiteral("数据库返回的原文：");
}

QString failureText(const QString &sentence, const QString &detail)
{
    const QString d = detail.trimmed();
    if (d.isEmpty())
        return sentence;
    return sentence + detailMark() + (d.startsWith(replyMark()) ? d : replyMark() + d);
}

std::pair<QString, QString> splitFailureText(const QString &text)
{
    const qsizetype at = text.indexOf(detailMark());
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at + detailMark().size())};
}

QString withLine(const QString &message, const QString &line)
{
    const auto [sentence, detail] = splitFailureText(message);
    const QString told = sentence + QLatin1Char('\n') + line;
    return detail.isEmpty() ? told : told + detailMark() + detail;
}

QString unexpectedFailureText(const char *what)
{
    // the program's own failure: its text is no answer of the database
    const QString detail = QString::fromLocal8Bit(what).trimmed();
    const QString sentence = QStringLiteral("程序运行出错，本次操作未能完成。");
    return detail.isEmpty() ? sentence : sentence + detailMark() + detail;
}

QString diskFullText()
{
    return QStringLiteral("磁盘空间不足或数据库已满，本次操作没有保存。");
}

FailureKind classifyFailure(Engine engine, const QString &code, const QString &text)
{
    const auto storage = [](const QString &sentence) { return FailureKind{sentence, true, false, false}; };
    const auto statement = [](const QString &sentence) { return FailureKind{sentence, false, false, false}; };
    const FailureKind lockWait{lockWaitText(), false, true, false};
    const FailureKind plain{plainText(), false, false, true};
    const QString tooLong = QStringLiteral("要写入的文字超出了字段允许的长度。");
    const QString outOfRange = QStringLiteral("要写入的数值超出了字段允许的范围。");
    const QString badFormat = QStringLiteral("要写入的数据格式不正确。");
    const QString duplicate = QStringLiteral("要写入的数据与已有的记录重复。");
    const QString empty = QStringLiteral("必须填写的数据为空。");
    const QString unfit = QStringLiteral("要写入的数据不符合数据表的规定。");
    if (engine == Engine::SQLite) {
        int primary = sqlitePrimaryCode(code);
        if (primary < 0) {
            // a failure told without its code (the driver's failed COMMIT): SQLite's own texts
            if (mentionsAny(text, {"database or disk is full"}))
                primary = 13;
            else if (mentionsAny(text, {"disk I/O error"}))
                primary = 10;
            else if (mentionsAny(text, {"database disk image is malformed", "file is not a database"}))
                primary = 11;
            else if (mentionsAny(text, {"out of memory"}))
                primary = 7;
        }
        switch (primary) {
        case 13:   // SQLITE_FULL
            return storage(diskFullText());
        case 10:   // SQLITE_IOERR
            return storage(ioErrorText());
        case 7:    // SQLITE_NOMEM
            return storage(outOfMemoryText());
        case 11:   // SQLITE_CORRUPT
        case 26:   // SQLITE_NOTADB
            return storage(damagedText());
        case 5:    // SQLITE_BUSY
            return lockWait;
        case 8:    // SQLITE_READONLY
            return statement(QStringLiteral("数据库文件不能写入（只读），本次操作没有保存。请检查数据库文件的权限。"));
        case 19:   // SQLITE_CONSTRAINT
            if (mentionsAny(text, {"UNIQUE constraint", "PRIMARY KEY"}))
                return statement(duplicate);
            if (mentionsAny(text, {"NOT NULL constraint"}))
                return statement(empty);
            return statement(unfit);
        case 18:   // SQLITE_TOOBIG
            return statement(tooLong);
        default:
            break;
        }
        if (mentionsAny(text, {"database is locked"}))
            return lockWait;
        return plain;
    }
    if (code == QLatin1String("53100"))
        return storage(diskFullText());
    if (code == QLatin1String("53200"))
        return storage(outOfMemoryText());
    if (code == QLatin1String("58030"))
        return storage(ioErrorText());
    if (code == QLatin1String("XX001") || code == QLatin1String("XX002"))
        return storage(damagedText());
    if (code == QLatin1String("55P03") || code == QLatin1String("57014"))
        return lockWait;
    if (code == QLatin1String("40001") || code == QLatin1String("40P01"))
        return statement(QStringLiteral("数据正被其他工作站同时修改，本次操作没有保存，请重试。"));
    if (code == QLatin1String("22001"))
        return statement(tooLong);
    if (code == QLatin1String("22003"))
        return statement(outOfRange);
    if (code == QLatin1String("22P02") || code == QLatin1String("22007") || code == QLatin1String("22008"))
        return statement(badFormat);
    if (code == QLatin1String("23505"))
        return statement(duplicate);
    if (code == QLatin1String("23502"))
        return statement(empty);
    if (code.startsWith(QLatin1String("23")))
        return statement(unfit);
    return plain;
}

QString connectionFailureText(const QString &driverText)
{
    const QString cause = connectionCause(driverText);
    return failureText(cause.isEmpty() ? QStringLiteral("无法连接数据库。") : cause, driverText);
}

QString connectionLostText()
{
    return QStringLiteral("与数据库服务器的连接已中断，本次操作没有保存，请重新操作。");
}

QString transactionAbandonedText()
{
    return QStringLiteral("数据库已撤销本次操作，本次操作没有保存，请重新操作。");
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
    return sqlitePrimaryCode(code) == 5 || error.databaseText().contains(QLatin1String("database is locked"));
}

}  // namespace quorin::db
