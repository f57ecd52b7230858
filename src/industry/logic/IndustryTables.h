#pragma once
// The tables of the industry statistics. The class lists come with an installation's database:
// tj_classify6 (the internal seven-class scheme, seeded with its eight classes), classify18 (the
// eighteen industry classes) and classhz (the summary's classes: a code, the industry class prefix
// of the cards it takes, a name and a unit of measure), the last two left empty until an
// installation supplies them (the demo database brings a few summary classes of its own).
// tj_gz6zj holds the runs of the seven-class table.

#include <QString>

namespace quorin::db {
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::industry {

void DeclareIndustryTables(db::SchemaRegistry &schema, const QString &owner);

}  // namespace quorin::industry
