/*
 * Copies a class node and its descendants into tree items by recursion, parents before children;
 * the caller owns the returned root until it joins a tree.
 */
#include "assets/books/forms/BookClassItems.h"

#include <QTreeWidgetItem>

namespace quorin::books {

QTreeWidgetItem *BookClassItem(const BookClassNode &node, bool showCode)
{
    auto *item = new QTreeWidgetItem(QStringList{showCode ? node.code + u' ' + node.text : node.text});
    item->setData(0, Qt::UserRole, node.code);
    item->setData(0, Qt::UserRole + 1, node.text);
    for (const BookClassNode &child : node.children)
        item->addChild(BookClassItem(child, showCode));
    return item;
}

}  // namespace quorin::books
