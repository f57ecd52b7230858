/*
 * Packs bytes with zlib behind a length field, and unpacks them in a single inflate call whose
 * output buffer is sized from that field. The stated length is held against a cap before anything
 * is allocated, and the length really produced is compared with it afterwards. Both directions
 * build a local result and assign the caller's array last, which is why a failure return leaves it
 * untouched.
 */
#include "core/util/Compress.h"

#include <QtEndian>
#include <climits>
#include <zlib.h>

namespace quorin {

namespace {

constexpr int kHeaderSize = 8;

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

}  // namespace

bool CompressStream(QByteArray &data, int level, QString *error)
{
    // Indexed by level; zlib's own default is -1, so the level cannot be passed to it directly.
    static constexpr int zlibLevels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION};
    if (level < 0 || level > 3)
        return fail(error, QStringLiteral("压缩级别无效（应为 0 到 3）"));

    // Worst-case size; compress2 replaces it with the real one, to which the buffer is then cut.
    uLongf packedSize = compressBound(uLong(data.size()));
    QByteArray result(kHeaderSize + qsizetype(packedSize), Qt::Uninitialized);
    qToLittleEndian<quint64>(quint64(data.size()), result.data());
    const int rc = compress2(reinterpret_cast<Bytef *>(result.data() + kHeaderSize), &packedSize,
                             reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()),
                             zlibLevels[level]);
    if (rc != Z_OK)
        return fail(error, QStringLiteral("数据压缩失败"));
    result.resize(kHeaderSize + qsizetype(packedSize));
    data = result;
    return true;
}

qint64 DecompressedSizeCap(qint64 storedSize, qint64 floor, qint64 ratio)
{
    // Dividing first keeps the product from overflowing. With ratio 100 and floor 1,048,576, 2,000
    // stored bytes scale to 200,000 and the floor wins; 3,000,000 exceed 268,435,456 / 100 and get
    // the maximum.
    const qint64 scaled = storedSize > kMaxDecompressedSize / qMax<qint64>(ratio, 1) ? kMaxDecompressedSize
                                                                                   : storedSize * ratio;
    return qMin(kMaxDecompressedSize, qMax(floor, scaled));
}

bool DecompressStream(const QByteArray &source, QByteArray &target, QString *error, qint64 maxSize)
{
    if (source.size() < kHeaderSize)
        return fail(error, QStringLiteral("压缩数据不完整，无法解压"));
    const quint64 stated = qFromLittleEndian<quint64>(source.constData());
    const qint64 cap = qBound<qint64>(0, maxSize, kMaxDecompressedSize);
    if (stated > quint64(cap)) {
        // A cap below 1 MB is reported in KB, as it would read "0 MB" otherwise.
        if (cap >= 1024 * 1024)
            return fail(error, QStringLiteral("压缩数据声明的长度过大（超过 %1 MB），拒绝解压").arg(cap / (1024 * 1024)));
        return fail(error, QStringLiteral("压缩数据声明的长度过大（超过 %1 KB），拒绝解压").arg(cap / 1024));
    }

    QByteArray result(qsizetype(stated), Qt::Uninitialized);
    Bytef spare = 0;   // inflate wants a valid output pointer even for an empty result
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return fail(error, QStringLiteral("解压初始化失败"));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.constData() + kHeaderSize));
    zs.avail_in = uInt(qMin<qint64>(source.size() - kHeaderSize, UINT_MAX));
    zs.next_out = stated ? reinterpret_cast<Bytef *>(result.data()) : &spare;
    zs.avail_out = uInt(stated);
    const int rc = inflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    const uInt left = zs.avail_in;
    inflateEnd(&zs);
    // With 100 stated, a stream of 90 bytes ends early and fails on the count; one of 120 fills
    // the buffer without reaching its end.
    if (rc != Z_STREAM_END || produced != stated || left != 0 || source.size() - kHeaderSize > qint64(UINT_MAX))
        return fail(error, QStringLiteral("压缩数据已损坏，无法解压"));
    target = result;
    return true;
}

}  // namespace quorin
