/*
 * Checks the compressed form of a value: eight bytes of little-endian length, then a zlib stream.
 * CompressStream replaces its argument in place, while DecompressStream fills a separate target
 * and must leave it alone when it refuses. The tests go from round trips through recorded bytes to
 * damaged input and limits on the stated size.
 */
#include <QtEndian>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "core/util/Compress.h"

using namespace quorin;

namespace {

// 8,800 bytes of repeated text and 3,000 binary ones. As 7919 is odd, the low byte takes all 256
// values before repeating, so this part compresses too.
QByteArray sample()
{
    QByteArray data = QStringLiteral("房屋图片 vrk_tpgl ").toUtf8().repeated(400);
    for (int i = 0; i < 3000; ++i)
        data.append(char((i * 7919) & 0xFF));   // a stretch of binary bytes, NULs included
    return data;
}

// Takes a copy, so the caller's blob stays as it was. The blob must hold at least eight bytes,
// which are overwritten.
QByteArray withLength(QByteArray blob, quint64 length)
{
    qToLittleEndian<quint64>(length, blob.data());
    return blob;
}

}  // namespace

TEST(Compress, RoundTripsAtEveryLevel)
{
    for (const QByteArray &original : {sample(), QByteArray()}) {
        for (int level = 0; level <= 3; ++level) {
            QByteArray blob = original;
            ASSERT_TRUE(CompressStream(blob, level)) << level;
            EXPECT_EQ(qFromLittleEndian<quint64>(blob.constData()), quint64(original.size()));
            if (level == 0) {
                EXPECT_GT(blob.size(), original.size() + 8);   // stored, not compressed
            } else if (!original.isEmpty()) {
                // Empty input is left out because no blob can be smaller than half of nothing.
                EXPECT_LT(blob.size(), original.size() / 2);
            }
            // Old content shows whether the target is replaced rather than appended to, above all
            // when the original is empty.
            QByteArray back("stale");
            QString error;
            ASSERT_TRUE(DecompressStream(blob, back, &error)) << level << ' ' << error.toStdString();
            EXPECT_EQ(back, original);
        }
    }
}

TEST(Compress, ReadsTheStoredFormat)
{
    // "abc": little-endian length 3, then the zlib stream at the default level
    const QByteArray stored = QByteArray::fromHex("0300000000000000789c4b4c4a0600024d0127");
    QByteArray back;
    ASSERT_TRUE(DecompressStream(stored, back));
    EXPECT_EQ(back, QByteArray("abc"));
}

TEST(Compress, RefusesAnUnknownLevel)
{
    QByteArray data("abc");
    QString error;
    // 4 and -1 lie just outside the accepted levels 0 to 3. The data must survive a refusal
    // because compression works in place.
    EXPECT_FALSE(CompressStream(data, 4, &error));
    EXPECT_FALSE(CompressStream(data, -1));
    EXPECT_EQ(data, QByteArray("abc"));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Compress, RefusesDamagedOrHostileData)
{
    QByteArray good = sample();
    ASSERT_TRUE(CompressStream(good, 2));
    const quint64 size = quint64(sample().size());
    QByteArray flipped = good;
    // XOR with a value other than zero is sure to change the byte. The middle lies in the stream,
    // so the length field stays true.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5A);

    // The stated length must match exactly: for the 11,800 bytes of the sample, both 11,801 and
    // 11,799 are refused.
    const struct { const char *what; QByteArray blob; } cases[] = {
        {"empty", QByteArray()},
        {"shorter than the length field", QByteArray("\x03\x00\x00", 3)},
        {"length field only", withLength(QByteArray(8, '\0'), 0)},
        {"length of a terabyte", withLength(good, quint64(1) << 40)},
        {"length just above the cap", withLength(good, quint64(kMaxDecompressedSize) + 1)},
        {"length with the top bit set", withLength(good, ~quint64(0))},
        {"stated length too long", withLength(good, size + 1)},
        {"stated length too short", withLength(good, size - 1)},
        {"truncated stream", good.left(good.size() - 10)},
        {"flipped byte", flipped},
        {"not zlib at all", withLength(QByteArray(64, 'x'), 56)},
        {"bytes after the stream", good + QByteArray("trailing")},
    };
    for (const auto &c : cases) {
        QByteArray target("kept");
        QString error;
        EXPECT_FALSE(DecompressStream(c.blob, target, &error)) << c.what;
        EXPECT_EQ(target, QByteArray("kept")) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(Compress, CapsTheStatedSizeFromTheStoredSize)
{
    // 40 KB of zeros stated as 40 MB: a small value may not claim to unfold that far
    QByteArray bomb(40 * 1024 * 1024, '\0');
    ASSERT_TRUE(CompressStream(bomb, 3));
    // bomb now holds the compressed bytes, so the cap comes from their number and not from the 40
    // MB they unfold to.
    const qint64 cap = DecompressedSizeCap(bomb.size(), 200 * 1024, 16);
    EXPECT_LT(cap, 1024 * 1024);
    QByteArray target;
    QString error;
    EXPECT_FALSE(DecompressStream(bomb, target, &error, cap));
    EXPECT_TRUE(target.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("KB"))) << error.toStdString();
    // an ordinary value well within the cap comes back whole
    QByteArray data = sample();
    ASSERT_TRUE(CompressStream(data, 2));
    ASSERT_TRUE(DecompressStream(data, target, &error, DecompressedSizeCap(data.size(), 200 * 1024, 16)));
    EXPECT_EQ(target, sample());
    // However large the stored size, the cap stops at the general maximum.
    EXPECT_EQ(DecompressedSizeCap(qint64(1) << 40, 0, 16), kMaxDecompressedSize);
}
