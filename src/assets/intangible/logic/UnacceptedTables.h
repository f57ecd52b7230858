#pragma once
// The tables of the unaccepted-asset statistics' class and result tables.

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::intangible {

void DeclareUnacceptedTables(db::SchemaRegistry &schema);

}  // namespace quorin::intangible
