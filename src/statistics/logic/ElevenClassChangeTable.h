#pragma once
// The eleven-class change table (gzbdb, "固定资产变动情况表") of a period over every unit the
// operator may see: per class of classify11 the opening, the increase (new acquisitions; other
// increases are always 0) and the decrease split into disposals (报损报废) and other decreases
// (the changes that lower a card's value, as positive figures), and the end, on the holding and
// movement rules. Land and buildings count their area, the other classes pieces; accessories add
// amount only; furniture counts from the unit price base1 on. Equipment of no class comes in a row
// "其他" when it moves anything, so that the total covers every card. The total row "合  计" holds
// the amounts, its quantities 0. Rows are stamped with the own unit's cover and the end date.

#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::statistics {

// The figure columns of gzbdb in the grid's order.
QStringList ChangeTableFigures();

// The table of [start, end], written as a new run of gzbdb replacing `run`, in one transaction. A
// reversed period is computed as given: no movements, the end equal to the opening.
void RunElevenClassChangeTable(const db::Database &db, const Session &session, const UnitScope &scope,
                               const QString &start, const QString &end, ScratchRun &run);
// The run's rows (code, name, the figures, the stamps) in order.
ListQuery ChangeTableList(const ScratchRun &run);

// The printed table's layout (A4 landscape) over the rows' name and sixteen figures, under the unit
// and period lines given.
report::ReportLayout ElevenClassChangeTableLayout(const QString &unitLine, const QString &periodLine);
// The printed table (A4 landscape); unitCode names the unit whose rows the page holds.
report::LaidOutDocument ElevenClassChangeTableDocument(const db::Database &db, const ScratchRun &run,
                                                       const QString &unitCode, const QString &start,
                                                       const QString &end);

}  // namespace quorin::statistics
