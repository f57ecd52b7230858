#pragma once
// The fixed class trees of the other-asset register's four tabs. A land card takes "0" and the
// chosen node's code (six characters); the item cards take the node's code as it is, and the
// internal class of the node's name (assets::InternalClassOf).

#include "assets/common/logic/ClassTree.h"

namespace quorin::other {

enum class OtherTree { Land, Things, Clothing, Relics };

// The tree's roots: 10000 土地; 920000 实验用优良品种及观赏动植物; 910000 被服装具; 860000 文物 and
// 870000 陈列品.
const QList<assets::ClassNode> &OtherClassTree(OtherTree tree);

// The class code a card of the tree takes from a chosen node's code.
QString OtherClassCode(OtherTree tree, const QString &nodeCode);

}  // namespace quorin::other
