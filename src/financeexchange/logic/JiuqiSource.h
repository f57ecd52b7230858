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

// The data sources that map, in their files' order; when none does, the configured databases
// (the main database first) of the settings in the folder (empty: the program folder).
QList<JiuqiSourceChoice> JiuqiSourceChoices(const OdbcFiles &files = OdbcFiles::standard(),
                                            const QString &settingsFolder = {});

// Opens the chosen source with the login (a data source's user name and password; a configured
// PostgreSQL database takes the typed user name when given) and checks that it is an asset
// database: its own unit's cover and its unit library are plain tables with no trigger or rule (the
// export checks the tables it reads in full before it reads them). Refuses "连接数据库失败！" with
// the reason after two line breaks: a name not offered, a connection refused, a database of
// another kind.
db::Database OpenJiuqiSource(const QList<JiuqiSourceChoice> &choices, const QString &name, const QString &user,
                             const QString &password);

}  // namespace quorin::financeexchange
