/*
 * Answers questions about tables from the schema registry and keeps no state of its own. The list
 * functions return names in the registry's order, and the caption functions fall back step by
 * step, so a table the registry does not know still gets a usable text.
 */
#include "transfer/logic/RegisterTables.h"

#include "core/db/Schema.h"

namespace quorin::transfer {

QStringList RegisterTables(const db::SchemaRegistry &schema)
{
    QStringList names;
    for (const db::TableDef *t : schema.tablesWithRole(db::CardTable))
        names << t->name;
    return names;
}

QStringList RegisterTables()
{
    return RegisterTables(db::SchemaRegistry::instance());
}

QStringList RegisterTablesOf(const QString &module)
{
    QStringList names;
    for (const db::TableDef *t : db::SchemaRegistry::instance().tablesWithRole(db::CardTable))
        if (t->owner == module)
            names << t->name;
    return names;
}

QString RegisterCaption(const QString &table)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    return def && !def->caption.isEmpty() ? def->caption : table;
}

QString TransferName(const QString &table, TransferMove move)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    // A table without words for the plain copy counts as undescribed, even if it has words for
    // another move.
    if (!def || def->transferNames.copied.isEmpty())
        return RegisterCaption(table) + QStringLiteral("数据");
    const db::TransferNames &names = def->transferNames;
    QString name;
    switch (move) {
    // The name stays empty here, so the return below picks the copied words, as it does for a move
    // without words of its own.
    case TransferMove::Copied: break;
    case TransferMove::CopiedOfDepartment: name = names.copiedOfDepartment; break;
    case TransferMove::Restored: name = names.restored; break;
    case TransferMove::PastYears: name = names.pastYears; break;
    }
    return name.isEmpty() ? names.copied : name;
}

}  // namespace quorin::transfer
