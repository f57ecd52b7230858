#pragma once
// The own unit's live assets by department, one row per department and a total row, as the cards
// stand today (held at the end of today by the statistics rules: present figures, changes already
// in them, each change tied to its own card):
//   fztj  the department summary "资产部门汇总表": quantity and value of ten asset groups under the
//         headings of an inventory registration, no value threshold; the whole unit's entry
//         ("00000") also carries the land, animals and plants, clothing and relics of every
//         department;
//   bmb   the ledger summary "固定资产台帐汇总表": the groups of the six-class scheme (equipment
//         from the threshold of base on, furniture from base1 on), the departments without the
//         whole unit's entry; its bars are the distribution chart's.
// A department counts the cards whose department column begins with its code. Each run is a
// scratch run of its table, written in one transaction.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::analyses {

void DeclareDepartmentSummaryTables(db::SchemaRegistry &schema);

// The fields of fztj in the grid's order (office, td_num ... qt_total, hj_num, hj_total).
QStringList DepartmentSummaryFields();
// The fields of the ledger summary's grid (xh, name, fwje, yqje, jjje, sxje, tsje, wwje, tdje, hj).
QStringList LedgerSummaryFields();

// The department summary of the current unit (the scope's current unit), a new run of fztj
// replacing `run`.
void RunDepartmentSummary(const db::Database &db, const Session &session, const UnitScope &scope, ScratchRun &run);
// The ledger summary of the current unit, a new run of bmb replacing `run`.
void RunLedgerSummary(const db::Database &db, const Session &session, const UnitScope &scope, ScratchRun &run);

ListQuery DepartmentSummaryList(const ScratchRun &run);
ListQuery LedgerSummaryList(const ScratchRun &run);

// The printed tables; unitCode names the unit whose rows the page holds.
report::LaidOutDocument DepartmentSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode);
report::LaidOutDocument LedgerSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode);

}  // namespace quorin::analyses
