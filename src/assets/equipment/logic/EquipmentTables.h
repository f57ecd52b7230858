#pragma once
// The equipment register's tables: the cards (apparatus), their accessories (accessory), their
// disposals (fixlose) and the disposal declaration documents the disposal reads (dfixlose), with
// their roles, and the start-up step that keeps card numbers unique.

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::equipment {

// Declares the tables above and the card kit's shared tables (again is harmless).
void DeclareEquipmentTables(db::SchemaRegistry &schema);

}  // namespace quorin::equipment
