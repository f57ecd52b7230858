/*
 * Turns the text values of qmr.ini into a DbSettings and, from that, the connection parameters of
 * one database role; no database is opened here. Role names go through canonicalRole first, so
 * labels, database lookup and connections all work on one spelling per role. connection() joins
 * the lookup with driver, login and lock wait, and throws DbError for a role that has no database.
 * readDbSettings and writeDbSettings repeat the same key names, so a key renamed in one must be
 * renamed in the other.
 */
#include "core/data/DbSettings.h"

#include <QDir>
#include <QFileInfo>

#include "core/settings/Settings.h"

namespace quorin {

namespace {
// The section name is Chinese text in UTF-8; fromLatin1, which serves for the ASCII role names,
// would garble it and no key would be found.
QString sectionName() { return QString::fromUtf8(kDbSection); }

// Reading, writing and relative SQLite paths all resolve the folder here, so an empty one means
// the same place for the three of them.
QString iniFolder(const QString &folder)
{
    return folder.isEmpty() ? ProgramDir() : folder;
}

}  // namespace

QString RoleLabel(const QString &role)
{
    // Aliases share a label this way: "qmr" and "zchz" both give the main database's. An unknown
    // role throws here instead of getting a label.
    const QString canonical = canonicalRole(role);
    if (canonical == QLatin1String(kRoleMain))
        return QStringLiteral("主数据库（vrk11gz）");
    if (canonical == QLatin1String(kRoleTemp))
        return QStringLiteral("临时数据库（vrk11gztemp）");
    if (canonical == QLatin1String(kRoleOld))
        return QStringLiteral("往年数据库（olddata）");
    if (canonical == QLatin1String(kRoleVerification))
        return QStringLiteral("资产核实系统数据库（gzhs）");
    if (canonical == QLatin1String(kRoleNetworkEdition))
        return QStringLiteral("资产网络版数据库（gzgldb）");
    if (canonical == QLatin1String(kRoleWebEdition))
        return QStringLiteral("BS版数据库（bsweb）");
    if (canonical == QLatin1String(kRoleHuaxing))
        return QStringLiteral("华星数据库（HXSOFT）");
    if (canonical == QLatin1String(kRoleSummary))
        return QStringLiteral("汇总数据库（vrk_zc11hz）");
    // canonicalRole returns one of nine names and eight are tested above, so only procurement is
    // left. A role added there without a branch here would be labelled as procurement.
    return QStringLiteral("采购数据库（vrk_cggl）");
}

QString NotConfiguredText(const QString &role)
{
    return QStringLiteral("%1未配置，请在qmr.ini的[配置数据库]中设置").arg(RoleLabel(role));
}

QString canonicalRole(const QString &role)
{
    // " VRK11GZ " becomes "vrk11gz" and so maps to "zcgl". The constants compared below must stay
    // lower case, or they could no longer match.
    const QString r = role.trimmed().toLower();
    if (r == QLatin1String("zcgl") || r == QLatin1String("zchz") || r == QLatin1String("vrk11gz") || r == QLatin1String("qmr"))
        return QString::fromLatin1(kRoleMain);
    if (r == QLatin1String("vrk11gztemp") || r == QLatin1String("vrk11gztemp1"))
        return QString::fromLatin1(kRoleTemp);
    if (r == QLatin1String(kRoleOld))
        return QString::fromLatin1(kRoleOld);
    if (r == QLatin1String(kRoleProcurement))
        return QString::fromLatin1(kRoleProcurement);
    if (r == QLatin1String(kRoleVerification) || r == QLatin1String("zchs"))
        return QString::fromLatin1(kRoleVerification);
    if (r == QLatin1String(kRoleNetworkEdition) || r == QLatin1String("gzgldb1"))
        return QString::fromLatin1(kRoleNetworkEdition);
    if (r == QLatin1String(kRoleWebEdition))
        return QString::fromLatin1(kRoleWebEdition);
    if (r == QLatin1String(kRoleHuaxing))
        return QString::fromLatin1(kRoleHuaxing);
    if (r == QLatin1String(kRoleSummary))
        return QString::fromLatin1(kRoleSummary);
    // An empty role ends here too. The message repeats the role as the caller gave it, not the
    // lowered form.
    throw db::DbError(QStringLiteral("未知的数据库连接：%1").arg(role));
}

db::ConnectionConfig HuaxingConnection(const QString &server, const QString &database, const QString &user,
                                       const QString &password)
{
    db::ConnectionConfig c;
    c.engine = db::Engine::PostgreSQL;
    c.database = database.trimmed();
    c.user = user.trimmed();
    c.password = password;
    QString host = server.trimmed();
    // "dbhost:5433" splits into host "dbhost" and port 5433. Without a colon the port keeps the
    // default of ConnectionConfig.
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const int port = host.mid(colon + 1).trimmed().toInt(&ok);
        // "dbhost:" and "dbhost:abc" fail the conversion, 0 and 65536 the range.
        if (!ok || port <= 0 || port > 65535)
            throw db::DbError(QStringLiteral("%1的服务器地址有误：%2").arg(RoleLabel(QString::fromLatin1(kRoleHuaxing)), server));
        c.port = port;
        host = host.left(colon).trimmed();
    }
    // Tested after the port is cut off, so ".:5433" and ":5433" also mean the local machine, on
    // port 5433.
    c.host = host.isEmpty() || host == QLatin1String(".") ? QStringLiteral("127.0.0.1") : host;
    return c;
}

db::Engine DbSettings::engine() const
{
    const QString d = driver.trimmed().toUpper();
    if (d.isEmpty() || d == QLatin1String("SQLITE"))
        return db::Engine::SQLite;
    if (d == QLatin1String("PSQL"))
        return db::Engine::PostgreSQL;
    // Thrown when a connection is asked for, not when the file is read: readDbSettings keeps an
    // unknown driver as plain text.
    throw db::DbError(QStringLiteral("不支持的数据库类型：%1（可用 SQLITE 或 PSQL）").arg(driver));
}

QString DbSettings::databaseOf(const QString &role) const
{
    const QString r = canonicalRole(role);
    if (r == QLatin1String(kRoleMain))
        return mainDb;
    if (r == QLatin1String(kRoleTemp))
        return tempDb;
    if (r == QLatin1String(kRoleOld))
        return oldDb;
    if (r == QLatin1String(kRoleVerification))
        return verificationDb;
    if (r == QLatin1String(kRoleNetworkEdition))
        return networkDb;
    if (r == QLatin1String(kRoleWebEdition))
        return webDb;
    if (r == QLatin1String(kRoleHuaxing))
        return huaxingDb;
    if (r == QLatin1String(kRoleSummary))
        return summaryDb;
    // Procurement is the one role left, as in RoleLabel; a new role needs its own branch above.
    return procurementDb;
}

db::ConnectionConfig DbSettings::connection(const QString &role) const
{
    const QString r = canonicalRole(role);
    // Trimmed here because databaseOf returns the setting as stored; a name of blanks alone counts
    // as not configured.
    const QString name = databaseOf(r).trimmed();
    // Leaves before engine() is asked, so this role is PostgreSQL even when the driver is SQLITE.
    // An empty name falls through to the error below.
    if (r == QLatin1String(kRoleHuaxing) && !name.isEmpty()) {
        db::ConnectionConfig c = HuaxingConnection(huaxingServer, name, huaxingUser, huaxingPassword);
        c.lockWaitMs = lockWaitSeconds * 1000;
        return c;
    }
    if (name.isEmpty())
        throw db::DbError(NotConfiguredText(r));
    db::ConnectionConfig c;
    c.engine = engine();
    if (c.engine == db::Engine::SQLite) {
        // "data/main.db" is looked up beside qmr.ini, whatever the current working directory is.
        const QString path = QFileInfo(name).isAbsolute() ? name : QDir(iniFolder(folder)).filePath(name);
        if (!QFileInfo::exists(path))
            throw db::DbError(QStringLiteral("%1的数据库文件不存在：%2").arg(RoleLabel(r), QDir::toNativeSeparators(path)));
        c.database = path;
    } else {
        // The shared server and login are set first and the branches below replace what differs;
        // the temporary, past-years, procurement, summary and network roles keep them.
        c.database = name;
        c.host = server.trimmed();
        c.port = port;
        c.user = user.trimmed();
        // the outside system's own login, not the one of our databases
        if (r == QLatin1String(kRoleVerification)) {
            c.user = verificationUser.trimmed();
            c.password = verificationPassword;
        }
        // The login is replaced in any case, the host only when one is configured; the port stays
        // the shared one.
        if (r == QLatin1String(kRoleWebEdition)) {
            if (!webServer.trimmed().isEmpty())
                c.host = webServer.trimmed();
            c.user = webUser.trimmed();
            c.password = webPassword;
        }
    }
    // Seconds to milliseconds: 15 becomes 15000. The 3600 that readDbSettings accepts at most
    // gives 3600000, well within an int.
    c.lockWaitMs = lockWaitSeconds * 1000;
    // other programs' databases: their session is one of their own
    c.foreign = r == QLatin1String(kRoleNetworkEdition) || r == QLatin1String(kRoleWebEdition)
                || r == QLatin1String(kRoleVerification);
    return c;
}

DbSettings readDbSettings(const QString &folder)
{
    DbSettings s;
    // Keeps the resolved folder, so connection() later finds relative files beside the very file
    // read here.
    s.folder = iniFolder(folder);
    IniFile ini(QDir(s.folder).filePath(QStringLiteral("qmr.ini")));
    ini.load();
    const QString sec = sectionName();
    s.mainDb = ini.value(sec, QStringLiteral("vrk11gz"));
    s.summaryDb = ini.value(sec, QStringLiteral("vrk_zc11hz"));
    s.user = ini.value(sec, QStringLiteral("sa"));
    s.driver = ini.value(sec, QStringLiteral("driver"), QStringLiteral("SQLITE"));
    // A key that is present but blank also ends as SQLITE.
    if (s.driver.trimmed().isEmpty())
        s.driver = QStringLiteral("SQLITE");
    s.server = ini.value(sec, QStringLiteral("server"));
    // Text that is no number gives 0, which stands for "no port set" and is written back as an
    // empty value.
    s.port = ini.value(sec, QStringLiteral("port")).toInt();
    s.tempDb = ini.value(sec, QStringLiteral("vrk11gztemp"));
    s.oldDb = ini.value(sec, QStringLiteral("olddata"));
    s.procurementDb = ini.value(sec, QStringLiteral("vrk_cggl"));
    s.verificationDb = ini.value(sec, QStringLiteral("gzhs"));
    s.verificationUser = ini.value(sec, QStringLiteral("gzhsuser"), QString::fromLatin1(DbSettings::kDefaultVerificationUser));
    s.verificationPassword =
        ini.value(sec, QStringLiteral("gzhspassword"), QString::fromLatin1(DbSettings::kDefaultVerificationPassword));
    s.networkDb = ini.value(sec, QStringLiteral("gzgldb"));
    s.webDb = ini.value(sec, QStringLiteral("bsweb"));
    s.webServer = ini.value(sec, QStringLiteral("bswebserver"));
    s.webUser = ini.value(sec, QStringLiteral("bswebuser"), QString::fromLatin1(DbSettings::kDefaultWebUser));
    s.webPassword = ini.value(sec, QStringLiteral("bswebpassword"), QString::fromLatin1(DbSettings::kDefaultWebPassword));
    // the 华星 section: an empty server stands for the defaults of all three
    const QString hx = QString::fromLatin1(kHuaxingSection);
    if (!ini.value(hx, QStringLiteral("IP")).trimmed().isEmpty()) {
        // With a server given, the other two are taken as they stand: an empty "tablename" leaves
        // the role not configured instead of falling back to the default name.
        s.huaxingServer = ini.value(hx, QStringLiteral("IP"));
        s.huaxingDb = ini.value(hx, QStringLiteral("tablename"));
        s.huaxingUser = ini.value(hx, QStringLiteral("userid"));
    }
    // Outside the condition, so a password counts even when server, database and login are the
    // defaults.
    s.huaxingPassword = ini.value(hx, QStringLiteral("password"));
    bool numeric = false;
    const int lockWait = ini.value(sec, QStringLiteral("lockwait")).trimmed().toInt(&numeric);
    // 1 to 3600 is accepted; "abc", 0 and 3601 leave the default in place.
    if (numeric && lockWait > 0 && lockWait <= 3600)
        s.lockWaitSeconds = lockWait;
    return s;
}

bool writeDbSettings(const QString &folder, const DbSettings &s, QString *error)
{
    IniFile ini(QDir(iniFolder(folder)).filePath(QStringLiteral("qmr.ini")));
    ini.load();
    const QString sec = sectionName();
    ini.setValue(sec, QStringLiteral("vrk11gz"), s.mainDb);
    ini.setValue(sec, QStringLiteral("vrk_zc11hz"), s.summaryDb);
    ini.setValue(sec, QStringLiteral("sa"), s.user);
    ini.setValue(sec, QStringLiteral("driver"), s.driver.isEmpty() ? QStringLiteral("SQLITE") : s.driver);
    ini.setValue(sec, QStringLiteral("server"), s.server);
    ini.setValue(sec, QStringLiteral("port"), s.port > 0 ? QString::number(s.port) : QString());
    ini.setValue(sec, QStringLiteral("vrk11gztemp"), s.tempDb);
    ini.setValue(sec, QStringLiteral("olddata"), s.oldDb);
    ini.setValue(sec, QStringLiteral("vrk_cggl"), s.procurementDb);
    // An unused key is not added to the file, but one already there is overwritten even with an
    // empty value, so clearing the setting takes effect.
    if (!s.verificationDb.isEmpty() || ini.contains(sec, QStringLiteral("gzhs")))
        ini.setValue(sec, QStringLiteral("gzhs"), s.verificationDb);
    if (s.verificationUser != QLatin1String(DbSettings::kDefaultVerificationUser))
        ini.setValue(sec, QStringLiteral("gzhsuser"), s.verificationUser);
    // The same rule as for "gzhs".
    for (const auto &[key, value] : {std::pair{QStringLiteral("gzgldb"), s.networkDb}, std::pair{QStringLiteral("bsweb"), s.webDb},
                                     std::pair{QStringLiteral("bswebserver"), s.webServer}})
        if (!value.isEmpty() || ini.contains(sec, key))
            ini.setValue(sec, key, value);
    if (s.webUser != QLatin1String(DbSettings::kDefaultWebUser))
        ini.setValue(sec, QStringLiteral("bswebuser"), s.webUser);
    // The default is stored as a missing key. Removing it matters when the file holds an earlier
    // value, say 60, which would otherwise be read again.
    if (s.lockWaitSeconds != DbSettings::kDefaultLockWaitSeconds)
        ini.setValue(sec, QStringLiteral("lockwait"), QString::number(s.lockWaitSeconds));
    else
        ini.remove(sec, QStringLiteral("lockwait"));
    // A password in the clear must not outlive a rewrite of the file.
    ini.remove(sec, QStringLiteral("password"));
    // Nothing above sets a key of HXSOFT, so changes to the huaxing fields are not stored by this
    // call.
    return ini.save(error);
}

}  // namespace quorin
