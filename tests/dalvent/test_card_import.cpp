// The card package's departments and cards into the own unit's department list and card tables:
// the package's values mapped through the kinds' descriptions, re-runs replacing by number, the
// clearing limited to the own unit.

#include <gtest/gtest.h>

#include "SeedCards.h"
#include "TestDb.h"
#include "core/data/AssetKinds.h"
#include "dalvent/logic/CardImport.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

// Copies hand-seeded package cards and departments into the main database with ImportPackageCards
// and reads the stored rows back by SQL. The fixture puts a package database beside the one from
// CardWorld: packageCard and packageDepartment fill its assetscfg and dept tables, and cardValue
// and cardsOf look into a kind's table through the column names of its AssetKind. A test has to
// seed the package before it imports, since the import reads what is there at that moment. Results
// are looked up under unit U1, the session's own; rows of U2 serve to show what must stay
// untouched.
class CardImport : public CardWorld {
protected:
    void SetUp() override
    {
        CardWorld::SetUp();
        // The skip leaves SetUp before the package is made, and GoogleTest then does not run the
        // test body, so the helpers may use the package pointer unchecked.
        if (!PackageAvailable())
            GTEST_SKIP() << "the card package " << quorin::test::kNeedsPostgres;
        package = std::make_unique<TestCardPackage>();
    }

    // A package card: its category, class code and number, with the columns given.
    void packageCard(const QString &type, const QString &code, const QString &number, QVariantMap more = {})
    {
        // The map is taken by value, so the caller's columns stay as they were. Inserting replaces
        // an entry of the same key, so the three arguments win over the same columns in the map.
        more.insert(u"AssetsType"_s, type);
        more.insert(u"AssetsSortCode"_s, code);
        more.insert(u"SerialCode"_s, number);
        if (!more.contains(u"AssetsName"_s))
            more.insert(u"AssetsName"_s, u"卡片"_s + number);
        // A valid day is filled in unless the test brings its own, as B1 does with 20070230.
        if (!more.contains(u"AssetsUseDate"_s))
            more.insert(u"AssetsUseDate"_s, 20060517);
        // One placeholder per column: E1 gives nine columns and gets five more here, so 14 marks.
        // Keys and values of a QVariantMap both come in key order, which keeps each value under
        // its column.
        QStringList marks(more.size(), u"?"_s);
        package->db().execute(u"insert into assetscfg (%1) values (%2)"_s.arg(more.keys().join(u','), marks.join(u',')),
                              more.values());
    }
    void packageDepartment(const QString &id, const QString &name)
    {
        package->db().execute(u"insert into dept (deptid, deptname, grade) values (?, ?, 0)"_s, {id, name});
    }
    // The card's columns by role (kind's table, its unit and number).
    QVariant cardValue(const QString &kind, const QString &number, const QString &column, const QString &unit = u"U1"_s) const
    {
        const AssetKind &k = KindOf(kind);
        // Names are put into the text, values are bound. A card that does not exist gives a null
        // value, which reads as an empty string or 0; only isNull tells it from an empty column.
        return db().scalar(u"select %1 from %2 where %3=? and %4=?"_s.arg(column, k.table, k.unitColumn, k.codeColumn),
                           {unit, number});
    }
    int cardsOf(const QString &kind, const QString &unit) const
    {
        const AssetKind &k = KindOf(kind);
        return count(k.table, k.unitColumn + u"=?"_s, {unit});
    }

    std::unique_ptr<TestCardPackage> package;
};

TEST_F(CardImport, EquipmentAndFurnitureCard)
{
    packageDepartment(u"101"_s, u"财务科"_s);
    // Two forms of department id: 101 is stored as 00101, while 0101 already has four digits and
    // stays.
    packageDepartment(u"0101"_s, u"办公室"_s);
    packageCard(u"03"_s, u"46"_s, u"E1"_s,
                {{u"AssetsPrice"_s, 1150}, {u"DpreciationAdd"_s, 100}, {u"AssetsDept"_s, u"101"_s}, {u"AssetsUser"_s, u"张三"_s},
                 {u"AssetsStandard"_s, u"X1"_s}, {u"AssetsMeasure"_s, u"台"_s}, {u"AssetsLayAdd"_s, u"二楼"_s},
                 {u"AssetsUseWayType"_s, u"02"_s}, {u"UseState"_s, u"03"_s}});
    // The same UseState as E1, so the differing conditions checked below come from the vehicle
    // category alone.
    packageCard(u"05"_s, u"531"_s, u"V1"_s, {{u"AssetsPrice"_s, 90000}, {u"VehicleNo"_s, u"陕A1"_s}, {u"UseState"_s, u"03"_s}});
    packageCard(u"11"_s, u"901"_s, u"F1"_s, {{u"AssetsPrice"_s, 1000}, {u"AssetsNum"_s, 4}, {u"AssetsDept"_s, u"999"_s}});
    packageCard(u"11"_s, u"902"_s, u"F2"_s, {{u"AssetsPrice"_s, 1000}, {u"AssetsNum"_s, 2.5}});
    packageCard(u"11"_s, u"931"_s, u"P1"_s);
    packageCard(u"12"_s, u"011"_s, u"P2"_s);
    // The registered person is text where the import wants a number.
    packageCard(u"01"_s, u"011"_s, u"L1"_s, {{u"GroundArea"_s, 800}, {u"AssetsPrice"_s, 500000}, {u"GroundRegPerson"_s, u"某人"_s}});
    packageCard(u"10"_s, u"851"_s, u"B1"_s, {{u"AssetsPrice"_s, 300}, {u"AssetsNum"_s, 3}, {u"AssetsUseDate"_s, 20070230}});

    const CardImportResult result = ImportPackageCards(db(), package->db(), session, {});
    EXPECT_EQ(result.departments, 2);
    // E1, V1, F1, F2, L1 and B1 come in, P1 and P2 do not; the result's rows still cover all
    // eight.
    EXPECT_EQ(result.cards, 6);
    EXPECT_EQ(result.passedOver, 2) << "category 11 with 93, and category 12";
    EXPECT_EQ(result.rows.size(), 8);
    EXPECT_EQ(count(u"classify"_s, u"classify='单位' and dwbm='U1' and code in ('00101','0101')"_s), 2);

    const AssetKind &e = KindOf(u"equipment"_s);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.value).toDouble(), 1150);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.package.depreciation).toDouble(), 100);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.exchange.acquired).toString(), u"2006-05-17"_s);
    // Stored as code, dot and name. The card says 101, so its id has to be brought to the same
    // padded form as the department list for the name to be found.
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.departmentColumn).toString(), u"00101.财务科"_s);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.sixClassColumn).toString(), u"02"_s) << "46 lies in 25-47";
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.elevenClassColumn).toString(), u"03"_s);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.package.useDirection).toString(), u"出租"_s);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.exchange.condition).toString(), u"不需用"_s);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.keeperColumn).toString(), u"张三"_s);
    EXPECT_EQ(cardValue(u"equipment"_s, u"E1"_s, e.stateColumn).toString(), u"0"_s);
    EXPECT_FALSE(cardValue(u"equipment"_s, u"E1"_s, e.identifierColumn).toString().isEmpty());
    EXPECT_EQ(cardValue(u"equipment"_s, u"V1"_s, e.exchange.condition).toString(), u"在用"_s) << "a vehicle is in use";
    EXPECT_EQ(cardValue(u"equipment"_s, u"V1"_s, e.exchange.plate).toString(), u"陕A1"_s);
    // Two cards of one run must not share an identifier.
    EXPECT_NE(cardValue(u"equipment"_s, u"E1"_s, e.identifierColumn), cardValue(u"equipment"_s, u"V1"_s, e.identifierColumn));

    const AssetKind &f = KindOf(u"furniture"_s);
    // The price of a package card is for the whole lot: 1000 over 4 pieces makes 250 each.
    EXPECT_EQ(cardValue(u"furniture"_s, u"F1"_s, f.unitPrice).toDouble(), 250);
    EXPECT_EQ(cardValue(u"furniture"_s, u"F1"_s, f.departmentColumn).toString(), u"."_s) << "a department without a row";
    EXPECT_EQ(cardValue(u"furniture"_s, u"F2"_s, f.unitPrice).toDouble(), 1000) << "2.5 is no whole number";
    EXPECT_EQ(cardValue(u"furniture"_s, u"F1"_s, f.registeredCount).toDouble(), 4);

    const AssetKind &l = KindOf(u"land"_s);
    EXPECT_EQ(cardValue(u"land"_s, u"L1"_s, l.package.titleOwner).toString(), u"0"_s) << "a name is no number";
    EXPECT_EQ(cardValue(u"land"_s, u"L1"_s, l.package.certificateNumber).toString(), u"0"_s);
    EXPECT_EQ(cardValue(u"books"_s, u"B1"_s, KindOf(u"books"_s).exchange.acquired).toString(), u""_s)
        << "a day that is no date stays empty";
    // 300 over 3 pieces. This also proves that B1 was stored, which the empty date above cannot
    // do, as a missing card would read as empty too.
    EXPECT_EQ(cardValue(u"books"_s, u"B1"_s, KindOf(u"books"_s).unitPrice).toDouble(), 100);
}

TEST_F(CardImport, ClearingKeepsOtherUnits)
{
    // One old card in each unit: OLD must go with the clearing, X must outlive it.
    PutCard(db(), SeedCard{.kind = u"equipment"_s, .number = u"OLD"_s, .classCode = u"031000"_s, .class11 = u"03"_s});
    PutCard(db(), SeedCard{.kind = u"equipment"_s, .number = u"X"_s, .classCode = u"031000"_s, .class11 = u"03"_s,
                           .unit = u"U2"_s});
    packageDepartment(u"101"_s, u"财务科"_s);
    packageCard(u"03"_s, u"46"_s, u"E1"_s, {{u"AssetsPrice"_s, 10}});
    packageCard(u"11"_s, u"901"_s, u"F1"_s, {{u"AssetsPrice"_s, 10}, {u"AssetsNum"_s, 1}});
    const int otherDepartments = count(u"classify"_s, u"classify='单位' and dwbm='U2'"_s);
    // With no departments in U2 the comparison after the import would be 0 against 0 and prove
    // nothing.
    ASSERT_GT(otherDepartments, 0);

    ImportPackageCards(db(), package->db(), session, {.clear = true});
    EXPECT_EQ(cardsOf(u"equipment"_s, u"U1"_s), 1) << "the own unit's old card is gone";
    EXPECT_EQ(cardsOf(u"equipment"_s, u"U2"_s), 1) << "another unit's card stays";
    EXPECT_EQ(count(u"classify"_s, u"classify='单位' and dwbm='U2'"_s), otherDepartments);
    // The one row left is the package's 101, so no earlier department of U1 remains.
    EXPECT_EQ(count(u"classify"_s, u"classify='单位' and dwbm='U1'"_s), 1);

    // run again without clearing: one copy of each card
    ImportPackageCards(db(), package->db(), session, {});
    // E1 is already there from the first run; a count of 2 would mean that the second run inserted
    // it instead of replacing it.
    EXPECT_EQ(cardsOf(u"equipment"_s, u"U1"_s), 1);
    EXPECT_EQ(cardsOf(u"furniture"_s, u"U1"_s), 1);
    EXPECT_EQ(count(u"classify"_s, u"classify='单位' and dwbm='U1' and code='00101'"_s), 1);

    // the categories left out are not taken
    package->db().execute(u"delete from assetscfg"_s);
    // Both numbers are new to the main database, so whatever is found under them can only come
    // from the next import.
    packageCard(u"03"_s, u"46"_s, u"E2"_s);
    packageCard(u"11"_s, u"901"_s, u"F2"_s, {{u"AssetsNum"_s, 1}});
    CardImportRequest without;
    without.categories.equipment = false;
    // Only the furniture card F2 counts; E2 is equipment and stays out.
    EXPECT_EQ(ImportPackageCards(db(), package->db(), session, without).cards, 1);
    // The query asks for the very column it matches on, so null here means that there is no row,
    // not an empty field.
    EXPECT_TRUE(cardValue(u"equipment"_s, u"E2"_s, KindOf(u"equipment"_s).codeColumn).isNull());
}

}  // namespace quorin::dalvent::test
