#pragma once
// The ODBC data sources of the workstation as unixODBC keeps them: the user's odbc.ini and the
// system's, each section a data source naming its driver, and odbcinst.ini naming the drivers'
// libraries. The files are read as data (through IniFile's read budget); nothing of a driver is
// loaded. A source whose driver this program's database layer can stand in for (psqlODBC for
// PostgreSQL, the SQLite ODBC driver for a SQLite file) gives a connection of our own. The
// configuration tools write data sources into the same files: the named sections replaced, every
// other section kept.

#include <QHash>
#include <QList>
#include <QPair>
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

// The file data sources are written to: $ODBCINI when set (tests, and an operator who points
// unixODBC elsewhere); else the system's file when the program runs as root ($ODBCSYSINI/odbc.ini,
// else /etc/odbc.ini); else the user's ~/.odbc.ini.
QString OdbcIniPath();

// The ODBC driver the written sources name: qmr.ini "设置"/"ODBC驱动", default "PostgreSQL Unicode".
QString OdbcDriverName();

// Whether the name can stand as an ODBC data source name: 1 to 32 characters, none of them a
// control character (a line break), nor one of []{}(),;?*=!@\ which the ODBC files and
// connection strings read as syntax. A name from a file written elsewhere that is no such name
// could otherwise add sections and keys of its own (a driver library) to the ODBC file.
bool IsOdbcDataSourceName(const QString &name);

// A data source as written: its section's values in order, and its line under
// [ODBC Data Sources] (empty: the line is left as it is).
struct OdbcEntry {
    QString name;
    QString listed = QStringLiteral("SQL Server");
    QList<QPair<QString, QString>> values;
    // false: the section is replaced whole; true: the values are set in it, its others kept
    bool merge = false;
};

// The entry with the given values, followed by what psqlODBC needs to reach the server: its
// Servername and Port, split from "host[:port]", and the Database.
OdbcEntry PostgresOdbcEntry(const QString &name, const QString &server, const QString &database,
                            const QList<QPair<QString, QString>> &values);

// Adds the entries' sections (replacing a section of the same name, or setting values in it) and
// their lines under [ODBC Data Sources], keeping every other section of the file; the file is
// written to a temporary file beside it and renamed over it. An entry whose name is no data
// source name (IsOdbcDataSourceName) fails the whole write before anything is written. False with the reason (the file named) when it
// cannot be read or written; the file is then unchanged.
bool WriteOdbcSources(const QString &path, const QList<OdbcEntry> &entries, QString *error);

}  // namespace quorin
