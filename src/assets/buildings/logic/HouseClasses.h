#pragma once
// The classifications a building card is given: the national-standard class tree of buildings
// (codes of six characters, "02" and the class), and the industry classes of classname_dk.

#include <QList>
#include <QString>

#include "assets/common/logic/ClassTree.h"
#include "core/data/ListQuery.h"

namespace quorin::buildings {

// A node: the six-character class code it gives the card, its name, its children.
using HouseClassNode = assets::ClassNode;

// The national-standard tree: one top node "020000 房屋" holding the groups, their classes and
// items (93 nodes in all).
const QList<HouseClassNode> &HouseClassTree();

// The industry tree's nodes: 房屋 (14) with 生产用房 (1401) and 生活用房 (1402).
const QList<HouseClassNode> &IndustryClassTree();
// The industry classes of a node: the class itself for a two-digit code, else those beginning
// with the code.
ListQuery IndustryClasses(const QString &code);

}  // namespace quorin::buildings
