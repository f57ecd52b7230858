// Clearing the summary database and repairing its class codes, on both engines.
#include <gtest/gtest.h>

#include "SummaryImportDb.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "summary/logic/SummaryClearing.h"
#include "summary/logic/SummaryRepair.h"

using namespace quorin;
using namespace quorin::summary;

namespace {

// Clears units from the summary database, removes cards below the price threshold, and checks and
// repairs class codes, judging each by the rows left afterwards. SetUp adds a card outside the
// unit tree, an annual row of S3 and a choice of units saved by another window, which show how far
// a clearing reaches. Each clearing gets the session, the scope of visible units and a ScratchRun
// in which the window's choice is kept. The class-code tests at the end use a fixture without
// these additions.
class SummaryClearing : public summary::test::SummaryImportDb {
protected:
    void SetUp() override
    {
        SummaryImportDb::SetUp();
        main().execute(QStringLiteral("insert into apparatus (dwbm, fixtureno) values ('ZZ', 'Z1')"));   // a unit outside the tree
        // Gives S3 an annual row, the one that must be left after S2 is cleared.
        main().execute(QStringLiteral("insert into n_zcfzb (comid, sb_year) values ('S3', '2013')"));
        SaveCheckedUnits(main(), session, {QStringLiteral("S3")}, otherWindow);   // another window's choice
    }
    // In the request's braces stand the units, then the flag that the root test alone sets, then
    // whether the unit records go too. The clearing leaves its units in chosen, where
    // ChosenUnitCodes can read them back.
    int cleared(const ClearRequest &request)
    {
        return ClearSummaryData(main(), session, session.unitScopeOfVisibleUnits(), request, chosen);
    }
    ScratchRun chosen;        // the window's choice of units
    ScratchRun otherWindow;
};

TEST_F(SummaryClearing, OnlyTheCheckedUnitsRowsGo)
{
    cleared({{QStringLiteral("S2")}, false, true});
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 0);
    // S3's card and Z1 of the unit ZZ, which no request names, are left.
    EXPECT_EQ(count(main(), QStringLiteral("apparatus")), 2);
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb")), 1);
    EXPECT_EQ(main().scalar(QStringLiteral("select dwdm from hzfmb")).toString(), QStringLiteral("S3"));
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb_nb")), 0);
    // the choice is the window's own; another window's stays
    EXPECT_EQ(ChosenUnitCodes(main(), chosen), QStringList{QStringLiteral("S2")});
    EXPECT_EQ(ChosenUnitCodes(main(), otherWindow), QStringList{QStringLiteral("S3")});

    // without the unit records the units stay in the library
    cleared({{QStringLiteral("S3")}, false, false});
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S3'")), 0);
    EXPECT_EQ(count(main(), QStringLiteral("hzfmb"), QStringLiteral("dwdm='S3'")), 1);
}

// The clearing removes the fixed assets' cards and disposals; a unit's intangible assets and their
// disposals stay.
TEST_F(SummaryClearing, TheIntangibleAssetsStay)
{
    // One asset with sign 0 and one with sign 2, so the test holds for both states; W2 also has a
    // disposal in wxbs.
    main().execute(QStringLiteral("insert into wxzc (dwbm, code, sign) values ('S2', 'W1', '0'), ('S2', 'W2', '2')"));
    main().execute(QStringLiteral("insert into wxbs (dwbm, code, sign) values ('S2', 'W2', '2')"));
    cleared({{QStringLiteral("S2")}, false, true});
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 0);
    EXPECT_EQ(count(main(), QStringLiteral("wxzc"), QStringLiteral("dwbm='S2'")), 2);
    EXPECT_EQ(count(main(), QStringLiteral("wxbs"), QStringLiteral("dwbm='S2'")), 1);
}

TEST_F(SummaryClearing, TheRootEmptiesTheTablesButForABarredUnit)
{
    // The right 'F' on S3 bars it for user 00000. The session has to load its barred units again
    // after the insert, or the clearing would still see S3 as open.
    main().execute(QStringLiteral("insert into userright (code, userright, office) values ('00000', 'S3', 'F')"));
    session.loadBarredUnits(main());
    // S3 is named in the request and must survive all the same: being barred outweighs being
    // checked.
    cleared({{QStringLiteral("TOP"), QStringLiteral("S2"), QStringLiteral("S3")}, true, true});
    EXPECT_EQ(main().scalar(QStringLiteral("select dwbm from apparatus")).toString(), QStringLiteral("S3"));
    // With the flag set, the card of ZZ goes as well, though ZZ is not among the units named.
    // Without the flag it stayed, as the first test shows.
    EXPECT_EQ(count(main(), QStringLiteral("apparatus")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("n_zcfzb")), 1);
    EXPECT_EQ(main().scalar(QStringLiteral("select dwdm from hzfmb")).toString(), QStringLiteral("S3"));
}

TEST_F(SummaryClearing, OnlyTheAdministratorClears)
{
    // The fixture's session may clear, as the other tests rely on; another user number is enough
    // to have both the clearing and the threshold deletion refused.
    session.CurUserID = QStringLiteral("00001");
    EXPECT_THROW(cleared({{QStringLiteral("S2")}, false, true}), Refusal);
    EXPECT_THROW(DeleteBelowThreshold(main(), session, session.unitScopeOfVisibleUnits(), {QStringLiteral("S2")}, chosen), Refusal);
    // All three cards of S2 are still there, so the refusals came before any deletion.
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 3);
}

TEST_F(SummaryClearing, BelowTheThresholdGoOnlyInUseCardsUnderIt)
{
    // The threshold is 100. Of S2's cards A1 (in use, 50) goes, A2 (in use, 100) stays because a
    // price equal to the threshold is not below it, and A3 (10) stays because of its sign 1.
    main().execute(QStringLiteral("insert into base (base) values (100)"));
    main().execute(QStringLiteral("update apparatus set sign='0', price=50 where fixtureno='A1'"));
    main().execute(QStringLiteral("update apparatus set sign='0', price=100 where fixtureno='A2'"));
    main().execute(QStringLiteral("update apparatus set sign='1', price=10 where fixtureno='A3'"));
    // Cheap and in use, but of a unit that is not requested, so it must stay.
    main().execute(QStringLiteral("update apparatus set sign='0', price=10 where dwbm='S3'"));
    // An accessory is judged by its own price: at 99.99 it goes, while its card A2 at 100 stays.
    main().execute(QStringLiteral("insert into accessory (dwbm, fixtureno, sign, price) values ('S2', 'A2', '0', 99.99)"));
    // Counting deletes nothing: the deletion below still finds the same card and accessory and
    // returns their sum, 2.
    const BelowThreshold below = CountBelowThreshold(main(), session, session.unitScopeOfVisibleUnits(), {QStringLiteral("S2")});
    EXPECT_EQ(below.cards, 1);
    EXPECT_EQ(below.accessories, 1);
    EXPECT_EQ(DeleteBelowThreshold(main(), session, session.unitScopeOfVisibleUnits(), {QStringLiteral("S2")}, chosen), 2);
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 2);
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S3'")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("accessory")), 0);
}

// The cards held on the books go below the threshold, the idle ones with those in use; a card lost
// or found at a stocktaking or not yet accepted waits for its settling and stays.
TEST_F(SummaryClearing, BelowTheThresholdGoTheHeldCardsIdleOnesIncluded)
{
    // The three cards share the price 50 under a threshold of 100, so the sign alone decides: 8 is
    // idle and goes, 2 is lost and 4 not yet accepted, and both stay.
    main().execute(QStringLiteral("insert into base (base) values (100)"));
    main().execute(QStringLiteral("update apparatus set sign='8', price=50 where fixtureno='A1'"));
    main().execute(QStringLiteral("update apparatus set sign='2', price=50 where fixtureno='A2'"));
    main().execute(QStringLiteral("update apparatus set sign='4', price=50 where fixtureno='A3'"));
    // The accessories follow the same rule by their own sign: the one with 8 goes, the one with 4
    // stays.
    main().execute(QStringLiteral("insert into accessory (dwbm, fixtureno, sign, price) values ('S2', 'A1', '8', 20), "
                                  "('S2', 'A3', '4', 20)"));
    const BelowThreshold below = CountBelowThreshold(main(), session, session.unitScopeOfVisibleUnits(), {QStringLiteral("S2")});
    EXPECT_EQ(below.cards, 1);
    EXPECT_EQ(below.accessories, 1);
    EXPECT_EQ(DeleteBelowThreshold(main(), session, session.unitScopeOfVisibleUnits(), {QStringLiteral("S2")}, chosen), 2);
    // the lost A2 and the unaccepted A3 stay
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2' and fixtureno<>'A1'")), 2);
    // Two cards in all and two that are not A1: the one deleted is A1.
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 2);
    EXPECT_EQ(count(main(), QStringLiteral("accessory"), QStringLiteral("fixtureno='A3'")), 1);
}

// Without the rows SummaryClearing adds, so the updates below that name no unit touch the shared
// fixture's cards only.
class SummaryRepair : public summary::test::SummaryImportDb {};

TEST_F(SummaryRepair, TheCheckListsEachBrokenRuleOfTheUnitsEquipment)
{
    // Gives every card codes that fit together, so that only the faults set next are found; A3
    // keeps them and must not be listed. This has to run first, since it overwrites all rows.
    main().execute(QStringLiteral("update apparatus set classifyno='0501', class11='05', class6='02'"));
    // A1 breaks the rule on how a classifyno may begin. Its null class11 adds no second entry,
    // unlike the empty text of A2.
    main().execute(QStringLiteral("update apparatus set classifyno='0101', class11=null where fixtureno='A1'"));
    main().execute(QStringLiteral("update apparatus set class11='', class6='04' where fixtureno='A2'"));
    // A faulty card of S3, which a check of S2 must leave out.
    main().execute(QStringLiteral("update apparatus set classifyno='0' where dwbm='S3'"));
    // Disposals are checked too: D1 is listed twice, for its classifyno and for its class11.
    main().execute(QStringLiteral("insert into fixlose (dwbm, fixtureno, name, classifyno, class11, class6) values ('S2', 'D1', '报废', '1', '11', '02')"));
    QStringList found;
    // The full reasons are long, so each is cut to the rule it names: 十一类, 六类, or else its last
    // six characters, 开头的分类号. The expected order goes rule by rule, with cards in use before
    // disposals within each.
    for (const ClassCodeFault &f : CheckClassCodes(main(), session.unitScopeOfVisibleUnits(), QStringLiteral("S2")))
        found << f.state + QLatin1Char(' ') + f.fixtureno + QLatin1Char(' ') +
                     (f.reason.contains(QStringLiteral("十一类")) ? QStringLiteral("十一类")
                      : f.reason.contains(QStringLiteral("六类")) ? QStringLiteral("六类")
                                                                   : f.reason.right(6));
    EXPECT_EQ(found, (QStringList{QStringLiteral("设备在用数据 A1 开头的分类号"), QStringLiteral("设备处置数据 D1 开头的分类号"),
                                  QStringLiteral("设备在用数据 A2 十一类"), QStringLiteral("设备处置数据 D1 十一类"),
                                  QStringLiteral("设备在用数据 A2 六类")}));
}

// The card's codes are taken over by unit and card number. The result 3 counts the two disposals
// of A1 in S2 and its accessory.
TEST_F(SummaryRepair, DisposalsAndAccessoriesTakeTheirCardsClassCodes)
{
    main().execute(QStringLiteral("update apparatus set classifyno='0501', class11='05', class6='02' where fixtureno='A1'"));
    // Every disposal starts with codes that differ from the card's in all three columns, so a
    // copied column can be told from an untouched one.
    const QString loss = QStringLiteral("insert into fixlose (dwbm, fixtureno, classifyno, class11, class6) values (?, ?, '9999', '01', '09')");
    main().execute(loss, {QStringLiteral("S2"), QStringLiteral("A1")});
    main().execute(loss, {QStringLiteral("S2"), QStringLiteral("A1")});
    main().execute(loss, {QStringLiteral("S2"), QStringLiteral("GONE")});
    main().execute(loss, {QStringLiteral("S3"), QStringLiteral("A1")});
    main().execute(QStringLiteral("insert into accessory (dwbm, fixtureno, classifyno, class11) values ('S2', 'A1', '9999', '01')"));
    EXPECT_EQ(RepairClassCodes(main(), session.unitScopeOfVisibleUnits(), QStringLiteral("S2")), 3);
    // classifyno and class11 come from the card, but class6 keeps the disposal's own 09 although
    // the card has 02.
    EXPECT_EQ(count(main(), QStringLiteral("fixlose"), QStringLiteral("dwbm='S2' and fixtureno='A1' and classifyno='0501' and class11='05' and class6='09'")), 2);
    // Without a card to take codes from, the disposal keeps what it had.
    EXPECT_EQ(count(main(), QStringLiteral("fixlose"), QStringLiteral("fixtureno='GONE' and classifyno='9999'")), 1);
    // The same card number in S3 lies outside the repaired unit and is left alone.
    EXPECT_EQ(count(main(), QStringLiteral("fixlose"), QStringLiteral("dwbm='S3' and classifyno='9999'")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("accessory"), QStringLiteral("classifyno='0501' and class11='05'")), 1);
}

}  // namespace
