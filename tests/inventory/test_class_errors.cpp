// The common-class error finder: the keyword rule of a reference position (a card inside, outside
// and on the edge of its code), and the search over the chosen unit and the units below it, once
// per reference code, live cards only when asked.
#include <gtest/gtest.h>

#include "TransferDb.h"
#include "core/data/Units.h"
#include "inventory/logic/ClassErrors.h"
#include "office/SpreadsheetReader.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;

namespace {

TEST(ClassErrorRule, ACardIsSuspectOnlyOutsideItsNamesClass)
{
    const QList<ReferenceClass> &classes = CommonClasses();
    ASSERT_EQ(classes.size(), 77);
    struct Case {
        int position;
        const char16_t *name;
        const char16_t *classifyno;
        bool suspect;
    } cases[] = {
        {0, u"联想台式机", u"71170101", false},    // inside its class
        {0, u"联想台式机", u"711701", false},      // the code itself
        {0, u"联想台式机", u"711702", true},       // the next class
        {0, u"联想台式机", u"71170", true},        // shorter than the code: outside
        {0, u"联想台式机", u"", false},            // no code: never
        {0, u"打印机", u"711702", false},          // the name points elsewhere
        {1, u"华为笔记本", u"711701", true},       // by the second keyword
        {31, u"格力空调", u"632201", false},
        {31, u"格力空调", u"6321", true},
        {34, u"台式机", u"711702", false},         // an empty position
        {51, u"VCD/DVD播放机", u"707801", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name) + u" "_s + QString::fromUtf16(c.classifyno));
        EXPECT_EQ(SuspectFor(classes.at(c.position), QString::fromUtf16(c.name), QString::fromUtf16(c.classifyno)), c.suspect);
    }
}

class ClassErrorSearch : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        seedUnitLibrary();   // U1 with U2 below it
    }
    void card(const QString &unit, const QString &number, const QString &name, const QString &classifyno,
              const QString &sign = u"0"_s)
    {
        insert(db(), u"apparatus"_s,
               {{u"dwbm"_s, unit}, {u"dwname"_s, unit == u"U1"_s ? u"第一中学"_s : u"第二中学"_s}, {u"fixtureno"_s, number},
                {u"name"_s, name}, {u"classifyno"_s, classifyno}, {u"sign"_s, sign}, {u"price"_s, 4800.0},
                {u"optiondate"_s, u"2024-01-02"_s}});
    }
    QStringList found(bool liveOnly, const QString &unit = u"U1"_s)
    {
        QStringList out;
        for (const ClassErrorRow &r : FindClassErrors(db(), session, session.unitScopeOfVisibleUnits(), unit, liveOnly, chosen))
            out << r.number + u":"_s + r.referenceCode + r.referenceName;
        return out;
    }
    ScratchRun chosen;   // the window's choice of units
};

TEST_F(ClassErrorSearch, ListsEachSuspectCardOncePerReferenceCodeOverTheUnitAndBelow)
{
    card(u"U1"_s, u"A1"_s, u"联想台式机"_s, u"71170101"_s);                 // in its class
    card(u"U1"_s, u"A2"_s, u"联想台式机"_s, u"71170201"_s);                 // position 0
    card(u"U2"_s, u"A3"_s, u"电影投影仪"_s, u"70000001"_s);                 // 41 and 55 share 464205: once
    card(u"U1"_s, u"A4"_s, u"一体机（打印、复印、传真）"_s, u"714199"_s);   // 11 and 14 share 714107: once
    card(u"U1"_s, u"A5"_s, u"台式机"_s, QString());                         // no code
    card(u"U1"_s, u"A6"_s, u"报废台式机"_s, u"711799"_s, u"1"_s);           // disposed
    card(u"U3"_s, u"A7"_s, u"台式机"_s, u"711799"_s);                       // another unit

    EXPECT_EQ(found(true), (QStringList{u"A2:711701台式机"_s, u"A4:714107一体机（打印、复印、传真）"_s,
                                        u"A3:464205电影投影仪"_s}));
    EXPECT_EQ(found(false), (QStringList{u"A2:711701台式机"_s, u"A6:711701台式机"_s,
                                         u"A4:714107一体机（打印、复印、传真）"_s, u"A3:464205电影投影仪"_s}));
    // the window's choice holds the unit and the units below it
    EXPECT_EQ(ChosenUnitCodes(db(), chosen), (QStringList{u"U1"_s, u"U2"_s}));
    // below U1 only U2's cards
    EXPECT_EQ(found(true, u"U2"_s), QStringList{u"A3:464205电影投影仪"_s});
}

TEST_F(ClassErrorSearch, LeavingOutTheScrappedListsTheCardsHeldOnTheBooksIdleOnesIncluded)
{
    card(u"U1"_s, u"A8"_s, u"联想台式机"_s, u"71170201"_s, u"8"_s);   // idle
    card(u"U1"_s, u"A2"_s, u"联想台式机"_s, u"71170201"_s, u"2"_s);   // lost at a stocktaking
    card(u"U1"_s, u"A4"_s, u"联想台式机"_s, u"71170201"_s, u"4"_s);   // not yet accepted
    EXPECT_EQ(found(true), QStringList{u"A8:711701台式机"_s});
    EXPECT_EQ(found(false), (QStringList{u"A2:711701台式机"_s, u"A4:711701台式机"_s, u"A8:711701台式机"_s}));
}

TEST_F(ClassErrorSearch, TheExportHoldsTheHeadingsAndTheRowsWithTheValueAsANumber)
{
    card(u"U1"_s, u"A2"_s, u"联想台式机"_s, u"71170201"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"查错.xlsx"_s);
    ScratchRun chosen;
    ExportClassErrors(FindClassErrors(db(), session, session.unitScope(), u"U1"_s, true, chosen), path);
    const office::SheetData sheet = office::SpreadsheetReader::open(path)->sheet(0);
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.cell(0, 0).toString(), u"单位名称"_s);
    EXPECT_EQ(sheet.cell(0, 7).toString(), u"登记日期"_s);
    EXPECT_EQ(sheet.cell(1, 1).toString(), u"A2"_s);
    EXPECT_EQ(sheet.cell(1, 4).toString(), u"711701"_s);
    EXPECT_EQ(sheet.cell(1, 6).toDouble(), 4800.0);
    EXPECT_EQ(sheet.cell(1, 6).typeId(), QMetaType::Double);

    const QString empty = dir.filePath(u"空.xlsx"_s);
    ExportClassErrors({}, empty);
    EXPECT_EQ(office::SpreadsheetReader::open(empty)->sheet(0).rowCount(), 1);
}

}  // namespace
