// The lease registration's save: a document with its item and rent items, its checks in the form's
// order, modification and deletion, and the particular amounts of a document.

#include <functional>
#include <gtest/gtest.h>

#include "LeaseRegisterWorld.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/data/AssetKinds.h"
#include "core/db/Database.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Fixture for saving leases through the base's database, session and scope. Its helpers read and
// write the tables directly, so a result is compared with what was stored and not just with what
// SaveLease returned.
class LeaseRegister : public test::LeaseRegisterWorld {
protected:
    static double htprice(const QString &djh)
    {
        return db().scalar(u"select htprice from ry_zdd where djh=?"_s, {djh}).toDouble();
    }
    SavedLease save(const LeaseRequest &r) { return SaveLease(db(), session, scope(), r); }
    void addParticular(const QString &djh, double price, const QString &jkqx)
    {
        // Goes straight into the table, past the checks of SaveParticularAmounts. The note 水电 is
        // what a later test expects back in the line's last column.
        assets::test::InsertRow(db(), u"zdtsbz"_s,
                                {{u"djh"_s, djh}, {u"price"_s, price}, {u"jkqx"_s, jkqx}, {u"bz"_s, u"水电"_s}});
    }
};

TEST_F(LeaseRegister, NewDocumentWritesDocumentItemAndRentItems)
{
    addParticular(u"DH-201000001"_s, 500, u"2010-09-30"_s);   // saved under the number before the document
    // Twelve monthly rents of 1000 make 12000; the 500 found under the same number brings the
    // contract amount to 12500.
    const SavedLease saved = save(newLease(u"DH-201000001"_s));
    EXPECT_DOUBLE_EQ(saved.htprice, 12500);
    // Four columns are joined with bars below, so one comparison covers the owner, the unit, its
    // name and the operator.
    const QVariantMap doc = db().row(u"select * from ry_zdd where djh='DH-201000001'"_s);
    // the owning unit by its name alone, the document under the current unit
    EXPECT_EQ(doc.value(u"zrbm"_s).toString() + u"|"_s + doc.value(u"dwbm"_s).toString() + u"|"_s +
                  doc.value(u"dwname"_s).toString() + u"|"_s + doc.value(u"optioner"_s).toString(),
              u"第一中学|U1|第一中学|张三"_s);
    EXPECT_DOUBLE_EQ(doc.value(u"htprice"_s).toDouble(), 12500);   // the particular amount of 500 raises it
    EXPECT_DOUBLE_EQ(doc.value(u"bzjprice"_s).toDouble(), 2000);
    EXPECT_EQ(doc.value(u"tel"_s).toString(), u"13900000000  0851-1234567"_s);
    EXPECT_EQ(count(u"zd_xmmx"_s, u"djh='DH-201000001' and zrbm='第一中学' and price='1000' and jzfs='对月'"_s), 1);
    // Twelve monthly items and the one made from the particular amount: 13. That one also starts
    // open and carries the owner and lessee, or the count would stop at 12.
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh='DH-201000001' and start='未结清' and zrbm='第一中学' and czkh='王五'"_s), 13);
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh='DH-201000001' and price=500 and jkqx='2010-09-30'"_s), 1);

    // a unit below the current one owns by its name, without the tree's level code
    LeaseRequest below = newLease(u"DH-201000002"_s);
    // The request names the owner by its code, U2, while the rows are expected to hold the name
    // 第二中学; dwbm remains the current unit, U1.
    below.header.ownerUnit = u"U2"_s;
    save(below);
    EXPECT_EQ(count(u"ry_zdd"_s, u"djh='DH-201000002' and zrbm='第二中学' and dwbm='U1'"_s), 1);
    // 12 and not 13: the 500 belongs to the first number and must not spill over to this document.
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh='DH-201000002' and zrbm='第二中学'"_s), 12);
}

TEST_F(LeaseRegister, RefusedSavesWriteNothing)
{
    save(newLease(u"DH-201000001"_s));
    save(newLease(u"DH-201000002"_s));
    // One settled item out of twelve is enough to close the whole document to modification.
    db().execute(u"update zdzjmx set start='已结清' where djh='DH-201000002' and startdate='2010-03-01'"_s);
    // a part payment of 300 recorded on an open item of the first
    db().execute(u"update zdzjmx set ysje=300, wsje=700 where djh='DH-201000001' and startdate='2010-02-01'"_s);
    // Requests are kept as functions and built when their case runs, so the two loaded ones see
    // the settled item and the part payment written above.
    const struct Case {
        const char *name;
        std::function<LeaseRequest()> request;
        const char *message;
    } cases[] = {
        {"duplicate number", [] { return newLease(u"DH-201000001"_s); },
         "数据库中已经存在相同单句号的记录！请确定或修改记录！"},
        {"no item",
         [] {
             // The cases from here on that build a new lease use a number not yet stored;
             // otherwise the duplicate check could answer in place of the one meant.
             LeaseRequest r = newLease(u"DH-201000003"_s);
             r.item = {};
             return r;
         },
         "请选择出租资产！"},
        {"no lessee",
         [] {
             LeaseRequest r = newLease(u"DH-201000003"_s);
             r.header.czkh.clear();
             r.item = {};   // the header's checks come first
             return r;
         },
         "请选择承租客户！"},
        {"settled items",
         [this] { return loadedLease(u"DH-201000002"_s, LeaseMode::Modify); },
         "该单据的租金已收取过！不能修改！"},
        // generating the items anew would lose the payment and leave its receipts without their item
        {"part paid item",
         [this] { return loadedLease(u"DH-201000001"_s, LeaseMode::Modify); },
         "该单据的租金已收取过！不能修改！"},
        {"rent no amount",
         [] {
             LeaseRequest r = newLease(u"DH-201000003"_s);
             r.item.rent = u"1千"_s;
             return r;
         },
         "租金标准有误！请重新输入！"},
        {"deposit no amount",
         [] {
             LeaseRequest r = newLease(u"DH-201000003"_s);
             r.header.bzjprice = u"abc"_s;
             return r;
         },
         "保证金不是有效的金额：abc"},
        {"owner outside the scope",
         [] {
             LeaseRequest r = newLease(u"DH-201000003"_s);
             // U9 is refused, whereas U2, below the current unit, is accepted as owner in the test
             // before.
             r.header.ownerUnit = u"U9"_s;
             return r;
         },
         "无权操作该单位的数据。"},
    };
    for (const Case &c : cases) {
        const Refusal refusal = quorin::test::RefusalOf([&] { save(c.request()); });
        EXPECT_EQ(refusal.message(), QString::fromUtf8(c.message)) << c.name;
    }
    EXPECT_EQ(count(u"ry_zdd"_s), 2);
    EXPECT_EQ(count(u"zd_xmmx"_s), 2);
    // Two documents of twelve items each. A refused save that had already written part of
    // DH-201000003, or had generated items anew, would change one of these three counts.
    EXPECT_EQ(count(u"zdzjmx"_s), 24);
    EXPECT_DOUBLE_EQ(htprice(u"DH-201000001"_s), 12000);
    // The split of 300 paid and 700 open still stands, so the refused modification did not replace
    // the item.
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh='DH-201000001' and ysje=300 and wsje=700"_s), 1);
}

TEST_F(LeaseRegister, ModificationKeepsParticularAmountsCollectionAndMovedDeadlines)
{
    addParticular(u"DH-201000001"_s, 500, u"2010-09-30"_s);
    save(newLease(u"DH-201000001"_s));
    // the collection recorded a deposit; a deadline was moved earlier
    db().execute(u"update ry_zdd set yjprice=300, yjbz='1' where djh='DH-201000001'"_s);
    // The item of March gets a deadline in February. The modification generates the items again,
    // so the moved date has to be carried over to the new item with the same start date.
    db().execute(u"update zdzjmx set jkqx='2010-02-20' where djh='DH-201000001' and startdate='2010-03-01'"_s);
    // Loaded after the two direct updates. Loaded before them, the request would no longer match
    // the stored rows and the save would be refused as changed by someone else.
    LeaseRequest r = loadedLease(u"DH-201000001"_s, LeaseMode::Modify);
    r.item = item(u"1100"_s);
    r.header.hth = u"HT-2"_s;
    // Twelve rents of 1100 are 13200, and the particular amount of 500, kept through the
    // modification, makes 13700.
    EXPECT_DOUBLE_EQ(save(r).htprice, 13700);
    const QVariantMap doc = db().row(u"select * from ry_zdd where djh='DH-201000001'"_s);
    // Two values run together: the new contract number HT-2 followed by the deposit mark 1, which
    // the request did not set and the save must leave alone.
    EXPECT_EQ(doc.value(u"hth"_s).toString() + doc.value(u"yjbz"_s).toString(), u"HT-21"_s);
    EXPECT_DOUBLE_EQ(doc.value(u"yjprice"_s).toDouble(), 300);
    EXPECT_EQ(count(u"zdtsbz"_s, u"djh='DH-201000001'"_s), 1);
    EXPECT_EQ(count(u"zd_xmmx"_s, u"djh='DH-201000001' and price='1100'"_s), 1);
    // Still twelve and one: the new items replace the old ones instead of joining them.
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh='DH-201000001'"_s), 13);
    // The new price and the moved deadline must meet in one row; either alone would also fit an
    // item left untouched or one generated without regard to the change.
    EXPECT_EQ(count(u"zdzjmx"_s, u"startdate='2010-03-01' and jkqx='2010-02-20' and price=1100"_s), 1);

    // a modification over another workstation's change since the load is refused
    db().execute(u"update ry_zdd set bz='他人修改' where djh='DH-201000001'"_s);
    EXPECT_EQ(quorin::test::RefusalOf([&] { save(r); }).message(), ChangedByOtherText());
}

TEST_F(LeaseRegister, DeleteTakesTheDocumentAsLoaded)
{
    save(newLease(u"DH-201000001"_s));
    // Deletion goes through the same SaveLease; the mode in the request selects it.
    const LeaseRequest r = loadedLease(u"DH-201000001"_s, LeaseMode::Delete);
    save(r);
    // The counts carry no condition, so the tables must be empty altogether, this document having
    // been the sole one saved.
    for (const char *table : {"ry_zdd", "zd_xmmx", "zdzjmx"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

TEST_F(LeaseRegister, ParticularAmountsAreCheckedBeforeTheStoredOnesGo)
{
    addParticular(u"DH-201000001"_s, 500, u"2010-09-30"_s);
    // These rows go back with the request as what the user saw; the save compares them with the
    // stored ones before replacing anything.
    const QList<QVariantMap> loaded = ParticularAmountRows(db(), scope(), u"DH-201000001"_s);
    // A line holds deadline, amount, a column empty here, and note. The stored 500 comes out with
    // two decimals.
    ASSERT_EQ(ParticularAmountLines(loaded), (QList<QStringList>{{u"2010-09-30"_s, u"500.00"_s, {}, u"水电"_s}}));
    // Filled by position. The lines stay empty until a case sets them; the last two values are the
    // lessee and contract number looked for in the table further down.
    ParticularAmountsRequest r{u"DH-201000001"_s, loaded, {}, u"赵六"_s, u"王五"_s, u"HT-1"_s};
    // In the first case a good line precedes the bad one, so a save that checked and wrote line by
    // line would already have touched the table when it refused.
    const struct {
        QList<QStringList> lines;
        const char *message;
    } refused[] = {
        {{{u"2010-10-31"_s, u"300"_s, {}, {}}, {u"2010-11-31"_s, u"200"_s, {}, {}}},
         "缴款期限不是有效的日期：2010-11-31（2010年11月没有31日）"},
        {{{u"2010-10-31"_s, u"三百"_s, {}, {}}}, "金额不是有效的金额：三百"},
    };
    for (const auto &c : refused) {
        r.lines = c.lines;
        EXPECT_EQ(quorin::test::RefusalOf([&] { SaveParticularAmounts(db(), scope(), r); }).message(),
                  QString::fromUtf8(c.message));
    }
    // The old amount outlived both refusals: the checks come before the deletion.
    EXPECT_EQ(count(u"zdtsbz"_s, u"price=500"_s), 1);

    // lines without a deadline are no amounts; the rest replace the stored ones
    r.lines = {{u"2010-10-31"_s, u"300"_s, u"赵六"_s, u"押金"_s}, {{}, {}, {}, {}}};
    // Returns the rows as now stored, with new content to be handed back as loaded in the next
    // save. Of the two lines one is left, and 300 reads 300.00.
    const QList<QVariantMap> stored = SaveParticularAmounts(db(), scope(), r);
    EXPECT_EQ(ParticularAmountLines(stored), (QList<QStringList>{{u"2010-10-31"_s, u"300.00"_s, u"赵六"_s, u"押金"_s}}));
    EXPECT_EQ(count(u"zdtsbz"_s, u"czkh='王五' and hth='HT-1'"_s), 1);
    // saving over what was loaded before is refused
    EXPECT_EQ(quorin::test::RefusalOf([&] { SaveParticularAmounts(db(), scope(), r); }).message(), ChangedByOtherText());
    // an emptied grid deletes them all
    r.loaded = stored;
    // Works because loaded has just been renewed; with the rows from the start of the test, the
    // save would be refused as above.
    r.lines.clear();
    EXPECT_TRUE(SaveParticularAmounts(db(), scope(), r).isEmpty());
}

TEST_F(LeaseRegister, AddingTheItemRefusesInTheFormsOrder)
{
    // A pointer to member names the field to clear. The rest of the item stays complete, so the
    // message can come from that field alone.
    const struct {
        QString LeasedItem::*emptied;
        const char *message;
    } cases[] = {
        {&LeasedItem::name, "请先输入要出租的资产名称！"},
        {&LeasedItem::units, "请先输入计量单位！"},
        {&LeasedItem::num, "请先输入出租数量！"},
        {&LeasedItem::mode, "请先输入交租方式！"},
        {&LeasedItem::rent, "租金标准有误！请重新输入！"},
        // the contract amount still empty: nothing computed since the form was cleared
        {&LeasedItem::amount, "租金标准有误！请重新输入！"},
    };
    for (const auto &c : cases) {
        // A fresh copy for every case, or the fields cleared earlier would still be empty and
        // answer first.
        LeasedItem line = item();
        (line.*c.emptied).clear();
        EXPECT_EQ(quorin::test::RefusalOf([&] { CheckedItem(line, u"中山路1号"_s); }).message(),
                  QString::fromUtf8(c.message))
            << c.message;
    }
    // The address is no part of LeasedItem but an argument of its own, hence a check outside the
    // table.
    EXPECT_EQ(quorin::test::RefusalOf([&] { CheckedItem(item(), {}); }).message(),
              u"请先输入资产地址！"_s);
    LeasedItem late = item();
    // Moves the start into 2011, past the item's end.
    late.start = u"2011-01-01"_s;
    EXPECT_EQ(quorin::test::RefusalOf([&] { CheckedItem(late, u"中山路1号"_s); }).message(),
              u"起租日期必须小于等于终止日期！"_s);
    LeasedItem typed = item();
    typed.amount = u"12000"_s;
    // The checked item is a result of its own: the typed 12000 comes back as 12000.00, so callers
    // must go on with what is returned.
    EXPECT_EQ(CheckedItem(typed, u"中山路1号"_s).amount, u"12000.00"_s);
}

TEST(LesseePhone, MobileTwoBlanksTelephone)
{
    // The two blanks come in only after a mobile number. In the third case a telephone of one
    // blank leaves "139" with two blanks, not three: the separator stays, the blank itself is
    // dropped.
    const struct {
        const char *mobile, *phone, *text;
    } cases[] = {
        {"139", "0851", "139  0851"},
        {"", "0851", "0851"},
        {"139", " ", "139  "},
        {"", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LesseePhoneText(QString::fromLatin1(c.mobile), QString::fromLatin1(c.phone)),
                  QString::fromLatin1(c.text));
}

TEST_F(LeaseRegister, AssetSearchListsTheOwningUnitsCardsOfTheKind)
{
    const struct {
        const char *caption;
        const char *key;
        const char *units;   // what the card says, or what the kind counts in
    } kinds[] = {{"设备", "equipment", "台"}, {"房屋", "buildings", "平方米"}, {"土地", "land", "平方米"}};
    for (const auto &k : kinds) {
        const AssetKind &kind = KindOf(QString::fromLatin1(k.key));
        // Clears whatever cards the fixture's world holds, so that the exact size checked below
        // counts the two cards of this round alone.
        db().execute(u"delete from "_s + kind.table);
        for (const QString &unit : {u"U1"_s, u"U2"_s}) {
            QVariantMap card{{kind.codeColumn, u"%1-%2"_s.arg(unit, QString::fromLatin1(k.key))},
                             {kind.nameColumn, QString::fromUtf8(k.caption) + unit},
                             {kind.unitColumn, unit},
                             {kind.leasedCount, 12},
                             {kind.placeColumn, u"中山路"_s}};
            // Some kinds have no column for the unit of measure; for those the search must supply
            // 平方米 itself, and an empty column name would spoil the insert.
            if (!kind.measureColumn.isEmpty())
                card.insert(kind.measureColumn, u"台"_s);
            assets::test::InsertRow(db(), kind.table, card);
        }
        // The text "U2-" occurs in the code, such as U2-equipment, but not in the name 设备U2, so
        // this also shows that the code is searched.
        const QList<QVariantMap> found = LeasableAssets(db(), scope(), QString::fromUtf8(k.caption), u"U2"_s, u"U2-"_s);
        ASSERT_EQ(found.size(), 1) << k.key;
        const QVariantMap &asset = found.first();
        EXPECT_EQ(asset.value(u"name"_s).toString() + u"|"_s + asset.value(u"units"_s).toString() + u"|"_s +
                      asset.value(u"address"_s).toString(),
                  QString::fromUtf8(k.caption) + u"U2|"_s + QString::fromUtf8(k.units) + u"|中山路"_s);
        // The quantity offered is the count of 12 stored in the card's leasedCount column.
        EXPECT_DOUBLE_EQ(asset.value(u"num"_s).toDouble(), 12);
        // U1 has a matching card, but the owner asked for is U2: the text does not widen the
        // search beyond the owning unit.
        EXPECT_TRUE(LeasableAssets(db(), scope(), QString::fromUtf8(k.caption), u"U2"_s, u"U1"_s).isEmpty());
    }
    // a building named so lets its let area at its address
    const AssetKind &buildings = KindOf(u"buildings"_s);
    // Sets the let area of both building cards left from the loop, so the look-up below gives 80
    // where the asset search gave the count of 12.
    db().execute(u"update "_s + buildings.table + u" set "_s + buildings.letArea + u"=80"_s);
    EXPECT_DOUBLE_EQ(LetBuilding(db(), scope(), u"房屋U2"_s).value(u"num"_s).toDouble(), 80);
    EXPECT_TRUE(LetBuilding(db(), scope(), u"房屋U9"_s).isEmpty());
}

TEST_F(LeaseRegister, LookupsOfTheOwningUnit)
{
    // Asked before a lease is saved, so the number cannot have come from a document.
    const QString tel = LesseeTel(db(), scope(), u"王五"_s);
    EXPECT_EQ(tel, u"13900000000  0851-1234567"_s);
    save(newLease(u"DH-201000001"_s));
    // The contract and lessee lists are filled from the lease just saved, which is why the save
    // comes first.
    const OwnerChoices owner = OwnerChoicesOf(db(), session, scope(), u"U1"_s);
    EXPECT_EQ(owner.name, u"第一中学"_s);
    EXPECT_EQ(owner.contracts, QStringList{u"HT-1"_s});
    EXPECT_EQ(owner.lessees, QStringList{u"王五"_s});
    // The code is taken from behind the name and the "[1" that follows it: 第二中学[1U2 gives U2.
    EXPECT_EQ(OwnerUnitCode(db(), scope(), u"第二中学[1U2"_s), u"U2"_s);
    EXPECT_EQ(EarlierLeases(db(), scope(), u"中山"_s).size(), 1);
    // A unit outside the scope gives empty choices here, where a save for it is refused with a
    // message.
    EXPECT_TRUE(OwnerChoicesOf(db(), session, scope(), u"U9"_s).name.isEmpty());
}

}  // namespace
}  // namespace quorin::leases
