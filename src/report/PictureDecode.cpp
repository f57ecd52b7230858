#include "report/PictureDecode.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cmath>
#include <optional>

namespace quorin::report {

namespace {

constexpr qint64 kMb = 1024 * 1024;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

bool isTextChunk(const char *type)
{
    return qstrncmp(type, "tEXt", 4) == 0 || qstrncmp(type, "zTXt", 4) == 0 || qstrncmp(type, "iTXt", 4) == 0;
}

// The PNG without its text chunks; nothing when its chunks do not follow each other to the end.
std::optional<QByteArray> pngWithoutTexts(const QByteArray &bytes)
{
    QByteArray out = bytes.left(8);
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > quint32(bytes.size() - at - 12))
            return std::nullopt;
        const char *type = bytes.constData() + at + 4;
        if (!isTextChunk(type))
            out.append(bytes.constData() + at, qsizetype(length) + 12);
        at += qsizetype(length) + 12;
        if (qstrncmp(type, "IEND", 4) == 0)
            return out;
    }
    // a PNG cut short is left to the decoder, which refuses it or shows what it has
    return out;
}

// What libjpeg holds beside its output: when the JPEG is progressive, or its first scan does not
// carry every component, the coefficients of the whole image at full size (64 of 2 bytes for each
// block of 8 × 8 samples of each component), however small it is decoded. 0 for a sequential
// JPEG read in one scan; nothing when no frame and scan headers are found.
std::optional<qint64> jpegCoefficientBytes(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    bool progressive = false;
    qint64 width = 0, height = 0;
    QList<QPair<int, int>> sampling;
    int hMax = 1, vMax = 1;
    while (at + 4 <= size) {
        if (b[at] != 0xFF) {   // stray bytes between segments are passed over, as libjpeg does
            ++at;
            continue;
        }
        const uchar marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0x00)
            return std::nullopt;
        const int length = (b[at + 2] << 8) | b[at + 3];
        if (length < 2 || at + 2 + length > size)
            return std::nullopt;
        const uchar *segment = b + at + 4;
        const int segmentLength = length - 2;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (segmentLength < 6)
                return std::nullopt;
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            height = (segment[1] << 8) | segment[2];
            width = (segment[3] << 8) | segment[4];
            const int components = segment[5];
            if (components < 1 || segmentLength < 6 + 3 * components)
                return std::nullopt;
            sampling.clear();
            for (int c = 0; c < components; ++c) {
                const int h = qMax(1, segment[7 + 3 * c] >> 4), v = qMax(1, segment[7 + 3 * c] & 0x0F);
                sampling.append({h, v});
                hMax = qMax(hMax, h);
                vMax = qMax(vMax, v);
            }
        } else if (marker == 0xDA) {
            if (sampling.isEmpty() || segmentLength < 1)
                return std::nullopt;
            if (!progressive && segment[0] >= sampling.size())
                return 0;
            qint64 total = 0;
            for (const auto &[h, v] : sampling) {
                const qint64 blocksWide = (width * h + hMax * 8 - 1) / (hMax * 8) + h;
                const qint64 blocksHigh = (height * v + vMax * 8 - 1) / (vMax * 8) + v;
                total += blocksWide * blocksHigh * 128;
            }
            return total;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

qint64 bytesPerPixel(QImage::Format format)
{
    // the decoders of 8-bit and indexed pictures may still hand out 32-bit images
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return qMax<qint64>(4, (bits + 7) / 8);
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// The scale Qt's JPEG reader decodes at for a smaller size (it scales what libjpeg gives after).
QSize jpegIntermediate(QSize size, QSize target)
{
    if (target == size || target.isEmpty())
        return size;
    int scale = qMin(size.width() / target.width(), size.height() / target.height());
    scale = scale < 2 ? 1 : scale < 4 ? 2 : scale < 8 ? 4 : 8;
    return QSize((size.width() + scale - 1) / scale, (size.height() + scale - 1) / scale);
}

bool takenFormat(const QByteArray &format)
{
    return format == "jpeg" || format == "jpg" || format == "png" || format == "bmp" || format == "gif";
}

}  // namespace

DecodedPicture DecodePicture(const QByteArray &original, QSize fit, qint64 maxBytes)
{
    DecodedPicture result;
    QByteArray bytes = original;
    if (bytes.startsWith(kPngSignature)) {
        const std::optional<QByteArray> plain = pngWithoutTexts(bytes);
        if (!plain)
            return result;
        bytes = *plain;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!takenFormat(format) || !reader.canRead() || !size.isValid() || size.isEmpty())
        return result;
    result.size = size;
    const qint64 pixel = bytesPerPixel(reader.imageFormat());
    result.bytes = pixelsOf(size) * pixel;
    result.outcome = DecodedPicture::Outcome::TooLarge;

    QSize target = size;
    if (fit.isValid() && !fit.isEmpty() && (size.width() > fit.width() || size.height() > fit.height()))
        target = size.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const bool jpeg = format == "jpeg" || format == "jpg";
    if (jpeg) {
        const std::optional<qint64> coefficients = jpegCoefficientBytes(bytes);
        if (!coefficients) {
            result.outcome = DecodedPicture::Outcome::NotAPicture;
            return result;
        }
        // libjpeg decodes at an eighth, a quarter or a half of the size, and Qt scales the rest:
        // both images and the coefficients must fit the budget
        const auto cost = [&](QSize t) {
            const QSize between = jpegIntermediate(size, t);
            return *coefficients + pixelsOf(between) * pixel + (between == t ? 0 : pixelsOf(t) * 4);
        };
        // beyond it, the picture is decoded at the largest of libjpeg's own sizes within it (and
        // made to fit afterwards)
        for (int scale = 2; cost(target) > maxBytes; scale *= 2) {
            if (scale > 8)
                return result;
            target = QSize(qMax(1, size.width() / scale), qMax(1, size.height() / scale));
        }
    } else if (result.bytes + (target == size ? 0 : pixelsOf(target) * 4) > maxBytes) {
        return result;   // decoded whole before it is scaled
    }
    if (target != size)
        reader.setScaledSize(target);
    // Qt's own limit on one image's memory stands behind the check above
    QImageReader::setAllocationLimit(int((kPictureDecodeBytes + kMb - 1) / kMb));
    result.image = reader.read();
    if (fit.isValid() && !fit.isEmpty() && !result.image.isNull()
        && (result.image.width() > fit.width() || result.image.height() > fit.height()))
        result.image = result.image.scaled(fit, Qt::KeepAspectRatio, Qt::FastTransformation);
    result.outcome = result.image.isNull() ? DecodedPicture::Outcome::NotAPicture : DecodedPicture::Outcome::Decoded;
    return result;
}

DecodedPicture ReadPngPicture(QIODevice *device, qint64 maxFileBytes, qint64 maxBytes)
{
    QByteArray bytes = device->read(8);
    if (bytes != kPngSignature)
        return {};
    qint64 taken = bytes.size();
    for (;;) {
        const QByteArray head = device->read(8);
        if (head.size() != 8)
            return {};
        const qint64 rest = qint64(qFromBigEndian<quint32>(head.constData())) + 4;
        if ((taken += 8 + rest) > maxFileBytes)
            return {};
        if (isTextChunk(head.constData() + 4)) {
            if (device->skip(rest) != rest)
                return {};
            continue;
        }
        const QByteArray body = device->read(rest);
        if (body.size() != rest)
            return {};
        bytes += head + body;
        if (qstrncmp(head.constData() + 4, "IEND", 4) == 0)
            return DecodePicture(bytes, {}, maxBytes);
    }
}

}  // namespace quorin::report
