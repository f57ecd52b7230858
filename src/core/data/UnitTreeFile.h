#pragma once
// Bm_TreeBulid.txt: the operator's unit tree in the program folder, as a tree view saves it:
// one line per node, the depth given by leading TAB characters, the own unit on the top line.
// The file is written in the Chinese code page (GBK) with CRLF line ends; a reader also accepts
// UTF-8. The unit code of a node is the text before its first ".".

#include <QList>
#include <QString>

#include "core/data/Units.h"

namespace quorin {

// The file's path in the program folder.
QString UnitTreeFilePath();

// Writes the tree (the root on the top line). An empty root (no own unit) gives an empty file.
// False with the error text when the file cannot be written.
bool WriteUnitTreeFile(const UnitTreeNode &root, const QString &path = {}, QString *error = nullptr);
// Reads the file back into its top-level nodes (normally one: the own unit). Blank lines are
// skipped; a line indented deeper than the line before hangs under that line. False in ok when
// the file cannot be read.
QList<UnitTreeNode> ReadUnitTreeFile(const QString &path = {}, bool *ok = nullptr);

}  // namespace quorin
