#pragma once
// The book card printed from the register with the values now in its fields, saved or not: the
// management card ("图书管理卡") and the addition note ("图书增加单"), which share one layout under
// their own titles, and the inventory card ("资产清查卡片", titled "图书文物及陈列品", with the card's
// ".jpg" picture from tstx).

#include <QHash>
#include <QString>

#include "report/LaidOutDocument.h"

namespace quorin::db {
class Database;
}

namespace quorin::books {

enum class BookPrint { ManagementCard, AdditionNote, InventoryCard };

// card: the card's texts by books column (dates as "YYYY-MM-DD", total the amount as typed; a
// missing column prints empty); the unit line names the unit of the card (unitCode,
// PrintedUnitOf); operatorName goes beside "制表：".
report::LaidOutDocument BookPrintDocument(const db::Database &db, const QString &unitCode, BookPrint kind,
                                          const QHash<QString, QString> &card, const QString &operatorName);

}  // namespace quorin::books
