// The card tasks' records, read in memory: buildings with their expansions, books and relics
// with their disposals, the furniture task's two parts, equipment by class and intangible assets.
#include <array>
#include <gtest/gtest.h>
#include <memory>

#include "FinanceWorld.h"
#include "SeedCards.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "financeexchange/logic/CardRecords.h"
#include "financeexchange/logic/FinanceCodes.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/IntangibleRecords.h"
#include "financeexchange/logic/TaskColumns.h"

namespace quorin::financeexchange::test {
namespace {

using namespace Qt::StringLiterals;
using CF = CardField;

// A field of a record by its template name (the books' two more included).
QString cardField(const QStringList &record, const QString &name)
{
    const qsizetype i = BookTaskColumns().indexOf(name);
    return i >= 0 && i < record.size() ? record.at(i) : u"<none>"_s;
}

// What a record holds in one field.
struct CardExpected {
    int record;
    QString field;
    QString value;
};

class CardRecords : public FinanceWorld {
protected:
    void SetUp() override
    {
        FinanceWorld::SetUp();
        // the persons of U1's code list: the default row, 王五 and 赵六
        SeedFinanceCode(db(), CodeKind::Person, u"U1"_s, u"1"_s, u"001"_s, u"默认人员"_s);
        SeedFinanceCode(db(), CodeKind::Person, u"U1"_s, u"7"_s, u"0017"_s, u"王五"_s);
        SeedFinanceCode(db(), CodeKind::Person, u"U1"_s, u"8"_s, u"0018"_s, u"赵六"_s);
        SeedFinanceCode(db(), CodeKind::Department, u"U1"_s, u"1"_s, u"0010"_s, u"默认部门"_s);
        SeedFinanceCode(db(), CodeKind::Department, u"U1"_s, u"3"_s, u"0011"_s, u"办公室"_s);
    }

    // The run of the three units with their facts and codes, as the package run makes it.
    const CardTaskContext &context()
    {
        db::Transaction tx(db(), db::TransactionStart::Writing);
        m_run = StartFinanceRun(db(), session, {u"U1"_s, u"U2"_s, u"U3"_s});
        tx.commit();
        m_facts = LoadUnitFacts(db(), m_run);
        m_codes = LoadFinanceCodes(db(), m_run);
        m_context.db = &db();
        m_scope = std::make_unique<UnitScope>(session.unitScopeOfVisibleUnits());
        m_context.scope = m_scope.get();
        m_context.run = m_run;
        m_context.facts = &m_facts;
        m_context.codes = &m_codes;
        m_context.version = u"123"_s;
        m_context.clock = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
        m_context.reportingUnits.reset();
        return m_context;
    }

    // The records a builder hands on.
    template <typename Builder>
    QList<QStringList> recordsOf(const Builder &builder)
    {
        QList<QStringList> records;
        builder(context(), [&records](const QStringList &r) { records << r; }, TaskProgress());
        return records;
    }

    static void expectFields(const QList<QStringList> &records, const QList<CardExpected> &expected)
    {
        for (const CardExpected &e : expected) {
            ASSERT_LT(e.record, records.size());
            EXPECT_EQ(cardField(records[e.record], e.field), e.value) << "record " << e.record << " " << e.field.toStdString();
        }
    }

private:
    ScratchRun m_run;
    QHash<QString, UnitFacts> m_facts;
    FinanceCodes m_codes;
    std::unique_ptr<UnitScope> m_scope;
    CardTaskContext m_context;
};

TEST_F(CardRecords, Building)
{
    // a frame building of 1000 with two held expansions (100, 50) and one disposed of; a brick one
    // of 100000 (a figure Qt would write in the exponent form) and no area with its certificate,
    // disposed of; one without an identifier; one of the summary unit
    SeedCard(db(), u"buildings"_s, u"U1"_s, u"H001"_s,
             {{CF::Value, 1000}, {CF::Count, 200}, {CF::OccupiedArea, 150}, {CF::Model, u"框架结构"_s}, {CF::Status, u"0"_s},
              {CF::Date, u"2020-05-10"_s}, {CF::Department, u"00001.办公室"_s}, {CF::Keeper, u"李四"_s},
              {CF::RentedValue, 20}, {CF::MeetingArea, 30}});
    SeedExpansion(db(), u"U1"_s, u"H001"_s, 100, u"0"_s);
    SeedExpansion(db(), u"U1"_s, u"H001"_s, 50, u"0"_s);
    SeedExpansion(db(), u"U1"_s, u"H001"_s, 30, u"1"_s);
    SeedExpansion(db(), u"U2"_s, u"H001"_s, 70, u"0"_s);
    SeedCard(db(), u"buildings"_s, u"U1"_s, u"H002"_s,
             {{CF::Value, 100000}, {CF::Count, 0}, {CF::Model, u"砖混"_s}, {CF::Status, u"1"_s}, {CF::Date, u"2019-11-02"_s},
              {CF::Certificate, u"房权证123"_s}, {CF::RightsHolder, u"第一中学"_s}, {CF::Location, u"东校区"_s}});
    SeedCard(db(), u"buildings"_s, u"U1"_s, u"H003"_s, {{CF::Identifier, u"short"_s}, {CF::Value, 1}, {CF::Status, u"0"_s}});
    SeedCard(db(), u"buildings"_s, u"U3"_s, u"H004"_s, {{CF::Value, 1}, {CF::Status, u"0"_s}});

    const QList<QStringList> records = recordsOf(BuildingRecords);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].size(), 194);
    expectFields(records, {
        {0, u"G_ID"_s, SeedGuid(u"U1H001"_s)}, {0, u"RWID"_s, u"100000006"_s}, {0, u"BILLCODE"_s, u"       U1100000006"_s},
        {0, u"BILLSTDCODE"_s, u"100000006"_s}, {0, u"BILLTAG"_s, u"1363"_s}, {0, u"PRICE"_s, u"1150.00"_s},
        {0, u"ORGNVALUE"_s, u"1150.00"_s}, {0, u"CURRVALUE"_s, u"1150.00"_s}, {0, u"CAIZXJFLY"_s, u"1150.00"_s},
        {0, u"YZ"_s, u"1150.00"_s}, {0, u"JUNJ"_s, u"5.75"_s}, {0, u"JIANZJGID"_s, u"5"_s}, {0, u"QTY"_s, u"150"_s},
        {0, u"JIANZMJ"_s, u"200"_s}, {0, u"HUIYSMJ"_s, u"30"_s}, {0, u"CHUZJZ"_s, u"170.00"_s},
        {0, u"CHANQXSID"_s, u"2"_s}, {0, u"QUANSZM"_s, u""_s}, {0, u"FAZSJ"_s, u"1899-12-30"_s},
        {0, u"ZUOLWZ"_s, u"本单位内"_s}, {0, u"SHIYRNAME"_s, u"李四"_s}, {0, u"BMID"_s, u"3"_s},
        {0, u"BMCODE"_s, u"0011"_s}, {0, u"BMNAME"_s, u"办公室"_s}, {0, u"DISPMODE"_s, u"0"_s}, {0, u"WEICZ"_s, u"1"_s},
        {0, u"PERIOD"_s, u"5"_s}, {0, u"ZTYEAR"_s, u"2020"_s}, {0, u"JUNGRQ"_s, u"2020-05-10"_s},
        {0, u"RWVRSN"_s, u"123"_s}, {0, u"ORGNAME"_s, u"第一中学"_s}, {0, u"ORGCODE"_s, u"001"_s},
        {0, u"ORGGUID"_s, u"A1000000000000000000000000000001"_s}, {0, u"QITJFLY"_s, u"0"_s},
        // no area: an average of 0 rather than the value
        {1, u"RWID"_s, u"100000007"_s}, {1, u"PRICE"_s, u"100000.00"_s}, {1, u"JUNJ"_s, u"0.00"_s},
        {1, u"JIANZJGID"_s, u"3"_s}, {1, u"CHANQXSID"_s, u"1"_s}, {1, u"QUANSZM"_s, u"第一中学"_s},
        {1, u"QUANSZH"_s, u"房权证123"_s}, {1, u"FAZSJ"_s, u"2019-11-02"_s}, {1, u"ZUOLWZ"_s, u"东校区"_s},
        {1, u"DISPMODE"_s, u"50586"_s}, {1, u"ISUSED"_s, u"1"_s}, {1, u"WEICZ"_s, u"0"_s},
    });

    // a status that is no whole number stops the task, naming the card
    SeedCard(db(), u"buildings"_s, u"U2"_s, u"H005"_s, {{CF::Value, 1}, {CF::Status, u"在用"_s}});
    try {
        recordsOf(BuildingRecords);
        FAIL() << "a status of text was taken";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"H005"_s)) << r.message().toStdString();
    }
}

TEST_F(CardRecords, BooksAndRelics)
{
    // a book of 3 with two disposals; one of none left with two; the same number in U2 with one of
    // its own; a relic after them
    SeedCard(db(), u"books"_s, u"U1"_s, u"B1"_s,
             {{CF::Count, 3}, {CF::Value, 300}, {CF::Purchaser, u"赵六"_s}, {CF::Place, u"二楼"_s}, {CF::OtherFunding, 12.5},
              {CF::Status, u"0"_s}, {CF::Date, u"2021-09-01"_s}});
    SeedDisposal(db(), u"books"_s, u"U1"_s, u"B1"_s, SeedGuid(u"d1"_s), 1, 40);
    SeedDisposal(db(), u"books"_s, u"U1"_s, u"B1"_s, SeedGuid(u"d2"_s), 2, 45);
    SeedCard(db(), u"books"_s, u"U1"_s, u"B2"_s, {{CF::Count, 0}, {CF::Value, 0}, {CF::Status, u"1"_s}});
    SeedDisposal(db(), u"books"_s, u"U1"_s, u"B2"_s, SeedGuid(u"d3"_s), 4, 10);
    SeedDisposal(db(), u"books"_s, u"U1"_s, u"B2"_s, SeedGuid(u"d4"_s), 5, 11);
    SeedCard(db(), u"books"_s, u"U2"_s, u"B1"_s, {{CF::Count, 0}, {CF::Value, 0}, {CF::Status, u"1"_s}});
    SeedDisposal(db(), u"books"_s, u"U2"_s, u"B1"_s, SeedGuid(u"d5"_s), 6, 12);
    SeedCard(db(), u"relics"_s, u"U1"_s, u"R1"_s,
             {{CF::Count, 2}, {CF::Value, 800}, {CF::EnteredBy, u"王五"_s}, {CF::RelicPlace, u"展厅"_s}, {CF::Status, u"0"_s}});

    const QList<QStringList> records = recordsOf(BookAndRelicRecords);
    ASSERT_EQ(records.size(), 7);
    EXPECT_EQ(records[0].size(), 196);
    expectFields(records, {
        {0, u"G_ID"_s, SeedGuid(u"U1B1"_s)}, {0, u"RWID"_s, u"100000006"_s}, {0, u"QTY"_s, u"3"_s},
        {0, u"PRICE"_s, u"300"_s}, {0, u"BILLTAG"_s, u"1372"_s}, {0, u"SHIYRID"_s, u"8"_s}, {0, u"SHIYRCODE"_s, u"0018"_s},
        {0, u"SHIYRNAME"_s, u"赵六"_s}, {0, u"QITJFLY"_s, u"12.5"_s}, {0, u"JILDWCZB"_s, u"册"_s},
        {0, u"ChanQXSCode"_s, u"02"_s}, {0, u"ChanQXSname"_s, u"无产权"_s},
        // the book's disposals follow it, numbered on
        {1, u"G_ID"_s, SeedGuid(u"d1"_s)}, {1, u"RWID"_s, u"100000007"_s}, {1, u"QTY"_s, u"1"_s}, {1, u"PRICE"_s, u"40"_s},
        {1, u"YZ"_s, u"40"_s}, {1, u"BILLSTDCODE"_s, u"100000007"_s},
        {2, u"G_ID"_s, SeedGuid(u"d2"_s)}, {2, u"RWID"_s, u"100000008"_s}, {2, u"QTY"_s, u"2"_s},
        // none left: the disposals alone, the first in the book's place
        {3, u"G_ID"_s, SeedGuid(u"d3"_s)}, {3, u"RWID"_s, u"100000009"_s},
        {4, u"G_ID"_s, SeedGuid(u"d4"_s)}, {4, u"RWID"_s, u"100000010"_s},
        // U2's book of the same number has its own disposal only
        {5, u"G_ID"_s, SeedGuid(u"d5"_s)}, {5, u"BILLCODE"_s, u"       U2100000011"_s},
        // the relic carries its own person and funding, not the book's before it
        {6, u"G_ID"_s, SeedGuid(u"U1R1"_s)}, {6, u"RWID"_s, u"100000012"_s}, {6, u"BILLTAG"_s, u"1372"_s},
        {6, u"SHIYRID"_s, u"7"_s}, {6, u"SHIYRCODE"_s, u"0017"_s}, {6, u"SHIYRNAME"_s, u"王五"_s}, {6, u"QITJFLY"_s, u"0"_s},
        {6, u"ZUOLWZ"_s, u"展厅"_s}, {6, u"CHANQXSID"_s, u"2"_s}, {6, u"ChanQXSname"_s, u"无产权"_s},
    });
}

TEST_F(CardRecords, FurnitureGroup)
{
    // a card disposed of in three steps, a live one, bedding of 5 with one disposal, a tree
    SeedCard(db(), u"furniture"_s, u"U1"_s, u"F1"_s,
             {{CF::RegisteredCount, 3}, {CF::Count, 0}, {CF::Value, 0}, {CF::Status, u"1"_s}, {CF::Purchaser, u"赵六"_s},
              {CF::OtherFunding, 9}});
    for (const char *d : {"f1", "f2", "f3"})
        SeedDisposal(db(), u"furniture"_s, u"U1"_s, u"F1"_s, SeedGuid(QString::fromLatin1(d)), 1, 100);
    SeedCard(db(), u"furniture"_s, u"U1"_s, u"F2"_s,
             {{CF::RegisteredCount, 2}, {CF::Count, 2}, {CF::Value, 500}, {CF::Status, u"0"_s}, {CF::Model, u"1.2米"_s}});
    SeedCard(db(), u"clothing"_s, u"U1"_s, u"C1"_s,
             {{CF::Count, 5}, {CF::Value, 250}, {CF::EnteredBy, u"王五"_s}, {CF::Place, u"仓库"_s}, {CF::Status, u"0"_s}});
    SeedDisposal(db(), u"clothing"_s, u"U1"_s, u"C1"_s, SeedGuid(u"c1"_s), 1, 50);
    SeedCard(db(), u"things"_s, u"U1"_s, u"T1"_s, {{CF::Count, 1}, {CF::Value, 80}, {CF::EnteredBy, u"王五"_s}, {CF::Status, u"0"_s}});

    qint64 base = 0;
    const QList<QStringList> live = recordsOf([&base](const CardTaskContext &c, const RecordSink &s, const TaskProgress &p) {
        base = FurnitureCardRecords(c, s, p);
    });
    ASSERT_EQ(live.size(), 1);
    expectFields(live, {{0, u"G_ID"_s, SeedGuid(u"U1F2"_s)}, {0, u"RWID"_s, u"100000006"_s}, {0, u"BILLTAG"_s, u"1377"_s},
                        {0, u"PRICE"_s, u"500"_s}});

    const QList<QStringList> appended = recordsOf([base](const CardTaskContext &c, const RecordSink &s, const TaskProgress &p) {
        FurnitureAppendedRecords(c, base, s, p);
    });
    ASSERT_EQ(appended.size(), 6);
    expectFields(appended, {
        // each disposal a record of its own, numbered after the live cards' chunk, none written off
        {0, u"G_ID"_s, SeedGuid(u"f1"_s)}, {0, u"RWID"_s, u"200000005"_s}, {0, u"WEICZ"_s, u"0"_s}, {0, u"QTY"_s, u"1"_s},
        {0, u"PRICE"_s, u"100"_s}, {0, u"SHIYRID"_s, u"8"_s}, {0, u"QITJFLY"_s, u"9"_s},
        {1, u"G_ID"_s, SeedGuid(u"f2"_s)}, {1, u"RWID"_s, u"200000006"_s}, {1, u"WEICZ"_s, u"0"_s},
        {2, u"G_ID"_s, SeedGuid(u"f3"_s)}, {2, u"RWID"_s, u"200000007"_s}, {2, u"WEICZ"_s, u"0"_s},
        // bedding and the tree: their own persons and funding, not the furniture disposal's
        {3, u"G_ID"_s, SeedGuid(u"U1C1"_s)}, {3, u"RWID"_s, u"200000008"_s}, {3, u"BILLTAG"_s, u"1377"_s},
        {3, u"SHIYRID"_s, u"7"_s}, {3, u"SHIYRNAME"_s, u"王五"_s}, {3, u"QITJFLY"_s, u"0"_s}, {3, u"WEICZ"_s, u"1"_s},
        {3, u"QTY"_s, u"5"_s}, {3, u"PRICE"_s, u"250"_s},
        {4, u"G_ID"_s, SeedGuid(u"c1"_s)}, {4, u"RWID"_s, u"200000009"_s}, {4, u"QTY"_s, u"1"_s}, {4, u"PRICE"_s, u"50"_s},
        {5, u"G_ID"_s, SeedGuid(u"U1T1"_s)}, {5, u"RWID"_s, u"200000010"_s}, {5, u"SHIYRID"_s, u"7"_s},
        {5, u"QITJFLY"_s, u"0"_s}, {5, u"PRICE"_s, u"80"_s},
    });
}

TEST_F(CardRecords, EquipmentByClass)
{
    SeedCard(db(), u"equipment"_s, u"U1"_s, u"S1"_s,
             {{CF::ElevenClass, u"05"_s}, {CF::Count, 1}, {CF::Value, 180000}, {CF::Status, u"0"_s},
              {CF::Department, u"00001.办公室"_s}, {CF::Staffing, u"非财政在编"_s}, {CF::VehicleUse, u"接待用车"_s},
              {CF::Plate, u"粤A12345"_s}, {CF::Displacement, u"2.0L"_s}, {CF::Standard, u"一二三四五六七八九十甲"_s}});
    SeedCard(db(), u"equipment"_s, u"U1"_s, u"S2"_s,
             {{CF::ElevenClass, u"03"_s}, {CF::Count, 2}, {CF::Value, 9000}, {CF::Status, u"0"_s},
              {CF::Department, u"00002、财务处"_s}, {CF::VehicleUse, u"专车"_s}});
    SeedCard(db(), u"equipment"_s, u"U1"_s, u"S3"_s, {{CF::ElevenClass, u"10"_s}, {CF::Value, 1}, {CF::Status, u"0"_s}});

    QList<int> taken;
    QList<QStringList> records;
    EquipmentRecords(context(), [&](int slot, const QStringList &r) {
        taken << slot;
        records << r;
    });
    ASSERT_EQ(taken, (QList<int>{5, 3}));
    expectFields(records, {
        {0, u"BILLTAG"_s, u"1362"_s}, {0, u"RWID"_s, u"100000006"_s}, {0, u"BMNAME"_s, u"办公室"_s},
        {0, u"BMID"_s, u"1"_s}, {0, u"PLACECODE"_s, u"1001"_s}, {0, u"BIANZQKID"_s, u"2"_s}, {0, u"YONGTFLID"_s, u"5"_s},
        {0, u"CHEPH"_s, u"粤A12345"_s}, {0, u"PAIQL"_s, u"0"_s}, {0, u"PINP"_s, u"一二三四五六七八九十"_s},
        {0, u"PRICE"_s, u"180000"_s}, {0, u"CAIZXJFLY"_s, u"180000"_s},
        // each class file numbers its own records
        {1, u"BILLTAG"_s, u"1352"_s}, {1, u"RWID"_s, u"100000006"_s}, {1, u"BMNAME"_s, u"财务处"_s},
        {1, u"BIANZQKID"_s, u"1"_s}, {1, u"YONGTFLID"_s, u"6"_s}, {1, u"QTY"_s, u"2"_s},
    });
}

TEST(CardRecordNumbers, Chunks)
{
    // the first chunk holds columns 6 to 10000, every later one 5 to 10000, a base higher each
    const QList<QPair<qint64, qint64>> cases{{0, 100000006},     {9994, 100010000},   {9995, 200000005},
                                             {10004, 200000014}, {19990, 200010000}, {19991, 300000005}};
    for (const auto &[n, number] : cases)
        EXPECT_EQ(ChunkedRecordNumber(n), number) << n;
}

TEST_F(CardRecords, Intangible)
{
    SeedIntangible(db(), u"U1"_s, u"W1"_s, u"专利权"_s, QString(), 50000);
    SeedIntangible(db(), u"U1"_s, u"W2"_s, u"专利权转让"_s, u"V9"_s, 800);
    SeedIntangible(db(), u"U3"_s, u"W3"_s, u"商标权"_s, QString(), 1);

    const QList<QStringList> records = recordsOf(IntangibleRecords);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].size(), 194);
    expectFields(records, {
        {0, u"CATALOGID"_s, u"8537"_s}, {0, u"KUAIJPZH"_s, u"*"_s}, {0, u"RWID"_s, u"100000006"_s},
        {0, u"BILLCODE"_s, u"       U1100000006"_s}, {0, u"BILLTAG"_s, u"1592"_s}, {0, u"YZ"_s, u"50000"_s},
        {0, u"ORGID"_s, u"102"_s}, {0, u"PERIOD"_s, u"7"_s}, {0, u"ZTYEAR"_s, u"2023"_s}, {0, u"ORGNAME"_s, u"第一中学"_s},
        {0, u"GUANLRGUID"_s, u"00000000000000000000000000000000"_s}, {0, u"JUNGRQ"_s, u"1899-12-30"_s},
        {0, u"QTY"_s, u"1"_s}, {0, u"SHIYRCODE"_s, u""_s}, {0, u"SHIYRID"_s, u"0"_s},
        // a name that only begins with a kind is of no kind
        {1, u"CATALOGID"_s, u"8540"_s}, {1, u"KUAIJPZH"_s, u"V9"_s}, {1, u"RWID"_s, u"100000007"_s},
    });
    // the register's type column gives the kind; a name that is a type counts where the type gives none
    const QList<std::array<QString, 3>> kinds{{u"非专利技术"_s, u"某工艺"_s, u"8538"_s},
                                              {u"专利权"_s, u"一种装置"_s, u"8537"_s},
                                              {QString(), u"商标权"_s, u"8539"_s},
                                              {u"其他"_s, u"特许权"_s, u"8542"_s},
                                              {u"软件"_s, u"办公系统"_s, u"8540"_s}};
    for (const auto &k : kinds)
        EXPECT_EQ(IntangibleKindCode(k[0], k[1]), k[2]) << k[0].toStdString() << k[1].toStdString();
}

}  // namespace
}  // namespace quorin::financeexchange::test
