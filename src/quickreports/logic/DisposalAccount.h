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
