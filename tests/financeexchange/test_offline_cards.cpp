// The cards of an offline package: each record into its kind's table, a disposed one with its
// disposal row; records of no kind counted; a card received again replaced; a card that does not
// fit passed over with its disposal row.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DiskFull.h"
#include "FinanceWorld.h"
#include "OfflineFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "financeexchange/logic/OfflineCards.h"
#include "financeexchange/logic/OfflineReceive.h"
#include "financeexchange/logic/OfflineValues.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

using Record = QHash<QString, QString>;

class OfflineCards : public FinanceWorld {
protected:
    void SetUp() override
    {
        FinanceWorld::SetUp();
        db().execute(u"insert into jc_assetcatalog (rwid, stdcode) values ('1', '9101'), ('2', '9001'), ('3', '8501'),"
                     u" ('4', '8601'), ('5', '2010104'), ('6', '1001')"_s);
        db().execute(u"insert into classify (classify, code, name) values ('单位', '0012', '财务科')"_s);
    }
    // A card record of the unit U2 (level code 001001), in use, its values overridden.
    static Record card(const QString &id, const QString &sort, const QString &catalogue, const Record &values = {})
    {
        Record r{{u"G_ID"_s, id},          {u"BILLTAG"_s, sort},     {u"BILLSTDCODE"_s, id},
                 {u"CATALOGID"_s, catalogue}, {u"STDNAME"_s, u"名"_s + id}, {u"ORGCODE"_s, u"001001"_s},
                 {u"WEICZ"_s, u"1"_s},      {u"QTY"_s, u"1"_s},       {u"ORGNVALUE"_s, u"100"_s},
                 {u"BUILDDATE"_s, u"2012-03-04"_s}, {u"DISPDATE"_s, u"2013-01-02"_s}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            r.insert(it.key(), it.value());
        return r;
    }
    ReceiveResult receive(const QList<Record> &cards)
    {
        const OfflinePackage p = FetchOfflinePackage(MakeOfflinePackage(
            m_dir.path(), {TaskTable(u"GD_AssetCard_H.data"_s, TaskKind::Card, cards)}, {},
            u"p%1.dzp"_s.arg(++m_packages)));
        return ReceiveCards(db(), session, p);
    }
    // The card of the kind by identifier: the roles asked for, "|"-joined; "" when there is none.
    QString cardOf(const QString &key, const QString &id, const QStringList &columns)
    {
        const AssetKind &k = KindOf(key);
        const QVariantMap row = db().row(u"select %1 from %2 where %3=?"_s.arg(columns.join(u','), k.table,
                                                                                k.identifierColumn),
                                         {id});
        if (row.isEmpty())
            return {};
        QStringList values;
        for (const QString &c : columns)
            values << row.value(c.toLower()).toString();
        return values.join(u'|');
    }
    int cards(const QString &key, const QString &id)
    {
        const AssetKind &k = KindOf(key);
        return db().scalar(u"select count(*) from %1 where %2=?"_s.arg(k.table, k.identifierColumn), {id}).toInt();
    }
    int disposals(const QString &key, const QString &id)
    {
        const AssetKind &k = KindOf(key);
        QString sql = u"select count(*) from %1 where %2=?"_s.arg(k.disposals.table, k.disposals.identifierColumn);
        QVariantList params{id};
        if (!k.disposals.kindColumn.isEmpty()) {
            sql += u" and "_s + k.disposals.kindColumn + u"=?"_s;
            params << k.disposals.kindValue;
        }
        return db().scalar(sql, params).toInt();
    }

    QTemporaryDir m_dir;
    int m_packages = 0;
};

}  // namespace

TEST_F(OfflineCards, Dispatch)
{
    const ReceiveResult result = receive({
        card(u"C1"_s, u"1377"_s, u"1"_s, {{u"WEICZ"_s, u"0"_s}}),   // clothing, disposed
        card(u"C2"_s, u"1377"_s, u"2"_s, {{u"BMID"_s, u"12"_s}}),   // furniture
        card(u"C3"_s, u"1372"_s, u"3"_s, {{u"QTY"_s, u"4"_s}}),     // books: 4 volumes at 25
        card(u"C4"_s, u"1372"_s, u"4"_s, {{u"USEDSTATEBDID"_s, u"1"_s}, {u"QTY"_s, u"0"_s}}),   // a relic
        card(u"C5"_s, u"1352"_s, u"5"_s, {{u"WEICZ"_s, u"0"_s}, {u"YZ"_s, u"80"_s}}),   // equipment, disposed
        card(u"C6"_s, u"1363"_s, u"6"_s, {{u"ORGCODE"_s, u"999"_s}, {u"JIANZMJ"_s, u"120.5"_s}}),   // of no unit
        card(u"C7"_s, u"1592"_s, u"6"_s),
        card(u"C8"_s, u"1360"_s, u"6"_s),
        card(u"C9"_s, u"1352"_s, u"5"_s, {{u"WEICZ"_s, u""_s}}),
    });
    EXPECT_EQ(result.cards, 6);
    EXPECT_EQ(result.disposals, 2);
    EXPECT_EQ(result.notes, (QStringList{u"未导入的记录：无形资产1条、其他类型1条、处置标志有误1条"_s,
                                         u"单位库中没有其单位的卡片：1张（未标记单位）"_s}));

    struct Case {
        QString kind;
        QString id;
        QStringList roles;
        QString expected;
        int disposals;
    };
    const AssetKind &clothing = KindOf(u"clothing"_s);
    const AssetKind &furniture = KindOf(u"furniture"_s);
    const AssetKind &books = KindOf(u"books"_s);
    const AssetKind &relics = KindOf(u"relics"_s);
    const AssetKind &equipment = KindOf(u"equipment"_s);
    const AssetKind &buildings = KindOf(u"buildings"_s);
    const QList<Case> cases{
        {u"clothing"_s, u"C1"_s, {clothing.stateColumn, clothing.codeColumn, clothing.unitColumn, clothing.nationalClass},
         u"1|1377-C1|U2|9101"_s, 1},
        {u"furniture"_s, u"C2"_s, {furniture.stateColumn, furniture.useColumn, furniture.departmentColumn},
         u"0|在用|0012.财务科"_s, 0},
        {u"books"_s, u"C3"_s, {books.count, books.unitPrice, books.value, books.finance.classCopy}, u"4|25|100|8501"_s, 0},
        {u"relics"_s, u"C4"_s, {relics.unitPrice, relics.exchange.condition, relics.exchange.enteredBy},
         u"0|在用|系统管理员"_s, 0},
        {u"equipment"_s, u"C5"_s,
         {equipment.stateColumn, equipment.useColumn, equipment.sixClassColumn, equipment.elevenClassColumn,
          equipment.placeColumn},
         u"1|报废|03|03|"_s, 1},
        {u"buildings"_s, u"C6"_s,
         {buildings.unitColumn, buildings.parentUnitColumn, buildings.count, buildings.exchange.floor,
          buildings.exchange.kindMark},
         u"||120.5|1|房屋"_s, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(cardOf(c.kind, c.id, c.roles), c.expected);
        EXPECT_EQ(cards(c.kind, c.id), 1);
        EXPECT_EQ(disposals(c.kind, c.id), c.disposals);
    }
    // the disposal rows wait for the confirmations' figures
    const AssetDisposals &d = equipment.disposals;
    const QVariantMap row = db().row(u"select %1 as v, %2 as a, %3 as p from %4 where %5='C5'"_s.arg(
                                         d.value, d.appraised, d.proceeds, d.table, d.identifierColumn));
    EXPECT_EQ(row.value(u"v"_s).toDouble(), 80);
    EXPECT_EQ(row.value(u"a"_s).toDouble(), 0);
    EXPECT_EQ(row.value(u"p"_s).toDouble(), 0);
    for (const char *id : {"C7", "C8", "C9"})
        EXPECT_EQ(cards(u"equipment"_s, QString::fromLatin1(id)), 0);
}

TEST_F(OfflineCards, Replace)
{
    // R6 of a unit the library does not hold: kept without one, and replaced all the same
    const QList<Record> package{card(u"R1"_s, u"1352"_s, u"5"_s, {{u"WEICZ"_s, u"0"_s}}),
                                card(u"R2"_s, u"1377"_s, u"2"_s),
                                card(u"R6"_s, u"1352"_s, u"5"_s, {{u"WEICZ"_s, u"0"_s}, {u"ORGCODE"_s, u"999"_s}})};
    for (int run = 0; run < 2; ++run) {
        const ReceiveResult result = receive(package);
        EXPECT_EQ(result.cards, 3);
        EXPECT_EQ(result.disposals, 2);
    }
    EXPECT_EQ(cards(u"equipment"_s, u"R1"_s), 1);
    EXPECT_EQ(disposals(u"equipment"_s, u"R1"_s), 1);
    EXPECT_EQ(cards(u"furniture"_s, u"R2"_s), 1);
    EXPECT_EQ(cards(u"equipment"_s, u"R6"_s), 1);
    EXPECT_EQ(disposals(u"equipment"_s, u"R6"_s), 1);

    // a card whose date is no day is listed and writes no disposal row; a number another card of
    // the unit holds is not taken
    const ReceiveResult result = receive({card(u"R3"_s, u"1352"_s, u"5"_s, {{u"WEICZ"_s, u"0"_s},
                                                                          {u"BUILDDATE"_s, u"2012-13-45"_s}}),
                                          card(u"R4"_s, u"1377"_s, u"2"_s, {{u"BILLSTDCODE"_s, u"R2"_s}}),
                                          card(u"R5"_s, u"1377"_s, u"2"_s)});
    EXPECT_EQ(result.cards, 1);
    EXPECT_EQ(cards(u"equipment"_s, u"R3"_s), 0);
    EXPECT_EQ(disposals(u"equipment"_s, u"R3"_s), 0);
    EXPECT_EQ(cards(u"furniture"_s, u"R4"_s), 0);
    ASSERT_EQ(result.notes.size(), 1);
    EXPECT_TRUE(result.notes.first().contains(u"设备数据错误！"_s)) << result.notes.first().toStdString();
    EXPECT_TRUE(result.notes.first().contains(u"R3"_s));
    EXPECT_TRUE(result.notes.first().contains(u"家具数据错误！"_s));
    EXPECT_TRUE(result.notes.first().contains(u"R4"_s));
}

// Cards of units the library does not hold are kept without a unit, and their numbers are one
// card's among them as a unit's are among its own: a card of another package under a number such a
// card holds is passed over with a line saying so, the held card stays and the rest is received.
TEST_F(OfflineCards, ANumberACardOfNoUnitHoldsIsNotTakenByAnother)
{
    receive({card(u"N1"_s, u"1352"_s, u"5"_s, {{u"ORGCODE"_s, u"999"_s}, {u"BILLSTDCODE"_s, u"X7"_s}})});
    ASSERT_EQ(cards(u"equipment"_s, u"N1"_s), 1);
    const ReceiveResult result =
        receive({card(u"N2"_s, u"1352"_s, u"5"_s, {{u"ORGCODE"_s, u"998"_s}, {u"BILLSTDCODE"_s, u"X7"_s}}),
                 card(u"N3"_s, u"1352"_s, u"5"_s, {{u"ORGCODE"_s, u"998"_s}, {u"BILLSTDCODE"_s, u"X8"_s}})});
    EXPECT_EQ(result.cards, 1);
    EXPECT_EQ(cards(u"equipment"_s, u"N1"_s), 1);
    EXPECT_EQ(cards(u"equipment"_s, u"N2"_s), 0);
    EXPECT_EQ(cards(u"equipment"_s, u"N3"_s), 1);
    EXPECT_EQ(result.notes.filter(u"编号1352-X7已被其他未标记单位的卡片使用（N2）"_s).size(), 1) << result.notes.join(u'\n').toStdString();
}

// Land, bedding and relics keep their disposal rows in one table: each row holds what its own
// kind puts there (land its area as the count), whatever the other kinds' rows name.
TEST_F(OfflineCards, KindsSharingADisposalTable)
{
    const Record disposed{{u"WEICZ"_s, u"0"_s}, {u"BMCODE"_s, u"01"_s}, {u"BMNAME"_s, u"后勤"_s}, {u"ZUOLWZ"_s, u"东区"_s}};
    auto with = [&disposed](Record more) {
        for (auto it = disposed.cbegin(); it != disposed.cend(); ++it)
            more.insert(it.key(), it.value());
        return more;
    };
    const ReceiveResult result = receive({
        card(u"L1"_s, u"1369"_s, u"6"_s, with({{u"TUDZZMMJ"_s, u"300.5"_s}, {u"ORGNVALUE"_s, u"9000"_s}})),
        card(u"B1"_s, u"1377"_s, u"1"_s, with({{u"QTY"_s, u"4"_s}, {u"ORGNVALUE"_s, u"80"_s}})),
        card(u"H1"_s, u"1372"_s, u"4"_s, with({{u"QTY"_s, u"2"_s}, {u"ORGNVALUE"_s, u"500"_s}})),
    });
    EXPECT_EQ(result.cards, 3);
    EXPECT_EQ(result.disposals, 3);
    struct Case {
        QString kind;
        QString id;
        QString expected;   // count|value|address|department
    };
    const QList<Case> cases{
        {u"land"_s, u"L1"_s, u"300.5|9000|东区|01.后勤"_s},
        {u"clothing"_s, u"B1"_s, u"4|80|东区|01.后勤"_s},
        {u"relics"_s, u"H1"_s, u"2|500|东区|01.后勤"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const AssetDisposals &d = KindOf(c.kind).disposals;
        ASSERT_EQ(d.table, KindOf(u"land"_s).disposals.table);
        const QVariantMap row = db().row(u"select %1 as n, %2 as v, %3 as a, %4 as b from %5 where %6=? and %7=?"_s.arg(
                                             d.count, d.value, d.address, d.departmentCode, d.table,
                                             d.identifierColumn, d.kindColumn),
                                         {c.id, d.kindValue});
        EXPECT_EQ(QStringList({row.value(u"n"_s).toString(), row.value(u"v"_s).toString(), row.value(u"a"_s).toString(),
                               row.value(u"b"_s).toString()})
                      .join(u'|'),
                  c.expected);
        EXPECT_EQ(disposals(c.kind, c.id), 1);
    }
}

// A figure that is no plain number is not taken as 0 (or "12,5" as 125): the package is refused,
// naming its file, record and column, and nothing of it is written.
TEST_F(OfflineCards, FiguresThatAreNoNumbers)
{
    struct Case {
        const char *what;
        Record values;
        QString message;
    };
    const QList<Case> cases = {
        {"a value past any number", {{u"ORGNVALUE"_s, u"1e400"_s}}, u"ORGNVALUE不是有效的数值：1e400"_s},
        {"a disposed card's value of letters", {{u"WEICZ"_s, u"0"_s}, {u"YZ"_s, u"abc"_s}}, u"YZ不是有效的数值：abc"_s},
        {"a count with a decimal comma", {{u"QTY"_s, u"12,5"_s}}, u"QTY不是有效的数值：12,5"_s},
    };
    const QStringList before = quorin::test::DatabaseContents(db());
    for (const Case &c : cases) {
        try {
            receive({card(u"F1"_s, u"1352"_s, u"5"_s), card(u"F2"_s, u"1352"_s, u"5"_s, c.values)});
            ADD_FAILURE() << c.what;
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), u"表GD_AssetCard_H.data第3行："_s + c.message) << c.what;
        }
        EXPECT_EQ(quorin::test::DatabaseContents(db()), before) << c.what;
    }
}

// A card's figures are kept as the numbers they read as (an empty one 0); a record of no card of
// the library is counted whatever its figures hold.
TEST_F(OfflineCards, FiguresAsRead)
{
    const ReceiveResult result = receive({
        card(u"N1"_s, u"1372"_s, u"3"_s, {{u"QTY"_s, u"0004"_s}, {u"ORGNVALUE"_s, u"-12.50"_s}}),   // books
        card(u"N2"_s, u"1363"_s, u"6"_s, {{u"JIANZMJ"_s, u""_s}, {u"SHIYMJ"_s, u"7.25"_s}, {u"ORGNVALUE"_s, u""_s}}),
        card(u"N3"_s, u"1592"_s, u"6"_s, {{u"QTY"_s, u"abc"_s}}),   // an intangible
    });
    EXPECT_EQ(result.cards, 2);
    EXPECT_EQ(result.notes, QStringList{u"未导入的记录：无形资产1条、其他类型0条、处置标志有误0条"_s});
    const AssetKind &books = KindOf(u"books"_s);
    const AssetKind &buildings = KindOf(u"buildings"_s);
    EXPECT_EQ(cardOf(u"books"_s, u"N1"_s, {books.count, books.unitPrice, books.value}), u"4|-3.125|-12.5"_s);
    EXPECT_EQ(cardOf(u"buildings"_s, u"N2"_s, {buildings.count, buildings.exchange.usedArea, buildings.value}),
              u"0|7.25|0"_s);
}

// A package of thousands of cards is written part by part while the rest is still read: a card
// received before is deleted once, before the first of the package's cards of its identifier (a
// package may bring it twice), and a refused record late in the package still leaves nothing
// written.
TEST_F(OfflineCards, ManyCards)
{
    // of two units and of none, so that the writing starts long before the end
    QList<Record> many;
    for (int n = 0; n < 2500; ++n)
        many << card(u"M%1"_s.arg(n), n % 2 ? u"1377"_s : u"1352"_s, n % 2 ? u"2"_s : u"5"_s,
                     {{u"ORGCODE"_s, QStringList{u"001001"_s, u"001002"_s, u"999"_s}.at(n % 3)}});
    ASSERT_EQ(receive({card(u"X1"_s, u"1352"_s, u"5"_s, {{u"WEICZ"_s, u"0"_s}})}).cards, 1);

    const QStringList before = quorin::test::DatabaseContents(db());
    try {
        receive(many + QList<Record>{card(u"F1"_s, u"1352"_s, u"5"_s, {{u"QTY"_s, u"12,5"_s}})});
        ADD_FAILURE() << "a figure that is no number was taken";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"表GD_AssetCard_H.data第2502行：QTY不是有效的数值：12,5"_s);
    }
    EXPECT_EQ(quorin::test::DatabaseContents(db()), before);

    const ReceiveResult result = receive(QList<Record>{card(u"X1"_s, u"1352"_s, u"5"_s, {{u"BILLSTDCODE"_s, u"A"_s}})} +
                                         many +
                                         QList<Record>{card(u"X1"_s, u"1352"_s, u"5"_s, {{u"BILLSTDCODE"_s, u"B"_s}})});
    EXPECT_EQ(result.cards, 2502);
    EXPECT_EQ(cards(u"equipment"_s, u"X1"_s), 2);
    EXPECT_EQ(disposals(u"equipment"_s, u"X1"_s), 0);
    EXPECT_EQ(cards(u"furniture"_s, u"M2499"_s), 1);
}

// A number one of the package's cards took is not taken by a later card of its unit and kind,
// however many cards on (runs already written); a card of another kind may hold it.
TEST_F(OfflineCards, ANumberThePackageTookIsNotTakenAgain)
{
    QList<Record> package;
    for (int n = 0; n < 3000; ++n)
        package << card(u"T%1"_s.arg(n), u"1352"_s, u"5"_s);
    package << card(u"D1"_s, u"1352"_s, u"5"_s, {{u"BILLSTDCODE"_s, u"T7"_s}})
            << card(u"D2"_s, u"1377"_s, u"2"_s, {{u"BILLSTDCODE"_s, u"T7"_s}});
    const ReceiveResult result = receive(package);
    EXPECT_EQ(result.cards, 3001);
    EXPECT_EQ(cards(u"equipment"_s, u"T7"_s), 1);
    EXPECT_EQ(cards(u"equipment"_s, u"D1"_s), 0);
    EXPECT_EQ(cards(u"furniture"_s, u"D2"_s), 1);
    EXPECT_EQ(result.notes.filter(u"已被本单位其他卡片使用（D1）"_s).size(), 1) << result.notes.join(u'\n').toStdString();
}

// Each kind keeps its own numbers: cards of one unit under one number, of two kinds told apart by
// their catalogue entry within one card sort, are both received.
TEST_F(OfflineCards, CardsOfTwoKindsUnderOneNumberAreBothReceived)
{
    const ReceiveResult result = receive({card(u"S1"_s, u"1377"_s, u"1"_s),   // clothing
                                          card(u"S2"_s, u"1377"_s, u"2"_s, {{u"BILLSTDCODE"_s, u"S1"_s}}),   // furniture
                                          card(u"S3"_s, u"1372"_s, u"3"_s),   // books
                                          card(u"S4"_s, u"1372"_s, u"4"_s, {{u"BILLSTDCODE"_s, u"S3"_s}})});   // a relic
    EXPECT_EQ(result.cards, 4);
    EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join(u'\n').toStdString();
    const QList<std::tuple<QString, QString, QString>> received{{u"clothing"_s, u"S1"_s, u"1377-S1"_s},
                                                               {u"furniture"_s, u"S2"_s, u"1377-S1"_s},
                                                               {u"books"_s, u"S3"_s, u"1372-S3"_s},
                                                               {u"relics"_s, u"S4"_s, u"1372-S3"_s}};
    for (const auto &[kind, id, number] : received)
        EXPECT_EQ(cardOf(kind, id, {KindOf(kind).codeColumn, KindOf(kind).unitColumn}), number + u"|U2"_s) << id.toStdString();
}

TEST_F(OfflineCards, RowsWrittenOverAnotherCardsRowsAreTheRecordsAlone)
{
    // The reader fills the rows of cards already written again: nothing of the card before may
    // stay, and a text, a null and an empty text come out as the record has them.
    const ReceiveLookups lookups = ReceiveLookups::load(db());
    const auto record = [](const Record &values) {
        OfflineCardRecord r;
        for (const QString &column : OfflineCardColumns())
            r << values.value(column);   // a column the record leaves out is null, as past a line's end
        return r;
    };
    // each value as its type, whether it is null, and its text
    const auto shown = [](const QVariantList &values) {
        QStringList out;
        for (const QVariant &v : values)
            out << u"%1/%2/%3"_s.arg(QString::fromLatin1(v.typeName()), v.isNull() ? u"null"_s : u""_s, v.toString());
        return out;
    };
    const Record full{{u"REMARK"_s, u"一段很长的备注，写满了整个字段"_s}, {u"SHIYRNAME"_s, u"张三丰"_s},
                      {u"CHEPH"_s, u"浙A12345"_s}, {u"KUAIJPZH"_s, u"记-0001"_s}, {u"ZUOLWZ"_s, u"西湖区文三路"_s},
                      {u"OPERATOR"_s, u"李四"_s}, {u"BMCODE"_s, u"01"_s}, {u"BMNAME"_s, u"办公室"_s}};
    Record fullDisposed = full;
    fullDisposed.insert(u"WEICZ"_s, u"0"_s);
    const Record sparse{{u"REMARK"_s, u""_s}, {u"SHIYRNAME"_s, u"王"_s}};
    const struct {
        const char *what;
        Record before, after;
    } cases[] = {
        {"equipment over equipment", card(u"E1"_s, u"1352"_s, u"5"_s, full), card(u"E2"_s, u"1352"_s, u"5"_s, sparse)},
        {"furniture over disposed equipment", card(u"E3"_s, u"1352"_s, u"5"_s, fullDisposed),
         card(u"F1"_s, u"1377"_s, u"2"_s, sparse)},
        {"disposed building over disposed furniture", card(u"F2"_s, u"1377"_s, u"2"_s, fullDisposed),
         card(u"B1"_s, u"1363"_s, u"6"_s, {{u"WEICZ"_s, u"0"_s}})},
        {"no kind over equipment", card(u"E4"_s, u"1352"_s, u"5"_s, full), card(u"N1"_s, u"1592"_s, u"5"_s)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OfflineColumnsByKind columns;
        OfflineCardRows fresh;
        OfflineCardRowsOf(record(c.after), lookups, columns, u"f"_s, 2, fresh);
        OfflineCardRows reused;
        OfflineCardRowsOf(record(c.before), lookups, columns, u"f"_s, 1, reused);
        OfflineCardRowsOf(record(c.after), lookups, columns, u"f"_s, 2, reused);
        EXPECT_EQ(reused.kind, fresh.kind);
        if (fresh.kind.isEmpty())
            continue;
        EXPECT_EQ(reused.id, fresh.id);
        EXPECT_EQ(reused.number, fresh.number);
        EXPECT_EQ(reused.unit, fresh.unit);
        EXPECT_EQ(reused.disposed, fresh.disposed);
        EXPECT_EQ(reused.columns, fresh.columns);
        EXPECT_EQ(shown(reused.card), shown(fresh.card));
        EXPECT_EQ(shown(reused.disposal), shown(fresh.disposal));
    }
}

}  // namespace quorin::financeexchange::test
