#pragma once
// The configuration of the package databases: the rows of the package system's SysSet and the
// data sources written from them.

#include <QList>
#include <QString>

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

// One row of SysSet.
struct SystemRow {
    QString unitName, connType, serverName, serverSource;
    bool active = false;
    int sysModule = 0;
};

// Every SysSet row of the system database. Throws db::DbError.
QList<SystemRow> ReadSystemRows(const db::Database &system);

// The data sources a configuration button writes: the report package (zcqc) or the card package
// (kpgl), from the server and database of the chosen row. Throws Refusal naming the file.
enum class PackageKind { Report, Cards };
void WritePackageSource(const QString &odbcIni, PackageKind kind, const QString &server, const QString &database);

// Points the system data source at the package's installation file. Throws Refusal.
void WriteSystemSource(const QString &odbcIni, const QString &systemFile);

}  // namespace quorin::dalvent
