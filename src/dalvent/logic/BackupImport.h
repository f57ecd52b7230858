#pragma once
// A card package backup into the staging tables, then into the summary database.

#include <QString>

#include "dalvent/logic/PackageValues.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

struct BackupImportRequest {
    QString folder;
    QString unitCode;
    QString unitName;
    bool addUnit = true;
    bool clear = false;
    CategoryChoice categories;
};

// Throws Refusal, db::DbError; nothing written on failure.
void ImportBackupFile(const db::Database &main, const db::Database &summary, const Session &session,
                      const BackupImportRequest &request);

}  // namespace quorin::dalvent
