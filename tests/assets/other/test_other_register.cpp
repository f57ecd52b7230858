// The other-asset register's numbering, its lists and the land depreciation base.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/other/logic/OtherCards.h"
#include "assets/other/logic/OtherClassTrees.h"
#include "assets/other/logic/OtherRegister.h"
#include "core/data/Refusal.h"

namespace quorin::other::test {

namespace {

// Checks how the next card number is proposed, which cards a unit's list shows, the fixed class
// trees, and the depreciation figures of land from calculation to storage. The database tests
// store cards with storeCard, call the register function with a unit scope and compare the result.
// The depreciation tests fill a DepreciationBase step by step, since each recalculation builds on
// the figures of the one before, and then save one and read it back from zjbase and classname.
class OtherRegisterTest : public OtherDb {};

// A fixed day keeps the proposals independent of the clock; its year supplies the leading 2024 of
// the expected numbers.
const QDate kToday(2024, 5, 6);

TEST_F(OtherRegisterTest, ProposesTheUnitsNextNumberOfTheYear)
{
    struct Case {
        const char *caseName;
        // A third part may follow, the state of the card; without it the state is "0".
        QStringList stored;   // number/unit
        const char *proposed;
    };
    // A number is the year and four digits. 20230017 belongs to another year, so 2024 starts at
    // 20240001, and the order in which cards were stored does not matter: 20240017 counts although
    // 20240003 came after it.
    const QList<Case> cases{
        {"first of the year", {QStringLiteral("20230017/U1")}, "20240001"},
        {"highest plus one", {QStringLiteral("20240017/U1"), QStringLiteral("20240003/U1")}, "20240018"},
        {"0099 becomes 0100", {QStringLiteral("20240099/U1")}, "20240100"},
        {"another unit's numbers are not counted", {QStringLiteral("20240050/U2"), QStringLiteral("20240004/U1")}, "20240005"},
        {"a disposed card still counts", {QStringLiteral("20240008/U1/1")}, "20240009"},
    };
    for (const QString &table : {QStringLiteral("earth"), QStringLiteral("clothing"), QStringLiteral("relic")}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(table.toStdString() + " " + c.caseName);
            // Each case needs an empty table: a 20240099 left from the third case would turn the
            // fourth's expected 20240005 into 20240100.
            db().execute(QStringLiteral("delete from ") + table);
            for (const QString &s : c.stored) {
                const QStringList parts = s.split(QLatin1Char('/'));
                // value() falls back to "0" when there is no third part, where at() requires the
                // index to exist. "20240008/U1/1" is thus stored with state "1".
                storeCard(table, parts.at(0), parts.at(1), {{QStringLiteral("state"), parts.value(2, QStringLiteral("0"))}});
            }
            EXPECT_EQ(ProposeOtherNumber(db(), session.unitScope(), table, kToday), QString::fromLatin1(c.proposed));
        }
    }
}

TEST_F(OtherRegisterTest, AHighestNumberThatIsNotAllDigitsIsRefusedWithAMessageNamingIt)
{
    // The number starts with the current year and so counts as the highest, but "A001" cannot be
    // raised by one.
    storeCard(QStringLiteral("earth"), QStringLiteral("2024A001"));
    try {
        ProposeOtherNumber(db(), session.unitScope(), QStringLiteral("earth"), kToday);
        FAIL() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(QStringLiteral("2024A001"))) << r.message().toStdString();
        // Besides the message, the refusal carries the name of the field it concerns.
        EXPECT_EQ(r.field(), QStringLiteral("code"));
    }
}

TEST_F(OtherRegisterTest, ListsTheLiveCardsOfTheScopeByNumber)
{
    storeCard(QStringLiteral("things"), QStringLiteral("Y0002"));
    // Stored after Y0002 and with state "8": it must be listed, and listed first, while state "1"
    // on the next card keeps that one out.
    storeCard(QStringLiteral("things"), QStringLiteral("Y0001"), QStringLiteral("U1"), {{QStringLiteral("state"), QStringLiteral("8")}});
    storeCard(QStringLiteral("things"), QStringLiteral("Y0003"), QStringLiteral("U1"), {{QStringLiteral("state"), QStringLiteral("1")}});
    // In SQL a comparison with null is not true, so a plain state<>'1' would drop this card.
    storeCard(QStringLiteral("things"), QStringLiteral("Y0004"), QStringLiteral("U2"));
    // a card of no state is not disposed of: it is listed
    storeCard(QStringLiteral("things"), QStringLiteral("Y0005"), QStringLiteral("U1"), {{QStringLiteral("state"), QVariant()}});
    // Runs the SQL and parameters the list function returns and keeps the row order, so the
    // comparisons below check the sorting as well.
    const auto codesOf = [this](const UnitScope &scope) {
        const ListQuery list = OtherCardList(QStringLiteral("things"), scope);
        QStringList codes;
        for (const QVariantMap &row : db().rows(list.sql, list.params))
            codes << row.value(QStringLiteral("code")).toString();
        return codes;
    };
    EXPECT_EQ(codesOf(session.unitScope()), QStringList({QStringLiteral("Y0001"), QStringLiteral("Y0002"), QStringLiteral("Y0005")}));
    // The wider scope adds Y0004 of unit U2; the disposed Y0003 stays out here too.
    EXPECT_EQ(codesOf(session.unitScopeOfVisibleUnits()),
              QStringList({QStringLiteral("Y0001"), QStringLiteral("Y0002"), QStringLiteral("Y0004"), QStringLiteral("Y0005")}));
}

// A plain TEST without the database fixture, because the trees are read without a connection.
TEST(OtherClassTrees, HoldTheClassesOfEachTab)
{
    const QList<assets::ClassNode> &land = OtherClassTree(OtherTree::Land);
    // ASSERT ends the test here if the size is wrong; first() on an empty list would be invalid.
    ASSERT_EQ(land.size(), 1);
    EXPECT_EQ(land.first().code, QStringLiteral("10000"));
    EXPECT_EQ(land.first().children.size(), 9);
    const assets::ClassNode &living = land.first().children.at(4);
    EXPECT_EQ(living.name, QStringLiteral("生活及服务业用地"));
    EXPECT_EQ(living.children.first().children.first().code, QStringLiteral("15101"));
    // Land codes have five digits in the tree and get a leading zero, 11100 becoming 011100; the
    // six-digit codes of the things tree stay as they are.
    EXPECT_EQ(OtherClassCode(OtherTree::Land, QStringLiteral("11100")), QStringLiteral("011100"));
    EXPECT_EQ(OtherClassCode(OtherTree::Things, QStringLiteral("921300")), QStringLiteral("921300"));
    EXPECT_EQ(assets::ClassNodeCount(OtherClassTree(OtherTree::Things)), 10);
    EXPECT_EQ(assets::ClassNodeCount(OtherClassTree(OtherTree::Clothing)), 16);
    const QList<assets::ClassNode> &relics = OtherClassTree(OtherTree::Relics);
    ASSERT_EQ(relics.size(), 2);
    EXPECT_EQ(relics.at(1).name, QStringLiteral("陈列品"));
    EXPECT_EQ(relics.at(1).children.at(2).code, QStringLiteral("879000"));
}

TEST_F(OtherRegisterTest, LandDepreciationFiguresFollowWithTwoDecimals)
{
    assets::DepreciationBase b;
    b.source = 10000;
    b.czl = 5;
    // The second argument tells which input has just changed. A residual rate of 5 percent on
    // 10000 gives a residual value of 500.
    assets::Recompute(b, assets::DepreciationInput::ResidualRate, LandDepreciationFormats());
    EXPECT_DOUBLE_EQ(b.cz, 500.00);
    b.zjns = 20;
    // The yearly rate is (100 - 5) / 20 = 4.75 percent, and a month's amount is 10000 x 4.75% / 12
    // = 39.583, rounded to 39.58.
    assets::Recompute(b, assets::DepreciationInput::Years, LandDepreciationFormats());
    EXPECT_DOUBLE_EQ(b.nzjl, 4.75);
    EXPECT_DOUBLE_EQ(b.Monthzje, 39.58);
    b.monthzj = 12;
    // The accumulated amount uses the rounded monthly figure: 12 x 39.58 = 474.96, where the
    // unrounded one would give 475.00. The net value is 10000 - 474.96 = 9525.04.
    assets::Recompute(b, assets::DepreciationInput::Months, LandDepreciationFormats());
    EXPECT_DOUBLE_EQ(b.ljzj, 474.96);
    EXPECT_DOUBLE_EQ(b.jz, 9525.04);
}

TEST_F(OtherRegisterTest, SavingTheLandBaseGivesTheClassItsExpectedLife)
{
    // Replaces any row of this class with one that has no fathercode, so the value read later can
    // only come from the save.
    db().execute(QStringLiteral("delete from classname where classifyno=?"), {QStringLiteral("011100")});
    db().execute(QStringLiteral("insert into classname(classifyno, name) values(?, ?)"),
                 {QStringLiteral("011100"), QStringLiteral("工业生产用地")});
    const assets::DepreciationKey key{LandKind(), QStringLiteral("20240001"), QStringLiteral("厂区"), QStringLiteral("U1")};
    assets::DepreciationBase b;
    b.source = 10000;
    b.czl = 5;
    b.cz = 500;
    b.zjns = 40;
    // 95 percent over 40 years is 2.375 percent a year.
    b.nzjl = 2.375;   // stored rounded to two decimals
    b.Monthzje = 19.7916;
    b.qydate = QStringLiteral("2024-05-06");
    EXPECT_EQ(SaveLandDepreciation(db(), key, b, false, QStringLiteral("011100")), QStringLiteral("完成数据保存!"));
    // The expected life in years is kept in the class row's fathercode, as text.
    EXPECT_EQ(db().scalar(QStringLiteral("select fathercode from classname where classifyno=?"), {QStringLiteral("011100")}).toString(),
              QStringLiteral("40"));
    const QVariantMap row = db().row(QStringLiteral("select * from zjbase where drinum=? and classify=?"),
                                     {QStringLiteral("20240001"), LandKind()});
    // Without this stop, a missing row would show up below as misleading zero figures.
    ASSERT_FALSE(row.isEmpty());
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("nzjl")).toDouble(), 2.38);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("monthzje")).toDouble(), 19.79);
    EXPECT_EQ(row.value(QStringLiteral("zjstate")).toString(), QStringLiteral("在提"));

    // a refused base writes nothing to the class either
    b.zjns = 50;
    // This setting gets the base refused. The life was changed to 50 first, so a class row written
    // before the refusal would read 50 and not 40.
    b.mould = assets::NoDepreciationMethod();
    EXPECT_THROW(SaveLandDepreciation(db(), key, b, true, QStringLiteral("011100")), Refusal);
    EXPECT_EQ(db().scalar(QStringLiteral("select fathercode from classname where classifyno=?"), {QStringLiteral("011100")}).toString(),
              QStringLiteral("40"));
}

}  // namespace

}  // namespace quorin::other::test
