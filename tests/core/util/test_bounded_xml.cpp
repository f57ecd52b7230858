// The markup of an XML document is counted before the stream reader is given it: an element whose
// attributes, with the namespaces declared around it, pass the budget's is refused before its tag
// is parsed (the reader's work on one tag grows with their square), whatever the encoding; what
// only looks like attributes (in a comment, a section, an instruction, a value, the document type)
// counts nothing. A document type with declarations of its own is refused, naming the file.

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "Bounded.h"
#include "QtPrint.h"
#include "core/util/BoundedXml.h"

using namespace quorin;
using namespace Qt::StringLiterals;

namespace {

// " a0='1' a1='1' ..." (names given by `name`, "a" and the number)
QByteArray attributes(int n, const QByteArray &name = "a")
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += ' ' + name + QByteArray::number(i) + "='1'";
    return out;
}

QByteArray namespaces(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " xmlns:n" + QByteArray::number(i) + "='urn:" + QByteArray::number(i) + "'";
    return out;
}

QByteArray encoded(const QByteArray &utf8, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

// The whole document read: empty when read, "broken" when the stream reader finds it broken, the
// budget's refusal otherwise.
QString readAll(const QByteArray &xml, const char *encoding = nullptr)
{
    ReadBudget budget(u"答复.xml"_s);
    try {
        BoundedXmlReader reader(budget, xml);
        if (encoding)
            reader.setEncoding(encoding);
        while (!reader.atEnd())
            reader.readNext();
        return reader.hasError() ? u"broken"_s : QString();
    } catch (const ReadLimitError &e) {
        return e.message();
    }
}

}  // namespace

TEST(BoundedXml, AnElementOfMoreAttributesThanTheBudgetsIsRefused)
{
    const QString refused = u"文件中的数据超出可读取的范围（一个元素最多128个属性）：答复.xml"_s;
    const QByteArray lookAlike = attributes(200);
    const struct {
        const char *what;
        QByteArray xml;
        const char *encoding = nullptr;
        bool refused = false;
    } cases[] = {
        {"128 attributes", "<r" + attributes(128) + "/>"},
        {"129 attributes", "<r" + attributes(129) + "/>", nullptr, true},
        {"129 on an element inside others", "<r><s>x<t" + attributes(129) + "></t></s></r>", nullptr, true},
        {"spaces around the signs", "<r" + attributes(129).replace("=", " = ") + "/>", nullptr, true},
        {"namespaces declared around it", "<r" + namespaces(100) + "><s" + attributes(29) + "/></r>", nullptr, true},
        {"namespaces of an element closed before it", "<r><a" + namespaces(100) + "/><b" + namespaces(100) + "></b><s"
                                                          + attributes(100) + "/></r>"},
        {"what only looks like attributes",
         "<?xml version='1.0'?><!DOCTYPE r SYSTEM \"" + lookAlike + "\"><r><!-- " + lookAlike + " --><![CDATA[<x"
             + lookAlike + ">]]><?p" + lookAlike + "?><s v=\"" + lookAlike + "\" w='>"
             + QByteArray(lookAlike).replace('\'', '"') + "'/>" + lookAlike + "</r>"},
        {"UTF-16", encoded("<r" + attributes(129) + "/>", QStringConverter::Utf16LE), nullptr, true},
        {"UTF-16 whose characters hold the bytes of signs", encoded("<r a='丼㴽'>" + QByteArray("丼㴽").repeated(200) + "</r>",
                                                                    QStringConverter::Utf16LE)},
        {"GBK decoded by the reader", "<r" + attributes(129) + " c='\xb5\xa5'/>", "GBK", true},
    };
    for (const auto &c : cases) {
        const QString result = readAll(c.xml, c.encoding);
        if (c.refused)
            EXPECT_EQ(result, refused) << c.what;
        else
            EXPECT_EQ(result, QString()) << c.what;
    }
}

// One element of 110,000 attributes in 1 MB, under the limit of a token (once most of a minute in
// one call of the stream reader), is refused within the bounds of a reader.
TEST(BoundedXml, AMegabyteOfAttributesIsRefusedWithinBounds)
{
    QByteArray xml = "<r";
    for (int i = 0; i < 110'000; ++i)
        xml += ' ' + QByteArray::number(i, 36).prepend('a') + "=''";
    xml += "/>";
    ASSERT_LT(xml.size(), 1024 * 1024);
    const test::BoundedRun run = test::runBounded([&] { return readAll(xml).isEmpty() ? test::kBoundedRead : test::kBoundedRefused; });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
}

// No format read here declares its own document type, and the stream reader's work on the
// declarations of one is not linear (one <!ATTLIST> of 65,000 attributes in 970 KB: 13 s in one
// call; 45,000 of them in 1.2 MB: 3.8 s before the budget refused them): one is refused when its
// "[" comes, naming the file, in any encoding; a document type naming an outside one (which is
// never fetched) is read.
TEST(BoundedXml, ADocumentTypeWithDeclarationsOfItsOwnIsRefusedNamingTheFile)
{
    const QString refused = u"文件中含有内部文档类型定义（DTD），本程序不读取这样的文件：答复.xml"_s;
    QByteArray oneList = "<!DOCTYPE r [<!ATTLIST r";
    for (int i = 0; i < 65'000; ++i)
        oneList += " a" + QByteArray::number(i, 36) + " CDATA #IMPLIED";
    oneList += ">]><r/>";
    QByteArray manyLists = "<!DOCTYPE r [";
    for (int i = 0; i < 45'000; ++i)
        manyLists += "<!ATTLIST r a" + QByteArray::number(i, 36) + " CDATA #IMPLIED>";
    manyLists += "]><r/>";
    const struct {
        const char *what;
        QByteArray xml;
        QString result;
    } cases[] = {
        {"one list of 65,000 attributes", oneList, refused},
        {"45,000 lists", manyLists, refused},
        {"an entity declared", "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>", refused},
        {"in UTF-16", encoded("<!DOCTYPE r [<!ENTITY e 'x'>]><r/>", QStringConverter::Utf16LE), refused},
        {"an outside document type", "<?xml version='1.0'?><!DOCTYPE r PUBLIC '-//x//y' 'r[1].dtd'><r a='1'/>", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readAll(c.xml), c.result) << c.what;
    const test::BoundedRun run = test::runBounded([&] { return readAll(oneList) == refused ? test::kBoundedRefused : 98; });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
}
