// The national code lists: the entry and place name a node gives, the files by kind in the program
// folder, and a file beyond what a code list may hold.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Bounded.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "financereports/logic/NationalCodeLists.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

// Checks how the national code lists are read and how their entries are taken apart. A node's text
// has the form code.name[suffix]; the names along a path of nodes join into a place name. The
// lists are files below the program folder, one chosen by each kind, with tabs giving the level of
// a line. The file tests therefore point the program folder at a temporary one, and lists beyond
// the reading limits must end in a refusal.
TEST(NationalCodeLists, EntryOfANode)
{
    struct Case {
        const char *text;
        const char *code, *name, *suffix, *result;
    };
    // The suffix runs from the first bracket to the end less one character, whichever character
    // that is: [大类]] gives 大类], and [c) gives c. The code ends at the first point, so 3.a.b keeps
    // a.b as its name.
    const Case cases[] = {
        {"110101.东城区[市辖区]", "110101", "东城区", "市辖区", "110101    东城区"},
        // no "[": no name, the result is the code and four blanks
        {"1201.无括号", "1201", "", "", "1201    "},
        // the name stops at the first "[", the suffix loses only its closing character
        {"A01.农业[大类]]", "A01", "农业", "大类]", "A01    农业"},
        {"3.a.b[c)", "3", "a.b", "c", "3    a.b"},
        {"100.[空名]", "100", "", "空名", "100    "},
    };
    for (const Case &c : cases) {
        const CodeEntry e = CodeEntryOfNode(QString::fromUtf8(c.text));
        EXPECT_EQ(e.code, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(e.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(e.suffix, QString::fromUtf8(c.suffix)) << c.text;
        EXPECT_EQ(e.result(), QString::fromUtf8(c.result)) << c.text;
    }
    // the name is looked for in the first 100 characters after the point only
    EXPECT_EQ(CodeNodeName(u"1."_s + QString(99, u'x') + u"[y]"_s), QString(99, u'x'));
    // With 99 characters before it, the bracket is the 100th and is still found. Here it is the
    // 101st, so the node has no name at all, not a shortened one.
    EXPECT_EQ(CodeNodeName(u"1."_s + QString(100, u'x') + u"[y]"_s), QString());
}

TEST(NationalCodeLists, PlaceNamesDownToTheThirdLevel)
{
    // The fifth node is there for the last check: paths of one to four nodes give a name, five
    // give none.
    const QStringList path{u"11.北京市[省]"_s, u"1101.市辖区[市]"_s, u"110101.东城区[区]"_s, u"11010101.东华门[街道]"_s,
                           u"1101010101.社区[居]"_s};
    const char *expected[] = {"北京市", "北京市市辖区", "北京市市辖区东城区", "北京市市辖区东城区东华门"};
    for (int depth = 0; depth < 4; ++depth)
        EXPECT_EQ(PlaceName(path.mid(0, depth + 1)), QString::fromUtf8(expected[depth])) << depth;
    EXPECT_FALSE(PlaceName(path).has_value());   // deeper: the place stays as it was
}

class CodeListFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is shared by the whole process, so it is remembered before the change
        // and put back in TearDown; otherwise later tests would look in a deleted folder.
        previous = ProgramDir();
        SetProgramDir(home.path());
    }
    void TearDown() override { SetProgramDir(previous); }
    // Opening for writing empties an existing file, so a test can reuse one name for several
    // contents. A failed ASSERT leaves only this helper; the calling test goes on.
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = home.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir home;
    QString previous;
};

TEST_F(CodeListFiles, EachKindReadsItsFile)
{
    // One tab more means one level deeper. This file ends its lines with CR LF and the next one
    // with LF alone, and both must read the same.
    write(u"lsexcel/产权参数/行政区划.txt"_s, "11.北京市[省]\r\n\t1101.市辖区[市]\r\n\t\t110101.东城区[区]\r\n12.天津市[省]\r\n");
    write(u"lsexcel/产权参数/组织形式.txt"_s, QString(u"100.国有企业[组织形式]\n"_s).toUtf8());
    // Two kinds share the one region file.
    for (const QString &kind : {kRegionKind, kRegionAddressKind}) {
        const QList<UnitTreeNode> tree = ReadCodeList(kind);
        ASSERT_EQ(tree.size(), 2) << kind.toStdString();
        // value(0) gives an empty node when there is no child, so a wrong tree fails the
        // comparison and does not crash the test.
        EXPECT_EQ(tree[0].children.value(0).children.value(0).text, u"110101.东城区[区]"_s);
        EXPECT_EQ(tree[1].code, u"12"_s);
    }
    EXPECT_EQ(ReadCodeList(kOrganisationFormKind).value(0).code, u"100"_s);
    // A kind that is not known gives an empty list, while a known kind whose file is missing is
    // refused below.
    EXPECT_TRUE(ReadCodeList(u"别的"_s).isEmpty());
    try {
        ReadCodeList(kIndustryKind);
        FAIL() << "a missing file was read";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"代码文件“lsexcel\\产权参数\\行业代码.txt”不存在或无法读取，请检查程序的安装。"_s);
    }
}

TEST_F(CodeListFiles, AFileBeyondTheBudgetIsRefusedByName)
{
    const ReadLimits limits = CodeListLimits();
    QByteArray deep;
    // The loop includes the limit itself, so the last line is indented by limits.depth tabs, the
    // first depth that is too much.
    for (int depth = 0; depth <= limits.depth; ++depth)
        deep += QByteArray(depth, '\t') + QByteArray::number(depth) + ".x[y]\n";
    QByteArray longLine = "1.";
    // The text after the point alone is one byte over the limit for a text.
    longLine += QByteArray(int(limits.textBytes) + 1, 'x');
    for (const QByteArray &bytes : {deep, longLine}) {
        write(u"lsexcel/产权参数/财政关系.txt"_s, bytes);
        try {
            ReadCodeList(kFinanceRelationKind);
            FAIL() << "read past the budget";
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().startsWith(u"文件中的数据超出可读取的范围"_s)) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(u"财政关系.txt"_s)) << r.message().toStdString();
        }
    }
}

TEST_F(CodeListFiles, HostileListsStayWithinBounds)
{
    const ReadLimits limits = CodeListLimits();
    const QByteArray line = "110101.东城区[市辖区]\n";
    struct Case {
        const char *what;
        QByteArray bytes;
        bool read;
    };
    // Line n carries n tabs, so the 5000 lines come to about 12.5 million bytes, nearly all of
    // them tabs.
    QByteArray nested;
    for (int depth = 0; depth < 5000; ++depth)
        nested += QByteArray(depth, '\t') + "1.x[y]\n";
    // The first two cases stand on either side of the limit on lines: exactly limits.elements
    // lines are read, one more is refused.
    const Case cases[] = {
        {"as many lines as a list may hold", line.repeated(int(limits.elements)), true},
        {"one line more", line.repeated(int(limits.elements) + 1), false},
        {"more bytes than a list may hold", QByteArray(int(limits.bytesRead) + 1, 'x'), false},
        {"five thousand levels", nested, false},
        {"one line of a megabyte", "1." + QByteArray(1024 * 1024, 'x') + "[y]", false},
    };
    for (const Case &c : cases) {
        write(u"lsexcel/产权参数/行政区划.txt"_s, c.bytes);
        // The read runs under bounds and reports its outcome as a code, so the refusal has to be
        // caught inside the function that is passed in.
        const quorin::test::BoundedRun run = quorin::test::runBounded([] {
            try {
                ReadCodeList(kRegionKind);
                return quorin::test::kBoundedRead;
            } catch (const Refusal &) {
                return quorin::test::kBoundedRefused;
            }
        });
        EXPECT_TRUE(run.withinBounds()) << c.what << ": " << run.describe();
        EXPECT_EQ(run.read(), c.read) << c.what << ": " << run.describe();
        // Checked besides read(), because a run that ended in neither way would also report that
        // it did not read.
        EXPECT_EQ(run.refused(), !c.read) << c.what << ": " << run.describe();
    }
}

}  // namespace
}  // namespace quorin::financereports
