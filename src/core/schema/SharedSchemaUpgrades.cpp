// Start-up upgrade steps beyond what the declarations give. Missing tables and missing declared
// columns are created by the registry itself; the steps here convert columns an older database
// holds with another type, add columns to tables other subsystems own, and guard the card number.
// Every step probes first, so running it again changes nothing.

#include <QSet>

#include "core/db/Schema.h"
#include "core/schema/SharedSchemaParts.h"

namespace quorin::schema::detail {

using db::ColumnType;
using db::Database;
using db::DbError;
using db::SchemaRegistry;
using db::Transaction;

namespace {

// True when the live column holds text (an older database's type), false for numbers or when
// the column is missing.
bool isTextColumn(const Database &db, const QString &table, const QString &column)
{
    QString type;
    if (db.engine() == db::Engine::SQLite) {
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
    return type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")) || type.contains(QLatin1String("clob"));
}

// Rewrites every value of a text column so that it reads as a number: thousands separators go,
// blanks become NULL, and a text that is no number becomes "0" (the rule the system applies to
// non-numeric use figures), so the conversion neither fails nor reads "12abc" as 12.
void normaliseNumberTexts(const Database &db, const QString &table, const QString &column)
{
    const QString select = QStringLiteral("select distinct %1 from %2 where %1 is not null").arg(column, table);
    const QString update = QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(table, column);
    QStringList values;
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
        if (replacement.isNull() || replacement.toString() != original)
            db.execute(update, {replacement.isNull() ? QVariant(QMetaType(QMetaType::QString)) : replacement, original});
    }
}

// Converts the listed columns of a table from text to float, keeping their values.
void convertToFloat(const Database &db, const QString &table, const QStringList &columns)
{
    QStringList pending;
    for (const QString &c : columns)
        if (isTextColumn(db, table, c))
            pending << c;
    if (pending.isEmpty())
        return;
    Transaction tx(db);
    for (const QString &c : pending) {
        normaliseNumberTexts(db, table, c);
        db::AlterFieldType(db, table, c, ColumnType::Float);
    }
    tx.commit();
}

// Two workstations must never give out one card number: the number is unique over the whole
// table. Empty numbers (rows brought in without one) are left out of the rule.
void uniqueCardNumber(const Database &db)
{
    try {
        db.execRaw(QStringLiteral("create unique index if not exists ux_apparatus_fixtureno on apparatus (fixtureno) "
                                  "where fixtureno is not null and fixtureno <> ''"));
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("设备编号有重复，无法保证编号唯一，请先整理重复的设备编号：%1").arg(e.message()), e.sql());
    }
}

// True when the table's id column is its auto-numbered key.
bool hasIdentityKey(const Database &db, const QString &table)
{
    if (db.engine() == db::Engine::SQLite)
        return db.scalar(QStringLiteral("select pk from pragma_table_info(?) where lower(name) = 'id'"), {table}).toInt() > 0;
    return db.scalar(QStringLiteral("select is_identity from information_schema.columns where table_schema = current_schema() "
                                    "and table_name = lower(?) and column_name = 'id'"),
                     {table})
               .toString()
           == QLatin1String("YES");
}

// Makes the id column of a table that an older database holds as a plain integer the table's
// auto-numbered key. A row keeps its id when it has one that no earlier row holds; the others are
// numbered after the highest, in their stored order, and new rows go on from there.
void makeIdentityKey(const Database &db, const QString &table)
{
    if (!db.tableExists(table) || !db.fieldExists(table, QStringLiteral("id")) || hasIdentityKey(db, table))
        return;
    const bool sqlite = db.engine() == db::Engine::SQLite;
    const QString rowKey = sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid::text");
    const QString rowMatch = sqlite ? QStringLiteral("rowid = ?") : QStringLiteral("ctid = cast(? as tid)");
    Transaction tx(db);
    QList<QPair<QVariant, QVariant>> stored;   // row key, id
    QSqlQuery q = db.exec(QStringLiteral("select %1, id from %2 order by %3").arg(rowKey, table, sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid")));
    qint64 highest = 0;
    while (q.next()) {
        stored.append({q.value(0), q.value(1)});
        if (!q.value(1).isNull())
            highest = qMax(highest, q.value(1).toLongLong());
    }
    QSet<qint64> taken;
    for (const auto &[key, id] : stored) {
        if (!id.isNull() && !taken.contains(id.toLongLong())) {
            taken.insert(id.toLongLong());
            continue;
        }
        db.execute(QStringLiteral("update %1 set id = ? where %2").arg(table, rowMatch), {++highest, key});
    }
    if (sqlite) {
        db::AlterFieldType(db, table, QStringLiteral("id"), ColumnType::Identity);
    } else {
        db.execRaw(QStringLiteral("alter table %1 alter column id set not null").arg(table));
        db.execRaw(QStringLiteral("alter table %1 alter column id add generated by default as identity (start with %2)")
                       .arg(table)
                       .arg(highest + 1));
        db.execRaw(QStringLiteral("alter table %1 add primary key (id)").arg(table));
    }
    tx.commit();
}

void addColumns(const Database &db, const QString &table, const QStringList &columns, const QString &size)
{
    if (!db.tableExists(table))
        return;
    for (const QString &c : columns)
        db::AddFieldIfMissing(db, table, c, size);
}

}  // namespace

void registerUpgradeSteps()
{
    SchemaRegistry &r = SchemaRegistry::instance();
    r.upgrade(QStringLiteral("house: use areas as numbers"), [](const Database &db) {
        convertToFloat(db, QStringLiteral("house"),
                       {QStringLiteral("usezy"), QStringLiteral("usecz"), QStringLiteral("usecj"), QStringLiteral("usexz")});
    }, QStringLiteral("buildings"));
    r.upgrade(QStringLiteral("houseexpand: row key"), [](const Database &db) {
        makeIdentityKey(db, QStringLiteral("houseexpand"));
    }, QStringLiteral("buildings"));
    // Older databases hold houselose.id as a plain integer (filled by one import path only).
    r.upgrade(QStringLiteral("houselose: row key"), [](const Database &db) {
        makeIdentityKey(db, QStringLiteral("houselose"));
    }, QStringLiteral("buildings"));
    r.upgrade(QStringLiteral("n_soft_sy: value as a number"), [](const Database &db) {
        convertToFloat(db, QStringLiteral("n_soft_sy"), {QStringLiteral("total")});
    }, QStringLiteral("annual"));
    r.upgrade(QStringLiteral("apparatus: unique card number"), uniqueCardNumber, QStringLiteral("equipment"));
    // The invoice data of rent items; the lease tables belong to their own subsystem.
    r.upgrade(QStringLiteral("zdzjmx: invoice columns"), [](const Database &db) {
        addColumns(db, QStringLiteral("zdzjmx"),
                   {QStringLiteral("inv_code"), QStringLiteral("inv_zwno"), QStringLiteral("inv_username"),
                    QStringLiteral("inv_data"), QStringLiteral("inv_sign"), QStringLiteral("inv_name"),
                    QStringLiteral("inv_xmcode"), QStringLiteral("inv_num"), QStringLiteral("inv_price"),
                    QStringLiteral("inv_khh")},
                   QStringLiteral("100"));
    }, QStringLiteral("leases"));
    // The upload copies of the finance report sets, where a database holds them.
    r.upgrade(QStringLiteral("finance report upload copies: later columns"), [](const Database &db) {
        addColumns(db, QStringLiteral("n_czb_gzbb_ls"), {QStringLiteral("a17"), QStringLiteral("a18")}, QStringLiteral("50"));
        addColumns(db, QStringLiteral("n_czb_hzbb_ls"), {QStringLiteral("captions"), QStringLiteral("yl2")}, QStringLiteral("50"));
    }, QStringLiteral("finance"));
}

}  // namespace quorin::schema::detail
