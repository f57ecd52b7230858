#pragma once
// The configuration of the package databases: the rows of the package system's SysSet and the
// data sources written from them.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

// What the system database must hold: SysSet with the columns read.
QHash<QString, QStringList> SystemTables();

// One row of SysSet: a database the package keeps.
struct SystemRow {
    QString unitName, connType, serverName, serverSource;
    bool active = false;
    int sysModule = 0;   // 0 the report package's database, 1 the card package's
};

// Every SysSet row, in the table's order. Throws db::DbError.
QList<SystemRow> ReadSystemRows(const db::Database &system);
// The active row of the module; none when there is no such row. Throws db::DbError.
std::optional<SystemRow> ActiveSystemRow(const db::Database &system, int sysModule);

// The data source a configuration button writes: the report package's (zcqc) or the card
// package's (kpgl), on the server and database given, with the values the package's own
// configuration writes and what the ODBC driver needs beside them. Throws Refusal naming the file
// when it cannot be written (nothing written then).
enum class PackageKind { Report, Cards };
void WritePackageSource(const QString &odbcIni, PackageKind kind, const QString &server, const QString &database);

// Points the system data source at the package's installation file (its "DBQ"), keeping its other
// values. Throws Refusal naming the file.
void WriteSystemSource(const QString &odbcIni, const QString &systemFile);

}  // namespace quorin::dalvent
