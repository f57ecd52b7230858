#pragma once
// The national asset classification installed beside the program (zcfl_tree.txt): a tree in the
// tree view's plain-text format, one node a line, the depth in leading TABs, each node's text a
// class code, a "." and the class name. The pickers of the declaration and purchase forms read
// it; the file comes with the installation but is read within a budget all the same.

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/data/Units.h"

namespace quorin::workflow {

// The file's path in the program folder.
QString ClassificationTreePath();

// The tree of the file's bytes; a damaged or oversized text is refused (Refusal) naming `name`.
QList<UnitTreeNode> ParseClassificationTree(const QByteArray &bytes, const QString &name);
// The tree of the file; a file that is missing or unreadable is refused naming it.
QList<UnitTreeNode> ReadClassificationTree(const QString &path = {});

// A node's code (the text before the first ".") and name (the text after it).
struct ClassificationEntry {
    QString code;
    QString name;
};
ClassificationEntry ClassificationOfNode(const QString &text);

}  // namespace quorin::workflow
