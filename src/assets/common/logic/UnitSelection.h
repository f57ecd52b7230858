#pragma once
// The units a query over several units covers, as the operator chose them: the units checked in
// the unit tree, or the unit current in the unit list with every unit below it. The choice is kept
// as a run of lsh that the window holds, and the query's cards are those of the units kept there.

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::assets {

struct UnitSelection {
    bool fromTree = false;
    QStringList checkedUnits;   // fromTree: the checked units' codes
    QString listUnit;           // else: the unit list's current unit
};

// Stores the selection as a new run of lsh, in one transaction (barred units left out), which
// replaces the window's `chosen` once it commits. False when the tree had no unit checked (the
// choice is then empty). Throws db::DbError.
bool SelectUnits(const db::Database &db, const Session &session, const UnitSelection &selection, ScratchRun &chosen);
// The message of an empty tree selection: "请至少选中一个查询单位".
QString NoUnitCheckedMessage();
// The rows of the units of the window's choice (ChosenUnitsCondition). The column is program text.
SqlCondition SelectedUnitsCondition(const ScratchRun &chosen, const QString &column);

}  // namespace quorin::assets
