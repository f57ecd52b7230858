#include "core/data/UnitTreeFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/settings/Settings.h"

namespace quorin {

namespace {

void writeNode(QString &out, const UnitTreeNode &node, int depth)
{
    out += QString(depth, QLatin1Char('\t')) + node.text + QStringLiteral("\r\n");
    for (const UnitTreeNode &child : node.children)
        writeNode(out, child, depth + 1);
}

QString decode(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    return gbk.decode(data);
}

// The node list at the given depth of the path of last nodes.
QList<UnitTreeNode> *childrenAt(QList<UnitTreeNode> &roots, int depth)
{
    QList<UnitTreeNode> *level = &roots;
    for (int d = 0; d < depth && !level->isEmpty(); ++d)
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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QList<UnitTreeNode> ReadUnitTreeFile(const QString &path, bool *ok)
{
    QList<UnitTreeNode> roots;
    QFile file(path.isEmpty() ? UnitTreeFilePath() : path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return roots;
    }
    const QStringList lines = decode(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        const QString text = line.mid(depth);
        if (text.trimmed().isEmpty())
            continue;
        UnitTreeNode node;
        node.text = text;
        node.code = UnitCodeOfNodeText(text);
        childrenAt(roots, depth)->append(node);
    }
    if (ok)
        *ok = true;
    return roots;
}

}  // namespace quorin
