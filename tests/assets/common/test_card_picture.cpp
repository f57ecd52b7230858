// A picture given to a card must be a picture of reasonable size: checked when it is added, before
// anything is stored or copied.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AssetsDb.h"
#include "Bounded.h"
#include "HostilePictures.h"
#include "Refusals.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/StoredPictures.h"

namespace quorin::assets::test {

namespace {

// One bit per pixel keeps the widest picture used here, 8000 × 1, at about a kilobyte before
// compression.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    // A new QImage holds undefined pixels, so they are set for the bytes to be the same on every
    // run.
    image.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A JPEG of 16 × 16 pixels whose frame header then claims width × height: the decoder lays out
// the claimed size (a progressive one its coefficients at full size) before it finds the data short.
QByteArray jpegClaiming(int width, int height, bool progressive)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // The choice decides which frame marker the file carries: FF C2 for a progressive JPEG, FF C0
    // for a baseline one. The search below has to look for the matching one.
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    const qsizetype frame = bytes.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    // After the two marker bytes come two of length and one of precision, so the height starts at
    // offset 5 and the width at 7, each with its high byte first. 8000 is 0x1F40 and is written as
    // 1F 40.
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

}  // namespace

TEST(CardPicture, OnlyAnImageOfAtMostEightThousandPixelsEachWayIsTaken)
{
    // The limit on a side is inclusive: 8000 passes, 8001 is refused. The decoded size in a
    // message is width × height × bytes per pixel over 1048576: 4000 × 4000 × 4 gives 61 MB, with
    // 8 bytes 122.1 MB, and 8000 × 8000 × 4 gives 244.1 MB. The cut picture keeps its whole header
    // in the first 60 bytes, so only reading its data shows that it is broken.
    const struct {
        const char *what;
        QByteArray data;
        const char16_t *refusal;   // nullptr: taken
    } cases[] = {
        {"a small picture", pngOf(4, 3), nullptr},
        {"the largest", pngOf(8000, 1), nullptr},
        {"no bytes", QByteArray(), u"图片文件为空：x.jpg"},
        {"a text file named .jpg", QByteArrayLiteral("not a picture at all\n"), u"不是有效的图片文件：x.jpg"},
        {"too wide", pngOf(8001, 1), u"图片不能大于8000×8000像素：x.jpg"},
        {"too tall", pngOf(1, 8001), u"图片不能大于8000×8000像素：x.jpg"},
        {"a cut picture", pngOf(40, 40).left(60), u"不是有效的图片文件：x.jpg"},
        {"4000 × 4000 of grey and alpha", quorin::test::pngOf(4000, 4000, 4),
         u"图片过大（4000×4000像素，解码需61 MB，最多32 MB）：x.jpg"},
        {"4000 × 4000 of 16-bit grey and alpha", quorin::test::pngOf(4000, 4000, 4, 16),
         u"图片过大（4000×4000像素，解码需122.1 MB，最多32 MB）：x.jpg"},
        {"a progressive JPEG of 8000 × 8000", jpegClaiming(8000, 8000, true),
         u"图片过大（8000×8000像素，解码需244.1 MB，最多32 MB）：x.jpg"},
        {"a JPEG of 8000 × 6000, read smaller", jpegClaiming(8000, 6000, false), nullptr},
    };
    for (const auto &c : cases) {
        if (!c.refusal) {
            EXPECT_NO_THROW(CheckPictureBytes(c.data, QStringLiteral("x.jpg"))) << c.what;
            continue;
        }
        // The whole message is compared, with the file's name at its end, so the reason and the
        // sizes shown to the user are checked too.
        EXPECT_EQ(quorin::test::RefusalOf([&] { CheckPictureBytes(c.data, QStringLiteral("x.jpg")); }).message(),
                  QString::fromUtf16(c.refusal))
            << c.what;
    }
}

TEST(CardPicture, HostilePicturesAreCheckedWithinTheirBudget)
{
    // a few kilobytes each; decoded whole they took 64 MB, 128 MB and (the coefficients of the
    // progressive JPEG) 190 MB, and their text chunks unfolded into 320 MB
    const struct {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"grey and alpha", quorin::test::pngOf(4000, 4000, 4)},
        {"16-bit grey and alpha", quorin::test::pngOf(4000, 4000, 4, 16)},
        {"progressive JPEG", jpegClaiming(8000, 8000, true)},
        {"sequential JPEG", jpegClaiming(8000, 8000, false)},
        {"text chunks", quorin::test::pngOf(100, 100, 2, 8, 20, 8'000'000)},
    };
    for (const auto &c : cases) {
        // The check runs under the limits of runBounded, which reports how it went; the value
        // returned by the lambda tells a picture that was read from one that was refused.
        const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
            try {
                CheckPictureBytes(c.data, QStringLiteral("x.png"));
                return quorin::test::kBoundedRead;
            } catch (const Refusal &) {
                // A refusal is a proper outcome here and is turned into its own value, so it does
                // not count as a failed run.
                return quorin::test::kBoundedRefused;
            }
        });
        EXPECT_TRUE(run.withinBounds()) << c.what << ": " << run.describe();
        // Either outcome will do, but the run must have come to its end: staying within the limits
        // is not enough if it broke off.
        EXPECT_TRUE(run.finished && (run.read() || run.refused())) << c.what << ": " << run.describe();
        // The same bytes again through the decoding for display, scaled for a 240 × 180 box. Only
        // the limits are asserted here, not whether a picture came out.
        const quorin::test::BoundedRun shown = quorin::test::runBounded([&] {
            try {
                DecodeStoredPicture(c.data, QSize(240, 180));
                return quorin::test::kBoundedRead;
            } catch (const Refusal &) {
                return quorin::test::kBoundedRefused;
            }
        });
        EXPECT_TRUE(shown.withinBounds()) << c.what << ": " << shown.describe();
    }
}

// A suite of its own because these tests need the database: gtest does not let TEST and TEST_F
// share a suite name, and CardPicture is used with TEST.
class StoredCardPicture : public AssetsDb {};

TEST_F(StoredCardPicture, AFileThatIsNoPictureIsNotStored)
{
    QTemporaryDir dir;
    // The name says .jpg in both halves of the test while the content is first text and then a
    // PNG, so the content decides and not the ending.
    const QString text = dir.filePath(QStringLiteral("照片.jpg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    const NewStoredPicture picture{QStringLiteral("房屋"), QStringLiteral("20200001"), QStringLiteral("教学楼"), text,
                                   QStringLiteral("正面")};
    EXPECT_TRUE(quorin::test::RefusalOf([&] { AddStoredPicture(db(), session.unitScope(), picture); })
                    .message()
                    .startsWith(QStringLiteral("不是有效的图片文件：")));
    // The refusal must come before the insert, so no row may be left for this card.
    EXPECT_EQ(count(QStringLiteral("vrk_tpgl"), QStringLiteral("code='20200001'")), 0);

    // Truncating drops the old text. The picture is described by its path, so the same description
    // now leads to the new bytes and is accepted.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(pngOf(4, 4));
    file.close();
    EXPECT_GT(AddStoredPicture(db(), session.unitScope(), picture), 0);
}

}  // namespace quorin::assets::test
