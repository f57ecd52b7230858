#pragma once
// The condition records of a building (table housestates): dated records of the building's state
// of repair, its use nature and its value then. Any number of records per building and date; a
// record is addressed by its id.

#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/buildings/logic/HouseRecords.h"

namespace quorin::buildings {

// What the condition form holds, as typed (the value as text, the date as "YYYY-MM-DD").
struct ConditionEntry {
    QString optiondate;
    QString states;
    QString usekind;
    QString total;
    QString abstract;
};

// The live buildings the form lists in the new mode: id, code, name, total.
ListQuery ConditionHouseSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text);
// The live records of the current unit (or of no unit yet) whose building code or name begins
// with the text: id, housecode, housename, total, states.
ListQuery ConditionSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text);
// A record of that list as stored (every column); none when it is gone.
std::optional<QVariantMap> ReadCondition(const db::Database &db, const UnitScope &scope, int id);
ConditionEntry ConditionEntryOf(const QVariantMap &record);

// The checks of a save before the operator is asked, in the form's order. A new record needs the
// building's area, which it keeps.
void CheckNewCondition(const std::optional<PickedHouse> &house, const ConditionEntry &entry);
void CheckConditionChange(const std::optional<QVariantMap> &loaded, const ConditionEntry &entry);
void CheckConditionDeletion(const std::optional<QVariantMap> &loaded);

// A new record of the picked building: its name and area, the operator, state "0", the current unit.
void AddCondition(const db::Database &db, const Session &session, const UnitScope &scope, const std::optional<PickedHouse> &house,
                  const ConditionEntry &entry);
// Writes the date, condition, use nature, value and remarks over the loaded record (refused when
// another operator changed or deleted it since).
void ModifyCondition(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                     const ConditionEntry &entry);
void DeleteCondition(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded);

}  // namespace quorin::buildings
