/*
 * Builds two reads of houseexpand from a choice of units: the distinct buildings to pick from, and
 * the list of expansions. Both narrow the choice with scope.within() and bind the result as a
 * condition on dwbm. The first runs its query at once, while the second only returns the SQL and
 * its parameters as a ListQuery.
 */
#include "assets/buildings/logic/ExpansionQuery.h"

#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"

namespace quorin::buildings {

QString ChooseUnitFirstMessage()
{
    return QStringLiteral("请先选择单位！");
}

QList<ExpansionBuilding> ExpansionBuildings(const db::Database &db, const UnitScope &scope, const QStringList &chosenUnits)
{
    const SqlCondition units = InListCondition(QStringLiteral("dwbm"), scope.within(chosenUnits));
    QList<ExpansionBuilding> buildings;
    for (const QVariantMap &row : db.rows(QStringLiteral("select distinct code, name from houseexpand where 1=1") +
                                              units.text + QStringLiteral(" order by code, name"),
                                          units.params))
        buildings << ExpansionBuilding{SqlText(row.value(QStringLiteral("code"))), SqlText(row.value(QStringLiteral("name")))};
    return buildings;
}

ListQuery ExpansionRows(const UnitScope &scope, const QStringList &chosenUnits, const QString &buildingCode, bool allBuildings)
{
    const QStringList unitCodes = scope.within(chosenUnits);
    if (unitCodes.isEmpty())
        throw Refusal(ChooseUnitFirstMessage());
    SqlCondition where{QStringLiteral(" where 1=1"), {}};
    // This condition stands before the unit condition in the text, so its parameter must also come
    // first. With allBuildings set, buildingCode is ignored.
    if (!allBuildings)
        where += SqlCondition{QStringLiteral(" and code=?"), {SqlText(buildingCode)}};
    where += InListCondition(QStringLiteral("dwbm"), unitCodes);
    return {QStringLiteral("select code, name, structure, floor, engrossarea, buildarea, usearea, uses, total, office_2, "
                           "state from houseexpand")
                + where.text + QStringLiteral(" order by code, name, optiondate"),
            where.params};
}

}  // namespace quorin::buildings
