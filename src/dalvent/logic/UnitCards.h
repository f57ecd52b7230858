#pragma once
// The clearing that comes before an import of a unit's cards from the inventory package: the
// unit's cards and its departments go, other units' rows stay.

#include <QStringList>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

// The kinds whose cards the package imports write (land, buildings, equipment, furniture,
// clothing, things, books, relics).
const QStringList &PackageCardKinds();

// Removes, in the caller's writing transaction, the cards of the package kinds and the
// departments (the "单位" list) of the scope's current unit, keeping the departments of the codes
// given. Throws Refusal without a current unit, db::DbError.
void ClearUnitCards(const db::Database &db, const UnitScope &scope, const QStringList &keptDepartments = {});

}  // namespace quorin::dalvent
