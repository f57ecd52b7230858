#pragma once
// The four-class statistics of budget units: the holdings as of a date (gz4tj, "预算单位资产四类
// 统计表") and the increase/decrease over a period (gz4zj, "预算单位资产四类增减表"), for the units a
// statistic counts within the session's scope, on the holding rules, in nine rows always written
// in this order:
//   01     buildings and structures with their expansions (floor area, value)
//   02     vehicles: equipment whose national class code (classifyno) begins with 5 or whose
//          eleven-class code is 05
//   03     general equipment (class11 03 or 06, or a code beginning 4631, 464, 465, 68, 69, 71,
//          707, 708 or 748) not a vehicle, furniture (from the unit price base1 on), books, relics,
//          bedding and clothing, animals and plants, and land (its value only)
//   04     special equipment: every other equipment card, so that 02 to 04 cover each card once
//   04(1)..04(5)  "of which" rows of equipment by their own conditions (medical, broadcasting,
//          research, culture and sports, press and justice); they may overlap and add nothing to
//          04 or to the total.
// Quantities and amounts are stored to the fen; rows are stamped with the own unit's cover and the
// date (the end of the period). The increase/decrease table ends with the total row "合  计" of
// rows 01 to 04, its quantities NULL. Callable without a window.

#include <QList>
#include <QString>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin {
struct Session;
}

namespace quorin::statistics {

// The nine rows of the scheme: those of the holdings table, or (forChanges) with the names of
// the increase/decrease table. Row 03 takes the value of land alone.
QList<SchemeRow> FourClassScheme(bool forChanges = false);

// The table as of the date ("YYYY-MM-DD"), written as a new run of gz4tj replacing `run`, in one
// transaction. Returns the grand total: the unrounded amounts of rows 01 to 04.
double RunFourClassTable(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                         const QString &asOf, ScratchRun &run);

ListQuery FourClassList(const ScratchRun &run);

// The increase/decrease table of [start, end] (gz4zj).
void RunFourClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                         const QString &start, const QString &end, ScratchRun &run);
report::LaidOutDocument FourClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                 const QString &start, const QString &end);

// The printed table (A4 landscape) with "合   计：" and the grand total under it.
report::LaidOutDocument FourClassTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                               double total);

}  // namespace quorin::statistics
