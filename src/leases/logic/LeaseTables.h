#pragma once
// The lease tables: the document ry_zdd, its leased item zd_xmmx, the rent items zdzjmx, the other
// rent standards zdqtbzmx, the particular amounts zdtsbz, the receipts zjskmx, and the lease
// reports' scratch table fzjhzb, and the lessees' columns of the contacts (zlk); with the start-up
// steps that widen an older database's owning unit column and key its contacts. All rows of a
// document are tied by its number djh.

#include <QString>

namespace quorin::db {
class SchemaRegistry;
class Database;
}  // namespace quorin::db

namespace quorin::leases {

// The width of the owning unit's name (ry_zdd.zrbm and the copies of it in the other tables).
inline constexpr int kOwningUnitWidth = 150;

void DeclareLeaseTables(db::SchemaRegistry &schema, const QString &owner);
// Widens ry_zdd.zrbm of an older database to kOwningUnitWidth; a wider or unbounded column stays.
void WidenOwningUnitColumn(const db::Database &db);
// Gives the contacts (zlk) of an older database their auto-numbered key bh, keeping the numbers
// they hold; a table that has it already stays.
void MakeContactKey(const db::Database &db);

}  // namespace quorin::leases
