/*
 * Declares the table of chosen summary units where it is still unknown, and reads it as a list
 * limited to the caller's scope.
 */
#include "statistics/logic/StatisticsUnits.h"

#include "core/db/Schema.h"

namespace quorin::statistics {

void DeclareChosenSummaryUnits(db::SchemaRegistry &schema)
{
    if (!schema.knowsTable(QStringLiteral("NYDW")))
        schema.table(QStringLiteral("NYDW"), QStringLiteral("name:v50, bz:v200"), QStringLiteral("statistics"));
}

QList<ListedUnit> ChosenSummaryUnits(const db::Database &db, const UnitScope &scope)
{
    QList<ListedUnit> units;
    for (const QVariantMap &row : db.rows(QStringLiteral("select name, bz from NYDW"))) {
        // Trimmed before the scope test, so that padding in the stored code neither hides a unit
        // nor reaches the caller.
        const QString code = row.value(QStringLiteral("name")).toString().trimmed();
        if (scope.contains(code))
            units.append({code, row.value(QStringLiteral("bz")).toString().trimmed()});
    }
    return units;
}

}  // namespace quorin::statistics
