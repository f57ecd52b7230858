/*
 * Builds and fills the databases that Dalvent's tests run on. SetUp() makes a main database for
 * each test, while the summary database and DalventData are made when first asked for. The
 * inventory package lives in one PostgreSQL database shared by the tests of a process, so
 * preparePackage() empties its tables instead of making them again and has to run before a test
 * adds package rows. The ini writers point settings and data sources at these databases.
 */
#include "DalventWorld.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "CardRegisterModules.h"
#include "annualreports/AnnualReportsModule.h"
#include "core/data/OdbcSources.h"
#include "core/db/Schema.h"
#include "core/module/Module.h"
#include "core/settings/Settings.h"
#include "dalvent/DalventModule.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

// SetUp() runs for each test but the schema registry is shared by the process, so a static
// initialiser declares the schemas once and later calls find it done.
void DeclareOnce()
{
    static const bool declared = [] {
        ModuleList modules;
        assets::test::AddCardRegisterModules(modules);
        modules.add(annualreports::annualreportsModule());
        modules.add(dalventModule());
        modules.declareSchemas(db::SchemaRegistry::instance());
        return true;
    }();
    Q_UNUSED(declared);
}

// A type other than f, i or t loses its first character and the rest becomes the varchar length:
// "s50" gives varchar(50). The length is required, as varchar() is not valid SQL.
QString PgType(const QString &compact)
{
    if (compact == u"f"_s)
        return u"double precision"_s;
    if (compact == u"i"_s)
        return u"integer"_s;
    if (compact == u"t"_s)
        return u"text"_s;
    return u"varchar(%1)"_s.arg(compact.mid(1));
}

// The package's tables, made once in its database.
QStringList PackageTableStatements()
{
    QStringList cards;
    // Each entry reads name:type, so "abc:s50" becomes "abc varchar(50)".
    for (const QString &column : PackageCardColumns().split(u','))
        cards << column.section(u':', 0, 0).trimmed() + u' ' + PgType(column.section(u':', 1).trimmed());
    QStringList report;
    for (int i = 0; i < kReportCells; ++i)
        report << ReportColumns().at(i) + (IsReportNumberColumn(i) ? u" double precision"_s : u" varchar(200)"_s);
    // The schemas come first because tables below are made inside them. With "if not exists" the
    // list can also run on a database that already holds the tables, which then keep their columns
    // and rows.
    return {
        u"create schema if not exists gyqcuser"_s,
        u"create schema if not exists gyqccarduser"_s,
        u"create table if not exists public.sysset (unitname varchar(100), conntype varchar(50), servername varchar(100),"
        u" serversource varchar(100), active integer, sysmodule integer)"_s,
        u"create table if not exists public.codetable (code varchar(50), grade integer)"_s,
        u"create table if not exists gyqcuser.unit (unitid varchar(50), unitname varchar(200), fatherid varchar(50))"_s,
        u"create table if not exists gyqcuser.y2007floatreportdata (%1)"_s.arg(report.join(u", "_s)),
        // a card of class code "REFUSED" is refused, as the package refuses what it cannot take
        u"create table if not exists gyqccarduser.assetscfg (%1, check (assetssortcode <> 'REFUSED'))"_s.arg(
            cards.join(u", "_s)),
        u"create table if not exists gyqccarduser.dept (deptid varchar(50), deptname varchar(100), grade integer)"_s,
    };
}

// EmptyPackage() clears just these tables, so a table added to PackageTableStatements() belongs
// here too, else its rows last into the next test. The names carry their schema and so do not
// depend on the search path.
const QStringList kPackageTables{u"public.sysset"_s,          u"public.codetable"_s,       u"gyqcuser.unit"_s,
                                 u"gyqcuser.y2007floatreportdata"_s, u"gyqccarduser.assetscfg"_s,
                                 u"gyqccarduser.dept"_s};

// The package's database of this run: made on first use, dropped when the program ends (unless
// TEST_PACKAGE_DB named one that exists). One connection per search path.
class PackageDatabase {
public:
    static PackageDatabase &instance()
    {
        static PackageDatabase package;
        return package;
    }
    const db::Database &connection(const QString &schema)
    {
        // An empty database name in m_server means that open() has not run yet.
        if (m_server.database.isEmpty())
            open();
        auto found = m_connections.find(schema);
        if (found == m_connections.end()) {
            db::ConnectionConfig config = m_config;
            config.schema = schema;
            found = m_connections.insert(schema, db::Database::open(config));
        }
        return *found;
    }
    const PackageServer &server()
    {
        // Asking for a connection runs open() if needed, which fills m_server.
        connection(u"public"_s);
        return m_server;
    }
    // Drops the database made for the run, as the application ends.
    void drop()
    {
        // The program's own sessions are closed first; "with (force)" below ends others that would
        // block the drop.
        for (db::Database &connection : m_connections)
            connection.close();
        m_connections.clear();
        if (!m_made)
            return;
        // Cleared before the attempt, so a second call does nothing even when this one fails.
        m_made = false;
        try {
            // PostgreSQL cannot drop the database a session is connected to, so the connection
            // string is parsed again rather than using m_config, which names the package. On a
            // DbError the database stays on the server and the program ends as usual.
            db::Database admin = db::Database::open(db::parseConnInfo(quorin::test::pgConnInfo()));
            admin.execute(u"drop database if exists %1 with (force)"_s.arg(m_server.database));
        } catch (const db::DbError &) {
        }
    }

private:
    void open()
    {
        db::ConnectionConfig config = db::parseConnInfo(quorin::test::pgConnInfo());
        QString name = qEnvironmentVariable("TEST_PACKAGE_DB");
        if (name.isEmpty()) {
            // The process id keeps test programs running side by side apart. A leftover of the
            // same name is dropped first, since "create database" fails on an existing one.
            name = u"dalvent_pkg_%1"_s.arg(QCoreApplication::applicationPid());
            db::Database admin = db::Database::open(config);
            admin.execute(u"drop database if exists %1 with (force)"_s.arg(name));
            // template0 allows UTF8 whatever encoding template1 has.
            admin.execute(u"create database %1 template template0 encoding 'UTF8'"_s.arg(name));
            m_made = true;
            // Post routines run as the QCoreApplication is destroyed and take no argument, hence
            // the way back through instance().
            qAddPostRoutine([] { PackageDatabase::instance().drop(); });
        }
        config.database = name;
        config.schema.clear();
        m_config = config;
        m_server = {config.host.isEmpty() ? u"127.0.0.1"_s : config.host, config.port, config.user, name};
        const db::Database &pkg = connection(u"public"_s);
        for (const QString &statement : PackageTableStatements())
            pkg.execute(statement);
    }

    db::ConnectionConfig m_config;
    QHash<QString, db::Database> m_connections;
    PackageServer m_server;
    bool m_made = false;
};

// Values are bound but table and column names go into the SQL as they are. QVariantMap returns
// keys() and values() in the same order, so {b: 2, a: 1} gives "(a, b) values (?, ?)" bound to 1,
// 2. The row needs at least one column.
void Insert(const db::Database &db, const QString &table, const QVariantMap &row)
{
    QStringList marks(row.size(), u"?"_s);
    db.execute(u"insert into %1 (%2) values (%3)"_s.arg(table, row.keys().join(u", "_s), marks.join(u", "_s)),
               row.values());
}

}  // namespace

void DalventWorld::SetUp()
{
    DeclareOnce();
    m_main = std::make_unique<quorin::test::TestDatabase>(true);
    // Comes after m_main is made, whose folder odbcIni() uses. unixODBC finds its data sources
    // through this variable.
    qputenv("ODBCINI", odbcIni().toLocal8Bit());
}

void DalventWorld::TearDown()
{
    // DalventData was built on both databases, so it goes before them.
    m_data.reset();
    m_summary.reset();
    m_main.reset();
    qunsetenv("ODBCINI");
}

// Made on the first call, so a test that never asks for it gets no second database; m_summary is
// mutable for this.
const db::Database &DalventWorld::summaryDb() const
{
    if (!m_summary) {
        m_summary = std::make_unique<quorin::test::TestDatabase>(true);
        // the summary's folder is not the program's
        SetProgramDir(dir());
    }
    return m_summary->db();
}

QString DalventWorld::odbcIni() const
{
    return QDir(dir()).filePath(u"odbc.ini"_s);
}

bool DalventWorld::packageAvailable()
{
    return PackageAvailable();
}

void DalventWorld::preparePackage()
{
    EmptyPackage();
    writeSources({u"sysqc"_s, u"zcqc"_s, u"kpgl"_s, u"crqc"_s});
}

void DalventWorld::writeSources(const QStringList &dsns) const
{
    const PackageServer server = packageServer();
    QList<OdbcEntry> entries;
    for (const QString &dsn : dsns)
        entries << PostgresOdbcEntry(dsn, server.address(), server.database,
                                     {{u"Driver"_s, u"PostgreSQL Unicode"_s}, {u"Username"_s, server.user}});
    // Removed first so that no source of an earlier call remains.
    QFile::remove(odbcIni());
    QString error;
    // A failed ASSERT returns from this method only; the test is marked failed but its caller goes
    // on.
    ASSERT_TRUE(WriteOdbcSources(odbcIni(), entries, &error)) << error.toStdString();
}

PackageServer DalventWorld::packageServer()
{
    return PackageDatabase::instance().server();
}

const db::Database &DalventWorld::package() const
{
    return PackageDb();
}

// Looks only for a connection string and does not connect: an unreachable server shows up later as
// an error, not as a skipped test.
bool PackageAvailable()
{
    return !quorin::test::pgConnInfo().isEmpty();
}

const db::Database &PackageDb(const QString &schema)
{
    return PackageDatabase::instance().connection(schema);
}

void EmptyPackage()
{
    const db::Database &pkg = PackageDb();
    for (const QString &table : kPackageTables)
        pkg.execute(u"delete from "_s + table);
}

void DalventWorld::writeSettings(const QVariantMap &extra) const
{
    IniFile ini(QDir(dir()).filePath(u"qmr.ini"_s));
    ini.load();
    const QString section = u"配置数据库"_s;
    ini.setValue(section, u"driver"_s, u"SQLITE"_s);
    ini.setValue(section, u"vrk11gz"_s, db().config().database);
    ini.setValue(section, u"vrk_zc11hz"_s, summaryDb().config().database);
    // Keys split at the first slash: "a/b/c" is key "b/c" of section "a". Applied last, these can
    // replace the three values above.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        ini.setValue(it.key().section(u'/', 0, 0), it.key().section(u'/', 1), it.value().toString());
    ASSERT_TRUE(ini.save());
}

// fmb is emptied to hold one unit, whereas hzfmb loses only the row of this code: seeding A01 and
// then A02 leaves A02 in fmb and both in hzfmb.
void DalventWorld::seedOwnUnit(const QString &code, const QString &name) const
{
    db().execute(u"delete from fmb"_s);
    Insert(db(), u"fmb"_s, {{u"dwdm"_s, code}, {u"a1"_s, name}, {u"updwdm"_s, QString()}});
    db().execute(u"delete from hzfmb where dwdm=?"_s, {code});
    Insert(db(), u"hzfmb"_s, {{u"dwdm"_s, code}, {u"a1"_s, name}, {u"updwdm"_s, QString()}});
}

void DalventWorld::addSystemRow(const QVariantMap &row) const
{
    Insert(package(), u"public.sysset"_s, row);
}

void DalventWorld::addReportRow(const ReportRow &row) const
{
    QVariantMap values;
    // Cell i belongs to column i of ReportColumns(), the list the table was made from.
    for (int i = 0; i < kReportCells; ++i)
        values.insert(ReportColumns().at(i), row.cells.value(i));
    Insert(package(), u"gyqcuser.y2007floatreportdata"_s, values);
}

void DalventWorld::addPackageUnit(const QString &unitId, const QString &name, const QString &parent) const
{
    Insert(package(), u"gyqcuser.unit"_s, {{u"unitid"_s, unitId}, {u"unitname"_s, name}, {u"fatherid"_s, parent}});
}

void DalventWorld::addPackageCard(const QVariantMap &row) const
{
    Insert(package(), u"gyqccarduser.assetscfg"_s, row);
}

void DalventWorld::addPackageDept(const QString &deptId, const QString &name) const
{
    Insert(package(), u"gyqccarduser.dept"_s, {{u"deptid"_s, deptId}, {u"deptname"_s, name}, {u"grade"_s, 0}});
}

void DalventWorld::addCodeRow(const QString &code, int grade) const
{
    Insert(package(), u"public.codetable"_s, {{u"code"_s, code}, {u"grade"_s, grade}});
}

DalventData &DalventWorld::dalventData()
{
    // The summary is passed as a function, so that building DalventData does not itself require
    // the second database.
    if (!m_data)
        m_data = std::make_unique<DalventData>(db(), [this]() -> const db::Database & { return summaryDb(); });
    return *m_data;
}

ReportRow ReportRowOf(const QVariantMap &cells)
{
    ReportRow row;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        // Names match in any letter case; one that is not a report column is ignored without an
        // error, leaving its cell at the default.
        const qsizetype column = ReportColumns().indexOf(it.key().toLower());
        if (column >= 0)
            row.cells[column] = it.value();
    }
    return row;
}

}  // namespace quorin::dalvent::test
