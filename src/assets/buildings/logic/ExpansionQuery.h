#pragma once
// The expansion query ("房屋扩建查询"): the expansion rows (houseexpand) of a chosen unit and the
// units below it, of one main building or of all its buildings, disposed ones included. Only reads.

#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin::buildings {

// The refusal of a query before a unit is chosen.
QString ChooseUnitFirstMessage();

struct ExpansionBuilding {
    QString code;
    QString name;
};
// The main buildings that have expansions in the units: code and name, once per distinct pair,
// by code. An empty unit list lists nothing. Throws db::DbError.
QList<ExpansionBuilding> ExpansionBuildings(const db::Database &db, const QStringList &unitCodes);

// The expansions of the units: all of them, or those of the building of this code. Refuses with
// ChooseUnitFirstMessage() while no unit is chosen.
ListQuery ExpansionRows(const QStringList &unitCodes, const QString &buildingCode, bool allBuildings);

}  // namespace quorin::buildings
