#include "core/db/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace quorin::db {

const ColumnDef *TableDef::column(const QString &name) const
{
    const QString lower = name.toLower();
    for (const ColumnDef &c : columns)
        if (c.name == lower)
            return &c;
    return nullptr;
}

// A column's type as a column list writes it ("v100", "f").
static QString typeText(const ColumnDef &c)
{
    switch (c.type) {
    case ColumnType::Identity: return QStringLiteral("id");
    case ColumnType::Integer: return QStringLiteral("i");
    case ColumnType::Float: return QStringLiteral("f");
    case ColumnType::Blob: return QStringLiteral("b");
    case ColumnType::Text: return c.size == 0 ? QStringLiteral("t") : QStringLiteral("v%1").arg(c.size);
    }
    return {};
}

QList<ColumnDef> parseColumnList(const QString &spec)
{
    QList<ColumnDef> result;
    // Split on commas that are not inside a default's quotes or parentheses.
    QStringList items;
    QString cur;
    bool quote = false;
    int depth = 0;
    for (QChar c : spec) {
        if (c == QLatin1Char('\''))
            quote = !quote;
        else if (!quote && c == QLatin1Char('('))
            ++depth;
        else if (!quote && c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && !quote && depth == 0) {
            items << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    items << cur;
    static const QRegularExpression re(QStringLiteral("^\\s*([^\\s:]+)\\s*:\\s*(id|i|f|t|b|v(\\d+))\\s*(=\\s*(.+?))?\\s*$"));
    for (const QString &item : items) {
        if (item.trimmed().isEmpty())
            continue;
        const auto m = re.match(item);
        if (!m.hasMatch())
            throw DbError(QStringLiteral("表结构声明有误：%1").arg(item.trimmed()));
        ColumnDef c;
        c.name = m.captured(1).toLower();
        if (!Dialect::isPlainIdentifier(c.name))
            throw DbError(QStringLiteral("表结构声明有误：%1").arg(item.trimmed()));
        const QString type = m.captured(2);
        if (type == QLatin1String("id"))
            c.type = ColumnType::Identity;
        else if (type == QLatin1String("i"))
            c.type = ColumnType::Integer;
        else if (type == QLatin1String("f"))
            c.type = ColumnType::Float;
        else if (type == QLatin1String("t")) {
            c.type = ColumnType::Text;
            c.size = 0;
        } else if (type == QLatin1String("b"))
            c.type = ColumnType::Blob;
        else {
            c.type = ColumnType::Text;
            c.size = m.captured(3).toInt();
        }
        c.defaultSql = m.captured(5);
        result << c;
    }
    return result;
}

SchemaRegistry &SchemaRegistry::instance()
{
    static SchemaRegistry registry;
    return registry;
}

TableDef &SchemaRegistry::table(const QString &name, const QString &columnList, const QString &owner)
{
    const QString lower = name.toLower();
    if (!Dialect::isPlainIdentifier(lower))
        throw DbError(QStringLiteral("表名不合法：%1").arg(name));
    const QList<ColumnDef> cols = parseColumnList(columnList);
    for (TableDef &t : m_tables) {
        if (t.name == lower) {
            for (const ColumnDef &c : cols) {
                const ColumnDef *known = t.column(c.name);
                if (!known) {
                    t.columns << c;
                    continue;
                }
                // one table, one column type: a module that reads another's table declares its
                // columns as they are, or not at all
                if (known->type != c.type || (c.type == ColumnType::Text && known->size != c.size))
                    throw DbError(QStringLiteral("表%1的列%2已由%3声明为%4，%5又声明为%6")
                                      .arg(lower, c.name, t.owner, typeText(*known), owner, typeText(c)));
            }
            return t;
        }
    }
    TableDef t;
    t.name = lower;
    t.owner = owner;
    t.columns = cols;
    m_tables << t;
    return m_tables.last();
}

void SchemaRegistry::index(const QString &table, const QString &indexName, const QStringList &columns, bool unique)
{
    for (TableDef &t : m_tables) {
        if (t.name == table.toLower()) {
            for (const IndexDef &i : t.indexes)
                if (i.name == indexName.toLower())
                    return;
            t.indexes << IndexDef{indexName.toLower(), columns, unique};
            return;
        }
    }
    throw DbError(QStringLiteral("索引所在的表未声明：%1").arg(table));
}

void SchemaRegistry::upgrade(const QString &name, std::function<void(const Database &)> run, const QString &owner)
{
    for (const UpgradeStep &s : m_upgrades)
        if (s.name == name)
            return;
    m_upgrades << UpgradeStep{name, owner, std::move(run)};
}

void SchemaRegistry::upgradeOnce(const QString &name, std::function<void(const Database &)> run, const QString &owner)
{
    upgrade(
        name,
        [name, run = std::move(run)](const Database &db) {
            Transaction tx(db, TransactionStart::Writing);
            if (!db.tableExists(QStringLiteral("schemasteps")))
                db.execRaw(QStringLiteral("create table schemasteps (name varchar(200))"));
            if (db.scalar(QStringLiteral("select count(*) from schemasteps where name=?"), {name}).toInt() > 0)
                return;
            run(db);
            db.execute(QStringLiteral("insert into schemasteps (name) values (?)"), {name});
            tx.commit();
        },
        owner);
}

void SchemaRegistry::seed(const QString &name, std::function<void(const Database &)> run, const QString &owner)
{
    for (const SeedStep &s : m_seeds)
        if (s.name == name)
            return;
    m_seeds << SeedStep{name, owner, std::move(run)};
}

const TableDef *SchemaRegistry::find(const QString &table) const
{
    const QString lower = table.toLower();
    for (const TableDef &t : m_tables)
        if (t.name == lower)
            return &t;
    return nullptr;
}

bool SchemaRegistry::knowsColumn(const QString &table, const QString &column) const
{
    const TableDef *t = find(table);
    return t && t->column(column);
}

QStringList SchemaRegistry::tableNames() const
{
    QStringList names;
    for (const TableDef &t : m_tables)
        names << t.name;
    return names;
}

QString SchemaRegistry::createStatement(const TableDef &table, const Dialect &dialect) const
{
    QStringList cols;
    for (const ColumnDef &c : table.columns) {
        QString col = c.name + QLatin1Char(' ') + dialect.columnType(c.type, c.size);
        if (!c.defaultSql.isEmpty())
            col += QStringLiteral(" default ") + c.defaultSql;
        cols << col;
    }
    return QStringLiteral("create table %1 (%2)").arg(table.name, cols.join(QStringLiteral(", ")));
}

namespace {
// Runs one step of the schema work; inside a transaction a savepoint keeps a failing step from
// spoiling the others (PostgreSQL refuses every statement after an error until a rollback).
template <typename F>
void guarded(const Database &db, F &&work)
{
    if (db.inTransaction()) {
        Transaction tx(db);
        work();
        tx.commit();
    } else {
        work();
    }
}

// The upgrade's lock: one connection at a time brings a database up to date, so that two
// workstations starting together neither create a table twice nor replace a function under each
// other ("tuple concurrently updated"). The second waits, then finds everything in place.
//
// PostgreSQL: an advisory lock on the schema the connection works in (a database may hold several
// account sets, each in its schema), held by the session, or by the transaction the upgrade runs
// in; it waits longer than an ordinary statement, as an upgrade of a large table may take a while.
// SQLite: the upgrade runs in one transaction that holds the write lock from its start.
class UpgradeLock {
public:
    explicit UpgradeLock(const Database &db) : m_db(db)
    {
        if (db.engine() == Engine::SQLite) {
            if (!db.inTransaction())
                m_transaction = std::make_unique<Transaction>(db, TransactionStart::Writing);
            return;
        }
        db.execRaw(QStringLiteral("set lock_timeout = %1").arg(kUpgradeWaitMs));
        try {
            if (db.inTransaction()) {
                db.execRaw(QStringLiteral("select pg_advisory_xact_lock(%1, hashtext(current_schema()))").arg(kLockClass));
            } else {
                db.execRaw(QStringLiteral("select pg_advisory_lock(%1, hashtext(current_schema()))").arg(kLockClass));
                m_sessionLock = true;
            }
        } catch (...) {
            restoreLockWait();
            throw;
        }
        restoreLockWait();
    }
    ~UpgradeLock()
    {
        if (!m_sessionLock)
            return;
        try {
            m_db.execRaw(QStringLiteral("select pg_advisory_unlock(%1, hashtext(current_schema()))").arg(kLockClass));
        } catch (const DbError &) {
            // a lost connection took the lock with it
        }
    }
    // SQLite: ends the upgrade's transaction, keeping what it did.
    void commit()
    {
        if (m_transaction)
            m_transaction->commit();
    }
    UpgradeLock(const UpgradeLock &) = delete;
    UpgradeLock &operator=(const UpgradeLock &) = delete;

private:
    static constexpr int kLockClass = 0x51524e;   // the upgrade's own class of advisory locks
    static constexpr int kUpgradeWaitMs = 300000;
    void restoreLockWait()
    {
        m_db.execRaw(QStringLiteral("set lock_timeout = %1").arg(m_db.config().lockWaitMs));
    }
    const Database &m_db;
    std::unique_ptr<Transaction> m_transaction;
    bool m_sessionLock = false;
};

// Creates the engine's support functions that are missing or whose source differs from the
// program's, so that a start with everything in place changes nothing: it needs no right to
// create in the schema and never replaces a function another connection is using.
void ensureSupportFunctions(const Database &db, QStringList &failures)
{
    const QList<Dialect::SupportFunction> functions = db.dialect().supportFunctions();
    if (functions.isEmpty())
        return;
    QHash<QString, QStringList> existing;
    for (const QVariantMap &row : db.rows(QStringLiteral("select p.proname as name, p.prosrc as source from pg_proc p"
                                                         " join pg_namespace n on n.oid = p.pronamespace"
                                                         " where n.nspname = current_schema()")))
        existing[row.value(QStringLiteral("name")).toString()] << row.value(QStringLiteral("source")).toString();
    for (const Dialect::SupportFunction &function : functions) {
        if (existing.value(function.name).contains(function.source))
            continue;
        try {
            guarded(db, [&] { db.execRaw(function.ddl); });
        } catch (const DbError &e) {
            failures << QStringLiteral("%1: %2").arg(function.name, e.message());
        }
    }
}
}  // namespace

namespace {

QString indexStatement(const TableDef &t, const IndexDef &i)
{
    return QStringLiteral("create %1index if not exists %2 on %3 (%4)")
        .arg(i.unique ? QStringLiteral("unique ") : QString(), i.name, t.name, i.columns.join(QLatin1Char(',')));
}

}  // namespace

QStringList SchemaRegistry::ensureSchema(const Database &db) const
{
    QStringList failures;
    const Dialect &dialect = db.dialect();
    std::unique_ptr<UpgradeLock> lock;
    try {
        lock = std::make_unique<UpgradeLock>(db);
    } catch (const DbError &e) {
        return {QStringLiteral("数据库结构升级未能开始：") + e.message()};
    }
    ensureSupportFunctions(db, failures);
    const QStringList existing = db.tables();
    // A new PostgreSQL schema gets every table and index in one round trip: a statement apiece
    // with its savepoint cost the server more than the tables themselves. Should the batch fail,
    // it is undone and the tables are made one by one, so that the failing one is named.
    bool created = false;
    if (dialect.engine() == Engine::PostgreSQL
        && std::none_of(m_tables.cbegin(), m_tables.cend(), [&](const TableDef &t) { return existing.contains(t.name); })) {
        QStringList batch;
        for (const TableDef &t : m_tables) {
            batch << createStatement(t, dialect);
            for (const IndexDef &i : t.indexes)
                batch << indexStatement(t, i);
        }
        try {
            // one statement, so that an error anywhere in it reaches us (the driver reads only
            // the first result of several statements sent at once)
            guarded(db, [&] {
                db.execRaw(QStringLiteral("do $quorin_schema$ begin\n") + batch.join(QStringLiteral(";\n"))
                           + QStringLiteral(";\nend $quorin_schema$"));
            });
            created = true;
        } catch (const DbError &) {
        }
    }
    for (const TableDef &t : created ? QList<TableDef>() : m_tables) {
        try {
            guarded(db, [&] {
            if (!existing.contains(t.name)) {
                db.execRaw(createStatement(t, dialect));
            } else {
                const QStringList have = db.columns(t.name);
                for (const ColumnDef &c : t.columns)
                    if (!have.contains(c.name))
                        db.execRaw(dialect.addColumn(t.name, c.name, c.type, c.size));
            }
            for (const IndexDef &i : t.indexes)
                db.execRaw(indexStatement(t, i));
            });
        } catch (const DbError &e) {
            failures << QStringLiteral("%1: %2").arg(t.name, e.message());
        }
    }
    for (const UpgradeStep &s : m_upgrades) {
        // A step that fails on one engine quirk must not stop the others; each probes first.
        try {
            guarded(db, [&] { s.run(db); });
        } catch (const DbError &e) {
            failures << QStringLiteral("%1: %2").arg(s.name, e.message());
        } catch (const std::exception &e) {
            failures << QStringLiteral("%1: %2").arg(s.name, QString::fromUtf8(e.what()));
        }
    }
    lock->commit();
    return failures;
}

void SchemaRegistry::createDatabase(const Database &db) const
{
    // A new database is made in one transaction: nothing half-made is left behind, and SQLite
    // writes its file once instead of once per table.
    Transaction tx(db);
    const QStringList failures = ensureSchema(db);
    if (!failures.isEmpty())
        throw DbError(QStringLiteral("建立数据库结构失败：\n") + failures.join(QLatin1Char('\n')));
    for (const SeedStep &s : m_seeds)
        s.run(db);
    tx.commit();
}

void SchemaRegistry::describe(const QString &table, unsigned roles, const QString &caption, const QString &departmentColumn)
{
    const QString lower = table.toLower();
    for (TableDef &t : m_tables) {
        if (t.name != lower)
            continue;
        t.roles = roles;
        t.caption = caption;
        t.departmentColumn = departmentColumn.toLower();
        if (!m_described.contains(lower))
            m_described << lower;
        return;
    }
    throw DbError(QStringLiteral("未声明的数据表：%1").arg(table));
}

void SchemaRegistry::describeTransferNames(const QString &table, const TransferNames &names)
{
    const QString lower = table.toLower();
    for (TableDef &t : m_tables)
        if (t.name == lower) {
            t.transferNames = names;
            return;
        }
    throw DbError(QStringLiteral("未声明的数据表：%1").arg(table));
}

QList<const TableDef *> SchemaRegistry::tablesWithRole(unsigned roles) const
{
    QList<const TableDef *> result;
    for (const QString &name : m_described)
        if (const TableDef *t = find(name); t && (t->roles & roles))
            result << t;
    return result;
}

void SchemaRegistry::clear()
{
    m_tables.clear();
    m_described.clear();
    m_upgrades.clear();
    m_seeds.clear();
}

void requireKnown(const QString &table, const QString &column)
{
    const SchemaRegistry &r = SchemaRegistry::instance();
    if (!r.knowsTable(table))
        throw DbError(QStringLiteral("未知的数据表：%1").arg(table));
    if (!column.isEmpty() && !r.knowsColumn(table, column))
        throw DbError(QStringLiteral("数据表 %1 中没有字段：%2").arg(table, column));
}

bool TableExists(const Database &db, const QString &table)
{
    return db.tableExists(table);
}

bool FieldExists(const Database &db, const QString &table, const QString &column)
{
    return db.fieldExists(table, column);
}

bool AddFieldIfMissing(const Database &db, const QString &table, const QString &column, const QString &size)
{
    if (!Dialect::isPlainIdentifier(table) || !Dialect::isPlainIdentifier(column))
        throw DbError(QStringLiteral("表名或字段名不合法：%1.%2").arg(table, column));
    if (db.fieldExists(table, column))
        return true;
    const QString s = size.trimmed();
    const bool isFloat = s.isEmpty() || s.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    try {
        if (isFloat)
            db.execRaw(db.dialect().addColumn(table, column.toLower(), ColumnType::Float));
        else
            db.execRaw(db.dialect().addColumn(table, column.toLower(), ColumnType::Text, s.toInt()));
    } catch (const DbError &) {
        // the callers go on without the column
    }
    return db.fieldExists(table, column);
}

void AlterFieldType(const Database &db, const QString &table, const QString &column, ColumnType type, int size)
{
    if (!Dialect::isPlainIdentifier(table) || !Dialect::isPlainIdentifier(column))
        throw DbError(QStringLiteral("表名或字段名不合法：%1.%2").arg(table, column));
    const QString t = table.toLower();
    const QString c = column.toLower();
    const QString typeText = db.dialect().columnType(type, size);
    if (db.engine() == Engine::PostgreSQL) {
        QString usingExpr;
        if (type == ColumnType::Float)
            usingExpr = QStringLiteral(" using nullif(btrim(%1::text), '')::double precision").arg(c);
        else if (type == ColumnType::Integer)
            usingExpr = QStringLiteral(" using nullif(btrim(%1::text), '')::numeric::integer").arg(c);
        else if (type == ColumnType::Text)
            usingExpr = QStringLiteral(" using %1::text").arg(c);
        db.execRaw(QStringLiteral("alter table %1 alter column %2 type %3%4").arg(t, c, typeText, usingExpr));
        return;
    }
    // SQLite keeps a column's declared type for good: rebuild the table with the new type.
    QSqlQuery info = db.exec(QStringLiteral("select name, type, dflt_value, pk from pragma_table_info(?)"), {t});
    QStringList defs, names;
    bool found = false;
    while (info.next()) {
        const QString name = info.value(0).toString();
        QString def = name + QLatin1Char(' ');
        if (name.toLower() == c) {
            def += typeText;
            found = true;
        } else {
            def += info.value(1).toString();
            if (info.value(3).toInt() > 0 && info.value(1).toString().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0)
                def += QStringLiteral(" primary key autoincrement");
            if (!info.value(2).isNull())
                def += QStringLiteral(" default ") + info.value(2).toString();
        }
        defs << def;
        names << name;
    }
    if (!found)
        throw DbError(QStringLiteral("数据表 %1 中没有字段：%2").arg(table, column));
    QString castExpr = c;
    if (type == ColumnType::Float)
        castExpr = QStringLiteral("case when trim(%1) = '' then null else cast(%1 as real) end").arg(c);
    else if (type == ColumnType::Integer)
        castExpr = QStringLiteral("case when trim(%1) = '' then null else cast(%1 as integer) end").arg(c);
    else if (type == ColumnType::Text)
        castExpr = QStringLiteral("cast(%1 as text)").arg(c);
    QStringList selectList;
    for (const QString &n : names)
        selectList << (n.toLower() == c ? castExpr : n);
    // Indexes of the table go with it; keep their statements to recreate them.
    QStringList indexSql;
    QSqlQuery idx = db.exec(QStringLiteral("select sql from sqlite_master where type = 'index' and tbl_name = ? and sql is not null"), {t});
    while (idx.next())
        indexSql << idx.value(0).toString();
    const QString tmp = t + QStringLiteral("__alter");
    Transaction tx(db);
    db.execRaw(QStringLiteral("create table %1 (%2)").arg(tmp, defs.join(QStringLiteral(", "))));
    db.execRaw(QStringLiteral("insert into %1 (%2) select %3 from %4").arg(tmp, names.join(QLatin1Char(',')), selectList.join(QLatin1Char(',')), t));
    db.execRaw(QStringLiteral("drop table %1").arg(t));
    db.execRaw(QStringLiteral("alter table %1 rename to %2").arg(tmp, t));
    for (const QString &sql : indexSql)
        db.execRaw(sql);
    tx.commit();
}

void ExecSQLText(const Database &db, const QString &sql)
{
    db.exec(sql);
}

}  // namespace quorin::db
