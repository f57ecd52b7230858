#pragma once
// The units' stored balance sheets of a report date as one row per unit, for the report set's
// computations: per-connection temporary tables cz_xzfzb (行政资产负债表) and cz_syfzb
// (事业单位资产负债表) with the unit (dwbm) and, per balance-sheet line n they carry, a<n> the sum
// of the line's beginning-of-year amounts (a3) and b<n> of its end-of-year amounts (a4), in yuan.
// A line a sheet lacks reads 0; a unit without a sheet has no row. Each connection has its own
// tables, rebuilt by every pivot, so two workstations never read each other's.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::financereports {

struct BalanceSheetPivot {
    QString kind;       // n_czb_gzbb.biaoshi of the stored sheet
    QString table;      // the temporary table
    QList<int> lines;   // the balance-sheet lines (a2) it carries
};
// The lines the asset sheets' columns are read from (UnitRows.h: AssetRowBalanceLines).
const BalanceSheetPivot &AdministrativeBalancePivot();
const BalanceSheetPivot &InstitutionBalancePivot();

// Rebuilds both tables on this connection from the sheets stored under the report date for the
// units given within the scope (none given: every unit of the scope).
void PivotBalanceSheets(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                        const QStringList &units = {});

// A unit's row of a pivot as rebuilt last on this connection.
struct PivotedSheet {
    bool found = false;
    QHash<int, double> beginning;   // a<n>
    QHash<int, double> end;         // b<n>
};
PivotedSheet PivotedRow(const db::Database &db, const BalanceSheetPivot &pivot, const QString &unit);

}  // namespace quorin::financereports
