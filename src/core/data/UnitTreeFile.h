#pragma once
// Bm_TreeBulid.txt: the operator's unit tree in the program folder, as a tree view saves it:
// one line per node, the depth given by leading TAB characters, the own unit on the top line.
// The file is written in the Chinese code page (GBK) with CRLF line ends; a reader also accepts
// UTF-8. The unit code of a node is the text before its first ".".

#include <QList>
#include <QString>

#include "core/data/Units.h"
#include "core/util/ReadBudget.h"

namespace quorin {

// The file's path in the program folder.
QString UnitTreeFilePath();

// Writes the tree (the root on the top line). An empty root (no own unit) gives an empty file.
// False with the error text when the file cannot be written.
bool WriteUnitTreeFile(const UnitTreeNode &root, const QString &path = {}, QString *error = nullptr);
// Reads the file back into its top-level nodes (normally one: the own unit). Blank lines are
// skipped; a line indented deeper than the line before hangs under that line. False in ok (and
// no nodes) when the file cannot be read or passes the read budget: more than
// kUnitTreeMaxDepth levels, kUnitTreeMaxNodes units or 32 MB.
inline constexpr int kUnitTreeMaxDepth = 64;
inline constexpr int kUnitTreeMaxNodes = 200'000;
QList<UnitTreeNode> ReadUnitTreeFile(const QString &path = {}, bool *ok = nullptr);
// That budget (the file's bytes, its levels, units and lines), for a reader that takes the file's
// bytes as they are (ReadInputFile: only a regular file, every byte counted).
ReadLimits UnitTreeFileLimits();
// The same for the file's bytes (as stored in the database); error gets the refusal's text.
QList<UnitTreeNode> ParseUnitTreeFile(const QByteArray &bytes, const QString &name, bool *ok = nullptr,
                                      QString *error = nullptr);

// A tree in the tree view's plain-text format (any such file: the unit tree, the code lists
// installed with the program): one node per non-blank line, its depth the leading TABs, a line
// hangs at most one level below the line before; each node's code is the text before its first
// ".". The bytes are UTF-8 (with or without a byte-order mark) or else GBK. Counts every byte,
// line and text against the budget and refuses through it (depth: the budget's depth limit).
QList<UnitTreeNode> ParseTreeViewText(const QByteArray &bytes, ReadBudget &budget);

// The most a stored unit tree (users.unittree) may inflate to, by its stored size.
qint64 StoredUnitTreeSizeCap(qint64 storedSize);

}  // namespace quorin
