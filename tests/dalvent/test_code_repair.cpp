// The equipment cards' class codes made to fit the package's finest codes: by the first four,
// then the first two characters; cards without a code or without a near code listed.

#include <gtest/gtest.h>

#include "SeedCards.h"
#include "TestDb.h"
#include "core/data/AssetKinds.h"
#include "dalvent/logic/CodeRepair.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

class CodeRepair : public CardWorld {
protected:
    QString classOf(const QString &number, const QString &unit) const
    {
        const AssetKind &k = KindOf(u"equipment"_s);
        return db().scalar(u"select %1 from %2 where %3=? and %4=?"_s.arg(k.nationalClass, k.table, k.codeColumn, k.unitColumn),
                           {number, unit})
            .toString();
    }
};

TEST_F(CodeRepair, SmallFixture)
{
    if (!PackageAvailable())
        GTEST_SKIP() << "the code table " << quorin::test::kNeedsPostgres;
    TestCodeTable codes;
    codes.add(u"03010105"_s, 4);
    codes.add(u"03010102"_s, 4);
    codes.add(u"0302"_s, 3);   // not a finest code
    codes.add(u"04020101"_s, 4);
    const auto card = [&](const QString &number, const QString &code, const QString &unit = u"U1"_s) {
        PutCard(db(), SeedCard{.kind = u"equipment"_s, .number = number, .classCode = code, .class11 = u"03"_s, .unit = unit});
    };
    card(u"A"_s, u"04020101"_s);   // a finest code: kept
    card(u"B"_s, u"0301999"_s);    // its first four: the first such code
    card(u"C"_s, u"0399"_s);       // its first two
    card(u"D"_s, u""_s);           // no code: left and listed
    card(u"E"_s, u"99"_s);         // nothing near: listed
    card(u"F"_s, u"0302"_s);       // a coarser code of the table takes a finest one
    card(u"B"_s, u"0301999"_s, u"U2"_s);

    const CodeRepairResult result = RepairClassCodes(db(), codes.db(), session.unitScope());
    EXPECT_EQ(result.cards, 6);
    EXPECT_EQ(result.repaired, 3);
    EXPECT_EQ(result.unrepaired, (QStringList{u"D"_s, u"E"_s}));
    EXPECT_EQ(classOf(u"A"_s, u"U1"_s), u"04020101"_s);
    EXPECT_EQ(classOf(u"B"_s, u"U1"_s), u"03010102"_s);
    EXPECT_EQ(classOf(u"C"_s, u"U1"_s), u"03010102"_s);
    EXPECT_EQ(classOf(u"D"_s, u"U1"_s), u""_s);
    EXPECT_EQ(classOf(u"F"_s, u"U1"_s), u"03010102"_s);
    EXPECT_EQ(classOf(u"B"_s, u"U2"_s), u"0301999"_s) << "the card of the same number in another unit stays";
}

}  // namespace quorin::dalvent::test
