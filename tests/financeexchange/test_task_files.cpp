// The task data files: the bytes of both line styles, the furniture file that holds both, the
// reader that takes either back, and the files' names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Refusals.h"
#include "core/data/Refusal.h"
#include "core/util/Gbk.h"
#include "financeexchange/logic/TaskFileNames.h"
#include "financeexchange/logic/TaskRecords.h"
#include "office/OfficeError.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The names and values a reader finds in the bytes.
QList<QStringList> readBack(const QByteArray &bytes)
{
    ReadBudget budget = office::officeBudget(u"t.data"_s, TaskFileLimits());
    TaskFileReader in(bytes, u"t.data"_s, budget);
    QList<QStringList> lines{in.names()};
    QStringList values;
    while (in.next(values))
        lines << values;
    return lines;
}

}  // namespace

TEST(TaskFiles, LineStyles)
{
    QTemporaryDir dir;
    const QString messy = u" 办公\t桌\r\n一\x17号 "_s;   // TAB, line break and character 23 in a value
    const struct {
        const char *what;
        LineStyle style;
        QString cleaned;
        QByteArray expected;
    } cases[] = {
        {"grid: trimmed, cleaned, a TAB after every value and CR LF after every line", LineStyle::Grid,
         u"办公桌一号"_s, "NAME\tQTY\t\r\n" + ToGbk(u"办公桌一号"_s) + "\t3\t\r\n\t\t\r\n"},
        {"query export: cleaned but not trimmed, TAB and CR LF only between", LineStyle::QueryExport,
         u" 办公桌一号 "_s, "NAME\tQTY\r\n" + ToGbk(u" 办公桌一号 "_s) + "\t3\r\n\t"},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.what).left(4));
        {
            TaskFileWriter out(path, c.style);
            out.header({u"NAME"_s, u"QTY"_s});
            out.record({messy, u"3"_s});
            out.record({QString(), QString()});
            EXPECT_FALSE(QFile::exists(path)) << c.what;   // nothing there before the commit
            out.commit();
            EXPECT_EQ(out.lines(), 3) << c.what;
        }
        EXPECT_EQ(fileBytes(path), c.expected) << c.what;
        EXPECT_EQ(CleanedTaskValue(messy, c.style), ToGbk(c.cleaned)) << c.what;
        EXPECT_EQ(readBack(c.expected),
                  (QList<QStringList>{{u"NAME"_s, u"QTY"_s}, {c.cleaned, u"3"_s}, {QString(), QString()}}))
            << c.what;
    }

    // The furniture file: its records as a query export, then the disposal records appended as
    // grid lines, each starting on a line of its own.
    const QString furniture = dir.filePath(u"11.data"_s);
    {
        TaskFileWriter out(furniture, LineStyle::QueryExport);
        out.header({u"G_ID"_s, u"RWID"_s});
        out.record({u"A"_s, u"1"_s});
        out.record({u"B"_s, u"2"_s});
        out.setStyle(LineStyle::Grid);
        out.record({u"C"_s, u"3"_s});
        out.record({u"D"_s, u"4"_s});
        out.commit();
    }
    const QByteArray mixed = fileBytes(furniture);
    EXPECT_EQ(mixed, QByteArray("G_ID\tRWID\r\nA\t1\r\nB\t2\r\nC\t3\t\r\nD\t4\t\r\n"));
    EXPECT_EQ(readBack(mixed).size(), 5);

    // A writer left without its commit leaves nothing behind.
    const QString dropped = dir.filePath(u"dropped.data"_s);
    {
        TaskFileWriter out(dropped, LineStyle::Grid);
        out.header({u"A"_s});
    }
    EXPECT_FALSE(QFile::exists(dropped));
    // A folder that is not there is refused naming the file.
    EXPECT_TRUE(quorin::test::RefusalOf([&] { TaskFileWriter(dir.filePath(u"missing/x.data"_s), LineStyle::Grid); })
                    .message()
                    .contains(u"x.data"_s));
}

TEST(TaskFiles, ReaderRefusals)
{
    // values beyond the names (past the grid style's one trailing TAB)
    const QByteArray extra = "A\tB\r\n1\t2\t3\r\n";
    EXPECT_EQ(quorin::test::RefusalOf([&] { readBack(extra); }).message(), u"任务文件第2行的数据多于字段：t.data"_s);
    // fewer values are padded; empty lines between parts and a last line without its end pass
    EXPECT_EQ(readBack("A\tB\t\r\n1\r\n\r\n2\t3"), (QList<QStringList>{{u"A"_s, u"B"_s}, {u"1"_s, QString()}, {u"2"_s, u"3"_s}}));
    EXPECT_EQ(readBack(QByteArray()), QList<QStringList>{QStringList()});
    // a file over the line budget is refused by the budget
    ReadLimits tight = TaskFileLimits();
    tight.elements = 3;
    ReadBudget budget = office::officeBudget(u"t.data"_s, tight);
    EXPECT_THROW(
        {
            TaskFileReader in("A\r\n1\r\n2\r\n3\r\n", u"t.data"_s, budget);
            QStringList values;
            while (in.next(values)) {
            }
        },
        office::OfficeError);
}

// Reading only some fields writes each record over the texts of the one before: a value kept from
// an earlier record keeps its text, a shorter value replaces a longer one whole, an empty field is
// an empty text and a field past the line's end a null one.
TEST(TaskFiles, WantedFieldsOfRecordsReadOneOverAnother)
{
    const QByteArray bytes = ToGbk(u"A\tB\tC\r\n资产长名称\t12345\t甲\r\n短\t\r\n乙丙\t6\t丁\r\n"_s);
    ReadBudget budget = office::officeBudget(u"t.data"_s, TaskFileLimits());
    TaskFileReader in(bytes, u"t.data"_s, budget);
    const QList<int> wanted{1, 0, 7};
    QStringList values;
    ASSERT_TRUE(in.next(values, wanted));
    const QStringList kept = values;
    EXPECT_EQ(kept, (QStringList{u"12345"_s, u"资产长名称"_s, QString()}));
    struct Expect {
        QStringList values;
        QList<bool> nulls;
    };
    const QList<Expect> expected{
        {{u""_s, u"短"_s, QString()}, {false, false, true}},
        {{u"6"_s, u"乙丙"_s, QString()}, {false, false, true}},
    };
    for (const Expect &e : expected) {
        ASSERT_TRUE(in.next(values, wanted));
        EXPECT_EQ(values, e.values);
        for (qsizetype i = 0; i < e.nulls.size(); ++i)
            EXPECT_EQ(values.at(i).isNull(), e.nulls.at(i)) << i;
    }
    EXPECT_FALSE(in.next(values, wanted));
    EXPECT_EQ(kept, (QStringList{u"12345"_s, u"资产长名称"_s, QString()}));
}

TEST(TaskFiles, Templates)
{
    const struct {
        QByteArray bytes;
        QStringList names;
    } cases[] = {
        {"A\tB\t\r\nignored\r\n", {u"A"_s, u"B"_s}},             // a closing TAB adds no name
        {"A\t\tB", {u"A"_s, QString(), u"B"_s}},               // two TABs in a row: an empty name
        {" FD_1 \t FD_2\r\n", {u"FD_1"_s, u"FD_2"_s}},
        {"", {}},
        {"\r\nA\tB", {}},                                       // the first line only
        {" A \t B\r\nC\tD", {u"A"_s, u"B"_s}},
        {"A\nB", {u"A"_s}},
        {ToGbk(u"字段\tFD_1"_s), {u"字段"_s, u"FD_1"_s}},
    };
    for (const auto &c : cases) {
        ReadBudget budget = office::officeBudget(u"t.data"_s, TaskTemplateLimits());
        EXPECT_EQ(TaskTemplateNames(c.bytes, budget), c.names) << c.bytes.constData();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ZCGL_TB74表样.data"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToGbk(u"FD_221\t名称\r\n"_s));
    file.close();
    EXPECT_EQ(LoadTaskTemplate(path), (QStringList{u"FD_221"_s, u"名称"_s}));
    EXPECT_TRUE(quorin::test::RefusalOf([&] { LoadTaskTemplate(dir.filePath(u"ZCGL_TB75表样.data"_s)); })
                    .message()
                    .contains(u"ZCGL_TB75表样.data"_s));
    // one line beyond a template's budget is refused naming the file
    const QString longPath = dir.filePath(u"ZCGL_TB76表样.data"_s);
    QFile longFile(longPath);
    ASSERT_TRUE(longFile.open(QIODevice::WriteOnly));
    longFile.write(QByteArray(300 * 1024, 'A'));
    longFile.close();
    EXPECT_TRUE(quorin::test::RefusalOf([&] { LoadTaskTemplate(longPath); }).message().contains(u"ZCGL_TB76表样.data"_s));
}

TEST(TaskFiles, Names)
{
    const QDateTime clock(QDate(2024, 3, 5), QTime(9, 7, 3));
    // the UTF-8 bytes of 单据任务, 组织机构任务 and 机构人员情况表任务 as the finance software expects them
    const QByteArray bill = QByteArray::fromHex("E58D95E68DAEE4BBBBE58AA1");
    const QByteArray organisation = QByteArray::fromHex("E7BB84E7BB87E69CBAE69E84E4BBBBE58AA1");
    const QByteArray personnel = QByteArray::fromHex("E69CBAE69E84E4BABAE59198E68385E586B5E8A1A8E4BBBBE58AA1");
    const struct {
        int slot;
        QByteArray name;
    } cases[] = {
        {0, organisation + "sys_orgunit202403050907030-DDF184BA87.data"},
        {1, bill + "GD_AssetCard_H202403050907031-DDF184BA87.data"},
        {9, bill + "GD_AssetCard_H202403050907039-DDF184BA87.data"},
        {11, bill + "GD_AssetCard_H2024030509070311-DDF184BA87.data"},
        {13, bill + "MOF_BalanceSheetsy2024030509070313-DDF184BA87.data"},
        {14, bill + "MOF_BalanceSheetxz2024030509070314-DDF184BA87.data"},
        {16, bill + "GD_AssetDisMOF_I2024030509070316-DDF184BA87.data"},
        {17, personnel + "RENYJGQKB2024030509070317-DDF184BA87.data"},
        {18, bill + "GD_AssetCard_H2024030509070318-DDF184BA87.data"},
        {25, "JC_BM20240305090703B_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data"},
        {27, "JC_ASSETPLACE20240305090703C_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data"},
        {12, {}},
        {28, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TaskFileName(c.slot, clock), c.name) << c.slot;
    EXPECT_EQ(ReportTableFileName(74), QByteArray("ZCGL_TB74.data"));
    // as the finance software reads the name
    EXPECT_TRUE(TaskFileDisplayName(TaskFileName(1, clock)).startsWith(u"鍗曟嵁浠诲姟GD_AssetCard_H"_s));
    EXPECT_EQ(PackageFileName(u"测试单位"_s, clock), u"测试单位_基础数据采集202403050907037.dzp"_s);
    EXPECT_EQ(PackageFileName(u"a/b:c"_s, clock), u"a_b_c_基础数据采集202403050907037.dzp"_s);
}

}  // namespace quorin::financeexchange
