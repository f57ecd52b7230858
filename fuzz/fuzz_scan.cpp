// Scanned documents of the annual report: a scan's bytes decoded within the picture budget, plain
// (first byte odd) or scrambled (even: the rest is scrambled here with the default seed first, so
// that the corpus holds plain pictures and the decoder sees them after unscrambling).
#include <QByteArray>

#include "annualworkbench/logic/Scans.h"
#include "report/PictureDecode.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const bool plain = (data[0] & 1) != 0;
    const quint32 seed = annualworkbench::kDefaultScanSeed;
    const annualworkbench::ScanPicture scan = annualworkbench::DecodeScan(
        plain ? bytes : annualworkbench::UnscrambleScan(bytes, seed), plain, seed, QStringLiteral("scan.jpg"));
    if (scan.image.sizeInBytes() > report::kPictureDecodeBytes)
        __builtin_trap();
    return 0;
}
