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

}  // namespace quorin::transfer
