/*
 * Reads the asset classification file into tree nodes under a read budget and splits a node's text
 * into class code and name. ReadClassTree loads the bytes and ParseClassTree parses them, both
 * under the same ReadBudget object.
 */
#include "workflow/logic/ClassTreeFile.h"

#include <QFile>

#include "core/data/Refusal.h"
#include "core/data/UnitTreeFile.h"
#include "core/settings/Settings.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

ReadLimits ClassTreeLimits()
{
    ReadLimits limits;
    limits.bytesRead = 8LL * 1024 * 1024;
    limits.elements = 200'000;
    limits.depth = 16;
    limits.textBytes = 4096;
    return limits;
}

QString ClassTreeFilePath()
{
    return ProgramPath(u"zcfl_tree.txt"_s);
}

QList<UnitTreeNode> ParseClassTree(const QByteArray &bytes, ReadBudget &budget)
{
    // Set before parsing, so that going over a limit surfaces as a Refusal, the same type the file
    // errors below use.
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    return ParseTreeViewText(bytes, budget);
}

QList<UnitTreeNode> ReadClassTree(const QString &path)
{
    const QString file = path.isEmpty() ? ClassTreeFilePath() : path;
    const QString unreadable = u"资产分类文件“%1”不存在或无法读取，请检查程序的安装。"_s.arg(file);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Refusal(unreadable);
    ReadBudget budget(file, ClassTreeLimits());
    // a file larger than the budget is refused without being read whole
    const QByteArray bytes = in.read(budget.limits().bytesRead + 1);
    // read() returns only bytes and cannot report a failure itself, so the device's error state
    // has to be asked.
    if (in.error() != QFileDevice::NoError)
        throw Refusal(unreadable);
    return ParseClassTree(bytes, budget);
}

std::optional<ClassEntry> ClassOfNode(const QString &text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    // Only the first dot separates: "01.A.B" gives code "01" and name "A.B".
    return ClassEntry{text.left(dot).trimmed(), text.mid(dot + 1).trimmed()};
}

}  // namespace quorin::workflow
