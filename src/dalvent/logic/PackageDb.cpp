/*
 * Opens the inventory package's databases through their ODBC data sources. Each PackageSource
 * joins a source name, a schema and a label for messages. OpenPackage finds the name among the
 * configured sources, turns the entry into a connection with the package login, opens it and
 * checks the tables the caller needs before handing it over.
 */
#include "dalvent/logic/PackageDb.h"

#include "core/data/ForeignSqlite.h"
#include "core/data/ForeignTables.h"
#include "core/data/OdbcSources.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "dalvent/logic/DalventSettings.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

const PackageSource &SystemSource()
{
    static const PackageSource source{u"sysqc"_s, QString(), u"资产清查系统数据库"_s};
    return source;
}

const PackageSource &ReportSource()
{
    static const PackageSource source{u"zcqc"_s, u"gyqcuser"_s, u"资产清查报表数据库"_s};
    return source;
}

const PackageSource &CardSource()
{
    static const PackageSource source{u"kpgl"_s, u"gyqccarduser"_s, u"资产清查卡片数据库"_s};
    return source;
}

const PackageSource &CodeSource()
{
    static const PackageSource source{u"crqc"_s, QString(), u"资产清查代码数据库"_s};
    return source;
}

db::Database OpenPackage(const PackageSource &source, const QHash<QString, QStringList> &tables)
{
    const QString label = u"%1（%2）"_s.arg(source.label, source.dsn);
    // Builds the refusal without throwing it; each place below throws it with its own reason,
    // under the same label.
    const auto refuse = [&label](const QString &why) { return Refusal(u"无法连接%1：%2"_s.arg(label, why)); };
    std::optional<OdbcSource> found;
    // Names are compared without regard to case, so "ZCQC" serves for "zcqc", and the first match
    // wins.
    for (const OdbcSource &s : ReadOdbcSources())
        if (s.name.compare(source.dsn, Qt::CaseInsensitive) == 0) {
            found = s;
            break;
        }
    if (!found)
        throw refuse(u"未找到该ODBC数据源，请先配置数据库。"_s);
    std::optional<db::ConnectionConfig> config = OdbcConnection(*found, PackageUser(), PackagePassword());
    if (!config)
        throw refuse(u"该数据源的驱动（%1）无法连接。"_s.arg(found->driver));
    // The schema belongs to the PostgreSQL form of a package; connections of another engine keep
    // what OdbcConnection set.
    if (config->engine == db::Engine::PostgreSQL)
        config->schema = source.schema;
    db::Database package;
    // Opening, disarming and checking share one handler, so a database error in any of them
    // reaches the operator as a refusal naming the source. The disarming has to come before the
    // check, which is the first to look at the tables.
    try {
        package = db::Database::open(*config);
        // a package file is another installation's: its triggers and views never run here
        DisarmSqliteSchema(package);
        CheckForeignTables(package, tables, label);
    } catch (const db::DbError &e) {
        throw refuse(e.message());
    }
    return package;
}

// Raises or lowers just the element count, to 2,000,000; the other limits keep their defaults.
ReadLimits PackageReadLimits()
{
    ReadLimits limits;
    limits.elements = 2'000'000;
    return limits;
}

}  // namespace quorin::dalvent
