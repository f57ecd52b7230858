#pragma once
// A register's class tree (ClassTree.h) in a tree widget: each item carries its node's code
// (Qt::UserRole) and name (Qt::UserRole + 1) and shows the name, after the code when asked.

#include <functional>

#include "assets/common/logic/ClassTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::assets {

QTreeWidgetItem *ClassTreeItem(const ClassNode &node, bool showCode);
// Fills the tree with the nodes, expanded to the depth given.
void FillClassTree(QTreeWidget *tree, const QList<ClassNode> &roots, bool showCode, int expandedDepth);
// Calls chosen(code, name) when the operator chooses a node: a click, or a move through the tree
// by the keyboard. The first item a tree makes current by itself when it gets the focus is no
// choice.
void OnClassChosen(QTreeWidget *tree, const std::function<void(const QString &code, const QString &name)> &chosen);

}  // namespace quorin::assets
