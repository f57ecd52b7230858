#pragma once
// The eighteen-class increase/decrease table of an industry classification (gz16zj,
// "固定资产十八类增减表") over a period, for the window's chosen units (a run of lsh) within the session's
// scope. One function, callable without a window: the form calls it.
//
// The classes are the rows of classify18 in code order; equipment and its accessories are told by
// the first two characters of their industry class code. 1 to 11, 13, 17 and 18 hold the
// equipment of that class; 12 the equipment of class 12 with the books, relics, furniture,
// clothing and animals and plants; 14 the buildings with their expansions; 16 the land; 20 the
// books and relics; 21 the furniture, clothing and animals and plants. A code of no rule gets a row
// of zeros. Equipment of no equipment class of the list comes in a row "其他" after the classes,
// written only when it moves something, so that the totals cover every card.
//
// The total row "合  计" adds up the classes 1 to 18 and "其他": rows 20 and 21 show again what
// class 12 holds and stay outside it (a list without class 12 counts them in rows 20 and 21: they
// hold those assets alone then). Its quantities are 0, its amounts the unrounded sums rounded
// once; the class rows' quantities are stored unrounded (the sums of the cards' figures, which hold
// a millionth at most: what lies below it is only the binary noise of an engine's float sums), their
// amounts to the fen.

#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin {
struct Session;
}

namespace quorin::industry {

// The definition of the table for the class codes of classify18 (the equipment codes it holds
// decide what "其他" takes).
statistics::ClassChangesDefinition EighteenClassDefinition(const QStringList &codes);

// The table of [start, end] ("YYYY-MM-DD") over the window's chosen units, written as a new run of
// gz16zj replacing `run`, in one transaction. Refuses a classify18 code that is not a whole number,
// naming its row, before anything is written.
void RunEighteenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                             const QString &start, const QString &end, const ScratchRun &chosen, ScratchRun &run);

// The run's rows as the grid lists them.
ListQuery EighteenClassList(const ScratchRun &run);

// The printed table (A4 portrait, "固定资产十八类增减表"): the unit line "单位：" and the name
// of the unit whose figures the run holds when the department prints it (else blank), the period
// line "时间：" start " 至 " end.
report::LaidOutDocument EighteenClassDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                              const QString &start, const QString &end);

}  // namespace quorin::industry
