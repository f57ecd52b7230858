#pragma once
// The rooms of a building (table room): registered under a picked building, then changed or
// deleted one at a time. A room is known by its building's code and its room number within the
// unit; the room number of a registered room cannot change.

#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/buildings/logic/HouseRecords.h"

namespace quorin::buildings {

// What the room form holds, as typed (areas as text, the date as "YYYY-MM-DD").
struct RoomEntry {
    QString roomcode;
    QString uses;
    QString xz;
    int zw = 0;
    QString usedate;
    QString hx;
    QString buildarea;
    QString usearea;
    QString office;
    QString username;
    QString abstract;
};

// The live rooms of the current unit (or of no unit yet) whose building code or building name
// begins with the text: housecode, roomcode, housename, office_2 and the key dwbm.
ListQuery RoomSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text);
// A room of that list as stored (every column), read again; none when it is gone.
std::optional<QVariantMap> ReadRoom(const db::Database &db, const UnitScope &scope, const QString &housecode, const QString &roomcode,
                                    const QVariant &dwbm);
// The entry of a stored room, for the fields.
RoomEntry RoomEntryOf(const QVariantMap &room);

// The checks of a save, in the form's order, before the operator is asked; the first failure is
// refused naming its field. New: a picked building and a room number not yet used in the building.
void CheckNewRoom(const db::Database &db, const UnitScope &scope, const std::optional<PickedHouse> &house,
                  const RoomEntry &entry);
void CheckRoomChange(const std::optional<QVariantMap> &loaded, const RoomEntry &entry);
void CheckRoomDeletion(const std::optional<QVariantMap> &loaded);

// The writes, each in its own transaction, after the same checks. A new room is stamped with the
// current unit, the operator and today's date, state "0", and no second-level department.
void AddRoom(const db::Database &db, const Session &session, const UnitScope &scope, const std::optional<PickedHouse> &house,
             const RoomEntry &entry);
// Writes the typed fields over the loaded room (refused when another operator changed or deleted
// it since it was loaded); the building, number, department, registration and state stay.
void ModifyRoom(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                const RoomEntry &entry);
void DeleteRoom(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded);

}  // namespace quorin::buildings
