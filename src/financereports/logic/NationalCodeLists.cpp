/*
 * Finds, reads and takes apart the national code lists. A kind leads to a relative path, the file
 * is read up to its budget and parsed into a tree, and the node texts of that tree are split into
 * code, name and suffix. Trouble with the file comes out as a Refusal, while an unknown kind gives
 * an empty result.
 */
#include "financereports/logic/NationalCodeLists.h"

#include <QFile>
#include <QHash>

#include "core/data/Refusal.h"
#include "core/data/UnitTreeFile.h"
#include "core/settings/Settings.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

constexpr int kNodeTextSpan = 100;

}  // namespace

QString CodeListFile(const QString &kind)
{
    static const QHash<QString, QString> kFiles{
        {kRegionAddressKind, u"行政区划.txt"_s}, {kRegionKind, u"行政区划.txt"_s},
        {kFinanceRelationKind, u"财政关系.txt"_s}, {kIndustryKind, u"行业代码.txt"_s},
        {kOrganisationFormKind, u"组织形式.txt"_s}};
    // Both region kinds share one file; an unknown kind yields an empty name here, and so an empty
    // path.
    const QString file = kFiles.value(kind);
    return file.isEmpty() ? QString() : u"lsexcel/产权参数/"_s + file;
}

ReadLimits CodeListLimits()
{
    ReadLimits limits;
    limits.bytesRead = 4LL * 1024 * 1024;
    limits.elements = 100'000;
    limits.depth = 16;
    limits.textBytes = 4096;
    return limits;
}

QList<UnitTreeNode> ParseCodeList(const QByteArray &bytes, ReadBudget &budget)
{
    // Must precede the parsing, so that a limit passed there is raised as a Refusal.
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    return ParseTreeViewText(bytes, budget);
}

QList<UnitTreeNode> ReadCodeList(const QString &kind)
{
    const QString relative = CodeListFile(kind);
    if (relative.isEmpty())
        return {};
    // The path is shown with backslashes in messages, while the file is opened by the form with
    // slashes.
    const QString shown = QString(relative).replace(u'/', u'\\');
    const QString unreadable = u"代码文件“%1”不存在或无法读取，请检查程序的安装。"_s.arg(shown);
    QFile file(ProgramPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(unreadable);
    ReadBudget budget(shown, CodeListLimits());
    // a file larger than the budget is refused without being read whole
    const QByteArray bytes = file.read(budget.limits().bytesRead + 1);
    if (file.error() != QFileDevice::NoError)
        throw Refusal(unreadable);
    return ParseCodeList(bytes, budget);
}

QString CodeNodeName(const QString &text)
{
    // "110101.东城区[市辖区]" has its dot at 6, so the rest is "东城区[市辖区]" and the name "东城区". Without a
    // dot the index is -1 and the search starts at the first character.
    const qsizetype dot = text.indexOf(u'.');
    const QString after = text.mid(dot + 1, kNodeTextSpan);
    const qsizetype bracket = after.indexOf(u'[');
    return bracket < 0 ? QString() : after.left(bracket);
}

CodeEntry CodeEntryOfNode(const QString &text)
{
    CodeEntry entry;
    const qsizetype dot = text.indexOf(u'.');
    entry.code = dot < 0 ? text : text.left(dot);
    entry.name = CodeNodeName(text);
    const qsizetype bracket = text.indexOf(u'[');
    if (bracket >= 0) {
        // For "[市辖区]" this takes "市辖区]", and the chop leaves "市辖区". The last character goes
        // whatever it is, also when the span cut the text short.
        entry.suffix = text.mid(bracket + 1, kNodeTextSpan);
        entry.suffix.chop(1);   // the closing character
    }
    return entry;
}

std::optional<QString> PlaceName(const QStringList &path)
{
    // The path holds the node itself, so depth 0 to 3 means one to four texts. A text without a
    // bracket adds nothing to the place.
    if (path.isEmpty() || path.size() > 4)
        return std::nullopt;
    QString place;
    for (const QString &text : path)
        place += CodeNodeName(text);
    return place;
}

}  // namespace quorin::financereports
