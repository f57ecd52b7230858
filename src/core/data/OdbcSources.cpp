#include "core/data/OdbcSources.h"

#include <QDir>
#include <QSet>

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
            source.driverLibrary = drivers.value(source.driver, QStringLiteral("Driver")).trimmed();
            sources << source;
        }
    }
    return sources;
}

std::optional<db::ConnectionConfig> OdbcConnection(const OdbcSource &source, const QString &user,
                                                   const QString &password)
{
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
    if (driver.contains(u"sqlite")) {
        config.engine = db::Engine::SQLite;
        return config;
    }
    return std::nullopt;
}

}  // namespace quorin
