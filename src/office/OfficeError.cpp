/*
 * Builds the Chinese failure messages and the exception that carries them, naming a file without
 * its folder; officeBudget turns a read budget's refusals into that same exception.
 */
#include "office/OfficeError.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace quorin::office {

// what() gives the message as UTF-8 bytes, message() the QString unchanged.
OfficeError::OfficeError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString damagedFileMessage(const QString &kind, const QString &path)
{
    // Both places are filled in one call, so a "%1" within a file name stays as it is.
    return QStringLiteral("文件已损坏或不是有效的%1文件：%2").arg(kind, QFileInfo(path).fileName());
}

void throwDamaged(const QString &kind, const QString &path)
{
    throw OfficeError(damagedFileMessage(kind, path));
}

QString missingFileMessage(const QString &path)
{
    return QStringLiteral("找不到文件：%1").arg(QFileInfo(path).fileName());
}

QString tooMuchDataMessage(const QString &path, bool sharedText)
{
    // The shared text limit reads 67108864 (64 × 1024 × 1024), without digit grouping.
    const QString limit = sharedText ? QStringLiteral("共享文字最多%1个字符").arg(kMaxSharedStringChars)
                                     : QStringLiteral("最多%1个单元格").arg(kMaxSheetCells);
    return QStringLiteral("文件中的数据超出可读取的范围（%1）：%2").arg(limit, QFileInfo(path).fileName());
}

ReadBudget officeBudget(const QString &path, const ReadLimits &limits)
{
    ReadBudget budget(path, limits);
    // Captures nothing, so it stays valid in the budget returned by value.
    budget.setRefuser([](const QString &message) { throw OfficeError(message); });
    // the file as it lies on the disk: what a workbook or an archive unpacks to earns no time
    const QFileInfo file(path);
    // A missing file or a folder sets no size and throws nothing here.
    if (file.isFile())
        budget.setInputSize(file.size());
    return budget;
}

}  // namespace quorin::office
