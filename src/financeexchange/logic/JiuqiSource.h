#pragma once
// The database the Jiuqi export reads: an ODBC data source of the workstation whose driver the
// database layer stands in for (PostgreSQL, a SQLite file), or, when none does, one of the
// configured databases. It is another program's database: its tables are checked before a row
// is read, and it runs nothing of its own.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/OdbcSources.h"
#include "core/db/Database.h"

namespace quorin::financeexchange {

struct JiuqiSourceChoice {
    QString name;                 // what the list shows: the data source's name or the database's
    db::ConnectionConfig config;  // the connection, without the login typed
    bool fromOdbc = false;        // a data source (its login typed) or a configured database
};

// What the export reads of a source: the own unit's cover and the unit library with their codes,
// names, parents and unit numbers, and the card and disposal tables of the kinds it exports.
QHash<QString, QStringList> JiuqiSourceTables();

// The data sources that map, in their files' order; when none does, the configured databases
// (the main database first) of the settings in the folder (empty: the program folder).
QList<JiuqiSourceChoice> JiuqiSourceChoices(const OdbcFiles &files = OdbcFiles::standard(),
                                            const QString &settingsFolder = {});

// Opens the chosen source with the login (a data source's user name and password; a configured
// PostgreSQL database takes the typed user name when given) and checks that it holds the tables
// and columns given, with no trigger or rule. Refuses "连接数据库失败！" with the reason after two
// line breaks: a name not offered, a connection refused, a table that does not fit.
db::Database OpenJiuqiSource(const QList<JiuqiSourceChoice> &choices, const QString &name, const QString &user,
                             const QString &password, const QHash<QString, QStringList> &tables);

}  // namespace quorin::financeexchange
