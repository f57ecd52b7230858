#pragma once
// "数据初始化": empties the unit's asset data to start the books again.
//
// The tables emptied are those the subsystems describe as cleared by initialisation
// (db::ClearedByInit): the card tables (cards, disposals, condition records, rooms, expansions,
// intangible assets with their follow-up items and disposals, construction in progress), the rows
// keyed to cards (change records bdk, depreciation base zjbase and history fqzj, department
// shares bmmore, pictures vrk_tpgl), the intangible-asset account's result table wxzctemp, and
// whatever further tables other subsystems give that role; tables the database lacks are
// skipped. The code lists, the unit records, the operators and the printed-column choice of the
// intangible-asset account (tempwx) are configuration and stay.
//
// With the second-level department option only the rows of that department go: the rows whose
// department column (office_2; field1 on the cards, field4 on books, office2 on intangible
// assets) is the department's name. Tables without such a column are then left untouched and
// named in the result. Everything happens in one transaction.

#include <QList>
#include <QString>
#include <optional>

#include "admin/logic/AdminCommon.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// The tables data initialisation empties that exist in the database, in the order it empties
// them (the order they were described in).
QList<AssetTable> DataInitTables(const db::Database &db);

// The question the form asks before it starts: "将删除以下数据：…，确定吗？", naming what goes
// (for one department: "二级部门“name”的" and the tables that have a department column).
QString DataInitConfirmation(const db::Database &db, const std::optional<QString> &department = std::nullopt);

struct DataInitStep {
    AssetTable table;
    int deleted = 0;
    bool untouched = false;   // the department option was on and the table has no department column
};

// Runs the initialisation (no department: every row). Only the administrator may run it; an
// empty department name is refused ("请指定二级部门！"). Returns one step per table.
QList<DataInitStep> InitialiseData(const db::Database &db, const Session &acting,
                                   const std::optional<QString> &department = std::nullopt);

}  // namespace quorin::admin
