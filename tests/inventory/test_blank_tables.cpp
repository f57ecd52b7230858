// The five blank base tables: their titles, heads, paper, 25 numbered empty lines (the books' kinds
// preprinted in their first eleven) and the totals and signatures under them.

#include <gtest/gtest.h>

#include "report/LaidOutDocument.h"
#include "inventory/logic/BlankTables.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

// Each of the five blank tables, numbered 0 to 4, is laid out and its page searched for the texts
// it must carry. A case holds a table's number, title, page size in millimetres and some of its
// own heads; the labels common to all five are added in the loop. Table 2 is then read again line
// by line for its preprinted kinds.
struct BlankCase {
    int which;
    const char16_t *title;
    QSizeF page;
    QStringList heads;
};

TEST(BlankTables, EachHasItsHeadsAndTwentyFiveNumberedLines)
{
    const QList<BlankCase> cases{
        {0, u"资产清查基础数据登记表", {420, 297}, {u"分类号"_s, u"型号规格"_s, u"帐面数"_s, u"清查数"_s}},
        {1, u"资产清查数据登记表", {420, 297}, {u"造价"_s, u"建置日期"_s, u"房产/宗地编号"_s}},
        {2, u"资产清查基础数据登记表", {420, 297}, {u"资料类型"_s, u"备   注"_s, u"中文图书"_s, u"其他资料"_s}},
        {3, u"资产清查基础数据登记表", {420, 297}, {u"面积"_s, u"土地证号"_s, u"所属部门"_s}},
        {4, u"资产清查基础数据登记表", {297, 210}, {u"填报部门（使用部门）："_s, u"单价"_s, u"金额"_s}},
    };
    for (const BlankCase &c : cases) {
        SCOPED_TRACE(c.which);
        const report::LaidOutDocument document = BlankBaseTable(c.which);
        ASSERT_EQ(document.pageCount(), 1);
        // One millimetre of tolerance leaves room for rounding in the page size.
        EXPECT_NEAR(document.pageSizeMm.width(), c.page.width(), 1);
        EXPECT_NEAR(document.pageSizeMm.height(), c.page.height(), 1);
        const QStringList texts = document.texts(0);
        // The title has to be the first text laid out, not just somewhere on the page.
        EXPECT_EQ(texts.first(), QString::fromUtf16(c.title));
        for (const QString &part : c.heads + QStringList{u"序号"_s, u"填报日期："_s, u"合计数量："_s, u"合计金额："_s,
                                                         u"制表："_s, u"审核："_s, u"负责："_s})
            EXPECT_TRUE(texts.contains(part) || document.pageText(0).contains(part)) << part.toStdString();
        for (int line = 1; line <= 25; ++line)
            EXPECT_TRUE(texts.contains(QString::number(line))) << line;
        EXPECT_FALSE(texts.contains(u"26"_s));
    }
    // the books' kinds stop at line 11
    const QString books = BlankBaseTable(2).pageText(0);
    const QStringList lines = books.split(u'\n');
    // Finds the line that begins with a number followed by a space, or is the number alone, so 1
    // does not match 11. An empty string comes back when there is none, and both checks below then
    // fail.
    const auto lineOf = [&](const QString &number) {
        for (const QString &l : lines)
            if (l.startsWith(number + u' ') || l == number)
                return l;
        return QString();
    };
    EXPECT_TRUE(lineOf(u"11"_s).contains(u"其他资料"_s));
    EXPECT_EQ(lineOf(u"12"_s).trimmed(), u"12"_s);
}

}  // namespace

}  // namespace quorin::inventory::test
