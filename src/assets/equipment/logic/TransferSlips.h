#pragma once
// The transfer slips "固定资产调拨单": the change records (bdk) of equipment or of furniture, of
// the units of the scope, filtered by number, departments out of and into, and transfer date; each listed
// record prints as a slip, several to an A4 page, under the own unit's name.

#include <QString>
#include <optional>
#include <utility>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::equipment {

// The filters of the list; an unset one lets every record through.
struct TransferFilter {
    bool furniture = false;                  // type "家具", else "设备"
    std::optional<QString> number;           // the exact equipment number
    std::optional<QString> outDepartment;    // a department chooser's text: its code (first five characters)
    std::optional<QString> inDepartment;
    std::optional<std::pair<QString, QString>> dates;   // transfer dates from, to ("yyyy-MM-dd"), both included
};

// The records of the filter of the scope's units (or of none) by id (the id first, hidden in the list).
ListQuery TransferRecords(const UnitScope &scope, const TransferFilter &filter);
// Deletes one change record; refuses a record of a unit outside the scope (UnitScope::outOfScopeText()).
void DeleteTransferRecord(const db::Database &db, const UnitScope &scope, int id);

// "固定资产调拨单" after the own unit's name (the first department row). Throws db::DbError.
QString TransferSlipTitle(const db::Database &db, const QString &unitCode);
// The slips over bdk rows, one per row, under `title`.
report::ReportLayout TransferSlipLayout(const QString &title);
// The slips of the listed records (none while the list is empty). Throws db::DbError.
report::LaidOutDocument TransferSlips(const db::Database &db, const ListQuery &records, const QString &title);

}  // namespace quorin::equipment
