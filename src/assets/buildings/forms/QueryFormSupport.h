#pragma once
// What the building and room query forms share: the columns of the house and room lists, the rows
// of a list grid for its printouts, and the room list's print.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"
#include "core/data/Units.h"

namespace quorin::ui {
class Form;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::buildings {

// Every row of the grid's open result (all read first), by field name; empty while closed.
QList<QVariantMap> GridRows(ui::SqlGridModel *model);
// The room lists' columns: titles and decimals.
assets::ListColumns RoomListColumns();
// The house list columns both house queries word alike; each query adds the titles of code, name,
// structure, housecard and total as its users know them, and of its own columns.
assets::ListColumns HouseListColumns();
// The unit a page of these rows names: the units of their dwbm (PrintedUnitOfUnits).
PrintedUnit PrintedUnitOfRows(const ui::Form *form, const QList<QVariantMap> &rows);
// The room list "房间清单" of the grid's rooms, previewed or printed; nothing (false) while the list
// is closed or empty.
bool ShowRoomList(ui::Form *form, ui::SqlGridModel *model, bool combined, const QString &conditionLabel, bool toPrinter);

}  // namespace quorin::buildings
