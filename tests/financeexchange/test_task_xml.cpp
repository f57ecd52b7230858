// The task file: read within its budget and checked, filled with the names of the files a package
// run wrote, written back in the encoding its declaration names.

#include <gtest/gtest.h>

#include "QtPrint.h"
#include "Refusals.h"
#include "core/util/Gbk.h"
#include "financeexchange/logic/TaskXml.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

// Reads small task files from bytes, fills them with file names by slot number, and checks the
// resulting tree and the bytes written from it. The order is read, fill, write: reading already
// refuses a file whose groups or items are missing, and filling refuses a slot that has no item.
// Refusals are compared by their full message.
TaskXml taskXmlOf(const QByteArray &bytes)
{
    // The name given to the budget is the one that the refusal messages of the reader end with.
    ReadBudget budget(u"LDTY.xml"_s, TaskXmlLimits());
    return ReadTaskXml(bytes, budget);
}

// Returns the first direct child with that name, or null. The pointer leads into the node's own
// list, so it holds only while the tree stays unchanged.
const TaskXmlNode *childNamed(const TaskXmlNode &node, const QString &name)
{
    for (const TaskXmlNode &c : node.children)
        if (c.name == name)
            return &c;
    return nullptr;
}

TEST(TaskXml, FillsTheItemsOfTheWrittenSlotsAndKeepsItsEncoding)
{
    // Bill tag 1463 takes slots 15 and 16, and baseDataTask takes 25 to 27 in item order. Some
    // items have no dataFilePath yet, so filling has to create it.
    const QByteArray file = ToGbk(
        u"<?xml version=\"1.0\" encoding=\"GBK\"?>\n"
        "<tasks><org><orgGuid>OLD</orgGuid>"
        "<billTask billTag=\"1463\" title=\"处置\"><items><item/><item><dataFilePath>keep</dataFilePath></item></items></billTask>"
        "<billTask billTag=\"1363\"><items><item><dataFilePath>template</dataFilePath></item></items></billTask>"
        "<baseDataTask name=\"baseDataTask\"><items><item/><item/><item/></items></baseDataTask>"
        "<orgunitTask name=\"other\"><items/></orgunitTask>"
        "</org></tasks>"_s);
    TaskXml xml = taskXmlOf(file);
    EXPECT_EQ(xml.encoding, u"GBK"_s);
    // The prefix is twelve raw UTF-8 bytes. Read as GBK they pair up into six other characters,
    // and writing those as GBK gives the same twelve bytes back.
    const QByteArray bills = QByteArray("\xE5\x8D\x95\xE6\x8D\xAE\xE4\xBB\xBB\xE5\x8A\xA1") + "GD_AssetDisMOF_H15.data";
    FillTaskXml(xml, {{15, bills}, {16, "lines16.data"}, {25, "JC_BM.data"}, {27, "JC_PLACE.data"}},
                {u"G1"_s, u"G2"_s});
    const TaskXmlNode &org = xml.root.children[0];
    // Two ids meet a single orgGuid here, and the last one remains.
    EXPECT_EQ(childNamed(org, u"orgGuid"_s)->text, u"G2"_s);
    const TaskXmlNode &disposals = org.children[1];
    // the raw name bytes read as the finance software reads them
    EXPECT_EQ(disposals.children[0].children[0].children[0].text, FromGbk(bills));
    EXPECT_EQ(disposals.children[0].children[1].children[0].text, u"lines16.data"_s);
    EXPECT_EQ(org.children[2].children[0].children[0].children[0].text, u"template"_s) << "slot 2 was not written";
    const TaskXmlNode &codes = org.children[3].children[0];
    EXPECT_EQ(codes.children[0].children[0].text, u"JC_BM.data"_s);
    // Slot 26 is not among the written files, so its item stays empty and the name for slot 27
    // does not move up into it.
    EXPECT_TRUE(codes.children[1].children.isEmpty());
    EXPECT_EQ(codes.children[2].children[0].text, u"JC_PLACE.data"_s);

    // Writing must keep the declared encoding, the attributes and the filled names, so the bytes
    // are read once more.
    const QByteArray written = WriteTaskXml(xml);
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"GBK\"?>"));
    EXPECT_TRUE(written.contains(ToGbk(u"title=\"处置\""_s)));
    const TaskXml again = taskXmlOf(written);
    EXPECT_EQ(again.root.children[0].children[1].children[0].children[0].children[0].text, FromGbk(bills));
}

TEST(TaskXml, RefusesWhatThePackageRunCannotFill)
{
    struct Case {
        QByteArray file;
        QString refusal;
    };
    // Each row stops one level deeper in the tree, and the last is XML that never closes its
    // elements.
    for (const Case &c : {
             Case{"<tasks/>", u"任务文件缺少tasks下的任务分组：LDTY.xml"_s},
             Case{"<tasks><org/></tasks>", u"任务文件缺少org下的任务：LDTY.xml"_s},
             Case{"<tasks><org><billTask billTag=\"1363\"/></org></tasks>",
                  u"任务文件缺少billTask(1363)下的任务项：LDTY.xml"_s},
             Case{"<tasks><org><bill09Task/></org></tasks>", u"任务文件缺少bill09Task下的任务项：LDTY.xml"_s},
             Case{"<tasks><org>", u"任务文件不是有效的XML文件：LDTY.xml"_s},
         }) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(quorin::test::RefusalOf([&] { taskXmlOf(c.file); }).message(), c.refusal);
    }
    // a filled item that is not there, a bill tag that is no number: refused, the tree unchanged
    struct FillCase {
        QByteArray file;
        QString refusal;
    };
    // Slot 16 needs a second item under tag 1463, but only one is there.
    for (const FillCase &c : {
             FillCase{"<tasks><org><orgGuid>OLD</orgGuid><billTask billTag=\"1463\"><items><item/></items></billTask></org></tasks>",
                      u"任务文件缺少billTask(1463)的第2项"_s},
             FillCase{"<tasks><org><orgGuid>OLD</orgGuid><billTask billTag=\"13a\"><items><item/></items></billTask></org></tasks>",
                      u"任务文件中billTask的billTag不是数字：13a"_s},
         }) {
        TaskXml xml = taskXmlOf(c.file);
        EXPECT_EQ(quorin::test::RefusalOf([&] { FillTaskXml(xml, {{15, "a.data"}, {16, "b.data"}}, {u"NEW"_s}); }).message(),
                  c.refusal);
        // NEW would stand here if the id were written before the items and tags had been checked.
        EXPECT_EQ(xml.root.children[0].children[0].text, u"OLD"_s);
    }
}

}  // namespace

}  // namespace quorin::financeexchange::test
