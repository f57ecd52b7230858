#pragma once
// The lease and rent-collection table ("房屋租赁及租金收缴情况表"): for one owning unit and one
// month, one line per lease running through the month's last day, with its rent due and received
// in the month and in the year through the month, the arrears carried into the year and what stays
// unpaid. The lines are a run of the lease reports' scratch table (LeaseReports.h).

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "leases/logic/LeaseReports.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

struct RentCollectionRequest {
    QString unitCode;                       // the unit clicked in the unit list (its code)
    int year = 0;
    int month = 1;                          // 1-12
    DateBasis basis = DateBasis::Deadline;
};

struct RentCollectionTable {
    QString unitName;
    QString monthText;                      // "YYYY-MM"
    ScratchRun run;
    // address, czkh, hth, czqq (the lease's end), sqzfw (area let), sysy (arrears at the year's
    // start), sbys / slj (due in the month / in the year through it), ssbys / sslj (received),
    // hjlj (unpaid at the end: sysy + slj − sslj)
    QList<QVariantMap> lines;
};

// "统  计": the leases whose owning unit is the chosen unit (of the scope) and that start before
// and end on or after the month's last day, in the order they were registered. Every item of the
// month counts in it (the month's rent and a particular amount due in it alike); received is the
// contract amount (zhtprice) of the settled items; every sum is rounded to the fen. Writes the
// lines as a new run of fzjhzb replacing `replaced`, in one transaction. Refused with "请先选择单位!"
// without a unit, and for a unit outside the scope.
RentCollectionTable RunRentCollectionTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const RentCollectionRequest &request, const ScratchRun &replaced = {});

// The run's lines for the grid, in the order written.
ListQuery RentCollectionList(const ScratchRun &run);

// The printed table (A4 landscape) "房屋租赁及租金收缴情况表": 序号 from 1 on every print, the
// lines, and the sums of the area and the amounts.
report::LaidOutDocument RentCollectionDocument(const RentCollectionTable &table);

}  // namespace quorin::leases
