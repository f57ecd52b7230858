#pragma once
// The disposal details of the summary database ("国有资产处置情况明细表"): the disposal lines of a
// period of a unit and the units below it, written into mxlose for the quick report. A run replaces
// the rows of its units and period alone: other units' and periods' rows, and the rows a
// spreadsheet brought, stay. The quick-report statistics call the generator without a window.

#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "quickreports/logic/DisposalLines.h"

namespace quorin {
struct Session;
}

namespace quorin::quickreports {

struct DisposalDetailsRequest {
    QStringList units;   // the unit chosen and the units below it
    QString start;       // "YYYY-MM-DD"
    QString end;
};

struct DisposalDetailsRun {
    int written = 0;
    QStringList left;   // the disposals that could not be listed, with their reason
};

// Refuses with "请先选择要统计的单位！" when none of the units lies in the scope. One transaction.
DisposalDetailsRun BuildDisposalDetails(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const DisposalDetailsRequest &request);

// The rows of a run's units and period (those of the scope), of one kind of disposal when given.
ListQuery DisposalDetailsList(const UnitScope &scope, const DisposalDetailsRequest &request, DisposalOrder order,
                              const QString &kind = {});
// The same rows summed by kind of disposal and unit name: 数量 (num), 金额 (price), 处置方式 (astyle),
// 单位名称 (dwname).
ListQuery DisposalKindSums(const UnitScope &scope, const DisposalDetailsRequest &request);

}  // namespace quorin::quickreports
