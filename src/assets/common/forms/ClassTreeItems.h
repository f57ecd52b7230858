#pragma once
// A register's class tree (ClassTree.h) in a tree widget: each item carries its node's code
// (Qt::UserRole) and name (Qt::UserRole + 1) and shows the name, after the code when asked.

#include "assets/common/logic/ClassTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::assets {

QTreeWidgetItem *ClassTreeItem(const ClassNode &node, bool showCode);
// Fills the tree with the nodes, expanded to the depth given.
void FillClassTree(QTreeWidget *tree, const QList<ClassNode> &roots, bool showCode, int expandedDepth);

}  // namespace quorin::assets
