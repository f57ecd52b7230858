#pragma once
// The equipment cards' class codes repaired against the package's code table.

#include <QStringList>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// Returns the numbers of the cards left unrepaired. Throws db::DbError.
QStringList RepairClassCodes(const db::Database &main, const db::Database &codes, const UnitScope &scope);

}  // namespace quorin::dalvent
