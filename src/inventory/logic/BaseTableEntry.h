#pragma once
// The inventory base tables typed into a grid and turned into cards: equipment (lssj, apparatus),
// furniture (jjlssj, fitment) and vehicles (jtlssj, apparatus). A grid row is a list of cell
// texts in the grid's column order. A draft is kept per operator and unit ("审核确定" replaces it,
// the window shows it again when it opens); "保存" checks every complete row whole, then writes its
// cards through the card kit in one transaction (each card with its unit, its exchange identifier,
// its classes and the status of its own row's state of use) and empties the draft.
//
// A row is complete, and kept or carded, when its columns 0, 2, 3 and 4 are typed; other rows are
// passed over.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::inventory {

enum class BaseTableKind { Equipment, Furniture, Vehicles };
using BaseRow = QStringList;

void DeclareBaseTableTables(db::SchemaRegistry &schema);

// The grid's column heads, and the column of the computed value 原值.
QStringList BaseTableHeads(BaseTableKind kind);
int BaseValueColumn(BaseTableKind kind);
// The category label of the window and of the printout: "（仪器设备）" ...
QString BaseTableLabel(BaseTableKind kind);

// Whether a key typed into the cell is taken: the classification number 6 digits at most, the
// property number 8 digits at most (equipment and furniture), the displacement digits and points
// (vehicles); other cells take anything.
bool BaseCellTakes(BaseTableKind kind, int column, const QString &cellText, QChar key);

// The check of a cell on Enter: refused with the cell's message (field "SGrid1"); returns the cell's
// text afterwards (the value 原值 computed from the quantity and the unit price).
QString CheckBaseCell(const db::Database &db, BaseTableKind kind, const BaseRow &row, int column);

// The date check of the purchase date: a calendar date "YYYY-MM-DD", else "日期错误".
QString CheckedBaseDate(const QString &text);

// The departments offered as the unit ("code、name").
QStringList BaseTableUnits(const db::Database &db, const Session &session);

// The operator's draft of the scope's current unit, as grid rows (the unit price and the value
// recomputed as the window shows them), and the unit text it was kept with.
struct BaseDraft {
    QList<BaseRow> rows;
    QString unit;
};
BaseDraft LoadBaseDraft(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind);
// "审核确定": replaces the draft with the typed rows (blank rows passed over; a row missing its
// class, name, model or fourth column refused naming the row). Returns the rows kept.
int KeepBaseDraft(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind,
                  const QList<BaseRow> &rows, const QString &unit);
// "清空": deletes the draft.
void ClearBaseDraft(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind);
// "保存": the typed rows become cards of the scope's current unit (blank rows passed over); refused,
// naming the row, for a row missing its class, name, model or fourth column, or whose cells do not pass their checks or whose card number the unit has, with nothing
// written. Empties the draft. Returns the cards written.
int SaveBaseTableCards(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind,
                       const QList<BaseRow> &rows, const QString &unit);

// The printed draft "资产清查基础清查表录入" with its totals; empty without rows.
report::LaidOutDocument BaseDraftDocument(const db::Database &db, const Session &session, const UnitScope &scope,
                                          BaseTableKind kind);

}  // namespace quorin::inventory
