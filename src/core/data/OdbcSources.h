#pragma once
// The ODBC data sources of the workstation as unixODBC keeps them: the user's odbc.ini and the
// system's, each section a data source naming its driver, and odbcinst.ini naming the drivers'
// libraries. The files are read as data (through IniFile's read budget); nothing of a driver is
// loaded. A source whose driver this program's database layer can stand in for (psqlODBC for
// PostgreSQL, the SQLite ODBC driver for a SQLite file) gives a connection of our own.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/Database.h"

namespace quorin {

struct OdbcSource {
    QString name;          // the data source name (the section)
    QString driver;        // as the source names it: a driver of odbcinst.ini or a library path
    QString driverLibrary; // the library odbcinst.ini gives for that driver (empty when none)
    QHash<QString, QString> keys;   // the section's keys, names in lower case
};

struct OdbcFiles {
    QString user;      // $ODBCINI, else ~/.odbc.ini
    QString system;    // $ODBCSYSINI/odbc.ini, else /etc/odbc.ini
    QString drivers;   // $ODBCINSTINI, else $ODBCSYSINI/odbcinst.ini, else /etc/odbcinst.ini
    static OdbcFiles standard();
};

// The data sources of both files, the user's first; a user source hides a system source of the
// same name. Files that are missing or cannot be read give none.
QList<OdbcSource> ReadOdbcSources(const OdbcFiles &files = OdbcFiles::standard());

// The connection standing in for the source with this login (the source's own user name when the
// given one is empty); nothing when its driver is neither PostgreSQL's nor SQLite's, or it names
// no database.
std::optional<db::ConnectionConfig> OdbcConnection(const OdbcSource &source, const QString &user,
                                                   const QString &password);

}  // namespace quorin
