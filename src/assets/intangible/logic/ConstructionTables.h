#pragma once
// The tables of construction projects (`zjgc`).

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::intangible {

void DeclareConstructionTables(db::SchemaRegistry &schema);

}  // namespace quorin::intangible
