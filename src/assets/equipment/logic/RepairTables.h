#pragma once
// The tables of the repair records (czxl) and of the equipment usage entries (sbsylr).

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::equipment {

// Declares czxl, its unique repair numbers, and sbsylr (again is harmless).
void DeclareRepairAndUsageTables(db::SchemaRegistry &schema);

}  // namespace quorin::equipment
