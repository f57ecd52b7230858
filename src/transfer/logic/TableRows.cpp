/*
 * Copies rows inside one database by building a single column list that serves both the insert and
 * the select, so values pair by name whatever order the source table has.
 */
#include "transfer/logic/TableRows.h"

#include "core/db/Schema.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

QStringList SharedColumns(const db::Database &db, const QString &from, const QString &to)
{
    const db::TableDef *target = db::SchemaRegistry::instance().find(to.toLower());
    const QStringList source = db.columns(from.toLower());
    QStringList shared;
    for (const QString &c : db.columns(to.toLower())) {
        if (!source.contains(c))
            continue;
        // Only the registry knows which column is auto-numbered; for a target it does not know,
        // every shared column stays in.
        const db::ColumnDef *def = target ? target->column(c) : nullptr;
        if (def && def->type == db::ColumnType::Identity)
            continue;   // the target numbers its rows itself
        shared << c;
    }
    return shared;
}

int AppendRows(const db::Database &db, const QString &from, const QString &to, const QString &condition,
               const QVariantList &params)
{
    db::requireKnown(from.toLower());
    db::requireKnown(to.toLower());
    const QString columns = SharedColumns(db, from, to).join(u',');
    // Without a common column the statement would have empty lists, so nothing is run and 0 rows
    // are reported.
    if (columns.isEmpty())
        return 0;
    QString sql = u"insert into "_s + to.toLower() + u" ("_s + columns + u") select "_s + columns + u" from "_s +
                  from.toLower();
    if (!condition.trimmed().isEmpty())
        sql += u" where ("_s + condition + u")"_s;
    return db.execute(sql, params);
}

int ReplaceRows(const db::Database &db, const QString &from, const QString &to, const QString &condition,
                const QVariantList &params)
{
    db::requireKnown(to.toLower());
    // Delete and append open no transaction here; a caller who needs both or neither must hold
    // one.
    db.execute(u"delete from "_s + to.toLower());
    return AppendRows(db, from, to, condition, params);
}

}  // namespace quorin::transfer
