/*
 * Loads the classification tree for callers that pass bytes or a path, and splits node texts into
 * code and name. ReadClassificationTree fetches the bytes and passes them to
 * ParseClassificationTree, which creates the read budget itself, so a caller needs no ReadBudget
 * of its own.
 */
#include "workflow/logic/ClassificationTree.h"

#include <QFile>
#include <QFileInfo>

#include "core/data/Refusal.h"
#include "core/data/UnitTreeFile.h"
#include "core/settings/Settings.h"
#include "core/util/ReadBudget.h"

namespace quorin::workflow {

namespace {

using namespace Qt::StringLiterals;

// The national classification has some ten thousand classes in a handful of levels.
ReadLimits ClassificationLimits()
{
    ReadLimits limits;
    limits.bytesRead = 8LL * 1024 * 1024;
    limits.elements = 200'000;
    limits.depth = 16;
    limits.textBytes = 4096;
    limits.millis = 10'000;
    return limits;
}

}  // namespace

QString ClassificationTreePath() { return ProgramPath(u"zcfl_tree.txt"_s); }

QList<UnitTreeNode> ParseClassificationTree(const QByteArray &bytes, const QString &name)
{
    // A new budget for each call, so the counts and the 10,000 ms limit of one parse do not carry
    // over to the next.
    ReadBudget budget(name, ClassificationLimits());
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    return ParseTreeViewText(bytes, budget);
}

QList<UnitTreeNode> ReadClassificationTree(const QString &path)
{
    const QString file = path.isEmpty() ? ClassificationTreePath() : path;
    // Messages show only the file name, not the folder it was looked for in.
    const QString name = QFileInfo(file).fileName();
    const QString unreadable = u"分类文件“%1”不存在或无法读取，请检查程序的安装。"_s.arg(name);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw Refusal(unreadable);
    // a file larger than the budget is refused without being read whole
    const QByteArray bytes = input.read(ClassificationLimits().bytesRead + 1);
    if (input.error() != QFileDevice::NoError)
        throw Refusal(unreadable);
    return ParseClassificationTree(bytes, name);
}

ClassificationEntry ClassificationOfNode(const QString &text)
{
    // Without a dot the whole text becomes the code and the name stays empty, so a caller gets an
    // entry for any node. Neither part is trimmed: "01. Desk" gives the name " Desk" with its
    // leading blank.
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return {text, {}};
    return {text.left(dot), text.mid(dot + 1)};
}

}  // namespace quorin::workflow
