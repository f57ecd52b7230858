#pragma once
// The furniture card printed from the register with the values now in its fields, saved or not:
// the management card ("家具管理卡") and the addition voucher ("家具增加单"), which share one
// layout under their own titles, and the inventory card ("资产清查卡片", with the card's ".jpg"
// picture from jjtx).

#include <QHash>
#include <QString>

#include "report/LaidOutDocument.h"

namespace quorin::db {
class Database;
}

namespace quorin::furniture {

enum class FurniturePrint { ManagementCard, AdditionVoucher, InventoryCard };

// card: the card's texts by fitment column (dates as "YYYY-MM-DD", price the 原值 as typed; a
// missing column prints empty); the unit line names the unit of the card (unitCode,
// PrintedUnitOf); operatorName goes beside "制表：".
report::LaidOutDocument FurniturePrintDocument(const db::Database &db, const QString &unitCode, FurniturePrint kind,
                                               const QHash<QString, QString> &card, const QString &operatorName,
                                               const QDate &today = QDate::currentDate());

}  // namespace quorin::furniture
