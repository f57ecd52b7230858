#pragma once
// What the building and room query forms share: the rows of a list grid for its printouts, and
// the list's opening with the combined queries' message above a failure of the statement.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"

namespace quorin::ui {
class Form;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::buildings {

// Every row of the grid's open result (all read first), by field name; empty while closed.
QList<QVariantMap> GridRows(ui::SqlGridModel *model);
// Opens the list in the model inside the form's run(), unless the model already shows it (shown:
// the statement it shows, kept up to date). A statement the database refuses is told under
// "条件表达式不正确,请重新定义！" and leaves the model closed. True when the list is open.
bool OpenComposedList(ui::Form *form, ui::SqlGridModel *model, const ListQuery &list, ListQuery &shown);
// The room lists' column titles and decimals.
assets::ListColumns RoomListColumns();
void SetRoomListCaptions(ui::SqlGridModel *model);
// The house list columns both house queries word alike; each query adds the titles of code, name,
// structure, housecard and total as its users know them, and of its own columns.
assets::ListColumns HouseListColumns();
void SetHouseListCaptions(ui::SqlGridModel *model);
// The room list "房间清单" of the grid's rooms, previewed or printed; nothing (false) while the list
// is closed or empty.
bool ShowRoomList(ui::Form *form, ui::SqlGridModel *model, bool combined, const QString &conditionLabel, bool toPrinter);

}  // namespace quorin::buildings
