#pragma once
// The tables of intangible assets, their follow-up items and disposals.

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::intangible {

void DeclareIntangibleTables(db::SchemaRegistry &schema);

}  // namespace quorin::intangible
