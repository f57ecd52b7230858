#pragma once
// The expansion query ("房屋扩建查询"): the expansion rows (houseexpand) of a chosen unit and the
// units below it, of one main building or of all its buildings, disposed ones included. Only reads.

#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin::buildings {

// The refusal of a query before a unit is chosen.
QString ChooseUnitFirstMessage();

struct ExpansionBuilding {
    QString code;
    QString name;
};
// The main buildings that have expansions in the chosen units of the scope: code and name, once
// per distinct pair, by code. No such unit lists nothing. Throws db::DbError.
QList<ExpansionBuilding> ExpansionBuildings(const db::Database &db, const UnitScope &scope, const QStringList &chosenUnits);

// The expansions of the chosen units of the scope: all of them, or those of the building of this
// code. Refuses with ChooseUnitFirstMessage() while no unit of the scope is chosen.
ListQuery ExpansionRows(const UnitScope &scope, const QStringList &chosenUnits, const QString &buildingCode,
                        bool allBuildings);

}  // namespace quorin::buildings
