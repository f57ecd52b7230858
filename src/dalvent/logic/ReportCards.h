#pragma once
// The report package's sheets into the asset cards of the main (or summary) database.

#include <QString>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

struct ReportCardOptions {
    bool counted = true;   // 实盘
    bool surplus = true;   // 盘盈
    bool missing = true;   // 盘亏
};

// Throws Refusal, db::DbError; nothing written on failure.
void ConvertReportCards(const db::Database &main, const db::Database &package, const Session &session,
                        const ReportCardOptions &options);

}  // namespace quorin::dalvent
