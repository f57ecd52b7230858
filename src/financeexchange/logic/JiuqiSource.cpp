/*
 * Lists the databases an export can read from and opens the one picked by name. The list is built
 * first and passed back in to the opening step, which finds the name in it, adds the typed login
 * for PostgreSQL and returns the database only once its tables have passed the check. Nothing is
 * kept here between the two calls, so the caller holds the list.
 */
#include "financeexchange/logic/JiuqiSource.h"

#include <QFileInfo>

#include "core/data/DbSettings.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

QList<JiuqiSourceChoice> JiuqiSourceChoices(const OdbcFiles &files, const QString &settingsFolder)
{
    QList<JiuqiSourceChoice> choices;
    for (const OdbcSource &source : ReadOdbcSources(files))
        if (const auto config = OdbcConnection(source, {}, {}))
            choices << JiuqiSourceChoice{source.name, *config, true};
    // One usable data source is enough to keep the configured databases off the list.
    if (!choices.isEmpty())
        return choices;
    const DbSettings settings = readDbSettings(settingsFolder);
    for (const char *role : {kRoleMain, kRoleOld, kRoleTemp}) {
        const QString database = settings.databaseOf(QString::fromLatin1(role));
        if (database.isEmpty())
            continue;
        try {
            choices << JiuqiSourceChoice{database, settings.connection(QString::fromLatin1(role)), false};
        } catch (const db::DbError &) {
            // a role whose file is missing is not offered
        }
    }
    return choices;
}

db::Database OpenJiuqiSource(const QList<JiuqiSourceChoice> &choices, const QString &name, const QString &user,
                             const QString &password)
{
    const QString failed = u"连接数据库失败！"_s;
    const JiuqiSourceChoice *chosen = nullptr;
    // The loop runs to the end, so of two choices with the same name the later one is opened.
    for (const JiuqiSourceChoice &choice : choices)
        if (choice.name == name.trimmed())
            chosen = &choice;
    if (!chosen)
        throw Refusal(failed + u"\r\r"_s + u"没有名为“%1”的数据源。"_s.arg(name.trimmed()), u"cbAliasName"_s);
    // A copy, so the typed login stays out of the caller's list.
    db::ConnectionConfig config = chosen->config;
    if (config.engine == db::Engine::PostgreSQL) {
        if (!user.trimmed().isEmpty())
            config.user = user.trimmed();
        // A data source takes the typed password even when it is blank; a configured database
        // keeps its own unless one is typed.
        if (chosen->fromOdbc || !password.isEmpty())
            config.password = password;
    }
    // a missing file is not made empty by opening it
    if (config.engine == db::Engine::SQLite && !QFileInfo(config.database).isFile())
        throw Refusal(failed + u"\r\r"_s + u"数据库文件不存在：%1"_s.arg(config.database), u"cbAliasName"_s);
    try {
        db::Database source = db::Database::open(config);
        DisarmSqliteSchema(source);
        CheckForeignTables(source, {{u"fmb"_s, {}}, {u"hzfmb"_s, {}}}, chosen->name);
        return source;
    } catch (const db::DbError &e) {
        throw Refusal(failed + u"\r\r"_s + e.message(), u"cbAliasName"_s);
    } catch (const Refusal &e) {
        throw Refusal(failed + u"\r\r"_s + e.message(), u"cbAliasName"_s);
    }
}

}  // namespace quorin::financeexchange
