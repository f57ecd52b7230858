// Pictures stored in the database. The first byte chooses the layer: even, the input is a stored
// value (the length, then the zlib stream) that is decompressed within the cap of its size and
// then decoded; odd, the rest is a picture file given straight to the decoder.
#include <QByteArray>

#include "assets/common/logic/StoredPictures.h"
#include "core/data/Refusal.h"
#include "core/util/Compress.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray picture(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) == 0) {
        QByteArray bytes;
        if (!DecompressStream(picture, bytes, nullptr,
                              DecompressedSizeCap(picture.size(), assets::kStoredPictureMaxBytes, 16)))
            return 0;
        picture = bytes;
    }
    try {
        const QImage image = assets::DecodeStoredPicture(picture, (data[0] & 2) ? QSize(240, 180) : QSize());
        if (image.sizeInBytes() > assets::kStoredPictureDecodeBytes)
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
