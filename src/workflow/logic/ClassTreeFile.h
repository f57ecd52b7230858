#pragma once
// The national asset classification installed beside the program as `zcfl_tree.txt`: the text of
// a tree view, one node per line, the depth given by leading TABs, a node's text being a class
// code, a "." and the class name. The parameter sets and the declaration and purchase entries
// offer its classes.

#include <QList>
#include <QString>
#include <optional>

#include "core/data/Units.h"
#include "core/util/ReadBudget.h"

namespace quorin::workflow {

// The file's path beside the program.
QString ClassTreeFilePath();

// The tree of the file's bytes; the budget refuses with a Refusal naming the file.
QList<UnitTreeNode> ParseClassTree(const QByteArray &bytes, ReadBudget &budget);
// The read budget the classification file is parsed under.
ReadLimits ClassTreeLimits();
// Reads the file (path: ClassTreeFilePath() when empty). Refuses with a Chinese message naming the
// file when it is missing, unreadable or beyond the read budget.
QList<UnitTreeNode> ReadClassTree(const QString &path = {});

// A class of a node: the code before the first "." and the name after it, both trimmed; nothing
// for a node whose text holds no ".".
struct ClassEntry {
    QString code;
    QString name;
};
std::optional<ClassEntry> ClassOfNode(const QString &text);

}  // namespace quorin::workflow
