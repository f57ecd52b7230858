/*
 * Turns class nodes into tree items recursively, and reports the operator's choice from the code
 * and name stored in the item, not from its visible text.
 */
#include "assets/common/forms/ClassTreeItems.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace quorin::assets {

QTreeWidgetItem *ClassTreeItem(const ClassNode &node, bool showCode)
{
    auto *item = new QTreeWidgetItem(QStringList{showCode ? node.code + u' ' + node.name : node.name});
    item->setData(0, Qt::UserRole, node.code);
    item->setData(0, Qt::UserRole + 1, node.name);
    for (const ClassNode &child : node.children)
        item->addChild(ClassTreeItem(child, showCode));
    return item;
}

void FillClassTree(QTreeWidget *tree, const QList<ClassNode> &roots, bool showCode, int expandedDepth)
{
    tree->clear();
    for (const ClassNode &root : roots)
        tree->addTopLevelItem(ClassTreeItem(root, showCode));
    tree->expandToDepth(expandedDepth);
}

void OnClassChosen(QTreeWidget *tree, const std::function<void(const QString &, const QString &)> &chosen)
{
    // Emptying the tree can make the current item null, which is no choice.
    auto choose = [chosen](QTreeWidgetItem *item) {
        if (item)
            chosen(item->data(0, Qt::UserRole).toString(), item->data(0, Qt::UserRole + 1).toString());
    };
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [choose](QTreeWidgetItem *item, QTreeWidgetItem *previous) {
        if (previous)
            choose(item);
    });
    // Catches a click on the item that is already current. A click that moves the current item
    // fires both signals, so chosen may run twice for one click and must bear that.
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, choose);
}

}  // namespace quorin::assets
