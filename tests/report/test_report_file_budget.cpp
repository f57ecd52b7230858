// A saved report (.qrp) is outside input when it is opened: a few kilobytes that claim millions of
// items, long texts or pictures of thousands of pixels each way are refused, naming the file,
// within 100 MB and 2 s; pictures within the budget open, their text chunks left out.

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "Bounded.h"
#include "HostilePictures.h"
#include "report/LaidOutDocument.h"

namespace quorin::report {
namespace {

using namespace quorin::test;

// The file as the preview saves it, written item by item: `pictures` image items holding the PNG,
// and `texts` text items of textChars characters; counts can be made to claim more than is there.
struct QrpFile {
    QByteArray png;
    int pictures = 0;
    int texts = 0;
    int textChars = 4;
    qint32 claimedItems = -1;   // -1: the items written
    quint32 claimedTextBytes = 0;   // 0: the text's own length
};

void writeItem(QDataStream &out, quint8 kind, const QString &text)
{
    out << kind << QRectF(1, 2, 30, 40) << QLineF() << text << QString() << 9.0 << false << quint32(0x81) << false
        << false << QColor(Qt::black) << 0.2;
}

QString writeQrp(const QString &path, const QrpFile &f)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write");
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(0x51525054) << quint16(1) << QStringLiteral("报表") << QSizeF(210, 297) << qint32(0) << qint32(1);
    out << (f.claimedItems >= 0 ? f.claimedItems : qint32(f.pictures + f.texts));
    for (int i = 0; i < f.pictures; ++i) {
        writeItem(out, 2, QString());
        out << qint32(1);
        out.writeRawData(f.png.constData(), int(f.png.size()));
    }
    for (int i = 0; i < f.texts; ++i) {
        if (f.claimedTextBytes) {
            out << quint8(0) << QRectF() << QLineF() << f.claimedTextBytes;
            out.writeRawData(QByteArray(f.textChars * 2, 'a').constData(), f.textChars * 2);
            continue;
        }
        writeItem(out, 0, QString(f.textChars, u'字'));
    }
    return path;
}

int open(const QString &path, QString *message)
{
    LaidOutDocument doc;
    return LaidOutDocument::load(path, &doc, message) ? kBoundedRead : kBoundedRefused;
}

TEST(ReportFileBudget, HostileReportsAreRefusedNamingTheFileWithinTheirBudget)
{
    const struct {
        const char *what;
        std::function<QrpFile()> make;
        const char16_t *refusal;   // the message's beginning
    } cases[] = {
        {"six 4000 × 4000 PNGs of grey and alpha (64 MB each decoded)",
         [] { return QrpFile{pngOf(4000, 4000, 4), 6}; }, u"报表文件中的图片过大（每幅解码后最多32 MB），无法打开："},
        {"one 4000 × 4000 PNG of 16-bit grey and alpha (122 MB decoded)",
         [] { return QrpFile{pngOf(4000, 4000, 4, 16), 1}; }, u"报表文件中的图片过大"},
        {"130 PNGs of 2800 × 2800 (30 MB each, 3.9 GB together)",
         [] { return QrpFile{pngOf(2800, 2800, 6), 130}; }, u"报表文件的内容过多（打开后超过64 MB），无法打开："},
        {"a million items claimed, a few written",
         [] {
             QrpFile f;
             f.texts = 20'000;
             f.claimedItems = 1'000'000;
             return f;
         },
         u"文件不是有效的报表文件："},
        {"400,000 items of text",
         [] {
             QrpFile f;
             f.texts = 400'000;
             f.textChars = 1;
             return f;
         },
         u"报表文件的内容过多"},
        {"a text that claims 2 GB",
         [] {
             QrpFile f;
             f.texts = 1;
             f.claimedTextBytes = 0x7FFFFFF0;
             return f;
         },
         u"文件不是有效的报表文件："},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = writeQrp(dir.filePath(QStringLiteral("保存的报表.qrp")), c.make());
        const BoundedRun run = runBounded([&] {
            QString message;
            return open(path, &message);
        });
        EXPECT_TRUE(run.withinBounds()) << c.what << ": " << run.describe();
        EXPECT_TRUE(run.refused()) << c.what << ": " << run.describe();
        QString message;
        EXPECT_EQ(open(path, &message), kBoundedRefused) << c.what;
        EXPECT_TRUE(message.startsWith(QString::fromUtf16(c.refusal))) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(message.endsWith(path)) << c.what << ": " << message.toStdString();
    }
}

TEST(ReportFileBudget, PicturesWithinTheBudgetOpenWithoutTheirTexts)
{
    // a picture of the size a printed card holds, carrying twenty text chunks of 8 MB each that
    // the decoder would otherwise unfold
    QTemporaryDir dir;
    const QString path = writeQrp(dir.filePath(QStringLiteral("卡片.qrp")), QrpFile{pngOf(800, 600, 2, 8, 20, 8'000'000), 3});
    const BoundedRun run = runBounded([&] {
        QString message;
        return open(path, &message);
    });
    EXPECT_TRUE(run.withinBounds()) << run.describe();
    EXPECT_TRUE(run.read()) << run.describe();
    LaidOutDocument doc;
    QString error;
    ASSERT_TRUE(LaidOutDocument::load(path, &doc, &error)) << error.toStdString();
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_EQ(doc.pages.at(0).items.size(), 3);
    const QImage &image = doc.pages.at(0).items.at(2).image;
    EXPECT_EQ(image.size(), QSize(800, 600));
    EXPECT_TRUE(image.textKeys().isEmpty());
}

}  // namespace
}  // namespace quorin::report
