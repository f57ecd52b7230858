#include "TestDb.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

#include "core/db/Schema.h"
#include "core/settings/Settings.h"

namespace quorin::test {

bool usePostgres()
{
    return qEnvironmentVariable("QUORIN_TEST_ENGINE") == QLatin1String("pg");
}

QString pgConnInfo()
{
    return qEnvironmentVariable("TEST_PG_CONNINFO");
}

// A full schema on PostgreSQL costs the server a quarter of a second to make and more to drop
// (two hundred tables for the larger programs), while most tests write a handful of tables. So a
// schema made with the registry's tables and seed rows goes back to a pool when its test ends,
// put back as it was made: the tables the test wrote (any with a page on disk) are truncated, the
// seed rows copied back from a copy kept beside the schema, the sequences set back, tables, views
// and functions the test added dropped, and registered tables whose shape it changed made again.
// What cannot be put back so (a shape that still differs from the one recorded when the schema
// was made) has the schema dropped as before. The next test with the same registered tables takes
// it instead of a new one.
struct KeptSchema {
    QString schema;
    QString key;             // the registry the schema was made from
    QStringList shape;       // what the catalog held of it when made
    QStringList seeded;      // the tables that had rows when made (copied into the schema seeds())
    QStringList sequences;   // name, last value ("" = not yet used), start value
    QString stamp;           // StampOf() when made or last put back
    QString seeds() const { return schema + QStringLiteral("_seed"); }
};

namespace {

QMutex g_poolLock;
QList<KeptSchema> g_pool;
bool g_poolClosed = false;
QHash<QString, int> g_made;   // schemas made so far for each registry

// What a database made from the registry holds: its tables, columns and indexes. (Seed steps
// cannot be compared: programs that give the same tables other seed rows are not known here.)
QString RegistryKey()
{
    const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    QStringList parts;
    for (const db::TableDef &t : registry.tables()) {
        QStringList cols;
        for (const db::ColumnDef &c : t.columns)
            cols << QStringLiteral("%1:%2:%3:%4").arg(c.name).arg(int(c.type)).arg(c.size).arg(c.defaultSql);
        for (const db::IndexDef &i : t.indexes)
            cols << QStringLiteral("index %1(%2)%3").arg(i.name, i.columns.join(u','), i.unique ? QStringLiteral("u") : QString());
        parts << t.name + QLatin1Char('=') + cols.join(u';');
    }
    return parts.join(u'\n');
}

// A cheap check that no statement changed the schema's shape: per catalog, how many rows belong to
// the schema and the sum of the transactions that wrote them. A row removed and one added (or a
// row changed) leave the sum higher, as later transactions have higher numbers; a truncate
// changes it too (new files), so the stamp is taken again after each put-back.
QString StampOf(const db::Database &db, const QString &schema)
{
    static const QString sql = QStringLiteral(
        "with n as (select oid from pg_namespace where nspname = ?),"
        " r as (select c.oid, c.xmin from pg_class c where c.relnamespace = (select oid from n))"
        " select (select count(*) || ':' || coalesce(sum(xmin::text::int8), 0) from r)"
        " || ' ' || (select count(*) || ':' || coalesce(sum(a.xmin::text::int8), 0) from r join pg_attribute a on a.attrelid = r.oid)"
        " || ' ' || (select count(*) || ':' || coalesce(sum(d.xmin::text::int8), 0) from r join pg_attrdef d on d.adrelid = r.oid)"
        " || ' ' || (select count(*) || ':' || coalesce(sum(co.xmin::text::int8), 0) from pg_constraint co"
        "  where co.connamespace = (select oid from n))"
        " || ' ' || (select count(*) || ':' || coalesce(sum(tg.xmin::text::int8), 0) from r join pg_trigger tg on tg.tgrelid = r.oid)"
        " || ' ' || (select count(*) || ':' || coalesce(sum(p.xmin::text::int8), 0) from pg_proc p where p.pronamespace = (select oid from n))");
    return db.scalar(sql, {schema}).toString();
}

// The catalog's lines for one schema: relations (tables, views, indexes, sequences), their
// columns, constraints, triggers and functions. Plain catalog columns only: rendering definitions
// (pg_get_indexdef and the like) would cost the server as much as making the schema.
QStringList ShapeOf(const db::Database &db, const QString &schema)
{
    static const QString sql = QStringLiteral(
        "with n as (select oid from pg_namespace where nspname = ?),"
        " r as (select c.oid, c.relname, c.relkind from pg_class c where c.relnamespace = (select oid from n))"
        " select line from ("
        " select 'r ' || r.relname || ' ' || r.relkind::text as line from r"
        " union all"
        " select 'c ' || r.relname || '.' || a.attname || ' ' || a.atttypid::text || ' ' || a.atttypmod::text || ' '"
        "  || a.attnotnull::text || ' ' || a.attidentity::text || ' ' || coalesce(pg_get_expr(d.adbin, d.adrelid), '')"
        "  from pg_attribute a join r on r.oid = a.attrelid left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum"
        "  where a.attnum > 0 and not a.attisdropped and r.relkind in ('r', 'v')"
        " union all"
        " select 'k ' || co.conname || ' ' || co.contype::text from pg_constraint co where co.connamespace = (select oid from n)"
        " union all"
        " select 't ' || r.relname || '.' || tg.tgname from pg_trigger tg join r on r.oid = tg.tgrelid where not tg.tgisinternal"
        " union all"
        " select 'f ' || p.proname || ' ' || md5(p.prosrc) from pg_proc p where p.pronamespace = (select oid from n)"
        ") x");
    QStringList lines;
    QSqlQuery q = db.exec(sql, {schema});
    while (q.next())
        lines << q.value(0).toString();
    lines.sort();
    return lines;
}

QStringList SequencesOf(const db::Database &db, const QString &schema)
{
    QStringList lines;
    QSqlQuery q = db.exec(QStringLiteral("select sequencename, coalesce(last_value::text, ''), start_value from pg_sequences "
                                         "where schemaname = ? order by sequencename"),
                          {schema});
    while (q.next())
        lines << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString() + QLatin1Char('\t') + q.value(2).toString();
    return lines;
}

QStringList WrittenTables(const db::Database &db, const QString &schema)
{
    QStringList tables;
    QSqlQuery q = db.exec(QStringLiteral("select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                         "where n.nspname = ? and c.relkind = 'r' and pg_relation_size(c.oid) > 0 order by 1"),
                          {schema});
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

QString Qualified(const QString &schema, const QString &name)
{
    return QStringLiteral("%1.\"%2\"").arg(schema, name);
}

// Records a schema just made, and copies its seed rows aside.
KeptSchema Keep(const db::Database &db, const QString &schema, const QString &key)
{
    KeptSchema kept{schema, key, ShapeOf(db, schema), WrittenTables(db, schema), SequencesOf(db, schema), StampOf(db, schema)};
    db.execRaw(QStringLiteral("create schema ") + kept.seeds());
    for (const QString &table : std::as_const(kept.seeded))
        db.execRaw(QStringLiteral("create table %1 as select * from %2").arg(Qualified(kept.seeds(), table), Qualified(schema, table)));
    return kept;
}

// The lines of a shape under what they belong to: a relation ("r" and its "c" and "t" lines), a
// constraint or a function.
QMap<QString, QStringList> ByOwner(const QStringList &shape)
{
    QMap<QString, QStringList> owners;
    for (const QString &line : shape) {
        const QString kind = line.left(1);
        const QString name = line.section(u' ', 1, 1);
        if (kind == QLatin1String("c") || kind == QLatin1String("t"))
            owners[name.section(u'.', 0, 0)] << line;
        else if (kind == QLatin1String("r"))
            owners[name] << line;
        else
            owners[kind + QLatin1Char(' ') + name] << line;
    }
    return owners;
}

// Brings a schema whose shape a test changed back to the one it was made with, as far as the
// registry can: tables, views and functions the test added are dropped, and every registered
// table whose columns, indexes or triggers differ is made again, empty (added to remade).
void Reshape(const db::Database &db, const KeptSchema &kept, const QStringList &shape, QSet<QString> *remade)
{
    const QMap<QString, QStringList> was = ByOwner(kept.shape), now = ByOwner(shape);
    QStringList sql;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (was.contains(it.key()))
            continue;
        if (it.value().contains(QStringLiteral("r %1 r").arg(it.key())))
            sql << QStringLiteral("drop table if exists %1 cascade").arg(Qualified(kept.schema, it.key()));
        else if (it.value().contains(QStringLiteral("r %1 v").arg(it.key())))
            sql << QStringLiteral("drop view if exists %1 cascade").arg(Qualified(kept.schema, it.key()));
        else if (it.key().startsWith(QLatin1String("f ")))
            sql << QStringLiteral("drop function if exists %1 cascade").arg(Qualified(kept.schema, it.key().mid(2)));
    }
    const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    const bool sameRegistry = RegistryKey() == kept.key;
    for (auto it = was.cbegin(); it != was.cend(); ++it) {
        if (now.value(it.key()) == it.value() || !it.value().contains(QStringLiteral("r %1 r").arg(it.key())))
            continue;
        const db::TableDef *table = sameRegistry ? registry.find(it.key()) : nullptr;
        if (!table)
            continue;   // left as it is: the shape then differs and the schema is dropped
        sql << QStringLiteral("drop table if exists %1 cascade").arg(Qualified(kept.schema, table->name));
        sql << QStringLiteral("set local search_path to ") + kept.schema;
        sql << registry.createStatement(*table, db.dialect());
        for (const db::IndexDef &i : table->indexes)
            sql << QStringLiteral("create %1index %2 on %3 (%4)")
                       .arg(i.unique ? QStringLiteral("unique ") : QString(), i.name, table->name, i.columns.join(u','));
        *remade << table->name;
    }
    for (const QString &statement : std::as_const(sql))
        db.execRaw(statement);
}

// Puts a schema back as Keep() found it; false when its shape cannot be put back (then nothing
// is changed: the caller drops it).
bool PutBack(const db::Database &db, KeptSchema &kept)
{
    try {
        db.begin(db::TransactionStart::Writing);
        QSet<QString> remade;
        if (StampOf(db, kept.schema) != kept.stamp) {
            const QStringList shape = ShapeOf(db, kept.schema);
            if (shape != kept.shape)
                Reshape(db, kept, shape, &remade);
            if (shape != kept.shape && ShapeOf(db, kept.schema) != kept.shape) {
                db.rollback();
                return false;
            }
        }
        QStringList sql;
        const QStringList written = WrittenTables(db, kept.schema);
        if (!written.isEmpty()) {
            QStringList names;
            for (const QString &table : written)
                names << Qualified(kept.schema, table);
            sql << QStringLiteral("truncate ") + names.join(u',');
        }
        for (const QString &table : kept.seeded)
            if (written.contains(table) || remade.contains(table))
                sql << QStringLiteral("insert into %1 select * from %2").arg(Qualified(kept.schema, table), Qualified(kept.seeds(), table));
        const QStringList sequences = SequencesOf(db, kept.schema);
        for (const QString &line : kept.sequences) {
            if (sequences.contains(line))
                continue;
            const QStringList f = line.split(u'\t');
            const QString sequence = QStringLiteral("'%1'").arg(Qualified(kept.schema, f.at(0)));
            sql << (f.at(1).isEmpty() ? QStringLiteral("select setval(%1, %2, false)").arg(sequence, f.at(2))
                                      : QStringLiteral("select setval(%1, %2, true)").arg(sequence, f.at(1)));
        }
        for (const QString &statement : std::as_const(sql))
            db.execRaw(statement);
        kept.stamp = StampOf(db, kept.schema);
        db.commit();
        return true;
    } catch (...) {
        try {
            if (db.inTransaction())
                db.rollback();
        } catch (...) {
        }
        return false;
    }
}

void DropSchemas(const db::Database &db, const QString &schema, bool withSeeds)
{
    db.execRaw(QStringLiteral("drop schema if exists %1 cascade").arg(schema));
    if (withSeeds)
        db.execRaw(QStringLiteral("drop schema if exists %1_seed cascade").arg(schema));
}

}  // namespace

void ReleaseKeptSchemas()
{
    QMutexLocker lock(&g_poolLock);
    g_poolClosed = true;
    if (g_pool.isEmpty())
        return;
    try {
        db::ConnectionConfig c = db::parseConnInfo(pgConnInfo());
        db::Database admin = db::Database::open(c);
        for (const KeptSchema &kept : std::as_const(g_pool))
            DropSchemas(admin, kept.schema, true);
        admin.close();
    } catch (const db::DbError &) {
    }
    g_pool.clear();
}

namespace {

// The test's folder, its SQLite database among its files, is made in memory where the system has
// such a folder: the program's own connections flush every commit and make and remove a journal
// file for it, and on a disk that other work keeps busy those waits took most of a test of two
// workstations. A throw-away database needs none of it (the server of the PostgreSQL runs flushes
// nothing either).
QString TestFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/quorin-test-XXXXXX");
}

}  // namespace

TestDatabase::TestDatabase(bool withSchema) : m_dir(TestFolderTemplate())
{
    SetProgramDir(m_dir.path());
    SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
    // Below about a hundred tables a fresh schema costs the server less than putting one back.
    const bool large = withSchema && usePostgres() && db::SchemaRegistry::instance().tables().size() >= 100;
    const QString key = large ? RegistryKey() : QString();
    bool kept = false;   // a new schema is recorded for the pool from the second of its registry on
    if (large) {
        QMutexLocker lock(&g_poolLock);
        kept = g_made[key]++ > 0;
    }
    if (usePostgres()) {
        // The test's own connection makes its schema and drops it: a connection costs the server
        // more than the two statements, and the search path may name a schema not made yet.
        m_config = db::parseConnInfo(pgConnInfo());
        QMutexLocker lock(&g_poolLock);
        for (qsizetype i = 0; large && i < g_pool.size(); ++i)
            if (g_pool.at(i).key == key) {
                m_kept = std::make_shared<KeptSchema>(g_pool.takeAt(i));
                break;
            }
        m_schema = m_kept ? m_kept->schema : QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        m_config.schema = m_schema;
    } else {
        m_config.engine = db::Engine::SQLite;
        m_config.database = m_dir.filePath(QStringLiteral("test.db"));
    }
    m_db = db::Database::open(m_config);
    if (m_kept)
        return;
    if (!m_schema.isEmpty())
        m_db.execRaw(QStringLiteral("create schema ") + m_schema);
    if (!usePostgres())
        m_db.execRaw(QStringLiteral("PRAGMA synchronous = OFF"));   // a throw-away file needs no flushes
    if (withSchema) {
        db::SchemaRegistry::instance().createDatabase(m_db);
        if (kept)
            m_kept = std::make_shared<KeptSchema>(Keep(m_db, m_schema, key));
    }
}

TestDatabase::~TestDatabase()
{
    if (m_kept && !m_db.inTransaction()) {
        QMutexLocker lock(&g_poolLock);
        if (!g_poolClosed && PutBack(m_db, *m_kept)) {
            g_pool << *m_kept;
            m_schema.clear();
        }
    }
    if (!m_schema.isEmpty() && !m_db.inTransaction()) {
        try {
            DropSchemas(m_db, m_schema, m_kept != nullptr);
            m_schema.clear();
        } catch (const db::DbError &) {
        }
    }
    m_db.close();
    if (!m_schema.isEmpty()) {   // the test's connection could not: another one does
        try {
            db::ConnectionConfig c = m_config;
            c.schema.clear();
            db::Database admin = db::Database::open(c);
            DropSchemas(admin, m_schema, m_kept != nullptr);
        } catch (const db::DbError &) {
        }
    }
}

db::Database TestDatabase::openAnother() const
{
    return db::Database::open(m_config);
}

}  // namespace quorin::test
