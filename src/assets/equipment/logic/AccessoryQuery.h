#pragma once
// The accessory query: the accessories of one main equipment, or of every equipment, with their
// count and value totals, and the printed list "设备附件清单". It only reads. Disposed accessories
// (sign "1") are left out of the lists and of the totals; the value total adds up the
// accessories' amounts (total).

#include <QList>
#include <QString>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::equipment {

struct AccessoryTotals {
    double num = 0;     // "总计数量："
    double total = 0;   // "总计金额："
};

// An equipment that has accessories not disposed of.
struct MainEquipment {
    QString fixtureno;
    QString fixname;
};

struct AccessoryList {
    ListQuery rows;
    AccessoryTotals totals;
};

// The equipment with live accessories of the scope's units (or of none), by number. Throws db::DbError.
QList<MainEquipment> EquipmentWithAccessories(const db::Database &db, const UnitScope &scope);
// The live accessories of the scope's units (or of none) of the equipment of this number, or of
// every equipment, by equipment and accessory number, and their totals. Throws db::DbError.
AccessoryList QueryAccessories(const db::Database &db, const UnitScope &scope, const std::optional<QString> &fixtureno);

// The report "设备附件清单" over accessory rows, with the totals in its summary.
report::ReportLayout AccessoryListLayout(const AccessoryTotals &totals);
// The list's report over its rows. Throws db::DbError.
report::LaidOutDocument AccessoryListReport(const db::Database &db, const AccessoryList &list);

}  // namespace quorin::equipment
