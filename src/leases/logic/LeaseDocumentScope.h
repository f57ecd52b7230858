#pragma once
// The unit scope of a lease document's rows. A document belongs to the unit of its ry_zdd row
// (dwbm); the rows of the other lease tables reach the scope through their document number. A
// number without a ry_zdd row yet is a registration still being typed, whose other rent standards
// and particular amounts are saved before the document itself: it belongs to no unit yet and any
// scope that reaches some unit reaches it, as rows not stamped with a unit yet are reached.

#include <QString>

#include "core/data/SqlCondition.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// " and (<column> is a document of the scope's units or of no document yet)"; " and 1=0" for an
// empty scope. The column (qualified by its table, "zdqtbzmx.djh") is program text.
SqlCondition LeaseDocumentCondition(const UnitScope &scope, const QString &djhColumn);
// True when the scope reaches the document's rows.
bool ReachesLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh);
// Refuses a write of the document's rows outside the scope (UnitScope's messages): the unit of a
// saved document must lie in it, and a document not saved yet needs a current unit to be saved under.
void RequireLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh);

}  // namespace quorin::leases
