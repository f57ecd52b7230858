/*
 * Checks the xlsx reader, the writer and the heading layout built on the writer. Data mostly runs
 * from XlsxWriter to a file in a temporary folder, and from there through SpreadsheetReader::open
 * or XlsxReader into a SheetData, whose cells are addressed by row and column counted from 0.
 * Contents the writer would not produce are put together as XML and packed by ZipWriter or
 * writeWorkbookWithSheet. A workbook has to be saved before it can be read, and after a failed
 * save the writer takes no more cells.
 */
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <tuple>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "office/SpreadsheetReader.h"
#include "office/XlsxHeadings.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "office/ZipFile.h"

using namespace quorin::office;
using quorin::test::randomBytes;
using quorin::test::truncatedCopy;
using quorin::test::writeBytes;
using quorin::test::writeSampleWorkbook;
using quorin::test::writeWorkbookWithSheet;


TEST(Xlsx, WrittenWorkbookReadsBackWithTypesMergesAndFormulas)
{
    QTemporaryDir dir;
    const QString path = writeSampleWorkbook(dir.filePath(QStringLiteral("资产导出.xlsx")));
    EXPECT_EQ(SpreadsheetReader::detect(path), SpreadsheetReader::Format::Xlsx);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);   // no temporary file left

    const auto book = SpreadsheetReader::open(path);
    EXPECT_EQ(book->sheetNames(), (QStringList{QStringLiteral("资产清单"), QStringLiteral("第二页")}));
    const SheetData s = book->sheet(0);
    EXPECT_EQ(s.cell(0, 0), QVariant(QStringLiteral("国有资产清单")));
    // A CellRange is first row, first column, last row, last column, so this is A1:D1, the title
    // across the four columns.
    EXPECT_TRUE(s.merged.contains((CellRange{0, 0, 0, 3})));
    EXPECT_EQ(s.cell(1, 3), QVariant(QStringLiteral("购置日期")));
    EXPECT_EQ(s.cell(2, 0), QVariant(QStringLiteral("0001")));
    EXPECT_EQ(s.cell(2, 1), QVariant(QStringLiteral("办公桌")));
    EXPECT_EQ(s.cell(2, 2), QVariant(3.0));
    EXPECT_EQ(s.cell(2, 3), QVariant(QDate(2024, 3, 15)));
    EXPECT_EQ(s.cell(3, 2), QVariant(12.5));
    EXPECT_EQ(s.cell(3, 3), QVariant(QDate(2023, 12, 31)));
    // the formula comes back as its text; libxlsxwriter stored 0 as its value, which is not taken
    EXPECT_EQ(s.formulas.value({4, 2}), QStringLiteral("SUM(C3:C4)"));
    // The sum would be 3 + 12.5 = 15.5, so handing out the stored 0 would pass a wrong total off
    // as data.
    EXPECT_FALSE(s.cell(4, 2).isValid());
    EXPECT_EQ(book->sheet(QStringLiteral("第二页")).cell(0, 0), QVariant(QStringLiteral("备注")));
    EXPECT_THROW(book->sheet(QStringLiteral("没有")), OfficeError);
}

TEST(Xlsx, ReaderDecodesStylesStringsAndTypesOfOtherWriters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.xlsx"));
    ZipWriter zip(path);
    zip.add(QStringLiteral("_rels/.rels"),
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    zip.add(QStringLiteral("xl/workbook.xml"),
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="表1" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    // The workbook's r:id leads through this part to the sheet's file. A target is relative to xl/
    // unless it starts with a slash, as the one for the styles does, and then counts from the root
    // of the package; the reader has to resolve both.
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="/xl/styles.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)");
    // The xf under cellStyleXfs is a trap: only cellXfs index the cells' styles.
    zip.add(QStringLiteral("xl/styles.xml"), QStringLiteral(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="3"><numFmt numFmtId="176" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>
<numFmt numFmtId="177" formatCode="0.00_ "/><numFmt numFmtId="178" formatCode="[$-804]h:mm"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="176"/><xf numFmtId="177"/><xf numFmtId="178"/></cellXfs>
</styleSheet>)").toUtf8());
    zip.add(QStringLiteral("xl/sharedStrings.xml"), QStringLiteral(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>资产</t></si><si><r><t>固定</t></r><r><rPr><b/></rPr><t>资产</t></r><rPh sb="0" eb="2"><t>コテイ</t></rPh></si></sst>)").toUtf8());
    // The s of a cell counts into cellXfs from 0: B2 has s=2, hence format 176, a date, while C2
    // has s=3, hence 177, a plain number, though both store 45366. With t="s" the value counts
    // into the shared strings instead, so B1 takes the second item, the one made of two runs.
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" s="0" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>内联</t></is></c>
<c r="D1" t="b"><v>1</v></c><c r="E1" t="e"><v>#DIV/0!</v></c></row>
<row r="2"><c r="A2" s="1"><v>45366</v></c><c r="B2" s="2"><v>45366</v></c><c r="C2" s="3"><v>45366</v></c>
<c r="D2" s="4"><v>0.5</v></c><c r="E2"><f>SUM(A2:B2)</f><v>0</v></c></row>
<row r="5"><c><v>1</v></c><c><v>2</v></c></row>
</sheetData><mergeCells count="1"><mergeCell ref="A3:B4"/></mergeCells></worksheet>)").toUtf8());
    // The archive has to be closed before the reader opens it, as a zip file's directory is
    // written at its end.
    ASSERT_TRUE(zip.close());

    XlsxReader book(path);
    ASSERT_EQ(book.sheetNames(), QStringList{QStringLiteral("表1")});
    const SheetData s = book.sheet(0);
    EXPECT_EQ(s.cell(0, 0), QVariant(QStringLiteral("资产")));
    EXPECT_EQ(s.cell(0, 1), QVariant(QStringLiteral("固定资产")));   // runs joined, phonetic guide left out
    EXPECT_EQ(s.cell(0, 2), QVariant(QStringLiteral("内联")));
    EXPECT_EQ(s.cell(0, 3), QVariant(true));
    EXPECT_EQ(s.cell(0, 4), QVariant(QStringLiteral("#DIV/0!")));
    EXPECT_EQ(s.cell(1, 0), QVariant(QDate(2024, 3, 15)));   // built-in date format
    EXPECT_EQ(s.cell(1, 1), QVariant(QDate(2024, 3, 15)));   // Chinese custom date format
    EXPECT_EQ(s.cell(1, 2), QVariant(45366.0));              // a plain number format
    // A time is stored as a fraction of a day: 0.5 is noon, and a format with hours and minutes
    // alone gives a QTime, not a date.
    EXPECT_EQ(s.cell(1, 3), QVariant(QTime(12, 0)));
    EXPECT_FALSE(s.cell(1, 4).isValid());
    EXPECT_EQ(s.formulas.value({1, 4}), QStringLiteral("SUM(A2:B2)"));
    EXPECT_EQ(s.cell(4, 0), QVariant(1.0));                  // cells without a reference follow on
    EXPECT_EQ(s.cell(4, 1), QVariant(2.0));
    // A3:B4 counted from 0: rows 2 to 3, columns 0 to 1.
    EXPECT_EQ(s.merged, (QList<CellRange>{{2, 0, 3, 1}}));
    // The row count follows the highest row number, 5, though the sheet has just three row
    // elements; the column count comes from E, the fifth column.
    EXPECT_EQ(s.rowCount(), 5);
    EXPECT_EQ(s.columnCount(), 5);
}

// Asked for, a formula cell gives the value the file stores with it (a number or a text); one
// stored without a value stays empty. By default every formula cell is empty.
TEST(Xlsx, FormulaCellsGiveTheirStoredValueWhenAsked)
{
    QTemporaryDir dir;
    const QString path = writeWorkbookWithSheet(dir.filePath(QStringLiteral("公式.xlsx")),
                                                R"(<row r="1"><c r="A1"><f>1+1</f><v>2</v></c>)"
                                                R"(<c r="B1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>)"
                                                R"(<c r="C1"><f>2+2</f></c></row>)");
    // The two variants are the values expected in A1 and B1 under that mode.
    const QList<std::tuple<FormulaCells, QVariant, QVariant>> cases{
        {FormulaCells::Empty, QVariant(), QVariant()},
        {FormulaCells::StoredValue, QVariant(2.0), QVariant(QStringLiteral("ab"))},
    };
    for (const auto &[formulas, number, text] : cases) {
        const SheetData s = XlsxReader(path, formulas).sheet(0);
        // The mode decides the cell's value alone: the text of all three formulas is kept either
        // way, including the one without a stored value.
        EXPECT_EQ(s.formulas.size(), 3);
        EXPECT_EQ(s.cell(0, 0), number);
        EXPECT_EQ(s.cell(0, 1), text);
        EXPECT_FALSE(s.cell(0, 2).isValid());
    }
}

// The active sheet is the one the workbook was saved on; the first one when it names none.
TEST(Xlsx, ActiveSheetIsTheOneTheWorkbookOpensOn)
{
    QTemporaryDir dir;
    EXPECT_EQ(SpreadsheetReader::open(writeSampleWorkbook(dir.filePath(QStringLiteral("a.xlsx"))))->activeSheet(), 0);
    const QString path = dir.filePath(QStringLiteral("b.xlsx"));
    XlsxWriter w(path);
    w.addSheet(QStringLiteral("一"));
    // addSheet returns the new sheet's index, counted from 0, so the second sheet is number 1 here
    // and in activeSheet() below.
    w.activateSheet(w.addSheet(QStringLiteral("二")));
    w.save();
    EXPECT_EQ(SpreadsheetReader::open(path)->activeSheet(), 1);
}

TEST(Xlsx, DamagedOrForeignFilesAreRefusedWithTheirName)
{
    QTemporaryDir dir;
    const QString good = writeSampleWorkbook(dir.filePath(QStringLiteral("good.xlsx")));
    const qint64 goodSize = QFileInfo(good).size();
    // Pairs a file name with the function that makes the file at the path it is given. The name is
    // also the one expected in the message, without its folder.
    struct Case {
        QString file;
        std::function<void(const QString &)> make;
    };
    const QList<Case> cases{
        {QStringLiteral("截断.xlsx"), [&](const QString &p) { truncatedCopy(good, p, goodSize / 2); }},
        {QStringLiteral("random.xlsx"), [](const QString &p) { writeBytes(p, randomBytes(4000)); }},
        {QStringLiteral("empty.xlsx"), [](const QString &p) { writeBytes(p, {}); }},
        {QStringLiteral("not-a-workbook.xlsx"), [](const QString &p) {
             // A well-formed zip archive without a workbook part: the container alone must not be
             // enough to be accepted.
             ZipWriter z(p);
             z.add(QStringLiteral("readme.txt"), "hello");
             z.close();
         }},
        {QStringLiteral("broken-xml.xlsx"), [](const QString &p) {
             // The workbook part is there, but its XML stops in the middle of an attribute.
             ZipWriter z(p);
             z.add(QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet name=");
             z.close();
         }},
        {QStringLiteral("截断.xls"), [](const QString &p) {
             truncatedCopy(QStringLiteral(QUORIN_OFFICE_FIXTURES "/sample.xls"), p, 1024);
         }},
        // one byte of a string's length changed: freexl reads past a buffer on its stack (in the
        // child process that reads .xls files)
        {QStringLiteral("越界.xls"), [](const QString &p) {
             QByteArray bytes = quorin::test::readBytes(QStringLiteral(QUORIN_OFFICE_FIXTURES "/sample.xls"));
             // The offset holds for the present bytes of sample.xls. If the fixture is made anew,
             // the string's length may lie elsewhere, and this case would then damage something
             // different.
             bytes[4673] = char(0xCC);
             writeBytes(p, bytes);
         }},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.file);
        c.make(path);
        try {
            // The sheet is read as well as the file opened, since damage may show at either step;
            // both have to end in the same message.
            SpreadsheetReader::open(path)->sheet(0);
            ADD_FAILURE() << "accepted " << c.file.toStdString();
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("文件已损坏或不是有效的Excel文件：%1").arg(c.file));
        }
    }
    // A file that is not there gets a message of its own, so the user is not told that it is
    // damaged.
    try {
        SpreadsheetReader::open(dir.filePath(QStringLiteral("missing.xlsx")));
        ADD_FAILURE() << "a missing file was opened";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("找不到文件：missing.xlsx"));
    }
}

TEST(Xlsx, SheetSpanningMoreCellsThanAllowedIsRefused)
{
    // One cell per row in the last column (XFD): every row is 16384 cells wide once laid out.
    const auto farRight = [](int rows) {
        // Row numbers in the XML count from 1, and arg() fills both places of %1, so r = 2 gives
        // row 2 with the cell XFD2.
        QByteArray xml;
        for (int r = 1; r <= rows; ++r)
            xml += QStringLiteral(R"(<row r="%1"><c r="XFD%1"><v>1</v></c></row>)").arg(r).toUtf8();
        return xml;
    };
    QTemporaryDir dir;
    const XlsxReader narrow(writeWorkbookWithSheet(dir.filePath(QStringLiteral("窄表.xlsx")), farRight(3)));
    // Column 16383 counted from 0 is XFD, the 16384th. Three rows of that width are 49152 cells,
    // well within the limit, so width alone is no reason to refuse a sheet.
    EXPECT_EQ(narrow.sheet(0).cell(2, 16383), QVariant(1.0));
    EXPECT_EQ(narrow.sheet(0).columnCount(), 16384);

    // 300 such rows: a 3 KB file, 4.9 million cells
    const XlsxReader wide(writeWorkbookWithSheet(dir.filePath(QStringLiteral("宽表.xlsx")), farRight(300)));
    // The reader was built outside the try block: opening the file must succeed, and the refusal
    // comes when the sheet is laid out. At this width 122 rows make 1998848 cells, just under the
    // limit of 2000000, and 300 make 4915200.
    try {
        wide.sheet(0);
        ADD_FAILURE() << "the sheet was laid out";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("文件中的数据超出可读取的范围（最多2000000个单元格）：宽表.xlsx"));
    }
}

TEST(Xlsx, WriterRefusesBadInputAndReportsAFailedSave)
{
    QTemporaryDir dir;
    {
        XlsxWriter w(dir.filePath(QStringLiteral("a.xlsx")));
        EXPECT_THROW(w.addSheet(QStringLiteral("资产/清单")), OfficeError);
        // Excel allows a sheet name 31 characters, so 32 is the shortest name that is too long.
        EXPECT_THROW(w.addSheet(QString(32, u'表')), OfficeError);
        // The refused names must leave the writer usable: this sheet is added after two failures.
        const int s = w.addSheet(QStringLiteral("清单"));
        EXPECT_THROW(w.addSheet(QStringLiteral("清单")), OfficeError);
        // Rows count from 0 up to 1048575, so 1048576 is the first one past the end of a sheet.
        EXPECT_THROW(w.writeNumber(s, 1048576, 0, 1), OfficeError);
        EXPECT_THROW(w.writeString(s + 1, 0, 0, QStringLiteral("x")), OfficeError);
        // Excel's dates start in 1900, so the day before has no serial number to store.
        EXPECT_THROW(w.writeDate(s, 0, 0, QDate(1899, 12, 31)), OfficeError);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());   // never saved: nothing written

    // The folder disappears before saving: workbook_close fails and says so; an older file
    // of the same name elsewhere is not involved.
    const QString sub = dir.filePath(QStringLiteral("sub"));
    QDir().mkpath(sub);
    // The folder has to exist at this point, because the constructor itself refuses a path in a
    // missing folder, as the last check of this test shows. It is removed later, so that the
    // failure falls on save().
    XlsxWriter w(sub + QStringLiteral("/b.xlsx"));
    w.writeString(w.addSheet(QStringLiteral("表")), 0, 0, QStringLiteral("x"));
    QDir(sub).removeRecursively();
    try {
        w.save();
        ADD_FAILURE() << "save into a removed folder succeeded";
    } catch (const OfficeError &e) {
        // Just the start of the message is compared, as the reason for the failure may follow it.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法保存文件：b.xlsx"))) << e.message().toStdString();
    }
    EXPECT_THROW(w.writeString(0, 0, 0, QStringLiteral("y"), CellStyle::Bold), OfficeError);   // the workbook is spent
    EXPECT_THROW(XlsxWriter(dir.filePath(QStringLiteral("no/such/folder/c.xlsx"))), OfficeError);
}

TEST(Xlsx, SavingReplacesAnOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("same.xlsx"));
    // The old bytes are no workbook, so the file can be opened below only if the save replaced
    // them entirely.
    writeBytes(path, "old content");
    writeSampleWorkbook(path);
    EXPECT_EQ(SpreadsheetReader::open(path)->sheet(0).cell(2, 1), QVariant(QStringLiteral("办公桌")));
}

TEST(Xlsx, ExcelColNameCountsLikeExcel)
{
    // The letters count from A = 1 to Z = 26 with no zero, so 26 is Z and 27 carries to AA. XFD is
    // 24 * 676 + 6 * 26 + 4 = 16384. Zero and negative columns have no name and give an empty
    // string.
    const QList<QPair<int, QString>> cases{{1, QStringLiteral("A")},    {26, QStringLiteral("Z")},
                                           {27, QStringLiteral("AA")},  {52, QStringLiteral("AZ")},
                                           {53, QStringLiteral("BA")},  {702, QStringLiteral("ZZ")},
                                           {703, QStringLiteral("AAA")}, {16384, QStringLiteral("XFD")},
                                           {0, QString()},              {-3, QString()}};
    for (const auto &[column, name] : cases)
        EXPECT_EQ(ExcelColName(column), name) << column;
}

TEST(Xlsx, StackedHeadingsShareTheirTopsAndReachDownToTheData)
{
    // One set of captions with the heading expected from it. The bar in a caption parts its
    // levels, top first, and the rows taken are the number of levels in the deepest caption or
    // minimumRows, whichever is greater.
    struct Case {
        const char *name;
        QStringList captions;
        int firstRow;
        int minimumRows;
        int rows;                                   // heading rows taken
        QList<CellRange> merged;                    // exactly these
        QList<std::tuple<int, int, QString>> cells;  // row, column, text
    };
    const QStringList costs{QStringLiteral("编号"), QStringLiteral("原值|数量"), QStringLiteral("原值|金额")};
    // Neighbours with the same top share one merged cell, and the last level of a caption is
    // merged down to the last heading row. In "lower and deeper" the heading takes rows 3 to 5:
    // the one-level caption spans all three, the shared top lies in row 3 across columns 1 and 2,
    // and the two lower captions span rows 4 to 5. An area of a single cell is not merged, so "one
    // row" expects no ranges.
    const QList<Case> cases{
        {"one row", {QStringLiteral("编号"), QStringLiteral("名称")}, 0, 1, 1, {},
         {{0, 0, QStringLiteral("编号")}, {0, 1, QStringLiteral("名称")}}},
        {"shared top", costs, 0, 1, 2, {{0, 0, 1, 0}, {0, 1, 0, 2}},
         {{0, 1, QStringLiteral("原值")}, {1, 1, QStringLiteral("数量")}, {1, 2, QStringLiteral("金额")}}},
        {"lower and deeper", costs, 3, 3, 3, {{3, 0, 5, 0}, {3, 1, 3, 2}, {4, 1, 5, 1}, {4, 2, 5, 2}},
         {{3, 0, QStringLiteral("编号")}, {4, 2, QStringLiteral("金额")}}},
        {"tops differ below a shared one",
         {QStringLiteral("土地面积|总面积"), QStringLiteral("土地面积|其中|使用面积"), QStringLiteral("土地面积|其中|分摊面积"),
          QStringLiteral("备注")},
         0, 1, 3, {{0, 0, 0, 2}, {1, 0, 2, 0}, {1, 1, 1, 2}, {0, 3, 2, 3}},
         {{1, 0, QStringLiteral("总面积")}, {1, 1, QStringLiteral("其中")}, {2, 2, QStringLiteral("分摊面积")}}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("表头.xlsx"));
        {
            XlsxWriter book(path);
            const int sheet = book.addSheet(QStringLiteral("表"));
            EXPECT_EQ(WriteStackedHeadings(book, sheet, c.firstRow, c.captions, c.minimumRows), c.rows) << c.name;
            book.save();
        }
        const SheetData sheet = XlsxReader(path).sheet(0);
        // Together with the search for each range below, the equal count rules out merges that
        // were not expected.
        EXPECT_EQ(sheet.merged.size(), c.merged.size()) << c.name;
        for (const CellRange &range : c.merged)
            EXPECT_TRUE(sheet.merged.contains(range))
                << c.name << " " << range.firstRow << "," << range.firstCol << "-" << range.lastRow << "," << range.lastCol;
        // A merged heading keeps its text in the top left cell, which is the position listed in
        // the case.
        for (const auto &[row, column, text] : c.cells)
            EXPECT_EQ(sheet.cell(row, column), QVariant(text)) << c.name << " " << row << "," << column;
    }
}
