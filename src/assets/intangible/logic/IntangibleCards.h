#pragma once
// The intangible-asset register as the card kit knows it: table wxzc, numbers unique over the
// whole table (disposed assets included), "0" in sign while an asset is live, change records of
// kind "无形资产" that name the record's id as its class, and the follow-up items (wxfj) deleted
// with their asset. New assets are written without a unit: the unit-code setting and the stamping
// before an upload give them one, and until then every list of the unit shows them.

#include <QList>
#include <QString>

#include "assets/common/logic/CardTable.h"

namespace quorin::intangible {

// bdk.type of the register's change records.
QString IntangibleKind();
// The class every asset carries.
QString IntangibleClass();   // "17000000"
// sign of a live asset and of its items.
inline constexpr const char16_t *kIntangibleLive = u"0";

const assets::CardTable &IntangibleCardTable();

// A node of the type tree: its caption, its number (17 for the root, 17000000 for a type, above
// it for a name) and its children.
struct TypeNode {
    QString caption;
    qlonglong number = 0;
    QList<TypeNode> children;
    // A type node (number at most 17000000) gives the asset's type; a name node its name.
    bool isType() const { return number <= 17000000; }
};
// The root "无形资产" with its seven types; "著作权" has its eighteen kinds of works.
TypeNode IntangibleTypeTree();

}  // namespace quorin::intangible
