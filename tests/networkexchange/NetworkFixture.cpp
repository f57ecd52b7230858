/*
 * Builds the databases the exchange tests run against and puts cards into them. SecondDatabase
 * hides the difference between a PostgreSQL schema and a SQLite file, and the Create functions
 * then fill such a database with tables taken from the network steps, the schema registry or fixed
 * column lists. NetworkDb prepares the program's own side: its SetUp declares modules first, since
 * table definitions and asset kinds depend on them, and seeds data last. Module and table lists
 * are shared by the whole process, so they are extended once and not per test.
 */
#include "NetworkFixture.h"

#include <QDir>
#include <QUuid>

#include "CardRegisterModules.h"
#include "ReportCards.h"
#include "annualworkbench/logic/FinanceSetTables.h"
#include "core/data/AssetKinds.h"
#include "core/data/ForeignSqlite.h"
#include "core/db/Schema.h"
#include "networkexchange/NetworkExchangeModule.h"
#include "networkexchange/logic/NetworkSteps.h"
#include "workflow/logic/ApprovalLimits.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;

// On PostgreSQL the schema is the base schema plus the name, so t1 and web give t1_web; creating
// one that exists fails, so two live objects on one base need different names. On SQLite eight
// random hex digits keep the files apart.
SecondDatabase::SecondDatabase(const quorin::test::TestDatabase &base, const QString &name)
{
    m_config = base.config();
    if (m_config.engine == db::Engine::PostgreSQL) {
        m_schema = m_config.schema + u"_"_s + name;
        base.db().execRaw(u"create schema "_s + m_schema);
        m_config.schema = m_schema;
    } else {
        m_config.database = QDir(base.dir()).filePath(name + u"_"_s + QUuid::createUuid().toString(QUuid::Id128).left(8) + u".db"_s);
    }
    m_db = db::Database::open(m_config);
}

// The configuration is taken by value, so setting foreign does not reach the caller's copy;
// SecondDatabase can go on opening ordinary connections from its own.
db::Database OpenAsFromElsewhere(db::ConnectionConfig config)
{
    config.foreign = true;
    db::Database opened = db::Database::open(config);
    DisarmSqliteSchema(opened);
    return opened;
}

// Opened at the first call and then kept, which is why m_edition is mutable. Tests that do not ask
// for it have no second connection.
const db::Database &SecondDatabase::edition() const
{
    if (!m_edition.isValid())
        m_edition = OpenAsFromElsewhere(m_config);
    return m_edition;
}

// The edition's connection is closed first, since locks held by its session could keep the schema
// from being dropped. The error is swallowed because an exception leaving a destructor ends the
// program. The SQLite file is removed only after m_db has let go of it. Connections from
// openAnother belong to the caller and are not closed here.
SecondDatabase::~SecondDatabase()
{
    if (m_edition.isValid())
        m_edition.close();
    if (!m_schema.isEmpty()) {
        try {
            m_db.execRaw(u"drop schema %1 cascade"_s.arg(m_schema));
        } catch (const db::DbError &) {
        }
    }
    m_db.close();
    if (m_schema.isEmpty())
        QFile::remove(m_config.database);
}

// The table name is matched without regard to case; an unknown name gives an empty string, not an
// error.
QString NetworkTableColumnsSql(const QString &table)
{
    QStringList columns;
    for (const NetworkTable &t : NetworkTables()) {
        if (t.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const NetworkColumn &c : t.columns) {
            const QString type = c.kind == ValueKind::Whole    ? u"integer"_s
                                 : c.kind == ValueKind::Number ? u"double precision"_s
                                                               : u"varchar(200)"_s;
            columns << c.name.toLower() + u" "_s + type;
        }
    }
    return columns.join(u", "_s);
}

void CreateNetworkTables(const db::Database &net)
{
    for (const NetworkTable &table : NetworkTables())
        net.execRaw(u"create table %1 (%2)"_s.arg(table.name.toLower(), NetworkTableColumnsSql(table.name)));
}

void AddServerUnit(const db::Database &net, const QString &comid0, const QString &comid, const QString &name)
{
    net.execute(u"insert into tcompany (comid0, comid, comname) values (?, ?, ?)"_s, {comid0, comid, name});
}

// The registry must already hold the declarations, so addNetworkModules has to run first: a kind
// or table it does not know is skipped silently.
void CreateWebEdition(const db::Database &web)
{
    const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    QStringList tables{u"hzfmb"_s, u"classify"_s, u"n_czb_gzbb"_s, u"n_czb_hzbb"_s};
    for (const QString &key : {u"equipment"_s, u"furniture"_s, u"buildings"_s, u"books"_s, u"land"_s, u"relics"_s,
                               u"things"_s, u"clothing"_s, u"accessories"_s}) {
        const AssetKind *kind = AssetKinds::instance().find(key);
        if (!kind)
            continue;
        tables << kind->table;
        if (kind->hasDisposals())
            tables << kind->disposals.table;
    }
    // Kinds may share a table, and creating it a second time would fail.
    tables.removeDuplicates();
    for (const QString &table : tables)
        if (const db::TableDef *def = registry.find(table))
            web.execRaw(registry.createStatement(*def, web.dialect()));
    // Needs apparatus to be among the tables just made; it is not named in the fixed list, so it
    // has to come from one of the kinds.
    web.execRaw(u"alter table apparatus add nprice double precision"_s);
}

void CreateReportSetTables(const db::Database &db)
{
    // Numbered columns as one list: prefix a, last 3 and type integer give "a1 integer, a2
    // integer, a3 integer".
    const auto numbered = [](const QString &prefix, int last, const QString &type) {
        QStringList columns;
        for (int i = 1; i <= last; ++i)
            columns << prefix + QString::number(i) + u' ' + type;
        return columns.join(u", "_s);
    };
    const QString rest = u", pxl integer, biaoshi varchar(100), times varchar(120), dwbm varchar(50)"_s;
    const QList<QPair<QString, QString>> tables{
        {u"n_czb_gzbb"_s, numbered(u"a"_s, 16, u"varchar(120)"_s) + u", vrk_guid varchar(50)"_s + rest},
        {u"n_czb_hzbb"_s, numbered(u"f"_s, 25, u"double precision"_s) + rest}};
    for (const auto &t : tables) {
        // A table that exists keeps the columns it has and loses only its rows.
        if (db.tableExists(t.first))
            db.execute(u"delete from "_s + t.first);
        else
            db.execRaw(u"create table %1 (%2)"_s.arg(t.first, t.second));
    }
}

QStringList NetworkDb::exchangedKinds()
{
    return {u"equipment"_s, u"furniture"_s, u"buildings"_s, u"books"_s, u"land"_s, u"relics"_s};
}

// The module list outlives a single test, so finding this module in it means the work below is
// already done.
void NetworkDb::addNetworkModules()
{
    ModuleList &modules = assets::test::ProgramModules();
    if (modules.modules().contains(&networkExchangeModule()))
        return;
    assets::test::AddCardRegisterModules(modules);
    modules.add(networkExchangeModule());
    // the finance sheets the direct report copies, declared by the annual workbench
    annualworkbench::DeclareFinanceSetTables(db::SchemaRegistry::instance());
    // the approval limits a decision on a declaration the platform exchanges holds to
    workflow::DeclareApprovalLimitTables(db::SchemaRegistry::instance(), QStringLiteral("workflow"));
}

// The order matters: modules declare the schemas, database() makes the kinds available, the kinds
// supply the table names, and these must be listed before the base SetUp runs.
void NetworkDb::SetUp()
{
    addNetworkModules();
    database();   // the kinds are described once the schemas are declared
    static const bool listed = [] {
        QStringList &tables = assets::test::ProgramTables();
        for (const AssetKind &k : AssetKinds::instance().all()) {
            tables << k.table;
            if (k.hasDisposals())
                tables << k.disposals.table;
        }
        tables.removeDuplicates();
        return true;
    }();
    Q_UNUSED(listed);
    AssetsDb::SetUp();
    seedUnitLibrary();
}

// Values in extra win over the defaults. Any unit other than U1 gets the name of U2, so a card for
// a third unit should bring its own unit name.
void NetworkDb::addCard(const QString &kind, const QString &code, const QString &unit, const QVariantMap &extra,
                        double count, double value)
{
    const AssetKind &k = KindOf(kind);
    QVariantMap columns = extra;
    if (!k.unitNameColumn.isEmpty() && !columns.contains(k.unitNameColumn))
        columns.insert(k.unitNameColumn, unit == u"U1"_s ? u"第一中学"_s : u"第二中学"_s);
    if (!columns.contains(k.nameColumn))
        columns.insert(k.nameColumn, k.caption + code);
    assets::test::InsertReportCard(db(), {.kind = kind, .code = code, .unit = unit, .count = count, .value = value,
                                          .date = u"2024-03-01"_s, .extra = columns});
}

// The counter is padded to three digits, so prefix 1 gives 1001 for equipment through 1006 for
// relics, in the order of exchangedKinds.
void NetworkDb::addCardsOfEveryKind(const QString &unit, const QString &prefix)
{
    int n = 0;
    for (const QString &kind : exchangedKinds())
        addCard(kind, prefix + u"%1"_s.arg(++n, 3, 10, QLatin1Char('0')), unit);
}

}  // namespace quorin::networkexchange::test
