#pragma once
// The report package's sheets into the inventory report tables of the main database.

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

// Throws Refusal, db::DbError; nothing written on failure.
void ConvertReportTables(const db::Database &main, const db::Database &package);

}  // namespace quorin::dalvent
