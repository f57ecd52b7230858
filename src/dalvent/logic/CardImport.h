#pragma once
// "卡片系统导岚曜系统": the card package's departments and cards into the own unit's department list
// and card tables of the main database.

#include <QList>
#include <QStringList>
#include <QVariantList>

#include "dalvent/logic/PackageValues.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

struct CardImportRequest {
    // "是否清除原有国有资产软件数据？" answered 是: the own unit's cards and departments go first.
    bool clear = false;
    // The categories taken (the options panel).
    CategoryChoice categories;
};

struct CardImportResult {
    int departments = 0;
    int cards = 0;
    int passedOver = 0;   // package cards of a category no register takes
    // The package's cards selected, for the form's grid: a few columns of each.
    QStringList fields;
    QList<QVariantList> rows;
};

// The package's departments replace the own unit's of the same codes; its cards of the chosen
// categories replace the own unit's cards of the same numbers (so a second run leaves one copy),
// each stamped with the own unit and a new identifier. Everything is read and mapped before the
// main database is written, in one transaction under the run's lock of the unit. Throws Refusal,
// db::DbError; nothing is written on failure.
CardImportResult ImportPackageCards(const db::Database &main, const db::Database &package, const Session &session,
                                    const CardImportRequest &request);

// The kinds whose cards the package exchange writes, in the order their tables are cleared.
QStringList PackageCardKinds();

// Clears the unit's cards of those kinds and its named departments (but the one of `keptDepartment`
// when given), in the caller's transaction.
void ClearUnitCards(const db::Database &db, const QString &unit, const QString &keptDepartment = {});

}  // namespace quorin::dalvent
