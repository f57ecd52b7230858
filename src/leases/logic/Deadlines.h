#pragma once
// "缴款期限调整": the clerk moves the payment deadline (jkqx) of open rent items of one lease
// document. Each ticked item gets the deadline typed for it; no other item moves with it and
// nothing else of the item changes. A deadline before the item's period, after the lease's end or
// before another item's deadline is accepted.
//
// The lists reach the lease documents of the units the scope holds (ry_zdd.dwbm); a rent item
// belongs to its document's unit. The save takes the items as the grid loaded them and every
// deadline typed up front: a text that is no date refuses the whole save naming its row, an item
// another workstation settled or changed since refuses it too, and nothing is written.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "core/db/Database.h"

namespace quorin {
class UnitScope;
}

namespace quorin::leases {

// The numbers of the lease documents whose owning unit (zrbm) holds the unit's name, in order; of
// every document whose owning unit is empty when the name is.
QStringList LeaseNumbersOfOwningUnit(const db::Database &db, const UnitScope &scope, const QString &unitName);

// The open ('未结清') rent items of the document in ascending order of their deadline: id, jkqx,
// start, price, bz, name. These are the rows the grid shows and the save is given back.
QList<QVariantMap> OpenRentItems(const db::Database &db, const UnitScope &scope, const QString &djh);

// A deadline as typed into the grid: "2009-3-5" or "2009-03-05", a time after the date dropped;
// the ISO date text, or nothing for a text that is no calendar date.
std::optional<QString> TypedDeadline(const QString &text);

// One ticked row of the grid: the item's id and the deadline typed for it.
struct DeadlineMove {
    int row = 0;          // the grid row, counted from 1, as the refusal names it
    QVariant id;
    QString deadline;
};

struct DeadlineRequest {
    QString djh;
    QList<QVariantMap> loaded;    // the open items as OpenRentItems gave them to the grid
    QList<DeadlineMove> moves;    // the ticked rows, top to bottom
};

// "保  存": every move's item gets its deadline, in one transaction. Refused, with nothing written,
// when a typed text is no date ("第<n>行交款期限不是有效的日期：…"), when an item is not one the grid
// loaded, or when an item moved was settled or changed since it was loaded. Returns the document's
// open items as now stored (the grid's rows as loaded for its next save).
QList<QVariantMap> MoveDeadlines(const db::Database &db, const UnitScope &scope, const DeadlineRequest &request);

}  // namespace quorin::leases
