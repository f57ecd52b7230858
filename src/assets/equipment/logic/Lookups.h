#pragma once
// What the equipment forms look up: the live card a number names and the choosers' code lists.

#include <QString>
#include <QStringList>
#include <optional>

#include "assets/equipment/logic/EquipmentRegister.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
class TDataM1;
struct Session;
}  // namespace quorin

namespace quorin::equipment {

// The current unit's code as a bound value (never null).
QString CurrentUnitParam(const Session &session);

// The card of this number that is not disposed of and belongs to a unit of the scope, or to no unit
// yet (cards of the editors that leave the stamping to the upload); a unit's card first.
std::optional<assets::CardValues> FindLiveCard(const db::Database &db, const UnitScope &scope, const QString &number);

// The departments of the current unit and those of no unit, as department texts, by code.
QStringList UnitDepartments(const db::Database &db, const Session &session);
// The departments of every unit, as department texts ("00001.办公室"), by code: the
// choosers of the forms that cover the whole database. Throws db::DbError.
QStringList EveryDepartment(const db::Database &db);

}  // namespace quorin::equipment
