/*
 * Reads which databases the package system keeps and writes the ODBC sources that lead to them.
 * SystemTables states the columns that must be present when the system database is opened;
 * ReadSystemRows and ActiveSystemRow then read those same columns. The two writers take their
 * source names from the package sources, so what they write is what OpenPackage later looks up.
 */
#include "dalvent/logic/PackageConfig.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/data/OdbcSources.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "dalvent/logic/PackageDb.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// One text serves the queries and the check of the table. SystemRowOf reads by position, so a
// change of order must be made there too, and SystemTables splits at a comma followed by a space.
const QString kSystemColumns = u"unitname, conntype, servername, serversource, active, sysmodule"_s;

SystemRow SystemRowOf(const QSqlQuery &query)
{
    SystemRow row;
    row.unitName = query.value(0).toString();
    row.connType = query.value(1).toString();
    row.serverName = query.value(2).toString();
    row.serverSource = query.value(3).toString();
    // Any value but 1 counts as inactive, a null included, since it converts to 0.
    row.active = query.value(4).toInt() == 1;
    row.sysModule = query.value(5).toInt();
    return row;
}

void Write(const QString &odbcIni, const OdbcEntry &entry)
{
    QString error;
    if (!WriteOdbcSources(odbcIni, {entry}, &error))
        throw Refusal(error);
}

}  // namespace

QHash<QString, QStringList> SystemTables()
{
    return {{u"sysset"_s, kSystemColumns.split(u", "_s)}};
}

QList<SystemRow> ReadSystemRows(const db::Database &system)
{
    QList<SystemRow> rows;
    QSqlQuery query = system.exec(u"select %1 from sysset"_s.arg(kSystemColumns));
    // Reading stops at the limit for package databases, so a huge table cannot fill the memory;
    // rows beyond it are not returned.
    const qint64 limit = PackageReadLimits().elements;
    while (query.next() && rows.size() < limit)
        rows << SystemRowOf(query);
    return rows;
}

std::optional<SystemRow> ActiveSystemRow(const db::Database &system, int sysModule)
{
    QSqlQuery query = system.exec(u"select %1 from sysset where active=1 and sysmodule=?"_s.arg(kSystemColumns),
                                  {sysModule});
    // Should several rows of a module be active, the first the database returns is taken; the
    // query sets no order.
    if (!query.next())
        return std::nullopt;
    return SystemRowOf(query);
}

void WritePackageSource(const QString &odbcIni, PackageKind kind, const QString &server, const QString &database)
{
    const QString dsn = kind == PackageKind::Report ? ReportSource().dsn : CardSource().dsn;
    // The server and database are passed twice: as arguments for the entry itself and among the
    // values listed beside it.
    Write(odbcIni, PostgresOdbcEntry(dsn, server, database,
                                     {{u"Trusted_connection"_s, u"YES"_s},
                                      {u"Database"_s, database},
                                      {u"Driver"_s, OdbcDriverName()},
                                      {u"LastUser"_s, u"administrator"_s},
                                      {u"Server"_s, server}}));
}

void WriteSystemSource(const QString &odbcIni, const QString &systemFile)
{
    OdbcEntry entry;
    entry.name = SystemSource().dsn;
    entry.listed.clear();
    // Only DBQ is supplied here, so merging is what keeps the source's other values.
    entry.merge = true;
    entry.values = {{u"DBQ"_s, systemFile}};
    Write(odbcIni, entry);
}

}  // namespace quorin::dalvent
