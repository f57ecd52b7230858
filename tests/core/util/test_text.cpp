#include <QDate>
#include <QRegularExpression>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <optional>
#include <gtest/gtest.h>
#include <thread>

#include "QtPrint.h"
#include "core/util/ReadBudget.h"
#include "core/util/Sanitized.h"
#include "core/util/Text.h"

using namespace quorin;

namespace {
QString u8(const char *text) { return QString::fromUtf8(text); }
}

TEST(Text, NewGuidStrIs32UpperHexDigits)
{
    const QString a = NewGuidStr();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, NewGuidStr());
}

TEST(Text, IsNumberStr)
{
    const struct { const char *text; bool number; } cases[] = {
        {"123", true}, {"-123", true}, {"12.5", true}, {"-12.5", true}, {"0", true}, {"-0", true},
        {" 12 ", true},                                   // trimmed first
        {"", false}, {"   ", false}, {"-", false},        // no digit at all
        {".", false}, {".5", false}, {"5.", false}, {"-.5", false}, {"-5.", false},
        {"1-2", false}, {"--1", false}, {"1.2.3", false}, {"1 2", false},
        {"1e5", false}, {"+5", false}, {"1,000", false}, {"abc", false}, {"１２", false}, {"12元", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumberStr(u8(c.text)), c.number) << '"' << c.text << '"';
}

TEST(Text, NormalizeNumberStr)
{
    const struct { const char *text, *expected; } cases[] = {
        {"12.50", "12.50"}, {" -7 ", "-7"}, {"123456789012345678", "123456789012345678"},   // plain: kept
        {"1e3", "1000"}, {"+5", "5"}, {"-.5", "-0.5"}, {".5", "0.5"}, {"5.", "5"},
        {"1.23456789012345678e2", "123.456789012346"},                                     // 15 digits
        {"1e20", "1e+20"}, {"-0e1", "0"},
        {"", "0"}, {"abc", "0"}, {"1,000", "0"}, {"inf", "0"}, {"nan", "0"}, {"1e400", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeNumberStr(u8(c.text)), u8(c.expected)) << '"' << c.text << '"';
}

TEST(Text, Round2RoundsHalvesAsWritten)
{
    const struct { const char *text; double expected; } cases[] = {
        {"2.675", 2.68}, {"1.005", 1.01}, {"-2.675", -2.68}, {"0.125", 0.13}, {"2.674", 2.67},
        {"12", 12}, {" 3.14159 ", 3.14}, {"1e2", 100}, {"-0.001", 0}, {"123456789.995", 123456790.0},
        {"", 0}, {"abc", 0}, {"1,000.5", 0}, {"12元", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Round2(u8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(Text, FigureOrZeroTakesThousandsCommas)
{
    const struct { const char *text; double expected; } cases[] = {
        {"1,234.50", 1234.5}, {" 12,345,678 ", 12345678}, {"-1,000", -1000}, {"12.344", 12.344}, {"0", 0},
        {"", 0}, {"—", 0}, {"12元", 0}, {"1e5", 0}, {"1.2.3", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FigureOrZero(u8(c.text)), c.expected) << '"' << c.text << '"';
}

// The strict reading the others rest on: a figure, or nothing where a checking reader refuses the text
// (an empty cell is none too: a reader that counts it as 0 says so itself).
TEST(Text, FigureInTellsAFigureFromOtherText)
{
    const struct { const char *text; std::optional<double> figure; } cases[] = {
        {"1,234.50", 1234.5}, {" -1,000 ", -1000}, {"7", 7}, {"-0", 0}, {"0.005", 0.005},
        {"", std::nullopt}, {"   ", std::nullopt}, {",", std::nullopt}, {"—", std::nullopt}, {"12元", std::nullopt},
        {"abc", std::nullopt}, {"1e5", std::nullopt}, {"1.2.3", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FigureIn(u8(c.text)), c.figure) << '"' << c.text << '"';
    EXPECT_EQ(FigureIn(QString(400, u'9')), std::nullopt);   // beyond a double's range
    EXPECT_FALSE(std::signbit(*FigureIn(u8("-0"))));
}

// A cell's figure as the sheets keep it, two decimals rounded as written.
TEST(Text, Round2FigureRoundsTheFigureAsWritten)
{
    const struct { const char *text; double expected; } cases[] = {
        {"12.345", 12.35}, {"-5", -5}, {" 7 ", 7}, {"0.005", 0.01}, {"2.675", 2.68}, {"1,234.565", 1234.57},
        {"1,234.50", 1234.5}, {"-1,000.004", -1000}, {"", 0}, {"abc", 0}, {"—", 0}, {"1e2", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Round2Figure(u8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(Text, CountAndDelete)
{
    const struct { const char *text, *sub; int count; } cases[] = {
        {"a|b|c", "|", 2}, {"资产|名称", "|", 1}, {"国有国有", "国有", 2},
        {"aaa", "aa", 1},    // removed occurrences do not overlap
        {"aabb", "ab", 2},   // removing the first brings a second together
        {"", "x", 0}, {"abc", "", 0}, {"abc", "x", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountAndDelete(u8(c.text), u8(c.sub)), c.count) << c.text << " / " << c.sub;
}

TEST(Text, CountGridMatches)
{
    const TextGrid grid = {
        {QStringLiteral("h0"), QStringLiteral("标题")},
        {QStringLiteral("1"), QStringLiteral("办公设备")},
        {QStringLiteral("2"), QStringLiteral("专用设备")},
        {QStringLiteral("3")},                              // short row: its cell 1 is empty
        {QStringLiteral("4"), QStringLiteral("家具")},
    };
    const QString sub = QStringLiteral("设备");
    EXPECT_EQ(CountGridMatches(grid, 1, 4, sub, 1), 2);
    EXPECT_EQ(CountGridMatches(grid, 2, 2, sub, 1), 1);       // inclusive range
    EXPECT_EQ(CountGridMatches(grid, 3, 2, sub, 1), 0);       // last < first
    EXPECT_EQ(CountGridMatches(grid, 0, 99, sub, 1), 2);      // rows past the grid are empty
    EXPECT_EQ(CountGridMatches(grid, 0, 4, sub, 5), 0);       // missing column
    EXPECT_EQ(CountGridMatches(grid, 0, 4, QString(), 1), 0);
}

TEST(Text, LastDotPosAndExcelColName)
{
    const struct { const char *text; int pos; } dots[] = {
        {"abc", 0}, {"", 0}, {"a.b.c", 4}, {".x", 1}, {"x.", 2}, {"资产.xls", 3},
    };
    for (const auto &c : dots)
        EXPECT_EQ(LastDotPos(u8(c.text)), c.pos) << c.text;

    const struct { int column; const char *name; } columns[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
        {0, ""}, {-3, ""},
    };
    for (const auto &c : columns)
        EXPECT_EQ(ExcelColName(c.column), u8(c.name)) << c.column;
}

TEST(Text, DateTexts)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(TodayText()).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$")).match(NowText()).hasMatch());
    EXPECT_EQ(QDate::fromString(TodayText(), Qt::ISODate), QDate::currentDate());
}

TEST(Text, NumberTextAndRoundTo)
{
    const struct { double value; const char *text; } numbers[] = {
        {100, "100"}, {19.9, "19.9"}, {-19.5, "-19.5"}, {0.1 + 0.2, "0.3"}, {1200.004, "1200.004"}, {0, "0"},
        {1000.25, "1000.25"}, {-0.05, "-0.05"}, {123456789012.34, "123456789012.34"}, {0.001, "0.001"},
        {1e-5, "1e-05"}, {1e14, "100000000000000"}, {5000.1, "5000.1"},
    };
    for (const auto &c : numbers)
        EXPECT_EQ(NumberText(c.value), u8(c.text)) << c.text;

    const struct { double value; int decimals; double rounded; } roundings[] = {
        {6.33333, 3, 6.333}, {3.16666, 4, 3.1667}, {19.456, 2, 19.46}, {1200.004, 2, 1200}, {-2.5, 0, -3},
    };
    for (const auto &c : roundings)
        EXPECT_DOUBLE_EQ(RoundTo(c.value, c.decimals), c.rounded) << c.value << " " << c.decimals;
}

// Figures of whole units are written from their digits: the same text as the general conversions
// (printf's fixed decimals, Qt's 15 significant digits) give, at every size up to the limit.
TEST(Text, WholeUnitsWriteFiguresAsTheGeneralConversionsDo)
{
    const double sizes[] = {0, 1, 7, 13, 99, 12345, 1000003, 987654321, 99999999999.0};
    for (const double size : sizes)
        for (int k = -150; k <= 150; k += 7)
            for (const int sign : {1, -1}) {
                const double v = sign * (size * 100 + k) / 100;
                EXPECT_EQ(NumberText(v), QString::number(v, 'g', 15)) << v;
                for (int decimals = 0; decimals <= 6; ++decimals) {
                    char printed[400];
                    const int length = std::snprintf(printed, sizeof printed, "%.*f", decimals, v);
                    if (const std::optional<qint64> units = WholeUnits(v, decimals)) {
                        char text[24];
                        const int n = UnitsText(*units, decimals, text);
                        // printf writes -0 where a negative value rounds to nothing; the digits match
                        const bool negativeZero = printed[0] == '-' && *units == 0;
                        EXPECT_EQ(QByteArray(text, n), QByteArray(printed + (negativeZero ? 1 : 0), length - negativeZero))
                            << v << " at " << decimals;
                    } else {
                        // hundredths are whole units at two decimals and more, below the limit
                        EXPECT_TRUE(decimals < 2 || std::fabs(v) * std::pow(10.0, decimals) >= 1e13) << v;
                    }
                }
            }
    // not the nearest double to a whole number of units, or too big, or no number
    EXPECT_FALSE(WholeUnits(0.1 + 0.2, 1).has_value());
    EXPECT_FALSE(WholeUnits(1e13, 0).has_value());
    EXPECT_FALSE(WholeUnits(std::nan(""), 2).has_value());
    EXPECT_FALSE(WholeUnits(1.5, 7).has_value());
    EXPECT_EQ(WholeUnits(-12.5, 2).value_or(0), -1250);
}

// A limit is shown in the unit that shows it: never "0 MB" for 256 KB.
TEST(Text, SizeTextTakesTheUnitThatShowsTheSize)
{
    const QList<QPair<qint64, QString>> cases = {
        {0, QStringLiteral("0 字节")},          {900, QStringLiteral("900 字节")},
        {1024, QStringLiteral("1 KB")},          {256 * 1024, QStringLiteral("256 KB")},
        {1536 * 1024, QStringLiteral("1.5 MB")}, {128LL * 1024 * 1024, QStringLiteral("128 MB")},
        {4LL << 30, QStringLiteral("4 GB")},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(SizeText(bytes), text) << bytes;
}

// A list of names in a message stops after a few and gives the whole count.
TEST(Text, ShortListCutsAtAFewWithTheCount)
{
    EXPECT_EQ(ShortList({}), QString());
    EXPECT_EQ(ShortList({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a、b"));
    QStringList many;
    for (int i = 0; i < 290000; ++i)
        many << QStringLiteral("t%1").arg(i);
    EXPECT_EQ(ShortList(many), QStringLiteral("t0、t1、t2、t3、t4等290000个"));
    EXPECT_EQ(ShortList(many.mid(0, 4), 3, QStringLiteral("，")), QStringLiteral("t0，t1，t2等4个"));
}

// Works until this thread has spent `millis` of processor time.
static void SpendProcessorTime(qint64 millis)
{
    const ReaderClock clock;
    for (volatile int spin = 0; clock.processorMillis() <= millis; spin = spin + 1) {
    }
}

// An input's time grows with its size from a small floor: the time that refuses a small input
// leaves a megabyte reading, whether its size was stated or counted as it was read.
TEST(ReadBudget, TheTimeGrowsWithTheInputsSizeFromASmallFloor)
{
    ReadLimits limits;
    limits.millis = 20;
    ReadBudget small(QStringLiteral("小.xml"), limits);
    ReadBudget stated(QStringLiteral("大.xml"), limits);
    stated.setInputSize(1024 * 1024);
    ReadBudget counted(QStringLiteral("读.xml"), limits);
    counted.addBytesRead(1024 * 1024);
    SpendProcessorTime(100 * kSanitizedSlowdown * kReadSlowdownOfBuild);
    EXPECT_THROW(small.checkTime(), ReadLimitError);
    EXPECT_NO_THROW(stated.checkTime());
    EXPECT_NO_THROW(counted.checkTime());
    EXPECT_EQ(stated.message(ReadBudget::Limit::Time), QStringLiteral("文件中的数据超出可读取的范围（读取时间最多3秒）：大.xml"));
}

// The time is the reader's own processor time: a machine busy with other work gives a reader less
// of a processor, and a real file then reads as on a quiet one. Time a reader spends waiting (here
// asleep, a while past its time) counts only against a far longer limit on the clock.
TEST(ReadBudget, OnlyTheReadersOwnProcessorTimeCounts)
{
    ReadLimits limits;
    limits.millis = 50;
    limits.millisPerMb = 0;
    const qint64 allowed = limits.millis * kSanitizedSlowdown * kReadSlowdownOfBuild;
    ReadBudget waiting(QStringLiteral("等.xml"), limits);
    QThread::msleep(quint64(2 * allowed));
    EXPECT_NO_THROW(waiting.checkTime());
    QThread::msleep(quint64(allowed * kReadWaitFactor));
    EXPECT_THROW(waiting.checkTime(), ReadLimitError);

    // another thread's work is not the reader's
    limits.millis = 200;
    ReadBudget reader(QStringLiteral("读.xml"), limits);
    std::thread busy([&] { SpendProcessorTime(limits.millis * kSanitizedSlowdown * kReadSlowdownOfBuild + 100); });
    busy.join();
    EXPECT_NO_THROW(reader.checkTime());
}

// A budget's refusal names the file and shows its limit in the unit that shows it.
TEST(ReadBudget, RefusalShowsTheLimitInItsUnit)
{
    ReadLimits limits;
    limits.textBytes = 256 * 1024;
    const ReadBudget budget(QStringLiteral("/tmp/某处/快报.db"), limits);
    EXPECT_EQ(budget.message(ReadBudget::Limit::Text), QStringLiteral("文件中的数据超出可读取的范围（单项文字最多256 KB）：快报.db"));
    EXPECT_EQ(budget.message(ReadBudget::Limit::BytesRead), QStringLiteral("文件中的数据超出可读取的范围（读取最多512 MB）：快报.db"));
}
