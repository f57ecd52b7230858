// The own unit's departments and cards into the card package: the package's values, the numbers
// of each category, the cards it refuses and the days that are no dates.

#include <gtest/gtest.h>

#include "SeedCards.h"
#include "TestDb.h"
#include "core/data/AssetKinds.h"
#include "dalvent/logic/CardExport.h"
#include "dalvent/logic/CardPackage.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

// Each test seeds cards in the main database that CardWorld provides, exports them into a card
// package of its own and reads the package rows back by card number.
class CardExport : public CardWorld {
protected:
    void SetUp() override
    {
        // The base goes first, since the department row below is written through db(). Where no
        // package is available the skip leaves SetUp at once: package stays null and the test body
        // does not run.
        CardWorld::SetUp();
        if (!PackageAvailable())
            GTEST_SKIP() << "the card package " << quorin::test::kNeedsPostgres;
        package = std::make_unique<TestCardPackage>();
        // The cards name this department as "00101.财务科", code before the dot. The package lists it
        // under the code padded to nine digits, 000000101.
        assets::test::InsertRow(db(), u"classify"_s,
                                {{u"classify"_s, u"单位"_s}, {u"code"_s, u"00101"_s}, {u"name"_s, u"财务科"_s}, {u"dwbm"_s, u"U1"_s}});
    }

    // No unit or day is set here, so SeedCard's defaults apply; the tests below count on unit U1
    // and 2006-05-17. The class11 value steers the export: "03" gives plain equipment, "05" a
    // vehicle, and "10" shares its numbering with the books.
    static SeedCard equipment(const QString &number, const QString &class11, const QString &classCode)
    {
        return SeedCard{.kind = u"equipment"_s, .number = number, .classCode = classCode, .class11 = class11,
                        .value = 1000, .department = u"00101.财务科"_s, .model = u"X1"_s, .measure = u"台"_s,
                        .place = u"二楼"_s, .keeper = u"李四"_s, .remark = u"旧"_s};
    }
    static SeedCard furniture(const QString &number, const QString &classCode)
    {
        return SeedCard{.kind = u"furniture"_s, .number = number, .classCode = classCode, .value = 200,
                        .department = u"00101.财务科"_s};
    }
    // The unit is part of the lookup because two units may each hold a card of the same number, as
    // E1 does below.
    QString equipmentClassOf(const QString &number, const QString &unit) const
    {
        const AssetKind &k = KindOf(u"equipment"_s);
        return db().scalar(u"select %1 from %2 where %3=? and %4=?"_s.arg(k.nationalClass, k.table, k.codeColumn, k.unitColumn),
                           {number, unit})
            .toString();
    }

    std::unique_ptr<TestCardPackage> package;
};

TEST_F(CardExport, EquipmentAndFurnitureCard)
{
    // This class code is not passed on as it stands: the package gets 46, and the export writes 46
    // back to the main card too. The accessories raise the price to 1000 + 100 + 50 = 1150 and add
    // a note to the remark.
    PutCard(db(), equipment(u"E1"_s, u"03"_s, u"990000"_s));
    PutAddition(db(), u"accessories"_s, u"E1"_s, 100);
    PutAddition(db(), u"accessories"_s, u"E1"_s, 50);
    // Same number and class as the card above but in unit U2. It must give no second E1 in the
    // package and keep its 990000 in the main database.
    SeedCard elsewhere = equipment(u"E1"_s, u"03"_s, u"990000"_s);
    elsewhere.unit = u"U2"_s;
    PutCard(db(), elsewhere);
    // A month without its leading zero makes the day invalid. Such a card is left out and reported
    // in memoLines, while the rest of the export goes on.
    SeedCard badDay = equipment(u"E2"_s, u"03"_s, u"061000"_s);
    badDay.acquired = u"2006-5-17"_s;
    PutCard(db(), badDay);
    // State 3 marks a card found at a stocktaking: it is exported with checkaccounts "1" and no
    // getmode, where the equipment card E1 has "0" and "购买".
    SeedCard found = furniture(u"F1"_s, u"901"_s);
    found.state = u"3"_s;
    PutCard(db(), found);
    PutCard(db(), furniture(u"F2"_s, u"REFUSED"_s));
    SeedCard late = furniture(u"F3"_s, u"902"_s);
    late.acquired = late.registered = u"2008-03-01"_s;
    PutCard(db(), late);
    // The expansion is added to the building's value, 300000 + 20000 = 320000, and noted after the
    // remark, here with no "、" between as there is for equipment.
    PutCard(db(), SeedCard{.kind = u"buildings"_s, .number = u"H1"_s, .classCode = u"021000"_s, .acquired = u"1999-01-01"_s,
                           .value = 300000, .count = 120, .department = u"00101.财务科"_s, .remark = u"主楼"_s});
    PutAddition(db(), u"expansions"_s, u"H1"_s, 20000);
    // These three take the numbers 1 to 3, so the book B1 must come out as 4.
    for (const QString &n : {u"T1"_s, u"T2"_s, u"T3"_s})
        PutCard(db(), equipment(n, u"10"_s, u"851000"_s));
    PutCard(db(), SeedCard{.kind = u"books"_s, .number = u"B1"_s, .classCode = u"851000"_s, .value = 30, .count = 3,
                           .department = u"00101.财务科"_s});

    QStringList steps;
    // The main database is the source and also gets the class correction; the package is the
    // target. Clearing it first is what lets result.cards be compared with the package's whole
    // count below.
    const CardExportResult result = ExportCardsToPackage(
        db(), package->db(), session,
        {.clearCards = true, .holder = u"王五"_s, .step = [&](const QString &s) { steps << s; }});

    const QVariantMap e1 = package->card(u"E1"_s);
    EXPECT_EQ(e1.value(u"assetsprice"_s).toDouble(), 1150);
    EXPECT_EQ(e1.value(u"leftprice"_s).toDouble(), 1150);
    EXPECT_EQ(e1.value(u"remarks"_s).toString(), u"旧、该设备有附件"_s);
    EXPECT_EQ(e1.value(u"assetsusedate"_s).toDouble(), 20060517);
    EXPECT_EQ(e1.value(u"yearcount"_s).toDouble(), 1);
    // The department code takes three forms for the same department: "00101" for equipment,
    // "000000101" for furniture and "101" for buildings and vehicles.
    EXPECT_EQ(e1.value(u"assetsdept"_s).toString(), u"00101"_s);
    EXPECT_EQ(e1.value(u"assetssortcode"_s).toString(), u"46"_s);
    EXPECT_EQ(e1.value(u"assetstype"_s).toString(), u"03"_s);
    EXPECT_EQ(e1.value(u"assetslayadd"_s).toString(), u"二楼"_s);
    EXPECT_EQ(e1.value(u"assetsuser"_s).toString(), u"李四"_s);
    EXPECT_EQ(e1.value(u"checkaccounts"_s).toString(), u"0"_s);
    EXPECT_EQ(e1.value(u"getmode"_s).toString(), u"购买"_s);
    EXPECT_EQ(equipmentClassOf(u"E1"_s, u"U1"_s), u"46"_s) << "the main card keeps the corrected class";
    EXPECT_EQ(equipmentClassOf(u"E1"_s, u"U2"_s), u"990000"_s) << "another unit's card is neither exported nor changed";
    EXPECT_EQ(package->db().scalar(u"select count(*) from assetscfg where SerialCode='E1'"_s).toInt(), 1);

    EXPECT_TRUE(package->card(u"E2"_s).isEmpty());
    EXPECT_TRUE(result.memoLines.contains(u"设备出错编号：E2   日期无效：2006-5-17"_s)) << result.memoLines.join(u'|').toStdString();

    const QVariantMap f1 = package->card(u"F1"_s);
    EXPECT_EQ(f1.value(u"assetsdept"_s).toString(), u"000000101"_s);
    EXPECT_EQ(f1.value(u"checkaccounts"_s).toString(), u"1"_s);
    EXPECT_TRUE(f1.value(u"getmode"_s).isNull());
    EXPECT_EQ(package->card(u"F2"_s).value(u"assetssortcode"_s).toString(), u"909"_s) << "refused, then taken as 909";
    EXPECT_FALSE(package->card(u"F3"_s).isEmpty()) << "without the cut-off option furniture of any day goes";

    const QVariantMap h1 = package->card(u"H1"_s);
    EXPECT_EQ(h1.value(u"assetsprice"_s).toDouble(), 320000);
    EXPECT_EQ(h1.value(u"remarks"_s).toString(), u"主楼该房屋有扩建"_s);
    EXPECT_EQ(h1.value(u"assetsdept"_s).toString(), u"101"_s);
    EXPECT_EQ(h1.value(u"groundregperson"_s).toString(), u"王五"_s);
    EXPECT_EQ(h1.value(u"housebuildarea"_s).toDouble(), 120);
    // The year counts agree with a reckoning in 2007: 2007 - 1999 = 8 here, and 2007 - 2006 = 1
    // for E1.
    EXPECT_EQ(h1.value(u"yearcount"_s).toDouble(), 8);

    // books go on from the numbers of equipment of class 10
    EXPECT_EQ(package->card(u"T3"_s).value(u"serialnum"_s).toInt(), 3);
    EXPECT_EQ(package->card(u"B1"_s).value(u"serialnum"_s).toInt(), 4);
    EXPECT_EQ(package->card(u"B1"_s).value(u"assetsnum"_s).toDouble(), 3);
    EXPECT_EQ(package->card(u"B1"_s).value(u"assetsmeasure"_s).toString(), u"册"_s);

    EXPECT_EQ(package->db().scalar(u"select deptname from dept where deptid='000000101'"_s).toString(), u"财务科"_s);
    EXPECT_EQ(package->db().scalar(u"select count(*) from dept where deptid='000000003'"_s).toInt(), 0)
        << "another unit's department stays out";
    EXPECT_EQ(result.cards, package->cards());
    // The list is compared whole, so a step added, dropped or moved fails the test. The book was
    // exported as well but announces no step of its own.
    EXPECT_EQ(steps, (QStringList{u"正在导设备数据。。。。。"_s, u"正在导设备中的文物数据。。。。。"_s, u"正在导家具数据。。。。。"_s,
                                  u"正在导房屋数据。。。。。"_s}));
}

TEST_F(CardExport, CutOffDayAndKeptPackageCards)
{
    // held on the day, disposed of after it (counted as registered), registered after it
    PutCard(db(), furniture(u"F1"_s, u"901"_s));
    // State 1 is a card disposed of. Its disposal on 2008-02-01 falls after the cut-off of
    // 2007-12-31, so it still counts as held that day, at its registered value of 500 and not its
    // present 200.
    SeedCard goneLater = furniture(u"F2"_s, u"901"_s);
    goneLater.state = u"1"_s;
    goneLater.registeredValue = 500;
    PutCard(db(), goneLater);
    PutDisposal(db(), u"furniture"_s, u"F2"_s, u"2008-02-01"_s);
    // Disposed of on 2007-06-01, before the cut-off, so it was no longer held on the day and stays
    // out.
    SeedCard goneBefore = furniture(u"F3"_s, u"901"_s);
    goneBefore.state = u"1"_s;
    PutCard(db(), goneBefore);
    PutDisposal(db(), u"furniture"_s, u"F3"_s, u"2007-06-01"_s);
    // The registration day alone is moved past the cut-off and the acquisition day keeps its
    // default, so it is the registration that shuts this card out.
    SeedCard late = furniture(u"F4"_s, u"901"_s);
    late.registered = u"2008-03-01"_s;
    PutCard(db(), late);
    PutCard(db(), equipment(u"E1"_s, u"03"_s, u"061000"_s));
    // the package already holds a card of the category: its numbers are not continued
    ExportCardsToPackage(db(), package->db(), session, {.clearCards = true});
    // The rename that follows has no where clause and turns every card of the first run into OLD.
    // An E1 found after the second run can then come from that run alone.
    ASSERT_EQ(package->card(u"E1"_s).value(u"serialnum"_s).toInt(), 1);
    package->db().execute(u"update assetscfg set SerialCode='OLD'"_s);

    // Run without clearCards, so the OLD cards stay beside the new ones. E1 is numbered 1 again
    // although the first run had already given that number.
    const CardExportResult result =
        ExportCardsToPackage(db(), package->db(), session, {.cutOff = QDate(2007, 12, 31)});
    EXPECT_FALSE(package->card(u"OLD"_s).isEmpty()) << "cards kept when the delete is declined";
    EXPECT_EQ(package->card(u"E1"_s).value(u"serialnum"_s).toInt(), 1);
    EXPECT_EQ(package->card(u"F1"_s).value(u"assetsprice"_s).toDouble(), 200);
    EXPECT_EQ(package->card(u"F2"_s).value(u"assetsprice"_s).toDouble(), 500);
    EXPECT_TRUE(package->card(u"F3"_s).isEmpty());
    EXPECT_TRUE(package->card(u"F4"_s).isEmpty());
    // Cards left out because of the cut-off are no errors and leave no line in the memo.
    EXPECT_TRUE(result.memoLines.isEmpty());
}

TEST_F(CardExport, VehiclesLandClothingAndRelics)
{
    SeedCard car = equipment(u"V1"_s, u"05"_s, u"531000"_s);
    car.department = u"00101.财务科"_s;
    PutCard(db(), car);
    PutAddition(db(), u"accessories"_s, u"V1"_s, 500);
    PutCard(db(), SeedCard{.kind = u"land"_s, .number = u"L1"_s, .classCode = u"011000"_s, .acquired = u"1999-01-01"_s,
                           .value = 500000, .count = 800, .remark = u"地"_s});
    // C1 and C2 differ in nothing but number and department, so it is the department that gives C1
    // a checkaccounts of "1" and C2 "0".
    PutCard(db(), SeedCard{.kind = u"clothing"_s, .number = u"C1"_s, .classCode = u"911000"_s, .value = 60, .count = 3,
                           .department = u"4300002.后勤"_s});
    PutCard(db(), SeedCard{.kind = u"clothing"_s, .number = u"C2"_s, .classCode = u"911000"_s, .value = 60, .count = 3,
                           .department = u"00101.财务科"_s});
    PutCard(db(), SeedCard{.kind = u"books"_s, .number = u"B1"_s, .classCode = u"851000"_s, .value = 30});
    PutCard(db(), SeedCard{.kind = u"books"_s, .number = u"B2"_s, .classCode = u"851000"_s, .value = 30});
    // With no equipment of class 10 seeded here the books start at 1; B1 and B2 take 1 and 2, and
    // the relic goes on with 3.
    PutCard(db(), SeedCard{.kind = u"relics"_s, .number = u"R1"_s, .classCode = u"861000"_s, .value = 900, .count = 2});

    ExportCardsToPackage(db(), package->db(), session, {.clearCards = true, .holder = u"王五"_s});
    const QVariantMap v1 = package->card(u"V1"_s);
    EXPECT_EQ(v1.value(u"assetstype"_s).toString(), u"05"_s);
    // The accessory is added as for other equipment: 1000 + 500 = 1500.
    EXPECT_EQ(v1.value(u"assetsprice"_s).toDouble(), 1500) << "a vehicle counts its accessories too";
    EXPECT_EQ(v1.value(u"assetsdept"_s).toString(), u"101"_s);
    EXPECT_EQ(v1.value(u"assetsmanager"_s).toString(), u"王五"_s);
    EXPECT_EQ(v1.value(u"vehpurpose"_s).toString(), u"2"_s);
    EXPECT_EQ(v1.value(u"assetsdispensedate"_s).toDouble(), 20060517);

    const QVariantMap l1 = package->card(u"L1"_s);
    // The land's count is its area, and the same 800 goes into both groundarea and assetsuseway3.
    EXPECT_EQ(l1.value(u"groundarea"_s).toDouble(), 800);
    EXPECT_EQ(l1.value(u"assetsuseway3"_s).toDouble(), 800);
    EXPECT_EQ(l1.value(u"assetsmeasure"_s).toString(), u"平方米"_s);
    EXPECT_EQ(l1.value(u"groundregperson"_s).toString(), u"王五"_s);
    EXPECT_EQ(l1.value(u"yearcount"_s).toDouble(), 8);
    // The land card was given the remark "地", yet the package row has none: these columns stay
    // null for land whatever the card holds.
    for (const QString &column : {u"assetsdept"_s, u"remarks"_s, u"getmode"_s})
        EXPECT_TRUE(l1.value(column).isNull()) << column.toStdString();

    EXPECT_EQ(package->card(u"C1"_s).value(u"checkaccounts"_s).toString(), u"1"_s);
    EXPECT_EQ(package->card(u"C2"_s).value(u"checkaccounts"_s).toString(), u"0"_s);
    EXPECT_EQ(package->card(u"C2"_s).value(u"assetsdept"_s).toString(), u"000000101"_s);
    EXPECT_EQ(package->card(u"C2"_s).value(u"groundprop"_s).toString(), u"01"_s);
    EXPECT_TRUE(package->card(u"C2"_s).value(u"getmode"_s).isNull());
    // relics follow the last book's number
    EXPECT_EQ(package->card(u"B2"_s).value(u"serialnum"_s).toInt(), 2);
    EXPECT_EQ(package->card(u"R1"_s).value(u"serialnum"_s).toInt(), 3);
    EXPECT_EQ(package->card(u"R1"_s).value(u"assetsdept"_s).toString(), u""_s);
    EXPECT_EQ(package->card(u"R1"_s).value(u"assetsnum"_s).toDouble(), 2);
}

// Equipment and furniture go when held on the books (idle ones included) or found at a
// stocktaking, buildings and vehicles when held; a card lost at a stocktaking or not yet accepted
// stays out of them. Books go while still on the register, whatever their state but disposed of.
TEST_F(CardExport, TheCardsHeldOnTheBooksIdleOnesIncluded)
{
    // The card is taken by value, so the state is set on a copy and the helpers' results can be
    // passed in directly.
    const auto put = [this](SeedCard card, const char *state) {
        card.state = QString::fromLatin1(state);
        PutCard(db(), card);
    };
    put(equipment(u"E8"_s, u"03"_s, u"061000"_s), "8");
    put(equipment(u"E2"_s, u"03"_s, u"061000"_s), "2");
    put(equipment(u"E4"_s, u"03"_s, u"061000"_s), "4");
    put(equipment(u"V8"_s, u"05"_s, u"531000"_s), "8");
    put(equipment(u"V4"_s, u"05"_s, u"531000"_s), "4");
    put(furniture(u"F8"_s, u"901"_s), "8");
    put(furniture(u"F2"_s, u"901"_s), "2");
    // State 8 is the idle card that goes; 2 and 4 are the states that keep a building out, as they
    // do equipment.
    for (const auto &[no, state] : {std::pair{"H8", "8"}, std::pair{"H2", "2"}, std::pair{"H4", "4"}})
        put(SeedCard{.kind = u"buildings"_s, .number = QString::fromLatin1(no), .classCode = u"021000"_s,
                     .acquired = u"1999-01-01"_s, .value = 1000, .count = 10, .department = u"00101.财务科"_s},
            state);
    // State 2 keeps equipment, furniture and buildings out, but a book in the same state is still
    // on the register and goes.
    put(SeedCard{.kind = u"books"_s, .number = u"B2"_s, .classCode = u"851000"_s, .value = 30}, "2");

    ExportCardsToPackage(db(), package->db(), session, {.clearCards = true});
    for (const QString &in : {u"E8"_s, u"V8"_s, u"F8"_s, u"H8"_s, u"B2"_s})
        EXPECT_FALSE(package->card(in).isEmpty()) << in.toStdString();
    for (const QString &out : {u"E2"_s, u"E4"_s, u"V4"_s, u"F2"_s, u"H2"_s, u"H4"_s})
        EXPECT_TRUE(package->card(out).isEmpty()) << out.toStdString();
    // An idle card counts as on the books, so it has "0" here, unlike the "1" of furniture found
    // at a stocktaking.
    EXPECT_EQ(package->card(u"E8"_s).value(u"checkaccounts"_s).toString(), u"0"_s);
}

TEST_F(CardExport, RemarkClearingLeavesEveryOtherColumn)
{
    PutCard(db(), equipment(u"E1"_s, u"03"_s, u"061000"_s));
    ExportCardsToPackage(db(), package->db(), session, {});
    // The row must be read before the remarks are cleared, as it is the measure for the columns
    // that may not change.
    QVariantMap before = package->card(u"E1"_s);
    ClearPackageRemarks(package->db());
    QVariantMap after = package->card(u"E1"_s);
    EXPECT_EQ(after.value(u"remarks"_s).toString(), u""_s);
    // The remark is the one column meant to differ, so it is taken out of both rows; the
    // comparison then covers all the others, including ones added to the package later.
    before.remove(u"remarks"_s);
    after.remove(u"remarks"_s);
    EXPECT_EQ(before, after);
}

}  // namespace quorin::dalvent::test
