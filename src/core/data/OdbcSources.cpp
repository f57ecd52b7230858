/*
 * Reads ODBC data sources from the ini files, turns a source into a connection for the program's
 * own database layer, and writes sources back. Reading merges the user's and the system's file
 * into one list and looks up each driver's library; the driver's name and library then decide the
 * engine. For writing, an entry is built from a server address and applied to the file in memory,
 * which is saved once at the end, so a failure on the way leaves the disk as it was.
 */
#include "core/data/OdbcSources.h"

#include <QDir>
#include <QSet>
#include <unistd.h>

#include "core/settings/Settings.h"

namespace quorin {

namespace {

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

// Sections of odbc.ini that are lists, not data sources.
bool isListSection(const QString &section)
{
    const QString folded = section.trimmed().toLower();
    return folded == u"odbc data sources" || folded == u"odbc" || folded == u"default";
}

// The names are tried in order and a blank value falls through to the next. They must be given in
// lower case, as the source's keys are stored that way.
QString firstKey(const OdbcSource &source, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *name : names) {
        const QString value = source.keys.value(QString::fromUtf16(name)).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

}  // namespace

OdbcFiles OdbcFiles::standard()
{
    OdbcFiles files;
    files.user = environment("ODBCINI");
    if (files.user.isEmpty())
        files.user = QDir::home().filePath(QStringLiteral(".odbc.ini"));
    const QString systemFolder = environment("ODBCSYSINI");
    const QString folder = systemFolder.isEmpty() ? QStringLiteral("/etc") : systemFolder;
    files.system = QDir(folder).filePath(QStringLiteral("odbc.ini"));
    files.drivers = environment("ODBCINSTINI");
    if (files.drivers.isEmpty())
        files.drivers = QDir(folder).filePath(QStringLiteral("odbcinst.ini"));
    return files;
}

QList<OdbcSource> ReadOdbcSources(const OdbcFiles &files)
{
    IniFile drivers(files.drivers);
    drivers.load();
    QList<OdbcSource> sources;
    QSet<QString> seen;
    // The user's file must come first: the first section to claim a name, compared without case,
    // wins.
    for (const QString &path : {files.user, files.system}) {
        IniFile ini(path);
        if (path.isEmpty() || !ini.load())
            continue;
        for (const QString &section : ini.sections()) {
            if (isListSection(section) || seen.contains(section.toLower()))
                continue;
            seen.insert(section.toLower());
            OdbcSource source;
            source.name = section;
            for (const QString &key : ini.keys(section))
                source.keys.insert(key.trimmed().toLower(), ini.value(section, key));
            source.driver = source.keys.value(QStringLiteral("driver")).trimmed();
            // A source may give a library path instead of a driver's name; the library found here
            // is then empty and the path stays in the driver field.
            source.driverLibrary = drivers.value(source.driver, QStringLiteral("Driver")).trimmed();
            sources << source;
        }
    }
    return sources;
}

std::optional<db::ConnectionConfig> OdbcConnection(const OdbcSource &source, const QString &user,
                                                   const QString &password)
{
    // Name and library are searched together, so a driver registered under a name of its own is
    // still recognised by its library, such as one with "psql" in its file name.
    const QString driver = (source.driver + u' ' + source.driverLibrary).toLower();
    const QString database = firstKey(source, {u"database", u"dbname"});
    if (database.isEmpty())
        return std::nullopt;
    db::ConnectionConfig config;
    config.database = database;
    if (driver.contains(u"psql") || driver.contains(u"postgres")) {
        config.engine = db::Engine::PostgreSQL;
        config.host = firstKey(source, {u"servername", u"server", u"host"});
        config.port = firstKey(source, {u"port"}).toInt();
        config.user = user.trimmed().isEmpty() ? firstKey(source, {u"username", u"user", u"uid"}) : user.trimmed();
        config.password = password;
        return config;
    }
    // A SQLite source needs only its database; the login is not passed on.
    if (driver.contains(u"sqlite")) {
        config.engine = db::Engine::SQLite;
        return config;
    }
    return std::nullopt;
}

QString OdbcIniPath()
{
    const QString own = environment("ODBCINI");
    if (!own.isEmpty())
        return own;
    // ODBCINI has already been ruled out here, so root writes the system's file and any other user
    // the one in the home folder.
    if (::geteuid() == 0)
        return OdbcFiles::standard().system;
    return QDir::home().filePath(QStringLiteral(".odbc.ini"));
}

QString OdbcDriverName()
{
    const QString driver = ReadIniStr(QString(), QStringLiteral("设置"), QStringLiteral("ODBC驱动")).trimmed();
    return driver.isEmpty() ? QStringLiteral("PostgreSQL Unicode") : driver;
}

OdbcEntry PostgresOdbcEntry(const QString &name, const QString &server, const QString &database,
                            const QList<QPair<QString, QString>> &values)
{
    OdbcEntry entry;
    entry.name = name;
    entry.values = values;
    const QString address = server.trimmed();
    const qsizetype colon = address.lastIndexOf(u':');
    // The last colon starts a port only when it is not the first character and no bracket closes
    // after it. "db1:5433" gives db1 and 5433; in "[::1]" the last colon is inside the brackets,
    // so the address stays whole with port 5432.
    const bool hasPort = colon > 0 && address.indexOf(u']') < colon;
    entry.values.append({QStringLiteral("Servername"), hasPort ? address.left(colon) : address});
    entry.values.append({QStringLiteral("Port"), hasPort ? address.mid(colon + 1) : QStringLiteral("5432")});
    bool named = false;
    // A Database among the caller's values, in any case, takes precedence over the argument and is
    // not written twice.
    for (const auto &value : values)
        named = named || value.first.compare(u"Database", Qt::CaseInsensitive) == 0;
    if (!named)
        entry.values.append({QStringLiteral("Database"), database});
    return entry;
}

bool IsOdbcDataSourceName(const QString &name)
{
    if (name.isEmpty() || name.size() > 32)
        return false;
    // U+2028 and U+2029 are tested by themselves because Unicode classes them as separators, not
    // as control or format characters.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == u'\u2028' || c == u'\u2029' || QStringView(u"[]{}(),;?*=!@\\").contains(c))
            return false;
    return true;
}

bool WriteOdbcSources(const QString &path, const QList<OdbcEntry> &entries, QString *error)
{
    // All names are checked before the file is even read, so one bad entry stops the good ones
    // too.
    for (const OdbcEntry &entry : entries)
        if (!IsOdbcDataSourceName(entry.name)) {
            if (error)
                *error = QStringLiteral("“%1”不是有效的数据源名称，未写入%2").arg(entry.name, QDir::toNativeSeparators(path));
            return false;
        }
    IniFile ini(path);
    // A failed load without an error text is no obstacle: the entries then go into a new file.
    // With an error text the write stops, since saving could lose sections that were not read.
    if (!ini.load() && !ini.loadError().isEmpty()) {
        if (error)
            *error = QStringLiteral("无法读取%1：%2").arg(QDir::toNativeSeparators(path), ini.loadError());
        return false;
    }
    const QString list = QStringLiteral("ODBC Data Sources");
    for (const OdbcEntry &entry : entries) {
        // Old keys go first, or those the new entry does not name, such as a former driver's
        // options, would stay in the section.
        if (!entry.merge)
            for (const QString &key : ini.keys(entry.name))
                ini.remove(entry.name, key);
        for (const auto &value : entry.values)
            ini.setValue(entry.name, value.first, value.second);
        if (!entry.listed.isEmpty())
            ini.setValue(list, entry.name, entry.listed);
    }
    QString why;
    if (!ini.save(&why)) {
        if (error)
            *error = QStringLiteral("无法写入%1：%2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

}  // namespace quorin
