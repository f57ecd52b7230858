/*
 * Builds small .docx packages, changes them through DocxTemplate and checks both the text it
 * reports and the XML it saves. Most edits are checked by saving to a second file and opening that
 * again, so that what reached the disk is compared and not just the state in memory. Damaged
 * packages must already fail in the constructor. Two tests with very many runs or package members
 * put a time limit on work that must not grow with the square of the count.
 */
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "office/DocxTemplate.h"
#include "office/ZipFile.h"
#include "CpuTimer.h"

using namespace quorin::office;
using quorin::test::randomBytes;
using quorin::test::truncatedCopy;
using quorin::test::writeBytes;
using quorin::test::makeDocx;

namespace {

// Reads one package member as text. A member that cannot be read gives an empty string, so a
// contains() check on it fails instead of crashing.
QString part(const QString &docx, const char *name)
{
    ZipReader zip(docx);
    return QString::fromUtf8(zip.read(name).value_or(QByteArray()));
}

}  // namespace

TEST(Docx, PlaceholderSplitOverRunsIsReplacedInBodyAndHeader)
{
    QTemporaryDir dir;
    // The body placeholder starts in a bold run and ends in a plain one, and the header's is split
    // as well, so neither can be found by searching a single run.
    const QString path = makeDocx(
        dir.filePath(QStringLiteral("模板.docx")),
        QStringLiteral("<w:p><w:r><w:t>单位名称：</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>[单</w:t></w:r>"
                       "<w:r><w:t>位名称]</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t xml:space=\"preserve\">合计 </w:t></w:r><w:r><w:t>[金额]</w:t></w:r><w:r><w:t>元</w:t></w:r></w:p>"),
        QStringLiteral("<w:p><w:r><w:t>[单位</w:t></w:r><w:r><w:t>名称]报表</w:t></w:r></w:p>"));

    DocxTemplate doc(path);
    // Only body text is reported, without the header, and each paragraph ends in one \r.
    EXPECT_EQ(doc.documentText(), QStringLiteral("单位名称：[单位名称]\r合计 [金额]元\r"));
    // The position is the offset just past the match: 5 characters come before the placeholder and
    // it is 6 long, giving 11. For the next one, 12 characters of first paragraph with its \r, 3
    // of text and 4 of placeholder give 19.
    EXPECT_EQ(doc.WordFindPos(QStringLiteral("[单位名称]")), 11);
    EXPECT_EQ(doc.WordFindPos(QStringLiteral("[金额]")), 19);
    EXPECT_EQ(doc.WordFindPos(QStringLiteral("[不存在]")), -1);

    // The count covers one match in the body and one in the header. The & and <> in the new text
    // check that it is escaped in the XML and reads back unchanged.
    EXPECT_EQ(doc.WordReplaceAll(QStringLiteral("[单位名称]"), QStringLiteral("市财政局 & <附属>")), 2);
    EXPECT_EQ(doc.WordFindPos(QStringLiteral("[单位名称]")), -1);
    const QString out = dir.filePath(QStringLiteral("结果.docx"));
    doc.saveAs(out);

    const DocxTemplate reread(out);
    EXPECT_EQ(reread.documentText(), QStringLiteral("单位名称：市财政局 & <附属>\r合计 [金额]元\r"));
    // the replacement takes the formatting of the run where the placeholder began
    EXPECT_TRUE(part(out, "word/document.xml")
                    .contains(QStringLiteral("<w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">市财政局 &amp; &lt;附属&gt;</w:t>")));
    // The run where the header placeholder ended keeps the text that followed it.
    EXPECT_TRUE(part(out, "word/header1.xml")
                    .contains(QStringLiteral("市财政局 &amp; &lt;附属&gt;</w:t></w:r><w:r><w:t xml:space=\"preserve\">报表</w:t>")));
    // Replacing text neither adds nor drops package members.
    EXPECT_EQ(ZipReader(out).entryNames(), ZipReader(path).entryNames());
    EXPECT_EQ(part(out, "[Content_Types].xml"), part(path, "[Content_Types].xml"));
}

TEST(Docx, MatchingRules)
{
    struct Case {
        QString paragraph;   // the runs of one paragraph
        QString find, replacement;
        int count;
        QString text;        // the paragraph's text afterwards
    };
    // Makes one run; xml:space keeps blanks at the ends of its text significant.
    const auto r = [](const QString &t) { return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(t); };
    const QList<Case> cases{
        // Latin placeholders match whole words only, in any case
        {r(QStringLiteral("abcd abc ABC")), QStringLiteral("abc"), QStringLiteral("X"), 2, QStringLiteral("abcd X X")},
        // Chinese text has no word boundaries
        {r(QStringLiteral("总金额合计")), QStringLiteral("金额"), QStringLiteral("X"), 1, QStringLiteral("总X合计")},
        // three runs, the middle one swallowed
        {r(QStringLiteral("[")) + r(QStringLiteral("金额")) + r(QStringLiteral("]元")), QStringLiteral("[金额]"),
         QStringLiteral("100"), 1, QStringLiteral("100元")},
        // an empty replacement deletes
        {r(QStringLiteral("删除[占位]这里")), QStringLiteral("[占位]"), QString(), 1, QStringLiteral("删除这里")},
        // the replacement is not searched again
        {r(QStringLiteral("[a][a]")), QStringLiteral("[a]"), QStringLiteral("[a][a]"), 2, QStringLiteral("[a][a][a][a]")},
        // a tab between the halves is no part of a placeholder
        {r(QStringLiteral("[金")) + QStringLiteral("<w:r><w:tab/></w:r>") + r(QStringLiteral("额]")), QStringLiteral("[金额]"),
         QStringLiteral("X"), 0, QStringLiteral("[金\t额]")},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Every case overwrites the same file, and the template is opened only after makeDocx has
        // returned its path.
        DocxTemplate doc(makeDocx(dir.filePath(QStringLiteral("case.docx")), QStringLiteral("<w:p>%1</w:p>").arg(c.paragraph)));
        EXPECT_EQ(doc.WordReplaceAll(c.find, c.replacement), c.count) << c.paragraph.toStdString();
        EXPECT_EQ(doc.documentText(), c.text + u'\r') << c.paragraph.toStdString();
    }
}

TEST(Docx, DamagedDocumentsAreRefusedWithTheirName)
{
    QTemporaryDir dir;
    const QString good = makeDocx(dir.filePath(QStringLiteral("good.docx")), QStringLiteral("<w:p><w:r><w:t>正文</w:t></w:r></w:p>"));
    // Each entry pairs a file name with the function that writes a damaged file there: a cut
    // package, bytes that are no package, a package without word/document.xml, and a document
    // whose XML is not well formed.
    const QList<QPair<QString, std::function<void(const QString &)>>> cases{
        {QStringLiteral("截断.docx"), [&](const QString &p) { truncatedCopy(good, p, QFileInfo(good).size() - 30); }},
        {QStringLiteral("random.docx"), [](const QString &p) { writeBytes(p, randomBytes(3000)); }},
        {QStringLiteral("no-document.docx"), [](const QString &p) {
             ZipWriter z(p);
             z.add(QStringLiteral("word/styles.xml"), "<w:styles/>");
             z.close();
         }},
        {QStringLiteral("broken-xml.docx"), [](const QString &p) {
             // The w:t element is still open when w:r closes.
             makeDocx(p, QStringLiteral("<w:p><w:r><w:t>未闭合</w:r></w:p>"));
         }},
    };
    for (const auto &[file, make] : cases) {
        const QString path = dir.filePath(file);
        make(path);
        try {
            DocxTemplate doc(path);
            ADD_FAILURE() << "accepted " << file.toStdString();
        } catch (const OfficeError &e) {
            // The message carries the bare file name, not the full path that was passed in.
            EXPECT_EQ(e.message(), QStringLiteral("文件已损坏或不是有效的Word文件：%1").arg(file));
        }
    }
}

TEST(Docx, ManyPlaceholdersAreReplacedInOnePass)
{
    // 131072 placeholders, each in a run of its own, all in one paragraph
    constexpr int kCount = 131072;
    QTemporaryDir dir;
    DocxTemplate doc(makeDocx(dir.filePath(QStringLiteral("多.docx")),
                              QStringLiteral("<w:p>%1</w:p>").arg(QStringLiteral("<w:r><w:t>[a]</w:t></w:r>").repeated(kCount))));
    // Started after loading, so only the replacement is measured.
    const quorin::test::CpuTimer timer;
    EXPECT_EQ(doc.WordReplaceAll(QStringLiteral("[a]"), QStringLiteral("值")), kCount);
    EXPECT_LT(timer.elapsed(), 5000);   // a third of a second here; time quadratic in the count took minutes
    EXPECT_EQ(doc.documentText(), QString(kCount, u'值') + u'\r');
}

TEST(Docx, PackageOfManyMembersLoadsInOnePass)
{
    // 20000 members besides the document: looked up one by one by name, they took minutes
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("成员.docx"));
    {
        // The inner scope ends the writer, closed and checked, before the package is opened for
        // reading.
        ZipWriter zip(path);
        zip.add(QStringLiteral("word/document.xml"),
                R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>正文</w:t></w:r></w:p></w:body></w:document>)");
        for (int i = 0; i < 20000; ++i)
            zip.add(QStringLiteral("media/%1.bin").arg(i), {});
        ASSERT_TRUE(zip.close());
    }
    // The limit covers loading alone; the save further down is not timed.
    const quorin::test::CpuTimer timer;
    const DocxTemplate doc(path);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(doc.documentText(), QStringLiteral("正文\r"));
    const QString out = dir.filePath(QStringLiteral("副本.docx"));
    doc.saveAs(out);
    // All 20001 names must survive the save, including members the template has no use for.
    EXPECT_EQ(ZipReader(out).entryNames(), ZipReader(path).entryNames());
}

TEST(Docx, TableAndPictureTakeThePlaceOfTheirPlaceholders)
{
    QTemporaryDir dir;
    // The table placeholder occurs twice, first split over two runs with text on both sides, then
    // alone in a paragraph, to show which one is taken.
    const QString path = makeDocx(
        dir.filePath(QStringLiteral("对象.docx")),
        QStringLiteral("<w:p><w:r><w:t>表前【资产</w:t></w:r><w:r><w:t>列表】表后</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t>【资产列表】</w:t></w:r></w:p>"
                       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>图：【资产图表】。</w:t></w:r></w:p>"));
    DocxTemplate doc(path);
    DocxTable table;
    table.rows = {{QStringLiteral("序号"), QStringLiteral("资产名称")}, {QStringLiteral("1"), QStringLiteral("资产 & 总额")}};
    table.columnWidths = {57, 171};
    table.fontSize = 8;
    table.centred = true;
    ASSERT_TRUE(doc.WordInsertTable(QStringLiteral("【资产列表】"), table));
    // Just the PNG signature and filler, which is no decodable image: the displayed size has to
    // come from the QSize argument.
    const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\nfake");
    ASSERT_TRUE(doc.WordInsertPicture(QStringLiteral("【资产图表】"), png, QSize(649, 401)));
    // An absent placeholder is reported by false, and the document gains no picture from it.
    EXPECT_FALSE(doc.WordInsertPicture(QStringLiteral("【不存在】"), png, QSize(10, 10)));
    const QString out = dir.filePath(QStringLiteral("结果.docx"));
    doc.saveAs(out);

    // the first occurrence only: the paragraph split round the table, the second one left
    const DocxTemplate reread(out);
    // Every table cell counts as a paragraph with its own \r, and the end of a row adds nothing
    // more.
    EXPECT_EQ(reread.documentText(),
              QStringLiteral("表前\r序号\r资产名称\r1\r资产 & 总额\r表后\r【资产列表】\r图：。\r"));
    const QString xml = part(out, "word/document.xml");
    EXPECT_EQ(xml.count(QStringLiteral("<w:tbl ")), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:jc w:val=\"center\"/><w:tblBorders>")));
    // Widths are given in points and stored in twentieths of a point: 57 * 20 = 1140 and 171 * 20
    // = 3420.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:gridCol w:w=\"1140\"/><w:gridCol w:w=\"3420\"/>")));
    // Font sizes are stored in half-points, so 8 becomes 16. The heading row is bold.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:rPr><w:b/><w:sz w:val=\"16\"/><w:szCs w:val=\"16\"/></w:rPr>"
                                            "<w:t xml:space=\"preserve\">序号</w:t>")));
    // the picture sits in the placeholder's run, between the text before and after it
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:t xml:space=\"preserve\">图：</w:t><w:drawing ")));
    // Pixels become EMU at 96 per inch, 9525 each: 649 * 9525 = 6181725 and 401 * 9525 = 3819525.
    EXPECT_TRUE(xml.contains(QStringLiteral("<wp:extent cx=\"6181725\" cy=\"3819525\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("</w:drawing><w:t xml:space=\"preserve\">。</w:t>")));
    EXPECT_EQ(ZipReader(out).read("word/media/quorin_picture1.png").value_or(QByteArray()), png);
    // The drawing finds its image through this relationship, whose target is relative to the word
    // folder.
    EXPECT_TRUE(part(out, "word/_rels/document.xml.rels")
                    .contains(QStringLiteral("Id=\"rIdQuorinPicture1\" "
                                             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                                             "Target=\"media/quorin_picture1.png\"")));
    // A package must declare a content type for the png extension once it holds such a member.
    EXPECT_TRUE(part(out, "[Content_Types].xml").contains(QStringLiteral("<Default Extension=\"png\" ContentType=\"image/png\"/>")));
}
