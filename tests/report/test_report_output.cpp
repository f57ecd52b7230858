// Output of laid-out pages: PDF (read back with pdftotext), the saved-pages file and plain text.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "QtPrint.h"
#include "report/LayoutEngine.h"
#include "report/ReportPainter.h"
#include "report/TableReport.h"

using namespace quorin::report;

namespace {

// Builds a small statistics report and sends its pages through each output: PDF, saved file, plain
// text and a painter. statisticsDocument is the common source, with codes A0001 onwards and totals
// in steps of 10.5, so the grand total for n rows is 10.5 × n(n+1)/2. The PDF tests hand the file
// to pdftotext and skip that part when the tool is absent. One of them builds its pages by hand,
// without the layout engine, to print a whole character set.
LaidOutDocument statisticsDocument(int rows)
{
    TableDesign design;
    design.title = QStringLiteral("固定资产十一类统计表");
    design.unitLeft = QStringLiteral("单位：测试大学");
    design.footerCenter = QStringLiteral("第 {page} 页 共 {pages} 页");
    TableColumn code;
    code.caption = QStringLiteral("设备编号");
    code.field = QStringLiteral("code");
    code.width = 40;
    TableColumn total;
    total.caption = QStringLiteral("金     额");
    total.field = QStringLiteral("total");
    total.width = 40;
    total.total = true;
    total.decimals = 2;
    design.columns = {code, total};
    ReportTable table({QStringLiteral("code"), QStringLiteral("total")});
    // The number is padded to four digits, and row i is worth i × 10.5, so A0002 carries 21.00.
    for (int i = 1; i <= rows; ++i)
        table.appendRow({QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')), i * 10.5});
    ReportLayout layout = tableReport(design);
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Added after tableReport has built the title band; the solid blue gives the painting test a
    // pixel to look for and the save test an image to compare.
    layout.title.add(Element::picture(QRectF(0, 0, 20, 10), logo));
    return layoutReport(layout, table, QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
}

// NFKC folds compatibility forms, such as Kangxi radicals, into the ordinary characters. Both
// sides of a comparison must pass through it.
QString normalized(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC);
}

}  // namespace

TEST(ReportOutput, PdfHoldsTheChineseTitleAndTheNumbers)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("统计表.pdf"));
    const LaidOutDocument doc = statisticsDocument(60);
    QString error;
    ASSERT_TRUE(printToPdf(doc, pdf, &error)) << error.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip leaves the test at this point, so the checks on the file itself have already run.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess process;
    // The final dash sends the text to standard output, and -layout keeps the cells of a row on
    // one line.
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = normalized(QString::fromUtf8(process.readAllStandardOutput()));
    EXPECT_TRUE(text.contains(normalized(QStringLiteral("固定资产十一类统计表")))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A0001")));
    EXPECT_TRUE(text.contains(QStringLiteral("19,215.00")));   // 10.5 * (1 + ... + 60)
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), doc.pageCount());
}

// The text of an exported PDF is the ordinary characters, as a search for "使用" needs: no
// character comes back as a Kangxi radical (⽰ for 示, ⽤ for 用, ⻔ for 门) or another stand-in.
// Every first-level GB2312 character is printed and must come back, without any normalising.
TEST(ReportOutput, PdfTextExtractsAsTheCharactersPrinted)
{
    QString all;
    QStringDecoder gbk("GB2312");
    // Not every Qt build knows this encoding by name; an invalid decoder has to stop the test
    // before it works on nothing.
    ASSERT_TRUE(gbk.isValid());
    // First-level characters fill the lead bytes B0 to D7 with 94 trail bytes each, 3760 pairs, of
    // which the last five are unassigned.
    for (int high = 0xB0; high <= 0xD7; ++high)
        for (int low = 0xA1; low <= 0xFE; ++low) {
            const char bytes[] = {char(high), char(low)};
            const QString c = gbk.decode(QByteArrayView(bytes, 2));
            // Drops pairs that do not decode to a single ideograph, which leaves the 3755 assigned
            // characters.
            if (c.size() == 1 && c.at(0).unicode() >= 0x4E00 && c.at(0).unicode() <= 0x9FFF)
                all += c;
        }
    ASSERT_GT(all.size(), 3700);
    const QString phrase = QStringLiteral("使用单位：示范市第一中学 门卫室 行政楼 日月金");
    QStringList lines{phrase};
    for (int start = 0; start < all.size(); start += 48)
        lines << all.mid(start, 48);
    LaidOutDocument doc;
    const int perPage = 60;
    for (int line = 0; line < lines.size(); ++line) {
        if (line % perPage == 0)
            doc.pages.append(LaidOutPage{});
        LaidOutItem item;
        // 60 lines of 4.5 mm from y 10 end at 280 mm, within the 297 mm of an A4 page.
        item.rect = QRectF(10, 10 + (line % perPage) * 4.5, 190, 4.5);
        item.text = lines.at(line);
        doc.pages.last().items.append(item);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chars.pdf"));
    QString error;
    ASSERT_TRUE(printToPdf(doc, pdf, &error)) << error.toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("使用单位"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("示范市第一中学")));
    EXPECT_TRUE(text.contains(QStringLiteral("门卫室")));
    QString stray, missing;
    // The range spans the CJK Radicals Supplement and Kangxi Radicals blocks, none of whose
    // characters was printed.
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            stray += c;
    // The reverse check: a character that came back as something else, or not at all, is collected
    // by name for the failure message.
    for (const QChar c : all)
        if (!text.contains(c))
            missing += c;
    EXPECT_TRUE(stray.isEmpty()) << stray.toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.left(100).toStdString();
}

// Amounts print with thousands separators; whole numbers (counts, years) stay plain.
TEST(ReportOutput, AmountsReadInThousands)
{
    EXPECT_EQ(formatValue(1234567.8, 2), QStringLiteral("1,234,567.80"));
    // A number held as text is formatted like a number, and the sign stays outside the grouping.
    EXPECT_EQ(formatValue(QStringLiteral("-3600000"), 2), QStringLiteral("-3,600,000.00"));
    EXPECT_EQ(formatValue(999.5, 2), QStringLiteral("999.50"));
    // A year must not turn into 2,024, whether it arrives as an integer or as a whole double.
    EXPECT_EQ(formatValue(2024, 0), QStringLiteral("2024"));
    EXPECT_EQ(formatValue(2024.0), QStringLiteral("2024"));
}

TEST(ReportOutput, UnwritablePdfPathFails)
{
    QString error;
    // The directory does not exist, so the file cannot be created; the caller must get both false
    // and a message.
    EXPECT_FALSE(printToPdf(statisticsDocument(1), QStringLiteral("/nonexistent-dir/x.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportOutput, SavedPagesOpenAgainUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.qrp"));
    const LaidOutDocument doc = statisticsDocument(80);
    ASSERT_TRUE(doc.save(path));
    LaidOutDocument loaded;
    QString error;
    ASSERT_TRUE(LaidOutDocument::load(path, &loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded.title, doc.title);
    EXPECT_EQ(loaded.pageSizeMm, doc.pageSizeMm);
    ASSERT_EQ(loaded.pageCount(), doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Asserted rather than expected, because the loop below indexes both lists by the same i.
        ASSERT_EQ(loaded.pages.at(p).items.size(), doc.pages.at(p).items.size());
        for (int i = 0; i < doc.pages.at(p).items.size(); ++i) {
            const LaidOutItem &a = doc.pages.at(p).items.at(i);
            const LaidOutItem &b = loaded.pages.at(p).items.at(i);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.rect, b.rect);
            EXPECT_EQ(a.line, b.line);
            EXPECT_EQ(a.alignment, b.alignment);
            EXPECT_EQ(a.image, b.image);
        }
    }
}

TEST(ReportOutput, DamagedOrForeignFilesAreRefused)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.qrp"));
    ASSERT_TRUE(statisticsDocument(5).save(good));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    // A foreign text, a report cut in half and an empty file. The half file begins like a good
    // one, so it fails only after reading has started.
    const QList<QByteArray> bad{QByteArray("not a report"), bytes.left(bytes.size() / 2), QByteArray()};
    for (const QByteArray &content : bad) {
        const QString path = dir.filePath(QStringLiteral("bad.qrp"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        // Closing flushes the buffered bytes, so load sees the whole content.
        out.close();
        LaidOutDocument doc;
        // A marker: a failed load must leave the caller's document as it was, not half filled.
        doc.title = QStringLiteral("unchanged");
        QString error;
        EXPECT_FALSE(LaidOutDocument::load(path, &doc, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.title, QStringLiteral("unchanged"));
    }
}

TEST(ReportOutput, PlainTextReadsRowByRow)
{
    const LaidOutDocument doc = statisticsDocument(3);
    // One line per printed row, with the cells of a row joined by two spaces.
    const QStringList lines = doc.pageText(0).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("固定资产十一类统计表"));
    EXPECT_TRUE(lines.contains(QStringLiteral("设备编号  金     额")));
    EXPECT_TRUE(lines.contains(QStringLiteral("A0002  21.00")));
    // 10.5 + 21 + 31.5 = 63.
    EXPECT_TRUE(lines.contains(QStringLiteral("合计  63.00")));
    EXPECT_EQ(lines.last(), QStringLiteral("第 1 页 共 1 页"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.txt"));
    ASSERT_TRUE(doc.saveText(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file was opened without text mode, so line endings are compared as written.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), doc.toPlainText());
}

TEST(ReportOutput, PaintsOnAnImage)
{
    const LaidOutDocument doc = statisticsDocument(3);
    QImage image(420, 594, QImage::Format_RGB32);   // 2 pixels per mm
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    // At 2 pixels per mm, the pixel (30, 30) checked below lies 15 mm from the left and top edges
    // of the page.
    paintPage(painter, doc, 0, QPointF(0, 0), 2.0);
    // Painting has to be finished before the image's pixels are read.
    painter.end();
    // the blue picture of the title band sits at the left margin
    EXPECT_EQ(image.pixelColor(QPoint(30, 30)), QColor(Qt::blue));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 500);   // rules and text were drawn
}
