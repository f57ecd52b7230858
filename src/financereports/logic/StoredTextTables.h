#pragma once
// The one aggregating reader of the finance text tables (n_czb_gzbb): the figures of a unit's
// stored table of a kind and period, summed per grid row. A cell counts as its number when it reads
// as one with its thousands commas removed ("1,234.50" is 1234.5), any other text as 0; and every
// stored row stays at its own grid row (pxl), so a table stored with a gap in its rows keeps each
// line where it was, not moved up into the gap.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::financereports {

// Grid row (pxl) -> column number n (for a<n>) -> the sum of the rows' figures.
using RowSums = QMap<int, QMap<int, double>>;

struct StoredTextTable {
    QString unit;     // dwbm
    QString kind;     // biaoshi: "行政资产负债表", "机构人员情况表" ...
    QString period;   // times
};

// The sums of columns a<n> for each n of `columns`, by grid row; no row where nothing is stored.
// Refuses a unit outside the scope.
RowSums SumStoredTextRows(const db::Database &db, const UnitScope &scope, const StoredTextTable &table,
                          const QList<int> &columns);
// The same summed over the tables of several units of one kind and period (a sum of the units'
// sets); units outside the scope are left out, and no unit sums nothing.
RowSums SumStoredTextRowsOfUnits(const db::Database &db, const UnitScope &scope, const QStringList &units,
                                 const QString &kind, const QString &period, const QList<int> &columns);

}  // namespace quorin::financereports
