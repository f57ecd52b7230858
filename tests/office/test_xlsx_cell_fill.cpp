// Cells written into a worksheet's XML: a cell replaced keeping its style, cells and rows added in
// their places (also into rows and a sheetData written empty), a prefixed namespace kept, and XML
// that is no worksheet refused. A workbook is read as the reader reads it: what the reader refuses
// is refused within the same bounds, with nothing changed on disk; a filled workbook keeps its
// file mode and every other member as stored.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "Bounded.h"
#include "OfficeTestFiles.h"
#include "office/XlsxCellFill.h"
#include "office/XlsxReader.h"
#include "office/ZipFile.h"

namespace quorin::office {
namespace {

using namespace Qt::StringLiterals;

// One fill of a worksheet's XML: cells maps a reference such as C3 to the text to write there, and
// name is printed when the comparison fails.
struct FillCase {
    const char *name;
    const char *sheet;
    QMap<QString, QString> cells;
    const char *expected;   // the sheetData element after the fill
};

// Cuts the sheetData element out by plain text search, so the comparison ignores whatever
// surrounds it. The step back to '<' takes in a namespace prefix, as in <x:sheetData>. The closing
// tag is sought from start + 10, past the name in the opening tag, or that tag itself would match
// "sheetData>". With no closing tag found, the element is taken as self-closed and ends at its
// "/>".
std::string SheetDataOf(const QByteArray &xml)
{
    const qsizetype start = xml.lastIndexOf('<', xml.indexOf("sheetData"));
    const qsizetype close = xml.indexOf("sheetData>", start + 10);
    const qsizetype end = close < 0 ? xml.indexOf("/>", start) + 2 : close + 10;
    return xml.mid(start, end - start).toStdString();
}

TEST(XlsxCellFill, WritesCellsInTheirPlaces)
{
    // Stands in for the TI> mark in the expected texts: <c r="A2" TI>x becomes <c r="A2"
    // t="inlineStr"><is><t xml:space="preserve">x.
    const QString c = u"t=\"inlineStr\"><is><t xml:space=\"preserve\">"_s;
    // The map hands its keys over in text order, where A12 comes before A2 and A5. The second case
    // therefore passes only if rows are placed by number, with row 12 last. The first case also
    // shows the formula and old value dropped while s="5" stays.
    const QList<FillCase> cases{
        {"replaced keeping its style",
         R"(<worksheet><sheetData><row r="3"><c r="B3" s="2"/><c r="C3" s="5" t="n"><f>1+1</f><v>2</v></c></row></sheetData></worksheet>)",
         {{u"C3"_s, u"a&b"_s}},
         R"(<sheetData><row r="3"><c r="B3" s="2"/><c r="C3" s="5" t="inlineStr"><is><t xml:space="preserve">a&amp;b</t></is></c></row></sheetData>)"},
        {"added before, between and after cells, and as rows",
         R"(<worksheet><sheetData><row r="2"><c r="B2"><v>1</v></c><c r="D2"><v>2</v></c></row><row r="9"/></sheetData></worksheet>)",
         {{u"A2"_s, u"x"_s}, {u"C2"_s, u"y"_s}, {u"E2"_s, u"z"_s}, {u"A5"_s, u"r"_s}, {u"B9"_s, u"e"_s}, {u"A12"_s, u"l"_s}},
         R"(<sheetData><row r="2"><c r="A2" TI>x</t></is></c><c r="B2"><v>1</v></c><c r="C2" TI>y</t></is></c><c r="D2"><v>2</v></c><c r="E2" TI>z</t></is></c></row><row r="5"><c r="A5" TI>r</t></is></c></row><row r="9"><c r="B9" TI>e</t></is></c></row><row r="12"><c r="A12" TI>l</t></is></c></row></sheetData>)"},
        {"an empty sheet",
         R"(<x:worksheet xmlns:x="urn:s"><x:sheetData/></x:worksheet>)",
         {{u"C3"_s, u"单位"_s}},
         R"(<x:sheetData><x:row r="3"><x:c r="C3" t="inlineStr"><x:is><x:t xml:space="preserve">单位</x:t></x:is></x:c></x:row></x:sheetData>)"},
    };
    for (const FillCase &k : cases) {
        QByteArray expected(k.expected);
        expected.replace("TI>", c.toUtf8());
        EXPECT_EQ(SheetDataOf(FilledSheetXml(k.sheet, k.cells, u"t.xlsx"_s)), expected.toStdString()) << k.name;
    }
}

TEST(XlsxCellFill, RefusesWhatIsNoWorksheet)
{
    // In turn: rows that run backwards, a cell whose reference names row 2 inside row 1, a
    // sheetData cut off before its end, a worksheet without sheetData, and text that is not XML.
    for (const char *xml : {"<worksheet><sheetData><row r=\"2\"/><row r=\"1\"/></sheetData></worksheet>",
                            "<worksheet><sheetData><row r=\"1\"><c r=\"A2\"/></row></sheetData></worksheet>",
                            "<worksheet><sheetData>", "<worksheet/>", "not xml"}) {
        EXPECT_THROW(FilledSheetXml(xml, {{u"A1"_s, u"x"_s}}, u"t.xlsx"_s), OfficeError) << xml;
    }
}

QByteArray repeated(const QByteArray &piece, qint64 times)
{
    QByteArray out;
    // Reserving the full size first avoids regrowing a large buffer: 11 million pieces of 6 bytes
    // come to 66 MB.
    out.reserve(qsizetype(piece.size() * times));
    for (qint64 i = 0; i < times; ++i)
        out += piece;
    return out;
}

// In the workbook whose only row is row 3 with B3, A1 needs a new row ahead of it and C3 joins
// that row after B3.
const QMap<QString, QString> kCells{{u"C3"_s, u"编制单位"_s}, {u"A1"_s, u"1"_s}};

TEST(XlsxCellFill, WorkbooksTheReaderRefusesAreRefusedWithinItsBudgetAndLeftAsTheyWere)
{
    const struct {
        const char *what;
        QByteArray sheetData;
    } cases[] = {
        // the reader refuses both at Excel's limits (16,384 columns, 1,048,576 rows) in a few
        // hundredths of a second; the fill once kept every one (718 MB, 27 s; 1.5 GB)
        {"7.9 million empty cells in a row", "<row>" + repeated("<c/>", 7'900'000) + "</row>"},
        {"11 million empty rows", repeated("<row/>", 11'000'000)},
        {"a cell at the last row (the reader keeps every row above it)", R"(<row r="1048576"><c r="A1048576"/></row>)"},
        {"1,100 rows ending in the last column", [] {
             QByteArray rows;
             // The XML stays small, one cell a row, but XFD is column 16,384, so a full grid of
             // 1,100 such rows would hold 18,022,400 cells.
             for (int r = 1; r <= 1100; ++r)
                 rows += QStringLiteral(R"(<row r="%1"><c r="XFD%1"><v>1</v></c></row>)").arg(r).toUtf8();
             return rows;
         }()},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = quorin::test::writeWorkbookWithSheet(dir.filePath(u"基本情况表.xlsx"_s), c.sheetData);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        const QByteArray before = quorin::test::readBytes(path);
        // The outcome leaves the bounded run as a code, so a refusal can be told from a fill that
        // went through.
        const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
            try {
                FillXlsxCells(path, 0, kCells);
                return quorin::test::kBoundedRead;
            } catch (const OfficeError &) {
                return quorin::test::kBoundedRefused;
            }
        });
        EXPECT_TRUE(run.withinBounds()) << c.what << ": " << run.describe();
        EXPECT_TRUE(run.refused()) << c.what << ": " << run.describe();
        // The reader must refuse the same workbook, or the fill would be stricter than reading.
        EXPECT_THROW(XlsxReader(path).sheet(0), OfficeError) << c.what;
        // The fill is repeated outside the bounded run because the message is needed here, and the
        // code returned above does not carry it. The message must end with the bare file name,
        // without its directory.
        try {
            FillXlsxCells(path, 0, kCells);
            ADD_FAILURE() << c.what << ": filled";
        } catch (const OfficeError &e) {
            EXPECT_TRUE(e.message().endsWith(u"：基本情况表.xlsx"_s)) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(quorin::test::readBytes(path), before) << c.what;
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // also show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"基本情况表.xlsx"_s}) << c.what;
    }
}

TEST(XlsxCellFill, AFilledWorkbookKeepsItsModeAndItsOtherMembersAsStored)
{
    QTemporaryDir dir;
    const QString path = quorin::test::writeWorkbookWithSheet(
        dir.filePath(u"表.xlsx"_s), R"(<row r="3"><c r="B3" t="s"><v>0</v></c></row>)", "<si><t>单位</t></si>");
    // The mode is set explicitly so that the check after the fill does not depend on the umask of
    // the run.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    QByteArray sharedBefore;
    {
        // The inner scope closes this reader before the fill rewrites the file.
        const ZipReader zip(path);
        sharedBefore = *zip.read("xl/sharedStrings.xml");
    }
    FillXlsxCells(path, 0, kCells);
    // The word struct is required, since the function stat hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    const XlsxReader book(path);
    const SheetData sheet = book.sheet(0);
    EXPECT_EQ(sheet.cell(0, 0).toString(), u"1"_s);
    // Rows and columns count from 0, so this is B3. Its stored value 0 is an index into the shared
    // strings, and it reads as 单位 only if that member survived the fill.
    EXPECT_EQ(sheet.cell(2, 1).toString(), u"单位"_s);
    EXPECT_EQ(sheet.cell(2, 2).toString(), u"编制单位"_s);
    const ZipReader zip(path);
    EXPECT_EQ(*zip.read("xl/sharedStrings.xml"), sharedBefore);
}

TEST(XlsxCellFill, OfAMemberStoredTwiceOnlyTheCopyTheReaderReadsIsRewritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"两份.xlsx"_s);
    const QString plain = quorin::test::writeWorkbookWithSheet(dir.filePath(u"plain.xlsx"_s), R"(<row r="1"/>)");
    {
        const ZipReader in(plain);
        ZipWriter out(path);
        // Copies the plain workbook member by member and adds a second sheet1.xml right after the
        // first. The copies differ in their row, 1 against 7, so it can be told which one was
        // rewritten.
        for (const QByteArray &name : in.entryNames()) {
            out.addRaw(name, *in.read(name));
            if (name == "xl/worksheets/sheet1.xml")
                out.addRaw(name, R"(<worksheet><sheetData><row r="7"/></sheetData></worksheet>)");
        }
        ASSERT_TRUE(out.close());
    }
    FillXlsxCells(path, 0, {{u"A1"_s, u"写入"_s}});
    EXPECT_EQ(XlsxReader(path).sheet(0).cell(0, 0).toString(), u"写入"_s);
    QList<QByteArray> copies;
    const ZipReader zip(path);
    // Walks the members as stored, because a read by name yields one copy and could not show both.
    zip.readEach([&](const QByteArray &name, const QByteArray &data) {
        if (name == "xl/worksheets/sheet1.xml")
            copies << data;
        return true;
    });
    // Stops the test here on any other count, as the lines below index both copies.
    ASSERT_EQ(copies.size(), 2);
    EXPECT_TRUE(copies.at(0).contains("写入"));
    EXPECT_EQ(copies.at(1), QByteArray(R"(<worksheet><sheetData><row r="7"/></sheetData></worksheet>)"));
}

}  // namespace
}  // namespace quorin::office
