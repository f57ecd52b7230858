// The inventory cover: its save (inserted once, then updated; both choices required), its export
// byte for byte, its code trees and its printed page.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "Refusals.h"
#include "core/util/Gbk.h"
#include "inventory/logic/Cover.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

CoverValues fixtureCover()
{
    // The officestate and officelevel filled in here are the two choices a save demands, so tests
    // of a refusal blank one of them. The qt value is left empty, which gives the export a label
    // with no value beside it.
    return {{u"dwmc"_s, u"第一中学"_s},   {u"duty"_s, u"李会计"_s},     {u"optioner"_s, u"张三"_s},
            {u"phone"_s, u"010-1234567"_s}, {u"code"_s, u"12345678-9"_s}, {u"xzls"_s, u"110101"_s},
            {u"bmbz"_s, u"103"_s},          {u"officecode"_s, u"200101"_s}, {u"officestate"_s, u"2"_s},
            {u"officelevel"_s, u"4"_s},     {u"officezip"_s, u"110102"_s}, {u"qt"_s, u""_s},
            {u"type"_s, u"单户报表"_s}};
}

class CoverTest : public CheckTablesDb {};

TEST_F(CoverTest, TheExportIsTheCoverSheetLineByLine)
{
    // The sheet has 25 lines of nine cells, so each line has eight commas and ends in CR LF.
    // Values do not share one column: the unit name stands in the second cell, the telephone in
    // the fifth and the unified code in the eighth. The comparison is on GBK bytes, so blanks in
    // the labels count too.
    const QByteArray expected = ToGbk(
        u",,,,,,,,\r\n"
        u"    单位名称：,第一中学,,,,,,,\r\n"
        u"    财务负责人：,李会计,,,,,,,\r\n"
        u"    填表人：,张三,,,,,,,\r\n"
        u"    电话号码（区号-电话号-分机号）：,,,,010-1234567,,,,\r\n"
        u",,,,,,,,\r\n"
        u"    单位统一代码：（各级技术监督局核发）,,,,,,,12345678-9,\r\n"
        u",,,,,,,,\r\n"
        u"    行政隶属关系,110101,,,部门标识代码,,,103,\r\n"
        u",,,,,,,,\r\n"
        u"    机构（行业）分类代码,,,,,,,200101,\r\n"
        u",,,,,,,,\r\n"
        u"    单位（性质）分类,,,,,,,,\r\n"
        u"      1、行政  2、事业  3、社会团体  4、房产经营单位,,,,,,,,\r\n"
        u"      5、企业管理事业单位,,,,,,,2,\r\n"
        u",,,,,,,,\r\n"
        u"  预算管理级次,,,,,,,,\r\n"
        u"    1、中央  2、省级  3、地（市）级  4、县级  5、乡（镇）级,,,,,,,4,\r\n"
        u",,,,,,,,\r\n"
        u"  所在地区（国家标准：行政区划代码）,,,,,,,110102,\r\n"
        u",,,,,,,,\r\n"
        u"  备用码,,,,,,,,\r\n"
        u",,,,,,,,\r\n"
        u"  报表类型,,,,,,,单户报表,\r\n"
        u",,,,,,,,\r\n"_s);
    EXPECT_EQ(CoverExportText(fixtureCover()), expected);

    // a comma or a quote in a value is quoted: the line keeps its nine cells
    CoverValues odd = fixtureCover();
    // The comma inside this value would make a tenth cell if it were written bare.
    odd.insert(u"dwmc"_s, u"第一中学,初中部"_s);
    odd.insert(u"qt"_s, u"say \"x\""_s);
    // Cutting the encoded bytes at the line feed is sound, since no byte of a two-byte GBK
    // character has that value.
    const QList<QByteArray> lines = CoverExportText(odd).split('\n');
    ASSERT_EQ(lines.size(), 26);   // 25 lines and the empty rest after the last line feed
    EXPECT_EQ(FromGbk(lines.at(1)), u"    单位名称：,\"第一中学,初中部\",,,,,,,\r"_s);
    // Each quote inside the value is doubled and the whole cell is put in quotes: say "x" becomes
    // "say ""x""".
    EXPECT_EQ(FromGbk(lines.at(21)), u"  备用码,,,,,,,\"say \"\"x\"\"\",\r"_s);
    for (int i = 0; i < 25; ++i) {
        QString line = FromGbk(lines.at(i));
        // Quoted cells are taken out first, so that only separators are counted. The unit name's
        // line has nine commas as written and eight once its quoted cell is gone.
        line.remove(QRegularExpression(u"\"[^\"]*(\"\"[^\"]*)*\""_s));
        EXPECT_EQ(line.count(u','), 8) << i;
        EXPECT_TRUE(lines.at(i).endsWith('\r')) << i;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(u"封面.txt"_s);
    ExportCover(path, fixtureCover());
    QFile file(path);
    // Opened without the text flag, so the line ends are compared as they stand on disk.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
}

TEST_F(CoverTest, TheFirstSaveInsertsTheCoverAndLaterOnesUpdateIt)
{
    // With no row in fm the read gives blanks and is not refused. A null and an empty QString
    // compare equal here.
    EXPECT_EQ(ReadCover(db()).value(u"dwmc"_s), QString());
    SaveCover(db(), fixtureCover());
    CoverValues changed = fixtureCover();
    changed.insert(u"dwmc"_s, u"第一中学（新）"_s);
    SaveCover(db(), changed);
    EXPECT_EQ(count(u"fm"_s), 1);
    // The whole map is compared, so all thirteen values must come back, the empty qt included.
    EXPECT_EQ(ReadCover(db()), changed);
}

TEST_F(CoverTest, ASaveWithoutBothChoicesNamesTheMissingOne)
{
    CoverValues noNature = fixtureCover();
    noNature.insert(u"officestate"_s, QString());
    const Refusal nature = quorin::test::RefusalOf([&] { SaveCover(db(), noNature); });
    EXPECT_EQ(nature.message(), u"请选择单位(性质)分类！"_s);
    // The refusal also carries the key of the missing value, not just a message.
    EXPECT_EQ(nature.field(), u"officestate"_s);
    CoverValues noLevel = fixtureCover();
    noLevel.insert(u"officelevel"_s, QString());
    EXPECT_EQ(quorin::test::RefusalOf([&] { SaveCover(db(), noLevel); }).message(), u"请选择预算管理级次！"_s);
    // Neither refused save left a row behind, so the choices are checked before anything is
    // inserted.
    EXPECT_EQ(count(u"fm"_s), 0);
}

TEST_F(CoverTest, APathIsAddedOnceAndTheTreesAreSorted)
{
    QList<CodeTreeNode> roots;
    AddTreePath(roots, {u"2 乙"_s, u"21 乙一"_s});
    AddTreePath(roots, {u"1 甲"_s});
    AddTreePath(roots, {u"2 乙"_s, u"21 乙一"_s});
    AddTreePath(roots, {u"2 乙"_s, u"20 乙零"_s});
    AddTreePath(roots, {});
    // Of the five calls, the repeated path and the empty one add nothing. The roots still stand in
    // the order they were added, with 乙 first and its children as 21, 20.
    ASSERT_EQ(roots.size(), 2);
    ASSERT_EQ(roots.at(0).children.size(), 2);
    // Sorting goes down into the children as well: 甲 moves before 乙, and 20 before 21.
    SortTree(roots);
    EXPECT_EQ(roots.at(0).text, u"1 甲"_s);
    EXPECT_EQ(roots.at(1).children.at(0).text, u"20 乙零"_s);

    const QList<CodeTreeNode> regions = RegionTree(db(), u"110000 北京市"_s);
    ASSERT_EQ(regions.size(), 1);
    EXPECT_EQ(regions.first().text, u"110000 北京市"_s);
    // The region tree has three levels here, and only the given top region is returned.
    EXPECT_EQ(regions.first().children.first().children.first().text, u"110101 东城区"_s);
    EXPECT_EQ(NodeCode(u"110101 东城区"_s), u"110101"_s);
    // The code is the part before the blank; a text without a blank is returned whole.
    EXPECT_EQ(NodeCode(u"1101"_s), u"1101"_s);
    EXPECT_FALSE(InstitutionClassTree(db()).isEmpty());
}

TEST_F(CoverTest, ThePrintedCoverShowsTheValuesAndTheChosenDigits)
{
    const QString text = CoverDocument(fixtureCover()).toPlainText();
    for (const QString &part : {u"预算单位清产核资报表"_s, u"单位公章"_s, u"单 位 名 称："_s, u"第一中学"_s, u"报 送 日 期："_s,
                                u"单位统一代码：(各级技术监督局核发)"_s, u"12345678-9"_s, u"110101"_s, u"200101"_s,
                                u"4、房产经管单位    5、企业管理事业单位"_s, u"1、中央 2、省级 3、地(市)级 4、县级 5、乡(镇)级"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // The report type is written to the export but has no place on the printed page.
    EXPECT_FALSE(text.contains(u"单户报表"_s));
}

}  // namespace

}  // namespace quorin::inventory::test
