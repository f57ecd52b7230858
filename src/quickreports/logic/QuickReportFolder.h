#pragma once
// The hand-over to the quick report ("快报导入"): a unit's detail sheet copied into the store of
// the quick-report folder (summary/logic/QuickReportStore.h), stamped with the unit chosen in the
// form (its a7 as dwbm, a1 as dwname, its parent code), the year and the quarter. Three sheets hand
// over, each by its own function:
//   the basic-situation table  gdzcqkb (every row kept, every column the store has) -> gdzcqkb
//   the increase account       a run of bmc                                         -> bmc
//   the disposal account       a run of mxlosels                                    -> mxlose
// Each replaces the unit's rows of that year and quarter in one transaction of the store, so the
// same unit and quarter imported twice leaves one copy and two quarters stay apart. A source
// without rows imports nothing and deletes nothing: it is refused with NothingToImportText().
// Refusals: no unit chosen, a unit outside the scope, no year, no quarter; a store that cannot be
// written is refused with "导入失败！" and the reason, leaving the store as it was.

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::quickreports {

struct QuickReportStamp {
    QString unit;       // the code of the unit chosen in this opening of the form
    QString yearText;   // "2009年": its first four characters are written as nd
    QString quarter;    // "第一季度" .. "第四季度", written unchanged as jd
    QString folder;     // the quick-report folder (summary::QuickReportFolder())
};

// The questions asked before an import: the basic-situation table's, and the detail accounts'.
QString BasicSituationImportQuestion();
QString DetailAccountImportQuestion();
// "导入成功！" and the refusal of an empty source.
QString QuickReportImportedText();
QString NothingToImportText();
// The year and quarter boxes' choices ("2007年" .. this year, "第一季度" .. "第四季度").
QStringList QuickReportYearChoices();
QStringList QuickReportQuarterChoices();

// The saved rows of gdzcqkb of the scope's units (the row the basic-situation form saved).
int ImportBasicSituationToQuickReport(const db::Database &db, const UnitScope &scope, const QuickReportStamp &stamp);
// The rows of the increase account's run, subtotals and total included.
int ImportIncreaseAccountToQuickReport(const db::Database &db, const UnitScope &scope, const ScratchRun &run,
                                       const QuickReportStamp &stamp);
// The lines of the disposal account's run.
int ImportDisposalAccountToQuickReport(const db::Database &db, const UnitScope &scope, const ScratchRun &run,
                                       const QuickReportStamp &stamp);

}  // namespace quorin::quickreports
