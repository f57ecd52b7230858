#pragma once
// Clearing a summary database: the chosen units' rows of every card, disposal, change, depreciation,
// quick-report, annual-report and inventory table, and optionally their records in the unit
// library; and the removal of the chosen units' equipment held on the books (in use or idle) below
// the statistics threshold.
// Both are the administrator's.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/Units.h"

namespace quorin {
class UnitScope;
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::summary {

// The tables cleared, in order, with the column naming their unit.
struct ClearedTable {
    QString table;
    QString column;
};
const QList<ClearedTable> &ClearedTables();

// Refuses every operator but the administrator.
void RequireAdministrator(const Session &session);

// The unit tree of the form: the own unit with every unit below it. Refused with
// "封面信息表不能为空！" when the cover (fmb) is empty.
UnitTreeNode ClearingTree(const db::Database &db, const Session &session);

struct ClearRequest {
    QStringList units;              // the checked units, in tree order
    bool rootChecked = false;       // the own unit is checked: whole tables
    bool includeUnitRecords = true; // "包含单位信息"
};

// Clears, in one transaction, after the operator confirmed: the window's choice of units `chosen`
// (a run of lsh) becomes the checked units, then the listed tables lose the units' rows (every row
// when the root is checked, but those of units the operator is barred from). Returns the rows deleted.
int ClearSummaryData(const db::Database &db, const Session &session, const UnitScope &scope, const ClearRequest &request,
                     ScratchRun &chosen);

// What "删除标准以下数据" would delete: the units' equipment cards and accessories held on the books
// (in use or idle) whose price is below the threshold (base.base); a card disposed of, lost or found
// at a stocktaking or not yet accepted stays.
struct BelowThreshold {
    double threshold = 0;
    int cards = 0;
    int accessories = 0;
};
BelowThreshold CountBelowThreshold(const db::Database &db, const Session &session, const UnitScope &scope,
                                   const QStringList &units);
// Deletes them in one transaction (the window's choice `chosen` becomes the units); returns the rows
// deleted.
int DeleteBelowThreshold(const db::Database &db, const Session &session, const UnitScope &scope, const QStringList &units,
                         ScratchRun &chosen);

}  // namespace quorin::summary
