#pragma once
// "BR文件导汇总版": a card package backup (its records file assetsCfg.txt) staged in the main
// database and converted into the summary database's card tables under a chosen unit.

#include <QString>
#include <QStringList>

#include "dalvent/logic/BackupRecords.h"
#include "dalvent/logic/PackageValues.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// The records file of the backup folder ("assetsCfg.txt", its name in any case), read whole
// before anything is written. Throws Refusal (no such file), office::OfficeError (a limit passed).
BackupRecords ReadBackupFile(const QString &folder);

// The unit library's codes the scope reaches, in the library's order (the unit choosers).
QStringList LibraryUnitCodes(const db::Database &main, const UnitScope &scope);
// The name of the unit library's unit; none when the library has no such unit.
std::optional<QString> LibraryUnitName(const db::Database &main, const QString &code);

struct BackupImportRequest {
    QString unitCode;     // the unit the cards are stamped with ("组织结构代码")
    QString unitName;
    QString parentCode;
    // "系统未检测到该单位,是否添加该单位？" answered 是: the unit goes into the unit library
    bool addUnit = false;
    // "是否清除原有国有资产软件数据？" answered 是: the unit's cards and departments in the summary
    // database go first
    bool clear = false;
    CategoryChoice categories;
};

struct BackupImportResult {
    int staged = 0;       // records staged
    int cards = 0;        // cards written into the summary database
    int passedOver = 0;   // records of a category no register takes
};

// Stages the records under a run of the session, then, in one transaction of the summary database
// under the run's lock of the unit, replaces the unit's cards of the same numbers by the records of
// the chosen categories, the unit going into the library with them when asked; the staged run is
// dropped once the cards are written. Refuses without a unit code before anything is written. A
// refused import (a number met twice, a card that cannot be made) leaves both databases as they
// were, the unit library included. A failure of the database (a lost connection) is told with the
// step it stopped at and what became of the work ("<step>时出错，卡片都没有导入，单位库保持原样。"),
// its detail below. Throws Refusal, db::DbError.
BackupImportResult ImportBackupRecords(const db::Database &main, const db::Database &summary, const Session &session,
                                       const BackupRecords &records, const BackupImportRequest &request);

}  // namespace quorin::dalvent
