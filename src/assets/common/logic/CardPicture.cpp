#include "assets/common/logic/CardPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "core/data/Refusal.h"
#include "core/settings/Settings.h"

namespace quorin::assets {

QString CardPictureFile(const QString &folder, const QString &number, const QString &extension)
{
    const QString name = number.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        return {};
    return ProgramPath(folder + QLatin1Char('/') + name + extension);
}

QImage CardPictureImage(const QString &folder, const QString &number, const QString &extension)
{
    const QString file = CardPictureFile(folder, number, extension);
    return file.isEmpty() ? QImage() : QImage(file);
}

void CheckPictureBytes(const QByteArray &data, const QString &name)
{
    if (data.isEmpty())
        throw Refusal(QStringLiteral("图片文件为空：%1").arg(name));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        throw Refusal(QStringLiteral("不是有效的图片文件：%1").arg(name));
    if (size.width() > kCardPictureMaxSide || size.height() > kCardPictureMaxSide)
        throw Refusal(QStringLiteral("图片不能大于%1×%1像素：%2").arg(kCardPictureMaxSide).arg(name));
    if (reader.read().isNull())
        throw Refusal(QStringLiteral("不是有效的图片文件：%1").arg(name));
}

void CheckPictureFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("无法读取图片文件：%1").arg(shown));
    // a picture of 8,000 × 8,000 pixels is far below this in any format a card uses
    constexpr qint64 kReadLimit = 64LL * 1024 * 1024;
    if (file.size() > kReadLimit)
        throw Refusal(QStringLiteral("图片不能大于%1×%1像素：%2").arg(kCardPictureMaxSide).arg(shown));
    CheckPictureBytes(file.readAll(), shown);
}

}  // namespace quorin::assets
