#pragma once
// The disposal detail account ("国有资产减少明细帐"): the disposal lines of a period of the units
// chosen (the unit clicked in the tree, or the units ticked in the unit list), as a run of
// mxlosels the form lists back; and the printed detail table over the mxlose rows of those units.

#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "quickreports/logic/DisposalDetails.h"

namespace quorin {
struct Session;
}

namespace quorin::quickreports {

// Writes the lines as a new run of mxlosels replacing `run`, in one transaction. Refuses with
// "请先选择要查询的单位！" when none of the units lies in the scope.
DisposalDetailsRun RunDisposalAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const DisposalDetailsRequest &request, ScratchRun &run);

// The lines of the run, of one kind when given.
ListQuery DisposalAccountList(const ScratchRun &run, DisposalOrder order, const QString &kind = {});

// The mxlose rows of the units (those of the scope), in class order: what the account prints.
ListQuery DisposalAccountReportRows(const UnitScope &scope, const QStringList &units);

}  // namespace quorin::quickreports

namespace quorin::quickreports {

// Disposal lines typed into a workbook, added to mxlose: from row 3 of the first sheet down to
// the first row whose first two cells are empty, the eighteen cells of a row in the order dwbm,
// dwname, aclassifyno, code, aname, abuydate, nuseyear (a whole number), field2, field1, nnum, dj,
// nprice, pgje, czje (numbers), astyle, adepartment, acivil, aremark, trimmed. Nothing is added
// when a row is wrong: a cell that is not a number, or a unit outside the scope, refuses with the
// row's number; a file that cannot be read refuses with the reader's message. One transaction.
// Returns the number of rows added.
int ImportDisposalSheet(const db::Database &db, const UnitScope &scope, const QString &path);

}  // namespace quorin::quickreports
