#pragma once
// The six-class increase/decrease table (gz6zj, "固定资产六类增减表") of a period, for the units a
// statistic counts within the session's scope, on the holding and movement rules: the classes are
// the rows of classify6 in code order:
//   1  buildings and structures with their expansions (floor area, value)
//   2  equipment of class6 "02" with its accessories (pieces, value)
//   3  furniture (from the unit price base1 on) and equipment of class6 "03"
//   4  relics and equipment of class6 "04"
//   5  books (volumes, value)
//   6  land, bedding and clothing, animals and plants (value; quantities stored as 0)
// and equipment of another class6 comes in a row "其他" when it moves anything. Every figure is
// stored to the fen; the total row "合  计" holds the amounts, its quantities NULL. Rows are stamped
// with the unit computed, or the own unit when several are, and the end date. Callable without a
// window: the form calls it, and so do the statistics of other subsystems.

#include <QList>
#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin {
struct Session;
}

namespace quorin::statistics {

struct ClassChangesDefinition;

// The sources of a six-class code (1 to 6), and of the row "其他".
QList<SourceOf> SixClassSources(int code);
QList<SourceOf> SixClassOtherSources();
const ClassChangesDefinition &SixClassChangesDefinition();

void RunSixClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                        const QString &start, const QString &end, ScratchRun &run);

// The printed table (A4 landscape); unitCode names the unit whose rows the page holds.
report::LaidOutDocument SixClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                const QString &start, const QString &end);

}  // namespace quorin::statistics
