// Cells written into a worksheet's XML: a cell replaced keeping its style, cells and rows added in
// their places (also into rows and a sheetData written empty), a prefixed namespace kept, and XML
// that is no worksheet refused.

#include <gtest/gtest.h>

#include "office/XlsxCellFill.h"

namespace quorin::office {
namespace {

using namespace Qt::StringLiterals;

struct FillCase {
    const char *name;
    const char *sheet;
    QMap<QString, QString> cells;
    const char *expected;   // the sheetData element after the fill
};

std::string SheetDataOf(const QByteArray &xml)
{
    const qsizetype start = xml.lastIndexOf('<', xml.indexOf("sheetData"));
    const qsizetype close = xml.indexOf("sheetData>", start + 10);
    const qsizetype end = close < 0 ? xml.indexOf("/>", start) + 2 : close + 10;
    return xml.mid(start, end - start).toStdString();
}

TEST(XlsxCellFill, WritesCellsInTheirPlaces)
{
    const QString c = u"t=\"inlineStr\"><is><t xml:space=\"preserve\">"_s;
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
    for (const char *xml : {"<worksheet><sheetData><row r=\"2\"/><row r=\"1\"/></sheetData></worksheet>",
                            "<worksheet><sheetData><row r=\"1\"><c r=\"A2\"/></row></sheetData></worksheet>",
                            "<worksheet><sheetData>", "<worksheet/>", "not xml"}) {
        EXPECT_THROW(FilledSheetXml(xml, {{u"A1"_s, u"x"_s}}, u"t.xlsx"_s), OfficeError) << xml;
    }
}

}  // namespace
}  // namespace quorin::office
