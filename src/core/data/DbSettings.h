#pragma once
// The database configuration of section "配置数据库" of qmr.ini, and the connection of each
// database role the data module opens.
//
// Keys: "vrk11gz" main database, "vrk_zc11hz" summary database, "sa" user, "driver" ("SQLITE",
// the default, or "PSQL"), "server", "port", "vrk11gztemp" temporary (receive) database,
// "olddata" past-years database, "vrk_cggl" procurement database, "lockwait" the seconds a
// statement waits for another workstation's lock (15 when missing), "gzhs" the outside
// asset-verification database with its login "gzhsuser" ("sa" when missing) and password
// "gzhspassword" (the verification system's own when missing; read, never written), "gzgldb" the asset
// system's network edition (same driver, server and login as the main database), "bsweb" its web
// edition with "bswebserver" (the main server when empty), login "bswebuser" ("sa" when missing) and
// "bswebpassword" (empty when missing: the password file then; read, never written). For SQLite a database is a
// file, relative to the folder of qmr.ini or absolute; for PostgreSQL it is a database name.
// Section "HXSOFT" holds the 华星 asset system's database (role "hxsoft", always PostgreSQL):
// "IP" the server ("." the local one, "host:port" with a port), "tablename" the database, "userid"
// the login and "password" its password (read, never written). An empty "IP" stands for the whole
// section's defaults ".", "HxJcZcTz001" and "sa".
// No password of our own databases is kept here: PostgreSQL takes it from libpq's password file (~/.pgpass), and a
// "password" key left by an older installation is neither read nor kept.

#include <QString>

#include "core/db/Database.h"

namespace quorin {

inline constexpr const char *kDbSection = "配置数据库";

// The roles by their canonical names; the aliases the forms use map onto them (see canonicalRole).
inline constexpr const char *kRoleMain = "zcgl";          // also "zchz", "vrk11gz", "qmr"
inline constexpr const char *kRoleTemp = "vrk11gztemp";   // also "vrk11gztemp1"
inline constexpr const char *kRoleOld = "olddata";
inline constexpr const char *kRoleProcurement = "vrk_cggl";
inline constexpr const char *kRoleVerification = "gzhs";   // also "zchs"
inline constexpr const char *kRoleNetworkEdition = "gzgldb";   // also "gzgldb1"
inline constexpr const char *kRoleWebEdition = "bsweb";
inline constexpr const char *kRoleHuaxing = "hxsoft";   // the 华星 asset system's server (section HXSOFT)
inline constexpr const char *kHuaxingSection = "HXSOFT";
inline constexpr const char *kRoleSummary = "vrk_zc11hz";   // same engine, server and login as the main one

struct DbSettings {
    QString mainDb;          // vrk11gz
    QString summaryDb;       // vrk_zc11hz
    QString user;            // sa
    QString driver = QStringLiteral("SQLITE");
    QString server;
    int port = 0;
    QString tempDb;          // vrk11gztemp
    QString oldDb;           // olddata
    QString procurementDb;   // vrk_cggl
    QString verificationDb;  // gzhs: the outside asset-verification system's database
    QString verificationUser = kDefaultVerificationUser;   // gzhsuser
    QString verificationPassword = kDefaultVerificationPassword;   // gzhspassword
    static constexpr const char *kDefaultVerificationUser = "sa";
    static constexpr const char *kDefaultVerificationPassword = "bnow317";
    QString networkDb;       // gzgldb: the asset system's network edition
    QString webDb;           // bsweb: the asset system's web edition
    QString webServer;       // bswebserver; empty: the main server
    QString webUser = kDefaultWebUser;           // bswebuser
    QString webPassword = kDefaultWebPassword;   // bswebpassword
    static constexpr const char *kDefaultWebUser = "sa";
    static constexpr const char *kDefaultWebPassword = "";
    QString huaxingServer = QString::fromLatin1(kDefaultHuaxingServer);   // HXSOFT IP
    QString huaxingDb = QString::fromLatin1(kDefaultHuaxingDb);           // HXSOFT tablename
    QString huaxingUser = QString::fromLatin1(kDefaultHuaxingUser);       // HXSOFT userid
    QString huaxingPassword;                                               // HXSOFT password (read only)
    static constexpr const char *kDefaultHuaxingServer = ".";
    static constexpr const char *kDefaultHuaxingDb = "HxJcZcTz001";
    static constexpr const char *kDefaultHuaxingUser = "sa";
    int lockWaitSeconds = kDefaultLockWaitSeconds;   // lockwait
    static constexpr int kDefaultLockWaitSeconds = db::ConnectionConfig::kDefaultLockWaitMs / 1000;
    QString folder;          // folder of qmr.ini (relative SQLite files are found there)

    // SQLite unless the driver is "PSQL". Throws DbError for a driver this program does not know.
    db::Engine engine() const;
    // The configured database (file or name) of a role, empty when not configured.
    QString databaseOf(const QString &role) const;
    // The connection of a role. Throws DbError "…未配置" when the role has no database, and,
    // for SQLite, when the file does not exist (a missing file is not silently created empty).
    db::ConnectionConfig connection(const QString &role) const;
};

// The 华星 database's connection: PostgreSQL on `server` ("." is 127.0.0.1; "host:port" names the
// port), the database named `database`, with that login. Throws DbError for a port that is no number.
db::ConnectionConfig HuaxingConnection(const QString &server, const QString &database, const QString &user,
                                       const QString &password);

// Maps a role name or alias to its canonical name; throws DbError for an unknown role.
QString canonicalRole(const QString &role);
// The role's database as messages name it, e.g. "资产网络版数据库（gzgldb）".
QString RoleLabel(const QString &role);

// "<role>未配置，请在qmr.ini的[配置数据库]中设置": what a use of a role without a database is told.
QString NotConfiguredText(const QString &role);

// Reads section "配置数据库" of qmr.ini in the folder (empty: the program folder).
DbSettings readDbSettings(const QString &folder = {});
// Writes the section into qmr.ini of the folder, keeping the file's other sections. A "password"
// key of an older installation is removed. False with the error text when the file cannot be written.
bool writeDbSettings(const QString &folder, const DbSettings &settings, QString *error = nullptr);

}  // namespace quorin
