/*
 * Creates, attaches and checks main databases and records the chosen one. CreateSqliteDatabase,
 * AttachSqliteDatabase and ConnectServerDatabase each check or build a database and return the
 * settings that describe it, without writing them anywhere. SaveConfiguration is the separate last
 * step that takes such settings, records the account set in the database and then writes qmr.ini.
 * New databases of both engines go through InitializeDatabase, and both engines use
 * IsQuorinDatabase to recognise an existing one. Connections are opened for the one operation and
 * closed again.
 */
#include "core/data/DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/util/Crypto.h"

namespace quorin {

namespace {

// Gives the seeded own unit its name and code everywhere the seed wrote them.
void nameOwnUnit(const db::Database &db, const NewDatabaseOptions &options)
{
    // The old code and name are read before any update, because the statements below find their
    // rows by these values and the first one already overwrites them in fmb. A blank option falls
    // back to the old value, so giving only a name leaves the code as seeded.
    const QVariantMap own = db.row(QStringLiteral("select dwdm, a1 from fmb"));
    const QString oldCode = own.value(QStringLiteral("dwdm")).toString();
    const QString oldName = own.value(QStringLiteral("a1")).toString();
    const QString code = options.unitCode.trimmed().isEmpty() ? oldCode : options.unitCode.trimmed();
    const QString name = options.unitName.trimmed().isEmpty() ? oldName : options.unitName.trimmed();
    if (code == oldCode && name == oldName)
        return;
    // The code is kept twice in these tables, in dwdm and in a7, and both must change together.
    for (const char *table : {"fmb", "hzfmb"})
        db.execute(QStringLiteral("update %1 set dwdm = ?, a7 = ?, a1 = ? where dwdm = ?").arg(QLatin1String(table)),
                   {code, code, name, oldCode});
    // Units placed under the own unit refer to it by code, as operators do through users.dwbm, so
    // these references follow the new code. The department row is found by name instead.
    db.execute(QStringLiteral("update hzfmb set updwdm = ? where updwdm = ?"), {code, oldCode});
    db.execute(QStringLiteral("update department set name = ? where name = ?"), {name, oldName});
    db.execute(QStringLiteral("update users set dwbm = ? where dwbm = ?"), {code, oldCode});
}

db::Database openSqlite(const QString &path)
{
    db::ConnectionConfig c;
    c.engine = db::Engine::SQLite;
    c.database = path;
    return db::Database::open(c);
}

// Adds ".db" only when the name has no suffix: "data" becomes "data.db", while "data.sqlite" stays
// as it is.
QString withSuffix(const QString &fileName)
{
    const QString name = fileName.trimmed();
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".db") : name;
}

}  // namespace

QString CheckAdminPassword(const QString &password, const QString &repeated)
{
    if (password.isEmpty())
        return QStringLiteral("管理员密码不能为空！");
    if (password != repeated)
        return QStringLiteral("两次输入的密码不一致，请重新输入！");
    return {};
}

void InitializeDatabase(const db::Database &db, const NewDatabaseOptions &options)
{
    // There is no second entry to compare at this level, so the password is passed twice and only
    // the check for an empty one can fail. It runs before the schema is created, so a refused
    // password leaves the database untouched.
    const QString problem = CheckAdminPassword(options.adminPassword, options.adminPassword);
    if (!problem.isEmpty())
        throw db::DbError(problem);
    db::SchemaRegistry::instance().createDatabase(db);
    const QString hash = HashPassword(options.adminPassword);
    db::Transaction t(db);
    nameOwnUnit(db, options);
    // Exactly one row must change. Any other count means the seed did not bring operator 00000,
    // and the throw skips the commit.
    if (db.execute(QStringLiteral("update users set password = ? where userid = '00000'"), {hash}) != 1)
        throw db::DbError(QStringLiteral("新数据库中没有系统管理员（00000）。"));
    t.commit();
}

bool IsQuorinDatabase(const db::Database &db)
{
    return db.tableExists(QStringLiteral("users")) && db.tableExists(QStringLiteral("fmb"));
}

void RecordAccountSet(const db::Database &db, const DbSettings &settings)
{
    const QString unit = db.scalar(QStringLiteral("select a1 from fmb")).toString().trimmed();
    const bool server = settings.engine() == db::Engine::PostgreSQL;
    db::Transaction t(db);
    // Deleting first keeps one row for each database name, so saving the same configuration again
    // refreshes the unit name rather than adding a duplicate. User and server are filled for
    // PostgreSQL only, and the password column is written empty.
    db.execute(QStringLiteral("delete from alldatabase where alldatabase = ?"), {settings.mainDb});
    db.execute(QStringLiteral("insert into alldatabase (dwname, alldatabase, username, password1, sqlname1) "
                              "values (?, ?, ?, '', ?)"),
               {unit, settings.mainDb, server ? settings.user : QString(), server ? settings.server : QString()});
    t.commit();
}

DbSettings SqliteSettings(const QString &folder, const QString &path)
{
    const QFileInfo file(path);
    DbSettings s;
    s.driver = QStringLiteral("SQLITE");
    s.folder = folder;
    // Canonical paths are compared, so a folder reached through a symbolic link or through ".."
    // still counts as the same one.
    const bool inFolder = QDir(file.absolutePath()).canonicalPath() == QDir(folder).canonicalPath();
    s.mainDb = inFolder ? file.fileName() : file.absoluteFilePath();
    return s;
}

DbSettings CreateSqliteDatabase(const QString &folder, const QString &fileName, const NewDatabaseOptions &options)
{
    if (fileName.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("请输入数据库文件名！"));
    const QString name = withSuffix(fileName);
    const QString path = QFileInfo(name).isAbsolute() ? name : QDir(folder).filePath(name);
    // This check has to stay ahead of the try block: the handler below deletes the file at this
    // path, and without the check that could be a database that was there before.
    if (QFileInfo::exists(path))
        throw db::DbError(QStringLiteral("数据库文件已存在：%1\n请选择“连接已有数据库文件”，或换一个文件名。")
                              .arg(QDir::toNativeSeparators(path)));
    try {
        db::Database db = openSqlite(path);
        InitializeDatabase(db, options);
        db.close();
    } catch (...) {
        // Catches everything, so that no half-built file blocks a second attempt under the same
        // name; the original exception is then passed on.
        QFile::remove(path);
        throw;
    }
    return SqliteSettings(folder, path);
}

DbSettings AttachSqliteDatabase(const QString &folder, const QString &path)
{
    const QString full = QFileInfo(path).isAbsolute() ? path : QDir(folder).filePath(path);
    // Checked before opening, so a mistyped path is reported as missing and never reaches the
    // database driver.
    if (path.trimmed().isEmpty() || !QFileInfo(full).isFile())
        throw db::DbError(QStringLiteral("数据库文件不存在：%1").arg(QDir::toNativeSeparators(full)));
    bool ours = false;
    {
        db::Database db = openSqlite(full);
        try {
            // An error while looking for the tables, as a file of another format may cause, counts
            // as "not ours" and gives the same message. Errors from opening the file are outside
            // this try and reach the caller with their own text.
            ours = IsQuorinDatabase(db);
        } catch (const db::DbError &) {
            ours = false;
        }
        db.close();
    }
    if (!ours)
        throw db::DbError(QStringLiteral("所选文件不是本系统的数据库：%1").arg(QDir::toNativeSeparators(full)));
    return SqliteSettings(folder, full);
}

// The driver and folder of the given settings are overwritten; the rest is used as passed.
// Existing tables are left alone and the options are then ignored.
DbSettings ConnectServerDatabase(const QString &folder, const DbSettings &server, const NewDatabaseOptions *options,
                                 bool *newDatabase)
{
    DbSettings s = server;
    s.driver = QStringLiteral("PSQL");
    s.folder = folder;
    db::Database db = db::Database::open(s.connection(QString::fromLatin1(kRoleMain)));
    const bool exists = IsQuorinDatabase(db);
    if (!exists) {
        if (!options)
            throw db::DbError(QStringLiteral("该数据库中还没有本系统的数据表，请输入管理员密码以创建新数据库。"));
        InitializeDatabase(db, *options);
    }
    // Set only once everything has succeeded; after an exception the caller's flag keeps its old
    // value.
    if (newDatabase)
        *newDatabase = !exists;
    db.close();
    return s;
}

QString TestConnection(const DbSettings &settings)
{
    try {
        db::Database db = db::Database::open(settings.connection(QString::fromLatin1(kRoleMain)));
        // Runs a trivial statement as well, so the test covers a query and not just the opening.
        db.scalar(QStringLiteral("select 1"));
        db.close();
    } catch (const db::DbError &e) {
        return e.message();
    }
    return {};
}

QList<AccountSet> SaveConfiguration(const QString &folder, const DbSettings &settings)
{
    QList<AccountSet> sets;
    {
        db::Database db = db::Database::open(settings.connection(QString::fromLatin1(kRoleMain)));
        // The database comes first and qmr.ini last: if the database cannot be opened or written,
        // the exception leaves before the existing configuration is touched. The sets are read
        // after recording, so the list includes the one just saved.
        RecordAccountSet(db, settings);
        sets = ReadAccountSets(db);
        db.close();
    }
    QString error;
    if (!writeDbSettings(folder, settings, &error))
        throw db::DbError(QStringLiteral("无法写入qmr.ini：") + error);
    return sets;
}

}  // namespace quorin
