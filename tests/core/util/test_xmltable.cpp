/*
 * Exercises two readers of one XML answer: ParseXmlTable fills a fixed-size table of strings from
 * a file, and ReadDataSet returns a set held in memory and charged against a budget. The helpers
 * dataSet and fields build the answer text and ToGbk turns it into bytes that fit the declared
 * gb2312. File tests write those bytes into a temporary folder and parse them, often over a table
 * that already holds old cells, so that leftovers show. Costly inputs go through runBounded, whose
 * callback reports whether the input was read or refused.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Bounded.h"
#include "QtPrint.h"
#include "core/util/Gbk.h"
#include "core/util/XmlTable.h"

using namespace quorin;

namespace {

// Expected in cell [0][0] for an answer that cannot be read, and in row 0 at the column of a field
// that has no name. The comparison is exact, so this text has to change together with the
// reader's.
const QString kBad = QStringLiteral("返回的信息有误");

// A data set as the web service serialises it: inline schema, then the records in a diffgram.
QString dataSet(const QString &fieldElements, const QString &records)
{
    // One arg() call fills both places, so a percent sign with a digit inside the field text is
    // not mistaken for a second place. The declaration says gb2312: a caller passes the result
    // through ToGbk or, as the 120-record test does, replaces the encoding name and writes UTF-8.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r"
        "<DataSet xmlns=\"http://tempuri.org/\">\n"
        "  <xs:schema id=\"NewDataSet\" xmlns=\"\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\">\n"
        "    <xs:element name=\"NewDataSet\" msdata:IsDataSet=\"true\">\n"
        "      <xs:complexType><xs:choice minOccurs=\"0\" maxOccurs=\"unbounded\">\n"
        "        <xs:element name=\"Table\"><xs:complexType><xs:sequence>\n%1"
        "        </xs:sequence></xs:complexType></xs:element>\n"
        "      </xs:choice></xs:complexType>\n"
        "    </xs:element>\n"
        "  </xs:schema>\n"
        "  <diffgr:diffgram xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\""
        " xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\">\n"
        "    <NewDataSet xmlns=\"\">%2</NewDataSet>\n"
        "  </diffgr:diffgram>\n"
        "</DataSet>\n").arg(fieldElements, records);
}

// Names go into the markup as they are, without escaping, so they must be plain XML text. An empty
// list gives an empty string and so a schema sequence with no elements.
QString fields(const QStringList &names)
{
    QString out;
    for (const QString &n : names)
        out += QStringLiteral("          <xs:element name=\"%1\" type=\"xs:string\" minOccurs=\"0\" />\n").arg(n);
    return out;
}

// The folder is declared before the path because the path's initialiser asks the folder for it;
// swapping the two members would use a folder not built yet.
class XmlTableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("ls_xmls.xml"));

    // Truncate matters where a test writes twice: a shorter second content must not keep the tail
    // of the first. The file object closes on return, so the bytes are on disk before the parser
    // opens the path.
    void write(const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A table left over from an earlier answer.
    static XmlTable stale()
    {
        // One old cell lies in the row of field names and one in the third record's row. A test
        // with fewer than three records can therefore look at [3][2] to see whether the whole
        // table was cleared.
        XmlTable t = NewXmlTable();
        t[0][0] = QStringLiteral("old");
        t[3][2] = QStringLiteral("old");
        return t;
    }
};

}  // namespace

TEST_F(XmlTableTest, ReadsFieldNamesAndRecords)
{
    // The second record gives dwname before dwdm and has no total. A reader that filled columns in
    // the order of appearance would put the name in column 0; here it must land in column 1 and
    // the third cell stay empty.
    write(ToGbk(dataSet(fields({QStringLiteral("dwdm"), QStringLiteral("dwname"), QStringLiteral("total")}),
                        QStringLiteral("<Table diffgr:id=\"Table1\" msdata:rowOrder=\"0\"><dwdm>001</dwdm>"
                                       "<dwname>朱镕基中学</dwname><total>12.50</total></Table>"
                                       "<Table diffgr:id=\"Table2\" msdata:rowOrder=\"1\"><dwname>乙</dwname>"
                                       "<dwdm>002</dwdm></Table>"))));
    XmlTable table = stale();
    ParseXmlTable(file, table);
    ASSERT_EQ(table.size(), kXmlTableRows);
    ASSERT_EQ(table[0].size(), kXmlTableColumns);
    EXPECT_EQ(table[0].mid(0, 4), QStringList({QStringLiteral("dwdm"), QStringLiteral("dwname"), QStringLiteral("total"), QString()}));
    EXPECT_EQ(table[1].mid(0, 3), QStringList({QStringLiteral("001"), QStringLiteral("朱镕基中学"), QStringLiteral("12.50")}));
    EXPECT_EQ(table[2].mid(0, 3), QStringList({QStringLiteral("002"), QStringLiteral("乙"), QString()}));   // by name, missing = ''
    EXPECT_EQ(table[3][2], QString());   // nothing of the earlier answer remains
}

TEST_F(XmlTableTest, KeepsTheTableSizeForLargeAnswers)
{
    // Sixty fields and 120 records test that the table keeps its constant size whatever the answer
    // holds. Row 0 is the field names, so record 100 is found at row 100, and field f50 at column
    // 50 of the same row.
    QStringList names;
    for (int i = 0; i < 60; ++i)
        names << QStringLiteral("f%1").arg(i);
    QString records;
    for (int k = 1; k <= 120; ++k)
        records += QStringLiteral("<Table><f0>r%1</f0><f50>x%1</f50><f59>y</f59></Table>").arg(k);
    write(dataSet(fields(names), records).toUtf8().replace("gb2312", "utf-8"));
    XmlTable table = NewXmlTable();
    ParseXmlTable(file, table);
    ASSERT_EQ(table.size(), kXmlTableRows);
    for (const QStringList &row : table)
        ASSERT_EQ(row.size(), kXmlTableColumns);
    EXPECT_EQ(table[0][50], QStringLiteral("f50"));
    EXPECT_EQ(table[100][0], QStringLiteral("r100"));
    EXPECT_EQ(table[100][50], QStringLiteral("x100"));
}

TEST_F(XmlTableTest, EmptyAnswerGivesFieldNamesOnly)
{
    // With no record in the diffgram the schema alone still fills row 0, and row 1 stays empty.
    write(ToGbk(dataSet(fields({QStringLiteral("dwdm")}), QString())));
    XmlTable table = stale();
    ParseXmlTable(file, table);
    EXPECT_EQ(table[0][0], QStringLiteral("dwdm"));
    EXPECT_EQ(table[1][0], QString());
}

TEST_F(XmlTableTest, UnreadableAnswersAreMarked)
{
    const QByteArray good = ToGbk(dataSet(fields({QStringLiteral("dwdm")}), QStringLiteral("<Table><dwdm>1</dwdm></Table>")));
    const struct { const char *what; QByteArray bytes; } cases[] = {
        {"wrong structure", QByteArray("<?xml version=\"1.0\"?><string xmlns=\"http://tempuri.org/\">-1</string>")},
        {"schema without a sequence",
         QByteArray("<DataSet><xs:schema xmlns:xs=\"x\"><xs:element><xs:complexType/></xs:element></xs:schema></DataSet>")},
        {"truncated", good.left(good.size() / 2)},
        {"broken tags", QByteArray("<DataSet><a></b></DataSet>")},
    };
    // Every case expects the mark in the first cell and the old cell [3][2] gone: an unreadable
    // answer still clears the table, unlike a file with no root element, which leaves it alone.
    for (const auto &c : cases) {
        write(c.bytes);
        XmlTable table = stale();
        ParseXmlTable(file, table);
        EXPECT_EQ(table[0][0], kBad) << c.what;
        EXPECT_EQ(table[3][2], QString()) << c.what;
    }
}

TEST_F(XmlTableTest, FieldWithoutNameIsMarkedInItsColumn)
{
    // The nameless element stands between two named ones. It keeps column 1 for itself, so
    // dwname's value is expected in column 2 and not moved up beside dwdm.
    write(ToGbk(dataSet(fields({QStringLiteral("dwdm")}) + QStringLiteral("<xs:element type=\"xs:string\"/>")
                            + fields({QStringLiteral("dwname")}),
                        QStringLiteral("<Table><dwdm>1</dwdm><dwname>甲</dwname></Table>"))));
    XmlTable table = NewXmlTable();
    ParseXmlTable(file, table);
    EXPECT_EQ(table[0].mid(0, 3), QStringList({QStringLiteral("dwdm"), kBad, QStringLiteral("dwname")}));
    EXPECT_EQ(table[1].mid(0, 3), QStringList({QStringLiteral("1"), QString(), QStringLiteral("甲")}));
}

TEST_F(XmlTableTest, MissingFileOrNoRootLeavesTheTable)
{
    const struct { const char *what; const char *content; } cases[] = {
        {"missing file", nullptr},
        {"empty file", ""},
        {"no root element", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n"},
    };
    // The file of the case before is removed first, since the case without content relies on there
    // being none. The result is compared with a fresh stale() as a whole, which shows that no cell
    // was touched.
    for (const auto &c : cases) {
        QFile::remove(file);
        if (c.content)
            write(QByteArray(c.content));
        XmlTable table = stale();
        ParseXmlTable(file, table);
        EXPECT_EQ(table, stale()) << c.what;
    }
}

TEST_F(XmlTableTest, AnswersOfManyElementsOrDeepNestingAreReadInOnePass)
{
    // 10 MB of empty elements: once kept as a tree of every element (gigabytes); now one pass that
    // keeps only the fields and the first hundred records
    QByteArray many = ToGbk(dataSet(fields({QStringLiteral("dwdm")}),
                                    QStringLiteral("<Table><dwdm>001</dwdm></Table>%1").arg(QStringLiteral("<a/>").repeated(2'500'000))));
    write(many);
    many.clear();
    XmlTable table = stale();
    // Whether the record arrived is judged inside the callback and given back as its code; the
    // checks after it then look at that code and at the bounds.
    const test::BoundedRun run = test::runBounded([&] {
        ParseXmlTable(file, table);
        return table[1][0] == QStringLiteral("001") ? test::kBoundedRead : test::kBoundedRefused;
    });
    EXPECT_TRUE(run.withinBounds()) << run.describe();
    EXPECT_TRUE(run.read()) << run.describe();

    // nesting deeper than any data set is an answer with errors, found before it costs anything
    write("<a>" + QByteArray("<b>").repeated(200'000) + QByteArray("</b>").repeated(200'000) + "</a>");
    ParseXmlTable(file, table);
    EXPECT_EQ(table[0][0], kBad);
}

// An answer declaring its own document type (65,000 attributes in one <!ATTLIST> of 970 KB: once
// 13 s of the stream reader's work in one call) is not read, within the bounds of a reader: the
// table stays as it was, as for an answer without data.
TEST_F(XmlTableTest, AnAnswerDeclaringItsOwnDocumentTypeIsNotRead)
{
    QByteArray list = "<?xml version=\"1.0\" encoding=\"gb2312\"?><!DOCTYPE DataSet [<!ATTLIST DataSet";
    // Base 36 keeps the names short and distinct: index 0 gives a0, and the last index, 64999,
    // gives a1e5j.
    for (int i = 0; i < 65'000; ++i)
        list += " a" + QByteArray::number(i, 36) + " CDATA #IMPLIED";
    list += ">]>";
    // The plain declaration at the head is exchanged for the one followed by the document type.
    // The rest is a good data set with one record, so nothing but the declared type can make the
    // reader leave it.
    write(ToGbk(dataSet(fields({QStringLiteral("dwdm")}), QStringLiteral("<Table><dwdm>001</dwdm></Table>")))
              .replace("<?xml version=\"1.0\" encoding=\"gb2312\"?>", list));
    const test::BoundedRun run = test::runBounded([&] {
        XmlTable table = stale();
        ParseXmlTable(file, table);
        return table == stale() ? test::kBoundedRefused : test::kBoundedRead;
    });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
}

TEST(ReadDataSet, ReadsEveryRecordAndFieldInMemory)
{
    QStringList names;
    for (int i = 0; i < 60; ++i)
        names << QStringLiteral("f%1").arg(i);
    QString records;
    for (int k = 1; k <= 120; ++k)
        records += QStringLiteral("<Table><f59>尾%1</f59><f0>r%1</f0></Table>").arg(k);
    // The values stand in the reverse of the schema's order, so the lookups by name below fail if
    // cells are matched by position. Two values in each of 120 records make the 240 cells.
    ReadBudget budget(QStringLiteral("answer"), DataSetLimits());
    const std::optional<DataSet> set = ReadDataSet(ToGbk(dataSet(fields(names), records)), budget);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->fields, names);
    ASSERT_EQ(set->records, 120);
    EXPECT_EQ(set->cells.size(), 240);   // the values the records hold, not one for each field declared
    EXPECT_EQ(set->value(119, QStringLiteral("f0")), QStringLiteral("r120"));
    EXPECT_EQ(set->value(119, QStringLiteral("f59")), QStringLiteral("尾120"));   // GBK by its declaration
    EXPECT_EQ(set->value(0, QStringLiteral("f1")), QString());                     // a field the record lacks
    // Record 120 and, further down, column 60 are one past the end. A lookup outside the set gives
    // an empty string, as an unknown field name does.
    EXPECT_EQ(set->value(120, QStringLiteral("f0")), QString());
    EXPECT_EQ(set->value(0, QStringLiteral("nope")), QString());
    EXPECT_EQ(set->value(119, 59), QStringLiteral("尾120"));
    EXPECT_EQ(set->value(119, 60), QString());
}

// An answer declaring thousands of fields and records in a few kilobytes costs what its records
// hold (once every record was padded to every field: 239 MB for these 24 KB), and one holding more
// values than an answer's budget is refused naming the answer.
TEST(ReadDataSet, WhatIsBuiltIsChargedNotWhatIsDeclared)
{
    // Elements without a name still count as fields. Padding 3000 records to 3000 fields would
    // make nine million cells out of an input that the next line holds below 26 KB.
    const QByteArray declared = ToGbk(dataSet(QStringLiteral("<e/>").repeated(3000), QStringLiteral("<T/>").repeated(3000)));
    ASSERT_LT(declared.size(), 26 * 1024);
    const test::BoundedRun read = test::runBounded([&] {
        ReadBudget budget(QStringLiteral("answer.xml"), DataSetLimits());
        const std::optional<DataSet> set = ReadDataSet(declared, budget);
        return set && set->fields.size() == 3000 && set->records == 3000 && set->value(2999, 2999).isEmpty()
                   ? test::kBoundedRead
                   : test::kBoundedRefused;
    });
    EXPECT_TRUE(read.read()) << read.describe();
    EXPECT_TRUE(read.withinBounds()) << read.describe();

    // Each record holds two values, so half the cell limit plus one record passes it by two: with
    // the limit of 200000 named in the message, 100001 records hold 200002 values.
    const QByteArray many = ToGbk(dataSet(fields({QStringLiteral("a"), QStringLiteral("b")}),
                                          QStringLiteral("<T><a/><b/></T>").repeated(DataSetLimits().cells / 2 + 1)));
    const test::BoundedRun refused = test::runBounded([&] {
        ReadBudget budget(QStringLiteral("answer.xml"), DataSetLimits());
        // A refusal with another text returns 98 instead of the refused code, so the check on
        // refused() also covers the wording and the name of the answer in it.
        try {
            ReadDataSet(many, budget);
        } catch (const ReadLimitError &e) {
            return e.message() == QStringLiteral("文件中的数据超出可读取的范围（最多200000个单元格）：answer.xml")
                       ? test::kBoundedRefused
                       : 98;
        }
        return test::kBoundedRead;
    });
    EXPECT_TRUE(refused.refused()) << refused.describe();
    EXPECT_TRUE(refused.withinBounds()) << refused.describe();
}

TEST(ReadDataSet, WhatIsNoDataSetOrPassesTheBudget)
{
    const QByteArray good = ToGbk(dataSet(fields({QStringLiteral("dwdm")}), QStringLiteral("<Table><dwdm>1</dwdm></Table>")));
    const struct { const char *what; QByteArray bytes; } notDataSets[] = {
        {"not XML", QByteArray("服务器忙")},
        {"a bare answer", QByteArray("<?xml version=\"1.0\"?><string xmlns=\"http://tempuri.org/\">-1</string>")},
        {"schema without a sequence",
         QByteArray("<DataSet><xs:schema xmlns:xs=\"x\"><xs:element><xs:complexType/></xs:element></xs:schema></DataSet>")},
        {"truncated", good.left(good.size() / 2)},
    };
    // These inputs give an empty optional and must not throw; the two inputs after them pass a
    // limit and must throw. A caller has to deal with both outcomes.
    for (const auto &c : notDataSets) {
        ReadBudget budget(QStringLiteral("answer"), DataSetLimits());
        EXPECT_FALSE(ReadDataSet(c.bytes, budget).has_value()) << c.what;
    }
    // One value of two million characters and a nesting of 10,000 levels are both well formed, so
    // it is the limits that stop them and not a syntax error.
    const QByteArray hostile[] = {
        ToGbk(dataSet(fields({QStringLiteral("dwdm")}),
                      QStringLiteral("<Table><dwdm>%1</dwdm></Table>").arg(QString(2 * 1024 * 1024, QLatin1Char('x'))))),
        "<a>" + QByteArray("<b>").repeated(10'000) + QByteArray("</b>").repeated(10'000) + "</a>",
    };
    for (const QByteArray &bytes : hostile) {
        ReadBudget budget(QStringLiteral("answer"), DataSetLimits());
        EXPECT_THROW(ReadDataSet(bytes, budget), ReadLimitError);
    }
}
