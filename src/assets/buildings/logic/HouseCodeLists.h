#pragma once
// The code lists only the building register reads: its module seeds their standard entries and
// its choosers read them here. Lists it shares with the other registers (经费来源, 管理级别, 二级部门
// ...) are the shared schema's.

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::buildings {

enum class HouseCodeList {
    Structure,   // 房屋结构, by name
    Use,         // 房屋用途, by name
    RoomUse,     // 房间用途, as stored
    RoomKind,    // 房间性质, by code
    RoomLayout,  // 房间户型, by code
    UseNature,   // 使用性质 of the condition records, by name
    Condition,   // 房源现状 of the condition records, by name
    UseState,    // 现状 of a building card, by code
};

// The list's kind in classify ("房屋结构" ...).
QString HouseCodeListKind(HouseCodeList list);

// The names a chooser of the list offers, in the list's order, as the kit's choosers offer a code
// list (assets::CodeListChoices): an entry without a name is an empty choice, and a list that
// cannot be read gives none (the chooser then only takes typed text).
QStringList HouseChooserNames(const db::Database &db, HouseCodeList list);

// The seed step that gives each of these lists its standard entries while it has none.
void DeclareHouseCodeLists(db::SchemaRegistry &schema);

}  // namespace quorin::buildings
