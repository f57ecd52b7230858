#pragma once
// The other-assets subsystem's tables: the cards of land (earth), of animals and plants (things),
// of bedding, clothing and fittings (clothing) and of relics and exhibits (relic), and the one
// disposal record of all four (qtlose, its rows told apart by their kind code), with their roles.

#include <QList>
#include <QString>

namespace quorin::db {
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::other {

// One kind of other asset: its card table, the kind code its disposals carry in qtlose.classify,
// and the caption its number goes by in messages.
struct OtherKind {
    QString table;
    QString disposalCode;
    QString numberCaption;
};
// Land, animals and plants, bedding and clothing, relics and exhibits, in the register's tab order.
QList<OtherKind> OtherKinds();

// Declares the tables above and the card kit's shared tables (again is harmless).
void DeclareOtherTables(db::SchemaRegistry &schema);

}  // namespace quorin::other
