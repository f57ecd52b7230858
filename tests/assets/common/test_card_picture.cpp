// A picture given to a card must be a picture of reasonable size: checked when it is added, before
// anything is stored or copied.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AssetsDb.h"
#include "Refusals.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/StoredPictures.h"

namespace quorin::assets::test {

namespace {

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(CardPicture, OnlyAnImageOfAtMostEightThousandPixelsEachWayIsTaken)
{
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
    };
    for (const auto &c : cases) {
        if (!c.refusal) {
            EXPECT_NO_THROW(CheckPictureBytes(c.data, QStringLiteral("x.jpg"))) << c.what;
            continue;
        }
        EXPECT_EQ(quorin::test::RefusalOf([&] { CheckPictureBytes(c.data, QStringLiteral("x.jpg")); }).message(),
                  QString::fromUtf16(c.refusal))
            << c.what;
    }
}

class StoredCardPicture : public AssetsDb {};

TEST_F(StoredCardPicture, AFileThatIsNoPictureIsNotStored)
{
    QTemporaryDir dir;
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
    EXPECT_EQ(count(QStringLiteral("vrk_tpgl"), QStringLiteral("code='20200001'")), 0);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(pngOf(4, 4));
    file.close();
    EXPECT_GT(AddStoredPicture(db(), session.unitScope(), picture), 0);
}

}  // namespace quorin::assets::test
