#pragma once
// Decoding pictures that come from outside (a file the clerk picks, a value of the database, a
// saved report) within a budget of memory. The size and pixel format are read from the picture's
// header before anything is decoded, and what decoding takes is counted in bytes, not only in
// pixels: a 16-bit PNG takes twice what an 8-bit one of the same size does, and a progressive
// JPEG holds its whole image of coefficients however small it is decoded. A JPEG decodes straight
// to a smaller size within the budget; any other picture beyond it is refused. Texts a PNG
// carries (tEXt, zTXt, iTXt chunks: a few kilobytes may unfold into megabytes) are left out
// before the decoder sees them. Only the formats this system takes are read: JPEG, PNG, BMP, GIF.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>

namespace quorin::report {

// The most memory one picture may take to decode: 32 MB (a 2,900 × 2,900 picture of 32-bit pixels).
inline constexpr qint64 kPictureDecodeBytes = 32LL * 1024 * 1024;

struct DecodedPicture {
    enum class Outcome { Decoded, NotAPicture, TooLarge };
    Outcome outcome = Outcome::NotAPicture;
    QImage image;        // Decoded: the picture (a JPEG beyond the budget at a reduced size)
    QSize size;          // the size its header gives (valid unless NotAPicture)
    qint64 bytes = 0;    // what decoding it whole would take
    bool decoded() const { return outcome == Outcome::Decoded; }
};

// Decodes the picture's bytes. With fit, the image comes back no larger than fit (aspect kept).
// maxBytes is the budget of memory for this picture.
DecodedPicture DecodePicture(const QByteArray &bytes, QSize fit = {}, qint64 maxBytes = kPictureDecodeBytes);

// Reads one PNG from the device, chunk by chunk up to its end (IEND), taking no more than
// maxFileBytes of it, and decodes it as DecodePicture does. The device stands after the PNG
// afterwards when it was read whole; NotAPicture when its bytes are no PNG or pass maxFileBytes.
DecodedPicture ReadPngPicture(QIODevice *device, qint64 maxFileBytes, qint64 maxBytes = kPictureDecodeBytes);

}  // namespace quorin::report
