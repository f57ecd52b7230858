#pragma once
// The card package's cards and departments into the main database's card tables.

#include "dalvent/logic/PackageValues.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

struct CardImportRequest {
    bool clear = false;
    CategoryChoice categories;
};

// Throws Refusal, db::DbError; nothing written on failure.
void ImportPackageCards(const db::Database &main, const db::Database &package, const Session &session,
                        const CardImportRequest &request);

}  // namespace quorin::dalvent
