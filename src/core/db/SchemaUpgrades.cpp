/*
 * Upgrade steps for databases whose tables predate the current schema. Two of them reshape a
 * column in place: text columns are cleaned value by value and then altered to float, and a plain
 * integer column is filled with distinct numbers and then turned into the auto-numbered key. The
 * third looks for duplicate keys and creates a unique index only when it finds none. Each step
 * asks the catalogue first, through queries that differ between SQLite and PostgreSQL, and returns
 * early when its work is done. The two reshaping steps change data and column type inside one
 * transaction, data first, because the new type depends on the cleaned values.
 */
#include "core/db/SchemaUpgrades.h"

#include <QSet>

namespace quorin::db {

namespace {

// True when the live column holds text (an older database's type), false for numbers or when
// the column is missing.
bool isTextColumn(const Database &db, const QString &table, const QString &column)
{
    QString type;
    if (db.engine() == Engine::SQLite) {
        // Restricting the search to type 'table' keeps views out, and a missing table ends here as
        // "not text".
        const QVariant stored = db.scalar(
            QStringLiteral("select name from sqlite_master where type = 'table' and lower(name) = lower(?)"), {table});
        if (!stored.isValid())
            return false;
        type = db.scalar(QStringLiteral("select type from pragma_table_info(?) where lower(name) = lower(?)"),
                         {stored.toString(), column})
                   .toString();
    } else {
        type = db.scalar(QStringLiteral("select data_type from information_schema.columns where table_schema = current_schema() "
                                        "and table_name = lower(?) and column_name = lower(?)"),
                         {table, column})
                   .toString();
    }
    type = type.toLower();
    // SQLite derives text affinity from these same three fragments in a declared type, and
    // PostgreSQL's "character varying" is caught by "char".
    return type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")) || type.contains(QLatin1String("clob"));
}

// Rewrites every value of a text column so that it reads as a number: thousands separators go,
// blanks become NULL, and a text that is no number becomes "0" (the rule the system applies to
// non-numeric use figures), so the conversion neither fails nor reads "12abc" as 12.
void normaliseNumberTexts(const Database &db, const QString &table, const QString &column)
{
    // One update per distinct text is enough, since it reaches all rows holding that text.
    const QString select = QStringLiteral("select distinct %1 from %2 where %1 is not null").arg(column, table);
    const QString update = QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(table, column);
    QStringList values;
    // The texts are read out in full before the first update, because the updates change the
    // column this query reads.
    QSqlQuery q = db.exec(select);
    while (q.next())
        values << q.value(0).toString();
    for (const QString &original : values) {
        QString text = original.trimmed();
        text.remove(QLatin1Char(','));
        QVariant replacement;
        if (!text.isEmpty()) {
            bool ok = false;
            const double value = text.toDouble(&ok);
            replacement = ok ? QString::number(value, 'g', 15) : QStringLiteral("0");
        }
        // A text already in its final form, such as "12", is not written again. A blank leaves
        // replacement null and is bound as a null of string type.
        if (replacement.isNull() || replacement.toString() != original)
            db.execute(update, {replacement.isNull() ? QVariant(QMetaType(QMetaType::QString)) : replacement, original});
    }
}

// True when the table's key column is its auto-numbered key.
bool hasIdentityKey(const Database &db, const QString &table, const QString &column)
{
    // pk is the column's place within the primary key, counted from 1, and 0 outside it. A missing
    // column yields no value, which also reads as 0.
    if (db.engine() == Engine::SQLite)
        return db.scalar(QStringLiteral("select pk from pragma_table_info(?) where lower(name) = lower(?)"), {table, column}).toInt()
               > 0;
    return db.scalar(QStringLiteral("select is_identity from information_schema.columns where table_schema = current_schema() "
                                    "and table_name = lower(?) and column_name = lower(?)"),
                     {table, column})
               .toString()
           == QLatin1String("YES");
}

}  // namespace

void ConvertColumnsToFloat(const Database &db, const QString &table, const QStringList &columns)
{
    QStringList pending;
    for (const QString &c : columns)
        if (isTextColumn(db, table, c))
            pending << c;
    if (pending.isEmpty())
        return;
    Transaction tx(db);
    for (const QString &c : pending) {
        // Must run before the type change, which would otherwise meet texts that are no numbers.
        normaliseNumberTexts(db, table, c);
        AlterFieldType(db, table, c, ColumnType::Float);
    }
    tx.commit();
}

void MakeIdentityKey(const Database &db, const QString &table, const QString &column)
{
    if (!db.tableExists(table) || !db.fieldExists(table, column) || hasIdentityKey(db, table, column))
        return;
    const bool sqlite = db.engine() == Engine::SQLite;
    // ctid is PostgreSQL's physical row address. It travels as text and is cast back to tid in
    // rowMatch, since a row without a usable id has no other handle.
    const QString rowKey = sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid::text");
    const QString rowMatch = sqlite ? QStringLiteral("rowid = ?") : QStringLiteral("ctid = cast(? as tid)");
    Transaction tx(db);
    QList<QPair<QVariant, QVariant>> stored;   // row key, id
    // The order uses the raw ctid, not its text form, in which "(0,10)" would sort before "(0,2)".
    QSqlQuery q = db.exec(QStringLiteral("select %1, %4 from %2 order by %3").arg(rowKey, table, sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid"), column));
    // The maximum over all rows has to be known before any number is given out. Stored ids 3,
    // NULL, 3, 7 give 7, and the rows end up as 3, 8, 9, 7.
    qint64 highest = 0;
    while (q.next()) {
        stored.append({q.value(0), q.value(1)});
        if (!q.value(1).isNull())
            highest = qMax(highest, q.value(1).toLongLong());
    }
    // Numbers given out below need no entry here, because they lie above every stored id.
    QSet<qint64> taken;
    for (const auto &[key, id] : stored) {
        if (!id.isNull() && !taken.contains(id.toLongLong())) {
            taken.insert(id.toLongLong());
            continue;
        }
        // An update moves a PostgreSQL row to a new ctid, but a row is updated at most once here,
        // so the address read earlier still fits.
        db.execute(QStringLiteral("update %1 set %3 = ? where %2").arg(table, rowMatch, column), {++highest, key});
    }
    if (sqlite) {
        AlterFieldType(db, table, column, ColumnType::Identity);
    } else {
        // PostgreSQL accepts an identity only on a column that is not null, and the loop above has
        // filled the last NULLs.
        db.execRaw(QStringLiteral("alter table %1 alter column %2 set not null").arg(table, column));
        // "By default" still lets an insert supply its own id. The sequence starts past the
        // numbers in use: at 10 in the example above, at 1 for an empty table.
        db.execRaw(QStringLiteral("alter table %1 alter column %2 add generated by default as identity (start with %3)")
                       .arg(table, column)
                       .arg(highest + 1));
        db.execRaw(QStringLiteral("alter table %1 add primary key (%2)").arg(table, column));
    }
    tx.commit();
}

namespace {

// Whether the schema holds an index of that name: the key is checked once, by the step that makes
// it, so a start does not scan the table again once its key exists.
bool indexExists(const Database &db, const QString &indexName)
{
    if (db.engine() == Engine::SQLite)
        return db.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' and lower(name) = lower(?)"),
                         {indexName})
                   .toInt()
               > 0;
    // PostgreSQL folds unquoted names to lower case, hence the lowered parameter.
    return db.scalar(QStringLiteral("select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                    "where n.nspname = current_schema() and c.relkind = 'i' and c.relname = lower(?)"),
                     {indexName})
               .toInt()
           > 0;
}

}  // namespace

void EnsureUniqueKey(const Database &db, const QString &table, const QStringList &keyColumns, const QString &indexName,
                     const QString &what, const QString &rows)
{
    if (!db.tableExists(table) || indexExists(db, indexName))
        return;
    QStringList keys, aliased, aliases;
    const TableDef *declared = SchemaRegistry::instance().find(table);
    for (int i = 0; i < keyColumns.size(); ++i) {
        // a number has no empty text to stand for NULL: its NULLs stay apart, as a key's NULLs do
        const ColumnDef *column = declared ? declared->column(keyColumns.at(i)) : nullptr;
        // A column the registry does not know is treated as text.
        const bool text = !column || column->type == ColumnType::Text;
        // The outer parentheses are required by PostgreSQL around an index expression. For a text,
        // NULL and '' count as one value.
        keys << (text ? QStringLiteral("(coalesce(%1,''))") : QStringLiteral("(%1)")).arg(keyColumns.at(i));
        // The aliases k0, k1 and so on give the expressions names by which the result maps can be
        // read below.
        aliased << keys.constLast() + QStringLiteral(" as k%1").arg(i);
        aliases << QStringLiteral("k%1").arg(i);
    }
    const QString where = rows.isEmpty() ? QStringLiteral("1=1") : rows;
    const QList<QVariantMap> duplicated =
        db.rows(QStringLiteral("select %1, count(*) as n from %2 where %3 group by %4 having count(*) > 1 order by %4")
                    .arg(aliased.join(QLatin1Char(',')), table, where, keys.join(QLatin1Char(','))));
    if (!duplicated.isEmpty()) {
        QStringList lines;
        // With 25 duplicated groups, twenty are spelled out and the closing entry gives the total,
        // 25.
        for (const QVariantMap &row : duplicated.mid(0, 20)) {
            QStringList parts;
            for (const QString &a : aliases)
                parts << row.value(a).toString();
            lines << parts.join(QLatin1Char('/')) + QStringLiteral("（%1条）").arg(row.value(QStringLiteral("n")).toString());
        }
        if (duplicated.size() > 20)
            lines << QStringLiteral("等%1组").arg(duplicated.size());
        throw DbError(QStringLiteral("%1有重复，暂未建立唯一约束，请先整理：%2").arg(what, lines.join(QStringLiteral("、"))),
                      table);
    }
    // A rows condition makes this a partial index, so rows outside the condition may repeat a key.
    db.execRaw(QStringLiteral("create unique index if not exists %1 on %2 (%3)%4")
                   .arg(indexName, table, keys.join(QLatin1Char(',')), rows.isEmpty() ? QString() : QStringLiteral(" where ") + rows));
}

}  // namespace quorin::db
