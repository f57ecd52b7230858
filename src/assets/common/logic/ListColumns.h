#pragma once
// A register's list as its query, ledger and card-print forms show it: the columns in their order
// with their captions and figures, and the units whose rows it may hold. A new register's forms
// declare these and leave the grid, the totals and the unit scope to the kit's form bases.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::assets {

struct ListColumn {
    QString field;
    QString caption;
    int decimals = -1;      // shown with this many decimals; -1: as read
    bool figure = false;    // a number aligned as one, whatever the engine returns it as
    bool summed = false;    // summed under the list
    bool listed = true;     // false: captioned for prints and layouts, but not among the listed columns
    int width = 0;          // the column's width in pixels when a list opens; 0: the grid's own

    ListColumn(const QString &field, const QString &caption) : field(field), caption(caption) {}
    // A column known by its caption only, hidden from the list.
    static ListColumn unlisted(const QString &field, const QString &caption);
    // An amount or area: a figure with these decimals (-1: as read), summed under the list when asked.
    static ListColumn amount(const QString &field, const QString &caption, int decimals, bool summed = false);
};
using ListColumns = QList<ListColumn>;
// Gives the named columns their widths in pixels (the others keep theirs).
void SetColumnWidths(ListColumns &columns, const QHash<QString, int> &widths);

// The columns of these fields under these captions, in order; the fields named in `figures` are
// amounts shown with the decimals given.
ListColumns ColumnsOf(const QStringList &fields, const QStringList &captions, const QHash<QString, int> &figures = {});

// The fields of the listed columns, in their order.
QStringList ListedFields(const ListColumns &columns);
// The fields of the summed columns, in their order.
QStringList SummedFields(const ListColumns &columns);

// The units a list reaches: the current unit alone, or it and the units below it, or every unit
// the operator may see (the lists that cover the whole database); the operator's barred units are
// never among them.
enum class ListReach { CurrentUnit, WithSubunits, VisibleUnits };
UnitScope ListScope(const db::Database &db, const Session &session, ListReach reach);

}  // namespace quorin::assets
