#pragma once
// The building register's tables: buildings and outdoor structures (house), their condition
// records (housestates), rooms (room), expansions (houseexpand) and disposals (houselose), with
// their roles and the start-up steps an older database needs.

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::buildings {

// Declares the tables above and the card kit's shared tables (again is harmless).
void DeclareBuildingTables(db::SchemaRegistry &schema);

}  // namespace quorin::buildings
