#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "core/util/Gbk.h"
#include "office/GbkLines.h"

using namespace quorin::office;
using quorin::ReadBudget;
using quorin::test::readBytes;
using quorin::test::writeBytes;

TEST(GbkLines, WrittenLinesAreGbkJoinedBySeparatorEndedByCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("清产核资.txt"));
    GbkLineWriter out(path);
    out.write({QStringLiteral("531000"), QString(), QStringLiteral("*"), QStringLiteral("XY")}, u';');
    out.write({QStringLiteral("061000"), QStringLiteral("电脑AB"), QStringLiteral("0"), QString()}, u',', true);
    // a separator or line break inside a field would split it for the reader: it becomes a blank
    out.write({QStringLiteral("备;注"), QStringLiteral("a\r\nb")}, u';');
    EXPECT_EQ(out.lines(), 3);
    out.commit();
    EXPECT_EQ(readBytes(path), QByteArray::fromHex("3533313030303b3b2a3b5859" "0d0a"            // 531000;;*;XY
                                                   "3036313030302c" "b5e7c4d44142" "2c302c2c" "0d0a"  // 061000,电脑AB,0,,
                                                   "b1b820d7a2" "3b" "61202062" "0d0a"));      // 备 注;a  b
}

TEST(GbkLines, FixedWidthFieldsAndLineEndsBetweenLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixed.text"));
    GbkLineWriter out(path, LineEnds::Between);
    // no separator: the fields, padded by the caller, follow each other; a line break still goes
    out.write({QStringLiteral("AB  "), QStringLiteral("电 "), QStringLiteral("x\ny")}, QChar());
    out.write({QStringLiteral("CD"), QStringLiteral("E")}, u'\t', true);
    // switching back to ends after every line ends the open line first
    out.setLineEnds(LineEnds::AfterEvery);
    out.write({QStringLiteral("F")}, u'\t', true);
    out.commit();
    EXPECT_EQ(readBytes(path), QByteArray("AB  " "\xb5\xe7 " "x y" "\r\n" "CD\tE\t" "\r\n" "F\t\r\n"));
}

TEST(GbkLines, ManyLinesOfMixedTextAreTheGbkBytesOfTheWholeText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.txt"));
    // ASCII between Chinese, a character outside GBK's plane, unpaired surrogates; enough lines
    // for the writer to hand its bytes to the file more than once
    const QStringList fields{QStringLiteral("A001"), QStringLiteral("电脑") + QChar(0x20AC) + QStringLiteral("x"),
                             QString::fromUcs4(U"\U0001F600"), QString(QChar(0xD83D)) + QStringLiteral("b"),
                             QStringLiteral("c") + QChar(0xDE00), QString(200, u'9') + QStringLiteral("平方米")};
    QString whole;
    GbkLineWriter out(path);
    // every other line with a field ending in a high surrogate, which meets the separator after it
    const QStringList ending = fields + QStringList{QStringLiteral("d") + QChar(0xD83D)};
    for (int i = 0; i < 5000; ++i) {
        const QStringList &line = i % 2 ? ending : fields;
        out.write(line, u'\t', true);
        whole += line.join(u'\t') + QStringLiteral("\t\r\n");
    }
    out.commit();
    EXPECT_EQ(readBytes(path), quorin::ToGbk(whole));
}

TEST(GbkLines, UncommittedWriterLeavesTheOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    writeBytes(path, "older\r\n");
    {
        GbkLineWriter out(path);
        out.write({QStringLiteral("new")}, u';');
    }
    EXPECT_EQ(readBytes(path), QByteArray("older\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.txt")});
    EXPECT_THROW(GbkLineWriter(dir.filePath(QStringLiteral("no/such/folder/x.txt"))), OfficeError);
}

TEST(GbkLines, ReadLinesSplitIntoFieldsWhateverTheLineEnds)
{
    // 81 bytes after the first separator: forty Chinese characters and a final one straddling byte 80
    const QString wide = QStringLiteral("资").repeated(39) + QStringLiteral("A产");
    const QByteArray bytes = "061000;;2003.7.5;5\r\n"   // CR LF
                             "a,b\r"                    // CR alone
                             "\r\n"                     // an empty line
                             + quorin::ToGbk(QStringLiteral("短;") + wide) + "\n"   // LF alone
                             + "last;line\x1A";          // no line end, DOS end mark
    struct Expect {
        int number;
        QString text;
        int fieldCount;
        QList<QPair<int, QString>> fields;
    };
    const QList<Expect> expected{
        {1, QStringLiteral("061000;;2003.7.5;5"), 4,
         {{1, QStringLiteral("061000")}, {2, QString()}, {3, QStringLiteral("2003.7.5")}, {4, QStringLiteral("5")},
          {5, QString()}, {14, QString()}}},
        {2, QStringLiteral("a,b"), 1, {{1, QStringLiteral("a,b")}, {2, QString()}}},
        {3, QString(), 1, {{1, QString()}}},
        {4, QStringLiteral("短;") + wide, 2, {{1, QStringLiteral("短")}, {2, wide}}},
        {5, QStringLiteral("last;line"), 2, {{2, QStringLiteral("line")}}},
    };
    ReadBudget budget = officeBudget(QStringLiteral("in.txt"), GbkLineLimits());
    GbkLineReader in(bytes, u';', budget);
    DelimitedLine line;
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.number);
        ASSERT_TRUE(in.next(line));
        EXPECT_EQ(line.number, e.number);
        EXPECT_EQ(line.text, e.text);
        EXPECT_EQ(line.fieldCount(), e.fieldCount);
        for (const auto &f : e.fields)
            EXPECT_EQ(line.field(f.first), f.second) << f.first;
        if (e.number == 1) {
            EXPECT_EQ(line.restAfter(2, 80), QStringLiteral("2003.7.5;5"));
            EXPECT_EQ(line.restAfter(4, 80), QString());
            EXPECT_EQ(line.restAfter(9, 80), QString());
        }
        if (e.number == 4)
            EXPECT_EQ(line.restAfter(1, 80), QStringLiteral("资").repeated(39) + QStringLiteral("A"));
    }
    EXPECT_FALSE(in.next(line));
}

// A line read into the text of the one before leaves a copy taken of that text as it was.
TEST(GbkLines, ALineKeptFromTheReaderStaysAsReadWhenTheNextIsRead)
{
    const QByteArray bytes = quorin::ToGbk(QStringLiteral("第一行较长;甲\r\n二;乙\r\n三号行更长一些;丙\r\n"));
    ReadBudget budget = officeBudget(QStringLiteral("in.txt"), GbkLineLimits());
    GbkLineReader in(bytes, u';', budget);
    DelimitedLine line;
    QStringList kept;
    while (in.next(line))
        kept << line.text;
    EXPECT_EQ(kept, (QStringList{QStringLiteral("第一行较长;甲"), QStringLiteral("二;乙"), QStringLiteral("三号行更长一些;丙")}));
}

TEST(GbkLines, OverlongLineAndMissingFileAreRefusedNamingTheFile)
{
    quorin::ReadLimits limits = GbkLineLimits();
    ReadBudget budget = officeBudget(QStringLiteral("导入.txt"), limits);
    const QByteArray bytes = "ok\r\n" + QByteArray(64 * 1024 + 1, 'x') + "\r\n";
    GbkLineReader in(bytes, u',', budget);
    DelimitedLine line;
    ASSERT_TRUE(in.next(line));
    try {
        in.next(line);
        ADD_FAILURE() << "an over-long line was read";
    } catch (const OfficeError &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("：导入.txt"))) << e.message().toStdString();
    }
    QTemporaryDir dir;
    try {
        GbkLineReader::ReadFile(dir.filePath(QStringLiteral("没有.txt")));
        ADD_FAILURE() << "a missing file was read";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("找不到文件：没有.txt"));
    }
}

// Each line is read on its own: a line cut inside a double-byte character reads as that text
// alone would, and the next line's first byte is not taken for the character's second.
TEST(GbkLines, ALineCutInsideACharacterLeavesTheNextLineWhole)
{
    const QByteArray cut("A\xd6", 2);
    const QByteArray bytes = cut + "\n" + quorin::ToGbk(QStringLiteral("中B")) + "\n" + cut + "\r\n" + "\xd0" + "C\n";
    ReadBudget budget = officeBudget(QStringLiteral("in.txt"), GbkLineLimits());
    GbkLineReader in(bytes, u';', budget);
    DelimitedLine line;
    const QStringList expected{quorin::FromGbk(cut), QStringLiteral("中B"), quorin::FromGbk(cut),
                               quorin::FromGbk(QByteArray("\xd0" "C"))};
    for (const QString &text : expected) {
        ASSERT_TRUE(in.next(line));
        EXPECT_EQ(line.text, text) << line.number;
    }
    EXPECT_FALSE(in.next(line));
}

// A line's ASCII is read apart from its other bytes: the text is still what the decoder makes of
// the whole line, malformed bytes and all, wherever they fall among the ASCII.
TEST(GbkLines, ALineReadsAsTheDecoderReadsItWhole)
{
    const QByteArray chinese = quorin::ToGbk(QStringLiteral("资产"));
    const QList<QByteArray> lines{
        "ABCDEFG" + chinese + "HIJKLMNOPQRSTUV",   // two-byte characters across eight ASCII bytes
        QByteArray("\xd0 B\xd0", 4),               // a lead byte before a space, and one at the end
        QByteArray("\xff\xd6\xd0" "A\x80" "B", 6), // a byte that is no lead, a character, a lone 0x80
        QByteArray("\x81\x40\xfe\xfe;\x7f\x01", 7),// a lead byte's ASCII trail, control characters
        QByteArray("12345678\xb0", 9),             // a lead byte right after eight ASCII bytes
    };
    QByteArray bytes;
    for (const QByteArray &l : lines)
        bytes += l + "\r\n";
    ReadBudget budget = officeBudget(QStringLiteral("in.txt"), GbkLineLimits());
    GbkLineReader in(bytes, u';', budget);
    DelimitedLine line;
    for (const QByteArray &l : lines) {
        ASSERT_TRUE(in.next(line));
        EXPECT_EQ(line.text, quorin::FromGbk(l)) << line.number;
    }
    EXPECT_FALSE(in.next(line));
}
