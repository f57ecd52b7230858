#include "office/OfficeError.h"

#include <QFileInfo>

namespace quorin::office {

OfficeError::OfficeError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString damagedFileMessage(const QString &kind, const QString &path)
{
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

}  // namespace quorin::office
