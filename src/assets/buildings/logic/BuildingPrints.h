#pragma once
// The building card printed from the editor with the values now in its fields, saved or not:
// the inventory card ("资产清查卡片", with the card's picture from fwtx), and the management card
// ("房屋管理卡") and addition slip ("房屋增加单"), which share one layout under their own titles.

#include <QHash>
#include <QString>

#include "report/LaidOutDocument.h"

namespace quorin::db {
class Database;
}

namespace quorin::buildings {

enum class BuildingPrint { InventoryCard, ManagementCard, AdditionSlip };

// house: the card's texts by house column (dates as "YYYY-MM-DD"; a missing column prints
// empty); operatorName: the editor's operator. The unit line names the unit of the card (unitCode,
// PrintedUnitOf).
report::LaidOutDocument BuildingPrintDocument(const db::Database &db, const QString &unitCode, BuildingPrint kind,
                                              const QHash<QString, QString> &house, const QString &operatorName);

}  // namespace quorin::buildings
