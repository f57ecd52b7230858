#pragma once
// The sixteen-class tables and the new-standard six-class table, on the holding and movement
// rules of the class statistics:
//   the sixteen-class holdings as of a date (gz16tj, "固定资产十六类统计表") and increase/decrease
//   over a period (gz16zj, "国有资产十六类增减表") of the units a statistic counts: the classes are
//   the rows of classify16 in code order, fed by
//     1  buildings and structures with their expansions (floor area)    2  land (area)
//     3 to 10, 12, 14  equipment and accessories whose national class code (classifyno) begins
//        with the class code                                             11  books
//     13 furniture (from the unit price base1 on)    15 bedding and clothing    16 animals and plants;
//   the new-standard six-class increase/decrease (gz6zj, "固定资产新国标六类增减表") of the units of a
//   code list, or of every unit the operator may see: 1 land, buildings and structures; 2 general
//   equipment (a national code beginning "2"); 3 special equipment ("3"); 4 relics; 5 books; 6
//   furniture (no threshold), bedding and clothing, animals and plants.
// What no class takes (equipment of no class's code or none, relics) is counted in a row "其他"
// when it holds something, and in the totals. Rows are stamped with the own unit's code, name and parent code and the date (the end of the
// period). Each is callable without a window.

#include <QList>
#include <QString>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::analyses {

// classify16 with the sixteen classes (filled where empty).
void DeclareSixteenClasses(db::SchemaRegistry &schema);

// The sources of a sixteen-class code (1 to 16) of the stored code text.
QList<statistics::SourceOf> SixteenClassSources(const QString &code);

// The holdings as of the date, a new run of gz16tj replacing `run`, "其他" and the total row "合 计"
// last. Returns the grand total (the unrounded amounts of every class and of "其他").
double RunSixteenClassTable(const db::Database &db, const Session &session, const UnitScope &scope,
                            const statistics::UnitChoice &units, const QString &asOf, ScratchRun &run);
// The increase/decrease of [start, end], a new run of gz16zj with the total row "合  计".
void RunSixteenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                            const statistics::UnitChoice &units, const QString &start, const QString &end,
                            ScratchRun &run);
// The new-standard six-class increase/decrease of [start, end] (gz6zj). A code list naming no unit
// is refused with "请先选择单位", also when every unit is asked for (everyUnit).
void RunNewSixClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                           const statistics::UnitChoice &units, bool everyUnit, const QString &start,
                           const QString &end, ScratchRun &run);

// What the row "其他" of the sixteen-class tables holds, as their windows say beside it: an
// equipment card falls in a class by the beginning of its class code alone.
QString SixteenClassOthersNote();

// The printed tables; unitCode names the unit whose rows the page holds.
report::LaidOutDocument SixteenClassTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode);
report::LaidOutDocument SixteenClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                    const QString &start, const QString &end);
report::LaidOutDocument NewSixClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                   const QString &start, const QString &end);

}  // namespace quorin::analyses
