#pragma once
// A unit's rows of the budget-unit package taken back as cards: buildings from fjzc_0, vehicles
// from gjzc_0 (one card per vehicle counted), and equipment and the like from sbzc_0.

#include <QDate>
#include <functional>
#include <QList>
#include <QString>
#include <QVariantList>

#include "office/DbfReader.h"
#include "assets/common/logic/ExchangeCards.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::verifypackages {

enum class PackageBlock { Buildings, Vehicles, Equipment };

// The cards the block's package records give for the unit under `mainCode` (trimmed compare), in
// record order, numbers not yet given: the rows of other keys, with the class "*" or without a
// status are passed over; `recordNumbers` gives each record's number in the file for messages
// (empty: its place in `records`). A card numbered but not to be written (a row without value) has
// `insert` false. Refuses (Refusal naming the table and the record) a number column that is no
// number, years since construction beyond 9999, or an empty class in the equipment block
// ("数据不完整，无法导入！" and a line naming table and record); and, naming the table, counts that
// would give more than 200,000 cards.
QList<assets::ExchangeCard> CardsOfPackageRows(PackageBlock block, const QList<QVariantList> &records,
                                       const QList<office::DbfField> &fields, const QString &tableFile,
                                       const QString &mainCode, const QDate &today,
                                       const QList<int> &recordNumbers = {});

// The table's records without the ones marked deleted, read under the reader's budget, and their
// numbers in the file (from 1), for messages. Throws office::OfficeError.
QList<QVariantList> LiveRecords(const office::DbfReader &table, QList<int> &recordNumbers);

// The own unit's department record as the import page shows it before a unit is chosen: the
// code "00000" and, when the record is marked (state1 "1"), its name.
struct OwnDepartment {
    QString code = QStringLiteral("00000");
    QString name;
};
OwnDepartment ReadOwnDepartment(const db::Database &db);

struct FoxProImportRequest {
    QString folder;        // the package folder (holding 200100)
    QString mainCode;      // the chosen unit's key (edtqcode)
    bool buildings = false, vehicles = false, equipment = false;
    QDate today;
    std::function<void(int percent)> progress;
};

struct FoxProImportResult {
    int cards = 0;
    int disposals = 0;
    int replaced = 0;      // the current unit's rows removed from the replaced tables
};

// Takes the chosen blocks' rows of the unit under the key back as the current unit's cards, in
// one transaction: every chosen block is read and checked first; then, for each block that has
// rows, the current unit's rows of the tables it replaces are removed (buildings and their
// disposals; furniture, books, clothing, plants and relics and their disposals), with the rows
// their registers keep per card and delete with it (a building's condition records), and the cards
// written, numbered on from the highest number the unit uses. Nothing is written on a refusal.
// Throws Refusal, db::DbError.
FoxProImportResult ImportFromFoxPro(const db::Database &db, const Session &session, const FoxProImportRequest &request);

}  // namespace quorin::verifypackages
