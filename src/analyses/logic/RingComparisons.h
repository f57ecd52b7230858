#pragma once
// The ring comparisons: the eleven-class tables of two calendar years side by side.
//   gzhbtj  the holdings on 31 December of each year (class, name, quantity or area and amount of
//           the first year, of the second, and the second's amount less the first's);
//   gzhbjj  the increase/decrease of 1 January to 31 December of each year (the eight figures of
//           the first year, then of the second with "_1").
// Each year is one run of the eleven-class generator, without a window; the two runs are paired
// by class into a run of the comparison's own table and dropped, all in one transaction, so what
// another statistic or workstation writes meanwhile never mixes in. A class present in one year
// only (the row "其他") is shown with zeros for the other year; the total row comes last.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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

void DeclareRingComparisonTables(db::SchemaRegistry &schema);

// The years two comparisons offer ("1999" to "2011") and the ones they open on.
QStringList RingYearChoices();
QString RingFirstYearDefault();    // this year
QString RingSecondYearDefault();   // the year before

// The columns of each comparison, in the grid's order.
QStringList RingHoldingsFields();   // classify, name, num, total, num_1, total_1, bd_total
QStringList RingChangesFields();    // classify, name, startnum ... endtotal, startnum_1 ... endtotal_1
// The grid's captions of a comparison of the two years ("2008年|金额" ...).
QHash<QString, QString> RingHoldingsCaptions(const QString &first, const QString &second);
QHash<QString, QString> RingChangesCaptions(const QString &first, const QString &second);

// The holdings comparison of the operator's chosen units (the eleven-class table's choice) for
// the two years, written as a new run of gzhbtj replacing `run`. A year that is not four digits
// is refused ("start_years" / "end_years") before anything is read.
void RunRingHoldings(const db::Database &db, const Session &session, const UnitScope &scope,
                     const statistics::UnitChoice &units, const QString &firstYear, const QString &secondYear,
                     ScratchRun &run);
// The increase/decrease comparison of the listed units; no unit listed is refused with
// "请先选择单位" before anything is read or written.
void RunRingChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                    const statistics::UnitChoice &units, const QString &firstYear, const QString &secondYear,
                    ScratchRun &run);

ListQuery RingHoldingsList(const ScratchRun &run);
ListQuery RingChangesList(const ScratchRun &run);

// The printed comparisons, both years as the grid shows them; unitCode names the unit whose rows
// the page holds.
report::LaidOutDocument RingHoldingsDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                             const QString &firstYear, const QString &secondYear);
report::LaidOutDocument RingChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                            const QString &firstYear, const QString &secondYear);

}  // namespace quorin::analyses
