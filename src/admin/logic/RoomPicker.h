#pragma once
// What the code picker lists for kind "房间信息": the buildings that have rooms (code "."
// name), and under each its rooms as roomcode "." fj_name, ordered by roomcode, fj_name. The
// buildings of units barred for the operator are left out, and so are other units' buildings
// once a default unit is chosen.

#include <QList>
#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// An entry of the picker's tree.
struct PickerNode {
    QString text;
    QList<PickerNode> children;
};

// The buildings of the scope's units (and of none) with their rooms. Throws DbError.
QList<PickerNode> RoomPickerNodes(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::admin
