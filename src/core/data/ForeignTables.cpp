#include "core/data/ForeignTables.h"

#include <QDir>
#include <QSet>
#include <algorithm>

#include "core/data/ForeignExpressions.h"
#include "core/data/Refusal.h"

namespace quorin {

namespace {

// "plain" for a base table, "view" or another word for anything else, empty when there is none.
QString TableType(const db::Database &db, const QString &table)
{
    if (db.engine() == db::Engine::PostgreSQL) {
        // The table's name is in the list before schemaIs receives it, as the name's placeholder
        // stands ahead of the schema condition in the statement.
        QVariantList params{table.toLower()};
        const QString schema = db.schemaIs(QStringLiteral("table_schema"), params);
        const QString type = db.scalar(QStringLiteral("select table_type from information_schema.tables "
                                                      "where lower(table_name)=? and %1").arg(schema),
                                       params)
                                 .toString();
        // information_schema lists just the tables this login has some right to, so a table
        // without any such right counts as missing. A view comes back as "VIEW", which the caller
        // refuses as not plain.
        return type.isEmpty() ? QString() : type == QLatin1String("BASE TABLE") ? QStringLiteral("plain") : type;
    }
    const QString type =
        db.scalar(QStringLiteral("select type from sqlite_master where type in ('table','view') and lower(name)=?"), {table.toLower()})
            .toString();
    return type.isEmpty() ? QString() : type == QLatin1String("table") ? QStringLiteral("plain") : type;
}

QSet<QString> ColumnsOf(const db::Database &db, const QString &table)
{
    QSet<QString> out;
    if (db.engine() == db::Engine::PostgreSQL) {
        QVariantList params{table.toLower()};
        const QString schema = db.schemaIs(QStringLiteral("table_schema"), params);
        for (const QVariantMap &r : db.rows(QStringLiteral("select column_name from information_schema.columns "
                                                           "where lower(table_name)=? and %1").arg(schema),
                                            params))
            out.insert(r.value(QStringLiteral("column_name")).toString().toLower());
        return out;
    }
    // the table's own spelling, as sqlite_master keeps it (checked to exist above)
    const QString name =
        db.scalar(QStringLiteral("select name from sqlite_master where type='table' and lower(name)=?"), {table.toLower()}).toString();
    for (const QVariantMap &r : db.rows(QStringLiteral("select name from pragma_table_info(?)"), {name}))
        out.insert(r.value(QStringLiteral("name")).toString().toLower());
    return out;
}

bool HasTrigger(const db::Database &db, const QString &table)
{
    if (db.engine() == db::Engine::PostgreSQL) {
        QVariantList params{table.toLower()};
        const QString schema = db.schemaIs(QStringLiteral("n.nspname"), params);
        // Internal triggers are left out because PostgreSQL makes them itself for constraints such
        // as foreign keys; counting them would refuse ordinary tables.
        return db.scalar(QStringLiteral("select count(*) from pg_trigger t join pg_class c on c.oid=t.tgrelid "
                                        "join pg_namespace n on n.oid=c.relnamespace "
                                        "where not t.tgisinternal and lower(c.relname)=? and %1").arg(schema),
                         params)
                   .toInt() > 0;
    }
    return db.scalar(QStringLiteral("select count(*) from sqlite_master where type='trigger' and lower(tbl_name)=?"),
                     {table.toLower()})
               .toInt() > 0;
}

// A PostgreSQL rewrite rule of the table (none on SQLite, which has no rules).
bool HasRule(const db::Database &db, const QString &table)
{
    if (db.engine() != db::Engine::PostgreSQL)
        return false;
    QVariantList params{table.toLower()};
    const QString schema = db.schemaIs(QStringLiteral("schemaname"), params);
    return db.scalar(QStringLiteral("select count(*) from pg_rules where lower(tablename)=? and %1").arg(schema), params).toInt() > 0;
}

}  // namespace

namespace {

void CheckTables(const db::Database &db, const QHash<QString, QStringList> &needed, const QString &label)
{
    QStringList tables = needed.keys();
    // A QHash gives its keys in no fixed order; sorted, a database with several faults is refused
    // for the same one on each run.
    std::sort(tables.begin(), tables.end());
    for (const QString &table : tables) {
        // Must come first, since the later steps take the table to exist and to be a base table:
        // ColumnsOf, for one, finds no name for a view on SQLite.
        const QString type = TableType(db, table);
        if (type.isEmpty())
            throw Refusal(QStringLiteral("%1中缺少数据表 %2。").arg(label, table));
        if (type != QLatin1String("plain"))
            throw Refusal(QStringLiteral("%1中的 %2 不是数据表。").arg(label, table));
        if (HasTrigger(db, table))
            throw Refusal(QStringLiteral("%1中的数据表 %2 带有触发器，本程序不写入带触发器的表。").arg(label, table));
        if (HasRule(db, table))
            throw Refusal(QStringLiteral("%1中的数据表 %2 带有改写规则，本程序不写入带改写规则的表。").arg(label, table));
        // before its columns are listed: a generated column is no column of the plain list
        const QString runs = ForeignTableRisks(db, table, {}, ForeignUse::Write);
        if (!runs.isEmpty())
            throw Refusal(QStringLiteral("%1中的数据表 %2 的%3，本程序不读写这样的表。").arg(label, table, runs));
        // Columns beyond the needed ones are allowed here, unlike in ForeignSqlite::checkTables.
        // Both sides are lowered, so a needed Code is met by CODE.
        const QSet<QString> present = ColumnsOf(db, table);
        for (const QString &column : needed.value(table))
            if (!present.contains(column.toLower()))
                throw Refusal(QStringLiteral("%1中的数据表 %2 缺少字段 %3。").arg(label, table, column));
    }
}

}  // namespace

void CheckForeignTables(const db::Database &db, const QHash<QString, QStringList> &needed, const QString &label)
{
    try {
        CheckTables(db, needed, label);
    } catch (const db::DbError &e) {
        // The first statement on it reads its schema: a file the engine cannot read (damaged, of
        // another kind, a schema it cannot parse) is theirs to mend, not the clerk's own database.
        if (e.cause() != db::DbError::Cause::Storage)
            throw;
        // Only for SQLite is the database setting a file path; a PostgreSQL database name must
        // keep its characters, so its slashes are not turned.
        const QString file = db.engine() == db::Engine::SQLite ? QDir::toNativeSeparators(db.config().database) : db.config().database;
        throw Refusal(QStringLiteral("无法读取%1的数据库文件，文件已损坏或不是本程序能读取的数据库：%2\n（%3）")
                          .arg(label, file, e.detail().isEmpty() ? e.message() : e.detail()));
    }
}

// On SQLite this is pages times page size, free pages included: 250 pages of 4096 bytes give
// 1,024,000. A failed query gives 0 rather than an exception, so a caller must take 0 as unknown
// and not as an empty database.
qint64 StoredSize(const db::Database &db)
{
    try {
        if (db.engine() == db::Engine::PostgreSQL)
            return db.scalar(QStringLiteral("select pg_database_size(current_database())")).toLongLong();
        return db.scalar(QStringLiteral("select page_count * page_size from pragma_page_count(), pragma_page_size()")).toLongLong();
    } catch (const db::DbError &) {
        return 0;
    }
}

}  // namespace quorin
