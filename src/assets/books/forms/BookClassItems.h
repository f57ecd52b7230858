#pragma once
// The book class tree (BookClassTree) as the items of a tree widget: each item carries its code
// (Qt::UserRole) and its caption (Qt::UserRole + 1) and shows the caption, after the code when
// asked.

#include "assets/books/logic/BookQueries.h"

class QTreeWidgetItem;

namespace quorin::books {

QTreeWidgetItem *BookClassItem(const BookClassNode &node, bool showCode);

}  // namespace quorin::books
