/*
 * Turns a tree of unit nodes into tab-indented text and back. Writing walks the tree depth first
 * into one string, encodes it as GB18030 and replaces the file in one step. Reading loads the
 * bytes under a read budget and passes them to the same parser that serves bytes stored elsewhere.
 * A passed limit travels up from the parser as ReadLimitError, and the functions with an ok flag
 * turn it into false and an empty list.
 */
#include "core/data/UnitTreeFile.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/settings/Settings.h"
#include "core/util/Compress.h"
#include "core/util/InputFile.h"
#include "core/util/ReadBudget.h"

namespace quorin {

namespace {

void writeNode(QString &out, const UnitTreeNode &node, int depth)
{
    out += QString(depth, QLatin1Char('\t')) + node.text + QStringLiteral("\r\n");
    for (const UnitTreeNode &child : node.children)
        writeNode(out, child, depth + 1);
}

// A byte-order mark settles the encoding. Otherwise UTF-8 is tried before GB18030, since UTF-8
// Chinese text can often be read as GB18030 without an error, but seldom the other way round.
QString decode(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() converts lazily; storing it in a QString runs the conversion, so hasError() has to
    // be asked after this line.
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    return gbk.decode(data);
}

constexpr qint64 kUnitTreeMaxBytes = 32LL * 1024 * 1024;

// The node list at the given depth of the path of last nodes (never deeper than the tree may be,
// so finding it costs at most that many steps).
QList<UnitTreeNode> *childrenAt(QList<UnitTreeNode> &roots, int depth, int maxDepth)
{
    QList<UnitTreeNode> *level = &roots;
    // Stops at the first empty list: after the lines A and TAB B, a line with five tabs gets the
    // still empty child list of B.
    for (int d = 0; d < depth && d <= maxDepth && !level->isEmpty(); ++d)
        level = &level->last().children;
    return level;
}

}  // namespace

QString UnitTreeFilePath()
{
    return ProgramPath(QStringLiteral("Bm_TreeBulid.txt"));
}

bool WriteUnitTreeFile(const UnitTreeNode &root, const QString &path, QString *error)
{
    QString text;
    if (!root.text.isEmpty())
        writeNode(text, root, 0);
    QStringEncoder gbk("GB18030");
    const QByteArray bytes = gbk.encode(text);
    QSaveFile file(path.isEmpty() ? UnitTreeFilePath() : path);
    // The order matters: a short write skips commit(), and QSaveFile then leaves the earlier file
    // in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QList<UnitTreeNode> ReadUnitTreeFile(const QString &path, bool *ok)
{
    const QString name = path.isEmpty() ? UnitTreeFilePath() : path;
    QByteArray bytes;
    try {
        ReadBudget budget(name, UnitTreeFileLimits());
        bytes = ReadInputFile(name, budget);
    } catch (const ReadLimitError &) {
        if (ok)
            *ok = false;
        return {};
    }
    // The parser counts the bytes again, so it gets a budget of its own; in a shared one a 20 MB
    // file would count as 40 MB and be refused.
    return ParseUnitTreeFile(bytes, name, ok);
}

ReadLimits UnitTreeFileLimits()
{
    ReadLimits limits;
    limits.depth = kUnitTreeMaxDepth;
    limits.elements = kUnitTreeMaxNodes;
    limits.bytesRead = kUnitTreeMaxBytes;
    limits.textBytes = 64 * 1024;
    return limits;
}

QList<UnitTreeNode> ParseTreeViewText(const QByteArray &bytes, ReadBudget &budget)
{
    QList<UnitTreeNode> roots;
    const int maxDepth = budget.limits().depth;
    budget.addBytesRead(bytes.size());
    const QString text = decode(bytes);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(from, end - from);
        from = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        const QStringView nodeText = line.mid(depth);
        if (nodeText.trimmed().isEmpty())
            continue;
        budget.addElements();
        budget.checkText(nodeText.size());
        // a line hangs at most one level below the line before; deeper tabs are no deeper
        QList<UnitTreeNode> *level = childrenAt(roots, depth, maxDepth);
        // Counts the steps really taken, not the tabs: 70 tabs under a top line make level 1 and
        // pass. With a limit of 64, levels 0 to 63 are accepted.
        int levels = 0;
        for (QList<UnitTreeNode> *l = &roots; l != level; l = &l->last().children)
            ++levels;
        if (levels >= maxDepth)
            budget.refuse(ReadBudget::Limit::Depth);
        UnitTreeNode node;
        node.text = nodeText.toString();
        node.code = UnitCodeOfNodeText(node.text);
        level->append(node);
    }
    return roots;
}

QList<UnitTreeNode> ParseUnitTreeFile(const QByteArray &bytes, const QString &name, bool *ok, QString *error)
{
    ReadBudget budget(name, UnitTreeFileLimits());
    QList<UnitTreeNode> roots;
    try {
        roots = ParseTreeViewText(bytes, budget);
    } catch (const ReadLimitError &e) {
        if (ok)
            *ok = false;
        if (error)
            *error = e.message();
        // Nodes parsed before the refusal are dropped, so a caller gets a whole tree or none.
        return {};
    }
    if (ok)
        *ok = true;
    return roots;
}

qint64 StoredUnitTreeSizeCap(qint64 storedSize)
{
    // the text of a tree compresses well, but not a thousandfold
    return DecompressedSizeCap(storedSize, 1024 * 1024, 64);
}

}  // namespace quorin
