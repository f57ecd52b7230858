/*
 * Finds, reads and checks card pictures on two paths that fail differently. The reading path goes
 * from number to file name to image or bytes and answers with an empty result, so a card can still
 * be printed. The checking path throws a Refusal that tells the user the reason. Both share one
 * limit on the file size and, where they decode, the same decoder.
 */
#include "assets/common/logic/CardPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "core/util/InputFile.h"
#include "core/util/ReadBudget.h"
#include "core/util/Text.h"
#include "report/PictureDecode.h"

namespace quorin::assets {

QString CardPictureFile(const QString &folder, const QString &number, const QString &extension)
{
    const QString name = number.trimmed();
    // Tested after trimming, so a dot behind leading blanks counts as a leading dot too.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        return {};
    return ProgramPath(folder + QLatin1Char('/') + name + extension);
}

namespace {

// The largest picture file read: a picture of 8,000 × 8,000 pixels is far below this in any format
// a card uses.
constexpr qint64 kPictureFileReadLimit = 64LL * 1024 * 1024;

}  // namespace

QImage PictureFileImage(const QString &path, QSize fit)
{
    QFile file(path);
    // The size is tested before the open, so a file over the limit is not read at all instead of
    // being decoded from its first part.
    if (path.isEmpty() || !QFileInfo(path).isFile() || file.size() > kPictureFileReadLimit
        || !file.open(QIODevice::ReadOnly))
        return {};
    return report::DecodePicture(file.read(kPictureFileReadLimit), fit).image;
}

QImage CardPictureImage(const QString &folder, const QString &number, const QString &extension)
{
    return PictureFileImage(CardPictureFile(folder, number, extension), kCardPicturePrintFit);
}

void CheckPictureBytes(const QByteArray &data, const QString &name)
{
    if (data.isEmpty())
        throw Refusal(QStringLiteral("图片文件为空：%1").arg(name));
    // decoded whole, or a JPEG beyond the budget at a reduced size
    const report::DecodedPicture picture = report::DecodePicture(data);
    // The side limit comes before the budget outcome: a picture 9000 pixels wide is told about the
    // 8000 limit even when its decoding is too large as well.
    if (picture.size.isValid()
        && (picture.size.width() > kCardPictureMaxSide || picture.size.height() > kCardPictureMaxSide))
        throw Refusal(QStringLiteral("图片不能大于%1×%1像素：%2").arg(kCardPictureMaxSide).arg(name));
    if (picture.outcome == report::DecodedPicture::Outcome::TooLarge)
        throw Refusal(QStringLiteral("图片过大（%1×%2像素，解码需%3，最多%4）：%5")
                          .arg(picture.size.width())
                          .arg(picture.size.height())
                          .arg(SizeText(picture.bytes), SizeText(report::kPictureDecodeBytes), name));
    if (!picture.decoded())
        throw Refusal(QStringLiteral("不是有效的图片文件：%1").arg(name));
}

QByteArray PictureFileBytes(const QString &path)
{
    ReadLimits limits;
    limits.bytesRead = kPictureFileReadLimit;
    ReadBudget budget(path, limits);
    try {
        // Going over the limit arrives as an exception and becomes empty bytes, never a cut-off
        // picture.
        return ReadInputFile(path, budget);
    } catch (const ReadLimitError &) {
        return {};
    }
}

void CheckPictureFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("无法读取图片文件：%1").arg(shown));
    if (file.size() > kPictureFileReadLimit)
        throw Refusal(QStringLiteral("图片文件不能大于%1：%2").arg(SizeText(kPictureFileReadLimit), shown));
    CheckPictureBytes(file.read(kPictureFileReadLimit), shown);
}

}  // namespace quorin::assets
