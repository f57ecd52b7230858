#pragma once
// The card package's own tables (gyqccarduser.assetscfg and dept).

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

// Empties every remark of the package's cards, in one transaction. Throws db::DbError.
void ClearPackageRemarks(const db::Database &package);

}  // namespace quorin::dalvent
