#pragma once
// The card package's spreadsheet sample sheet of the own unit's cards.

#include <QString>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// Throws Refusal, db::DbError; nothing saved on failure.
void WriteSampleSheet(const db::Database &main, const Session &session, const QString &path);

}  // namespace quorin::dalvent
