// Hostile inputs of a few kilobytes that once unfolded into gigabytes or minutes: each reader now
// refuses them (or reads them) within 100 MB and 2 s of processor time, measured in a child
// process of its own. The inputs are made here: compressed, each is some tens of kilobytes.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "Bounded.h"
#include "OfficeTestFiles.h"
#include "office/ArchiveReader.h"
#include "office/ChildProcess.h"
#include "office/DbfReader.h"
#include "office/DocxTemplate.h"
#include "office/SpreadsheetReader.h"
#include "office/XlsReader.h"
#include "office/XlsxReader.h"
#include "office/ZipFile.h"

using namespace quorin;
using namespace quorin::office;
using namespace quorin::test;

namespace {

// One element's attributes, each of its own name: " a0='' a1='' ..." (names in base 36).
QByteArray manyAttributes(int n)
{
    // The names must differ, since an element that repeats an attribute is not well-formed XML and
    // would be refused for that instead of for its size. Number 10 gives "aa", 35 gives "az" and
    // 36 gives "a10", so 27,000 attributes take only about 215 KB.
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " a" + QByteArray::number(i, 36) + "=''";
    return out;
}

QByteArray repeated(const QByteArray &piece, qint64 times)
{
    QByteArray out;
    // Reserves the full size at once, so that building tens of megabytes from pieces of a few
    // bytes does not copy the buffer again and again as it grows.
    out.reserve(qsizetype(piece.size() * times));
    for (qint64 i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Reads every sheet and keeps them all, as a caller copying a whole workbook would.
int readWholeWorkbook(const QString &path)
{
    // Opening stands inside the try as well, because a workbook may be refused at once or only
    // when one of its sheets is read.
    try {
        const std::unique_ptr<SpreadsheetReader> book = SpreadsheetReader::open(path);
        // Holding each sheet until the end makes the memory measured that of the whole workbook,
        // not of its largest sheet.
        QList<SheetData> kept;
        for (int i = 0; i < book->sheetNames().size(); ++i)
            kept << book->sheet(i);
        return kBoundedRead;
    } catch (const OfficeError &) {
        // Only an OfficeError counts as a refusal. Any other exception leaves this function, so it
        // cannot pass for one.
        return kBoundedRefused;
    }
}

// A workbook whose workbook part lists `sheets` sheets, all reading the one sheet part, or (with
// ownParts) each reading a copy of its own.
QString workbookOfSheets(const QString &path, int sheets, const QByteArray &sheetData, bool ownParts = false)
{
    ZipWriter zip(path);
    zip.add(QStringLiteral("_rels/.rels"),
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    // Sheet names and ids differ in either mode; what changes is the relationship. The second
    // sheet is S2 with sheetId 2 and points to rId1 when the part is shared, to rId2 with
    // ownParts.
    QByteArray list;
    for (int i = 1; i <= sheets; ++i)
        list += QStringLiteral(R"(<sheet name="S%1" sheetId="%1" r:id="rId%2"/>)").arg(i).arg(ownParts ? i : 1).toUtf8();
    zip.add(QStringLiteral("xl/workbook.xml"),
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
                + list + "</sheets></workbook>");
    QByteArray rels;
    // Writes as many parts as there are relationships: one when shared, however many sheets the
    // workbook lists. The file then stays small while the work it asks for grows with the sheets.
    for (int i = 1; i <= (ownParts ? sheets : 1); ++i) {
        rels += QStringLiteral(R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet%1.xml"/>)")
                    .arg(i)
                    .toUtf8();
        zip.add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i),
                R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + sheetData
                    + "</sheetData></worksheet>");
    }
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + rels
                + "</Relationships>");
    // gtest's ASSERT macros need a function returning void, so a failed write is thrown. It is not
    // an OfficeError, so it cannot be mistaken for a reader's refusal.
    if (!zip.close())
        throw std::runtime_error("cannot write workbook");
    return path;
}

// One case of the tables below: how to build the input, how to read it, and which outcomes are
// right. read returns kBoundedRead or kBoundedRefused, the codes that BoundedRun is asked about
// afterwards.
struct HostileInput {
    const char *what;
    std::function<QString(const QString &folder)> make;   // writes the input, returns its path
    std::function<int(const QString &path)> read;
    bool mayBeRead;   // false: it must be refused
};

// Builds the input, reads it under measurement and checks cost and outcome separately, so a
// refusal that came too late fails just as a quick but wrong answer does.
void expectBounded(const HostileInput &input)
{
    QTemporaryDir dir;
    // Made before runBounded is called, so the tens of megabytes needed to build the input are not
    // part of the measured work.
    const QString path = input.make(dir.path());
    const BoundedRun run = runBounded([&] { return input.read(path); });
    EXPECT_TRUE(run.withinBounds()) << input.what << ": " << run.describe();
    // Even where both outcomes are allowed one of them must be reported: a child that crashed or
    // was stopped has neither read nor refused.
    if (input.mayBeRead)
        EXPECT_TRUE(run.read() || run.refused()) << input.what << ": " << run.describe();
    else
        EXPECT_TRUE(run.refused()) << input.what << ": " << run.describe();
}

}  // namespace

TEST(BoundedInputs, WorkbooksAreRefusedOrReadWithinTheirBudget)
{
    // The cases strain different things: depth of nesting, number of strings or formulas, length
    // of one text, attributes of one element, and repeated use of one part. In the last, a row
    // takes 26 bytes, so the part holds 26 MB once, but 50 sheets reading it would go through 1.3
    // GB of XML. A limit on the size of a single part would not catch that.
    const HostileInput inputs[] = {
        {"13 million unclosed elements",
         [](const QString &d) {
             return writeWorkbookWithSheet(d + QStringLiteral("/nest.xlsx"), "<row>" + repeated("<a>", 13'000'000));
         },
         readWholeWorkbook, false},
        {"5.4 million empty shared strings",
         [](const QString &d) {
             return writeWorkbookWithSheet(d + QStringLiteral("/sst.xlsx"), R"(<row><c t="s"><v>0</v></c></row>)",
                                           repeated("<si/>", 5'400'000));
         },
         readWholeWorkbook, false},
        {"1.33 million formulas",
         [](const QString &d) {
             const QByteArray row = "<row>" + repeated("<c><f>A1+1</f></c>", 1000) + "</row>";
             return writeWorkbookWithSheet(d + QStringLiteral("/formulas.xlsx"), repeated(row, 1330));
         },
         readWholeWorkbook, false},
        {"one inline string of 40 million characters",
         [](const QString &d) {
             return writeWorkbookWithSheet(d + QStringLiteral("/inline.xlsx"),
                                           R"(<row><c t="inlineStr"><is><t>)" + QByteArray(40'000'000, 'x')
                                               + "</t></is></c></row>");
         },
         readWholeWorkbook, false},
        {"three cells of 27,000 attributes each",
         [](const QString &d) {
             return writeWorkbookWithSheet(d + QStringLiteral("/attributes.xlsx"),
                                           repeated("<row><c" + manyAttributes(27'000) + "/></row>", 3));
         },
         readWholeWorkbook, false},
        {"50 sheets reading one part of a million rows",
         [](const QString &d) {
             return workbookOfSheets(d + QStringLiteral("/shared.xlsx"), 50,
                                                     repeated("<row><c><v>1</v></c></row>", 1'000'000));
         },
         readWholeWorkbook, false},
    };
    for (const HostileInput &input : inputs)
        expectBounded(input);
}

TEST(BoundedInputs, TheCellsOfAllSheetsCountTogether)
{
    // each sheet alone is well within the limit; kept together they are not
    QTemporaryDir dir;
    // With ownParts each sheet reads a different part, so the refusal below cannot come from a
    // part being read twice.
    const QString path = workbookOfSheets(dir.filePath(QStringLiteral("多表.xlsx")), 3,
                                          repeated("<row><c><v>1</v></c></row>", 300'000), true);
    const XlsxReader book(path);
    ASSERT_EQ(book.sheetNames().size(), 3);
    // These two reads are needed for the refusal to follow: the reader adds up what its sheet()
    // calls have returned, and the third sheet, no larger than the first, goes over the limit.
    EXPECT_EQ(book.sheet(0).rowCount(), 300'000);
    EXPECT_EQ(book.sheet(1).rowCount(), 300'000);
    try {
        book.sheet(2);
        FAIL() << "all sheets were read";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("文件中的数据超出可读取的范围（最多2000000个单元格）：多表.xlsx"));
    }
}

TEST(BoundedInputs, XlsWithManyLargeSheetsIsRefusedWithinItsBudget)
{
    // freexl lays out every sheet's cells when it opens a workbook: 650 sheets declaring 65,536
    // rows each would take it 700 MB, which its process is not given
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("多表.xls"));
    // The fixture is kept in the form qCompress writes, because the workbook itself is large and
    // repetitive; it is unpacked into the temporary folder for the test.
    writeBytes(path, qUncompress(readBytes(QStringLiteral(QUORIN_OFFICE_FIXTURES "/many-sheets.xls.qz"))));
    const BoundedRun run = runBounded([&] { return readWholeWorkbook(path); });
    // what bounds freexl is the cap on its process's address space, which a build under
    // AddressSanitizer cannot set: there the child may open the workbook whole, or run out of
    // time first, depending on the machine's load
    if (childAddressSpaceCapped()) {
        EXPECT_TRUE(run.withinBounds()) << run.describe();
        EXPECT_TRUE(run.refused()) << run.describe();
        // Shows that the constructor itself refuses, before any sheet is asked for. The braces
        // matter: XlsReader(path) as a statement would declare a new variable called path instead
        // of opening the file.
        EXPECT_THROW(XlsReader{path}, OfficeError);
    }
}

TEST(BoundedInputs, TemplatesTablesAndArchivesAreRefusedOrReadWithinTheirBudget)
{
    const auto readTemplate = [](const QString &path) {
        try {
            DocxTemplate doc(path);
            // The text is thrown away; asking for it makes the case cover the reading of the
            // document as well as its opening.
            doc.documentText();
            return kBoundedRead;
        } catch (const OfficeError &) {
            return kBoundedRefused;
        }
    };
    const HostileInput inputs[] = {
        {".docx nested without end",
         [](const QString &d) {
             // Four million opening tags of 5 bytes give 20 MB of XML in which no element is ever
             // closed.
             return makeDocx(d + QStringLiteral("/nest.docx"), QString::fromLatin1(repeated("<w:p>", 4'000'000)));
         },
         readTemplate, false},
        {".docx of a paragraph of 60,000 attributes",
         [](const QString &d) {
             return makeDocx(d + QStringLiteral("/attributes.docx"),
                             QString::fromLatin1("<w:p" + manyAttributes(60'000) + "><w:r><w:t>x</w:t></w:r></w:p>"));
         },
         readTemplate, false},
        {".docx declaring 65,000 attributes in its document type",
         [](const QString &d) {
             // The document proper is a single empty element; all the bulk lies in declarations
             // ahead of it, so limits that look at elements alone would not see it.
             QByteArray list = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ATTLIST w:document";
             for (int i = 0; i < 65'000; ++i)
                 list += " a" + QByteArray::number(i, 36) + " CDATA #IMPLIED";
             return makeDocxOf(d + QStringLiteral("/doctype.docx"), list + ">]><w:document/>");
         },
         readTemplate, false},
        {".docx of 4.5 million empty paragraphs",
         [](const QString &d) {
             // Unlike the nested case this is well-formed, so it can be refused only for the
             // number of its paragraphs.
             return makeDocx(d + QStringLiteral("/paragraphs.docx"), QString::fromLatin1(repeated("<w:p/>", 4'500'000)));
         },
         readTemplate, false},
        {"DBF whose 3,934 records share one 20 KB memo block",
         [](const QString &d) {
             // Each record is just a 4-byte block number, and all name the same block. With blocks
             // of 64 bytes, number 8 lies at 8 * 64 = 512. Reading the 20 KB memo once for each of
             // 3,934 records would give about 80 MB of text from a file of some 20 KB.
             QByteArray record(4, '\0');
             qToLittleEndian<qint32>(8, record.data());   // block 8 = byte 512
             const QString path = d + QStringLiteral("/memo.dbf");
             writeBytes(path, dbfBytes(0x30, {{"NOTE", 'M', 4}}, QList<QByteArray>(3934, record), 263));
             writeBytes(d + QStringLiteral("/memo.fpt"), fptBytes(64, {QByteArray(20 * 1024, 'x')}));
             return path;
         },
         [](const QString &path) {
             try {
                 DbfReader(path).records();
                 return kBoundedRead;
             } catch (const OfficeError &) {
                 return kBoundedRefused;
             }
         },
         false},
        {"7z of 99,999 empty members, extracted",
         [](const QString &d) {
             QList<QPair<QByteArray, QByteArray>> members;
             // The members hold no bytes, so a cap on the extracted size never applies; what costs
             // time here is creating the files. This is the one case that may also be read to its
             // end.
             for (int i = 0; i < 99'999; ++i)
                 members.append({"m/" + QByteArray::number(i), QByteArray()});
             const QString path = d + QStringLiteral("/many.7z");
             writeBytes(path, archiveBytes(true, members));
             return path;
         },
         [](const QString &path) {
             try {
                 // Extracts beside the archive, inside the temporary folder, so the files are
                 // removed with it.
                 ArchiveReader(path).extractTo(path + QStringLiteral(".out"));
                 return kBoundedRead;
             } catch (const OfficeError &) {
                 return kBoundedRefused;
             }
         },
         true},
    };
    for (const HostileInput &input : inputs)
        expectBounded(input);
}
