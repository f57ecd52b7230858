#pragma once
// The furniture register's tables: the cards (fitment), their disposals (fitlose), the scratch
// table of the furniture lists and ledgers (tempfitment) and the manufacturers' contacts the
// register looks up (zlk), with their roles and the start-up steps an older database needs.

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::furniture {

// Declares the tables above, the card kit's shared tables and the disposal declarations (again is
// harmless).
void DeclareFurnitureTables(db::SchemaRegistry &schema);

}  // namespace quorin::furniture
