// The summary department's unit records: the list of summary units, the names and parents written
// into the received tables, and the tidy of the unit library. Each reaches only the units the
// operator may see.
#include <gtest/gtest.h>

#include "Refusals.h"
#include "SummaryDb.h"
#include "core/data/UnitScope.h"
#include "summary/logic/SummaryUnits.h"

using namespace quorin;
using namespace quorin::summary;
using quorin::test::RefusalOf;

namespace {

// Runs the summary department's unit functions against a real database and reads the outcome back
// with SQL. Each test fills tables through libraryUnit, card and insert, calls the function under
// test with the scope from visible(), and compares whole columns or counts. The scope is taken
// from the session anew at each call, so bar() must come before the call it is to affect. Several
// tests bar a unit half-way and call again, which shows the same rows once within reach and once
// out of it.
class SummaryUnits : public summary::test::SummaryDb {
protected:
    void SetUp() override
    {
        // The base set-up goes first because clear works on its database. hzfmb is then emptied,
        // as the tidy test counts all its rows and expects only the six units it adds.
        SummaryDb::SetUp();
        clear({QStringLiteral("hzfmb")});
    }
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }
    // Takes the first value of each row map, so the statement must select a single column. Values
    // are trimmed, and a null reads as an empty string.
    static QStringList column(const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        for (const QVariantMap &r : db().rows(sql, params))
            out << r.first().toString().trimmed();
        return out;
    }
    static void card(const QString &table, const QString &codeColumn, const QString &unit, const QString &code,
                     const QVariantMap &more = {})
    {
        // The name written here is the unit code plus 名, for instance U3名. It differs from the
        // library's 第三中学, so a test can tell a row that was rewritten from one left alone.
        QVariantMap row{{QStringLiteral("dwbm"), unit}, {QStringLiteral("dwname"), unit + QStringLiteral("名")}, {codeColumn, code}};
        // Goes in after the defaults, so a key given in more replaces the default of the same
        // name.
        row.insert(more);
        insert(db(), table, row);
    }
};

TEST_F(SummaryUnits, TheListKeepsOneUnitOfANameAndSavesItsOrder)
{
    QList<ChosenSummaryUnit> list;
    EXPECT_TRUE(AddSummaryUnit(list, {QStringLiteral("U2"), QStringLiteral("第二中学")}));
    EXPECT_TRUE(AddSummaryUnit(list, {QStringLiteral("U3"), QStringLiteral("第三中学")}));
    EXPECT_TRUE(AddSummaryUnit(list, {QStringLiteral("U4"), QStringLiteral("第四中学")}));
    // a namesake, even of another code, is not added again
    EXPECT_FALSE(AddSummaryUnit(list, {QStringLiteral("U9"), QStringLiteral("第三中学")}));
    // Taking out the middle entry leaves U2 and U4, so the saved order has to come from the list
    // as it now stands, not from the order of adding.
    list.removeAt(1);
    // The last argument is the list as it was saved before. The save gets both the old and the new
    // list.
    SaveSummaryUnits(db(), visible(), list, SavedSummaryUnits(db(), visible()));
    // In nydw the column name holds the unit's code and bz its display name, so the two queries
    // check different halves of an entry.
    EXPECT_EQ(column(QStringLiteral("select name from nydw order by xh")), (QStringList{QStringLiteral("U2"), QStringLiteral("U4")}));
    EXPECT_EQ(column(QStringLiteral("select bz from nydw order by xh")), (QStringList{QStringLiteral("第二中学"), QStringLiteral("第四中学")}));
    EXPECT_EQ(SavedSummaryUnits(db(), visible()), list);

    // Saving an empty list is allowed and removes every visible entry that was saved before.
    SaveSummaryUnits(db(), visible(), {}, SavedSummaryUnits(db(), visible()));
    EXPECT_EQ(count(QStringLiteral("nydw")), 0);
}

TEST_F(SummaryUnits, TheListLeavesABarredUnitAsItWas)
{
    // Both units are saved while still visible. Barring U3 afterwards gives a stored row that the
    // operator can no longer see.
    SaveSummaryUnits(db(), visible(), {{QStringLiteral("U2"), QStringLiteral("第二中学")}, {QStringLiteral("U3"), QStringLiteral("第三中学")}}, SavedSummaryUnits(db(), visible()));
    bar(QStringLiteral("U3"));
    EXPECT_EQ(SavedSummaryUnits(db(), visible()), (QList<ChosenSummaryUnit>{{QStringLiteral("U2"), QStringLiteral("第二中学")}}));
    // saving the visible list keeps the barred unit's row; choosing the barred unit is refused
    SaveSummaryUnits(db(), visible(), {{QStringLiteral("U4"), QStringLiteral("第四中学")}}, SavedSummaryUnits(db(), visible()));
    // U2 was on the visible saved list and not on the new one, so it went. U3 was on neither, so
    // its row stayed, and U4 sorts after it by xh.
    EXPECT_EQ(column(QStringLiteral("select name from nydw order by xh")), (QStringList{QStringLiteral("U3"), QStringLiteral("U4")}));
    // The scope of the refusal is the new list: U3 is barred, so naming it is enough to stop the
    // save. The count below still finds U3 and U4, so the refused save did not take U4 away
    // either.
    EXPECT_EQ(RefusalOf([&] { SaveSummaryUnits(db(), visible(), {{QStringLiteral("U3"), QStringLiteral("第三中学")}}, SavedSummaryUnits(db(), visible())); }).message(),
              UnitScope::outOfScopeText());
    EXPECT_EQ(count(QStringLiteral("nydw")), 2);
}

TEST_F(SummaryUnits, TheDepartmentSummaryWritesNameAndParentIntoTheMarkedTables)
{
    libraryUnit(QStringLiteral("U2"), QStringLiteral("U1"), QStringLiteral("第二中学"));
    libraryUnit(QStringLiteral("U3"), QStringLiteral("U1"), QStringLiteral("第三中学"));
    // U5 gets cards but no library entry, so its rows have no name or parent to receive.
    for (const char *unit : {"U2", "U3", "U5"}) {
        card(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QString::fromLatin1(unit), QStringLiteral("A-") + QString::fromLatin1(unit));
        card(QStringLiteral("fitment"), QStringLiteral("fitmentno"), QString::fromLatin1(unit), QStringLiteral("F1"));
    }
    // sbbz decides which listed tables take part: 1 marks apparatus, 0 leaves fitment out although
    // it holds cards of the same units.
    insert(db(), QStringLiteral("sb_data"), {{QStringLiteral("sbdataname"), QStringLiteral("apparatus")}, {QStringLiteral("sbbz"), QStringLiteral("1")}});
    insert(db(), QStringLiteral("sb_data"), {{QStringLiteral("sbdataname"), QStringLiteral("fitment")}, {QStringLiteral("sbbz"), QStringLiteral("0")}});
    bar(QStringLiteral("U3"));

    QStringList shown;
    DepartmentSummaryProgress progress;
    // Collects the unit names reported during the run. With U3 barred and U5 not in the library,
    // only U2's name may arrive.
    progress.unit = [&](const QString &name, int, int) { shown << name; };
    EXPECT_EQ(RunDepartmentSummary(db(), visible(), progress), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("第二中学")});
    // the marked table's rows of the visible library unit only
    EXPECT_EQ(column(QStringLiteral("select dwname from apparatus order by dwbm")),
              (QStringList{QStringLiteral("第二中学"), QStringLiteral("U3名"), QStringLiteral("U5名")}));
    // The parent code is written along with the name. U2 receives U1, while U3 and U5 keep an
    // empty parent; isnull turns a null into an empty string for the comparison.
    EXPECT_EQ(column(QStringLiteral("select isnull(updwdm,'') from apparatus order by dwbm")),
              (QStringList{QStringLiteral("U1"), QString(), QString()}));
    // Cards start with names ending in 名, so a fitment name ending in 中学 could only have come from
    // the run.
    EXPECT_EQ(count(QStringLiteral("fitment"), QStringLiteral("dwname like '%中学'")), 0);

    // a listed table the schema does not know is refused, and nothing is written
    db().execute(QStringLiteral("update apparatus set dwname='旧名'"));
    // apparatus is still marked beside the unknown table. A run that handled it before meeting
    // nosuchtable, and kept the result, would have replaced 旧名 on U2's row.
    insert(db(), QStringLiteral("sb_data"), {{QStringLiteral("sbdataname"), QStringLiteral("nosuchtable")}, {QStringLiteral("sbbz"), QStringLiteral("1")}});
    EXPECT_TRUE(RefusalOf([&] { RunDepartmentSummary(db(), visible()); }).message().contains(QStringLiteral("nosuchtable")));
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwname='旧名'")), 3);

    // with no table marked nothing changes
    db().execute(QStringLiteral("delete from sb_data"));
    // The library still has visible units here, so the zero comes from the empty list of tables
    // alone.
    EXPECT_EQ(RunDepartmentSummary(db(), visible()), 0);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwname='旧名'")), 3);
}

TEST_F(SummaryUnits, TheTidyFlagsSummaryUnitsArrivalsAndMissingChildren)
{
    libraryUnit(QStringLiteral("P0"), QStringLiteral("U1"), QStringLiteral("甲局"));
    libraryUnit(QStringLiteral("P1"), QStringLiteral("P0"), QStringLiteral("甲一"));
    libraryUnit(QStringLiteral("P2"), QStringLiteral("P1"), QStringLiteral("甲二"));
    libraryUnit(QStringLiteral("123456789"), QStringLiteral("U1"), QStringLiteral("九位"));
    libraryUnit(QStringLiteral("12345678-X"), QStringLiteral("U1"), QStringLiteral("八位"));
    libraryUnit(QStringLiteral("B1"), QStringLiteral("U1"), QStringLiteral("乙校"));
    // Gives P1 an identifier beforehand. The tidy must leave it alone while it fills in the
    // others.
    db().execute(QStringLiteral("update hzfmb set vrk_guid='KEEP' where dwdm='P1'"));
    insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("a1"), QStringLiteral("第一中学")}});
    db().execute(QStringLiteral("update hzfmb set hzbz='填报' where dwdm='B1'"));
    const auto expected = [](const QString &code, const QString &parent, const QString &name) {
        // Each expected unit starts with wbbz 1, so every 0 found afterwards was set by the tidy.
        insert(db(), QStringLiteral("hzfmbqc"), {{QStringLiteral("dwdm"), code}, {QStringLiteral("updwdm"), parent}, {QStringLiteral("a1"), name},
                                                 {QStringLiteral("wbbz"), QStringLiteral("1")}});
    };
    // P0 <- P1 <- P2 <- M3 (missing): three levels up
    expected(QStringLiteral("P0"), QStringLiteral("U1"), QStringLiteral("甲局"));
    expected(QStringLiteral("P1"), QStringLiteral("P0"), QStringLiteral("甲一"));
    expected(QStringLiteral("P2"), QStringLiteral("P1"), QStringLiteral("甲二"));
    expected(QStringLiteral("M3"), QStringLiteral("P2"), QStringLiteral("缺报"));
    // Q0 <- Q1 <- ... <- Q4 <- M5 (missing): five levels do not reach Q0, present by its name
    expected(QStringLiteral("Q0"), QStringLiteral("U1"), QStringLiteral("乙校"));
    // Q1 to Q4 each hang under the one before and carry 乙校, the name of library unit B1. They thus
    // count as present although their codes are not in the library, and a 0 on them can only come
    // from M5 below.
    for (int i = 1; i <= 4; ++i)
        expected(QStringLiteral("Q%1").arg(i), QStringLiteral("Q%1").arg(i - 1), QStringLiteral("乙校"));
    expected(QStringLiteral("M5"), QStringLiteral("Q4"), QStringLiteral("缺报二"));
    // present by shortened codes
    expected(QStringLiteral("ABCDEF123456789YZ"), QStringLiteral("U1"), QStringLiteral("长码一"));
    // From the seventh character on, the first long code holds 123456789, a library code. This one
    // holds 12345678X there, which is the library's 12345678-X without its hyphen.
    expected(QStringLiteral("ABCDEF12345678XZ"), QStringLiteral("U1"), QStringLiteral("长码二"));
    // a barred unit's flags stay as they were
    expected(QStringLiteral("BAR"), QStringLiteral("U1"), QStringLiteral("禁止"));
    // BAR is not in the library and would be flagged as missing if it were visible. It has to be
    // barred before the tidy for its 1 to survive.
    bar(QStringLiteral("BAR"));

    TidySummaryUnits(db(), visible());

    // Only P0 and P1 have a child in the library itself. P2's only child M3 is merely expected, so
    // P2 counts among the four 填报 units, with B1 and the two numeric codes.
    EXPECT_EQ(column(QStringLiteral("select dwdm from hzfmb where hzbz='汇总' order by dwdm")),
              (QStringList{QStringLiteral("P0"), QStringLiteral("P1")}));
    EXPECT_EQ(count(QStringLiteral("hzfmb"), QStringLiteral("hzbz='填报'")), 4);
    EXPECT_EQ(count(QStringLiteral("fmb"), QStringLiteral("hzbz='汇总'")), 1);
    // Two reasons give a 0 here: M3 and M5 are missing themselves, and the others stand above a
    // missing unit. From M5 the climb passes Q4, Q3, Q2 and Q1 and stops there, so Q0 keeps its 1,
    // as do the two long codes.
    EXPECT_EQ(column(QStringLiteral("select dwdm from hzfmbqc where wbbz='0' order by dwdm")),
              (QStringList{QStringLiteral("M3"), QStringLiteral("M5"), QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"),
                           QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"), QStringLiteral("Q4")}));
    // One unit below P0 is missing, M3, three levels down.
    EXPECT_EQ(db().scalar(QStringLiteral("select wbnum1 from hzfmbqc where dwdm='P0'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select wbbz from hzfmbqc where dwdm='BAR'")).toString(), QStringLiteral("1"));
    // a unit keeps its identifier; every other gets one of its own
    EXPECT_EQ(db().scalar(QStringLiteral("select vrk_guid from hzfmb where dwdm='P1'")).toString(), QStringLiteral("KEEP"));
    // Six library units less P1 with its KEEP leaves five new identifiers of 32 characters. Six
    // distinct values in all mean that no two units share one.
    EXPECT_EQ(count(QStringLiteral("hzfmb"), QStringLiteral("length(vrk_guid)=32")), 5);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(distinct vrk_guid) from hzfmb")).toInt(), 6);
}

TEST_F(SummaryUnits, DuplicatesAreFoundInTheirOrderAmongTheVisibleUnits)
{
    // The last argument is the level code that the first duplicate check looks at. L1 and L2
    // differ here; U4 later takes L1 a second time.
    libraryUnit(QStringLiteral("U2"), QStringLiteral("U1"), QStringLiteral("第二中学"), QStringLiteral("L1"));
    libraryUnit(QStringLiteral("U3"), QStringLiteral("U1"), QStringLiteral("第三中学"), QStringLiteral("L2"));
    // one disposal record of a number in each of two units
    card(QStringLiteral("fixlose"), QStringLiteral("fixtureno"), QStringLiteral("U2"), QStringLiteral("A1"));
    card(QStringLiteral("fixlose"), QStringLiteral("fixtureno"), QStringLiteral("U3"), QStringLiteral("A1"));
    // cards without identifiers are no duplicates of each other
    card(QStringLiteral("house"), QStringLiteral("code"), QStringLiteral("U2"), QStringLiteral("H1"));
    card(QStringLiteral("house"), QStringLiteral("code"), QStringLiteral("U2"), QStringLiteral("H2"));
    // The starting rows come close to a duplicate without being one: the same number under two
    // units, and two house cards with no identifier.
    EXPECT_TRUE(FoundDuplicates(db(), visible()).isEmpty());

    libraryUnit(QStringLiteral("U4"), QStringLiteral("U1"), QStringLiteral("第四中学"), QStringLiteral("L1"));
    // The second A1 within U3 makes the repeat, since the unit is part of what must be unique.
    card(QStringLiteral("fixlose"), QStringLiteral("fixtureno"), QStringLiteral("U3"), QStringLiteral("A1"));
    card(QStringLiteral("fitment"), QStringLiteral("fitmentno"), QStringLiteral("U2"), QStringLiteral("F1"), {{QStringLiteral("vrk_guid"), QStringLiteral("G")}});
    card(QStringLiteral("fitment"), QStringLiteral("fitmentno"), QStringLiteral("U2"), QStringLiteral("F2"), {{QStringLiteral("vrk_guid"), QStringLiteral("G")}});
    const QList<DuplicateCheck> found = FoundDuplicates(db(), visible());
    // ASSERT stops the test here on a wrong size, because the lines below index into the list.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.at(0).question, QStringLiteral("封面信息表中层次代码有重复记录？是否复制到剪贴版？"));
    EXPECT_EQ(found.at(1).question, QStringLiteral("设备报废信息有重复记录？是否复制到剪贴版？"));
    EXPECT_EQ(found.at(2).question, QStringLiteral("家具库唯一标示有重复记录？是否复制到剪贴版？"));
    // Checks that find nothing are left out, so positions shift: the second finding is the third
    // of all checks.
    EXPECT_EQ(found.at(1).sql, DuplicateChecks().at(2).sql);
    // the statement finds the duplicates as they are
    EXPECT_EQ(db().rows(found.at(1).sql).size(), 1);

    // a barred unit's duplicates are out of reach
    bar(QStringLiteral("U3"));
    bar(QStringLiteral("U4"));
    // Without U4, level code L1 belongs to U2 alone, and the doubled disposal record is U3's. What
    // remains is U2's pair of fitment cards sharing identifier G.
    EXPECT_EQ(FoundDuplicates(db(), visible()).size(), 1);
}

TEST_F(SummaryUnits, OrphanEquipmentRowsGoOnlyWhenAskedAndOnlyTheVisibleUnits)
{
    // U2: A1 disposed with its record, A2 disposed without, a record F3 of a live card, a record F4 of no card
    card(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QStringLiteral("U2"), QStringLiteral("A1"),
         {{QStringLiteral("sign"), QStringLiteral("1")}, {QStringLiteral("vrk_guid"), QStringLiteral("GA1")}});
    // A2 is marked as disposed, with sign 1, but has no row in fixlose, which makes it the one
    // surplus card.
    card(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QStringLiteral("U2"), QStringLiteral("A2"), {{QStringLiteral("sign"), QStringLiteral("1")}});
    card(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QStringLiteral("U2"), QStringLiteral("A3"), {{QStringLiteral("sign"), QStringLiteral("0")}});
    card(QStringLiteral("fixlose"), QStringLiteral("fixtureno"), QStringLiteral("U2"), QStringLiteral("A1"));
    // A3's card has sign 0 and A4 has no card at all, so both of these records are surplus. A1's
    // record is matched by a card with sign 1 and stays.
    card(QStringLiteral("fixlose"), QStringLiteral("fixtureno"), QStringLiteral("U2"), QStringLiteral("A3"));
    card(QStringLiteral("fixlose"), QStringLiteral("fixtureno"), QStringLiteral("U2"), QStringLiteral("A4"));
    // the barred unit's orphans stay
    card(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QStringLiteral("U3"), QStringLiteral("B1"), {{QStringLiteral("sign"), QStringLiteral("1")}});
    card(QStringLiteral("fixlose"), QStringLiteral("fixtureno"), QStringLiteral("U3"), QStringLiteral("B9"));
    bar(QStringLiteral("U3"));

    // Counting must not delete: the removal below still finds the same two records and one card.
    const OrphanEquipment counted = CountOrphanEquipment(db(), visible());
    EXPECT_EQ(counted.disposals, 2);
    EXPECT_EQ(counted.cards, 1);
    EXPECT_TRUE(OrphanEquipmentQuestion(counted).startsWith(QStringLiteral("是否删除设备多余卡片数据？")));
    const OrphanEquipment removed = RemoveOrphanEquipment(db(), visible());
    EXPECT_EQ(removed.disposals, 2);
    EXPECT_EQ(removed.cards, 1);
    EXPECT_EQ(column(QStringLiteral("select fixtureno from apparatus order by fixtureno")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("B1")}));
    // B9 has no card either, yet stays because U3 is barred.
    EXPECT_EQ(column(QStringLiteral("select fixtureno from fixlose order by fixtureno")), (QStringList{QStringLiteral("A1"), QStringLiteral("B9")}));
    // A1's record was inserted without an identifier and ends up with the one of its card.
    EXPECT_EQ(db().scalar(QStringLiteral("select vrk_guid from fixlose where fixtureno='A1'")).toString(), QStringLiteral("GA1"));
}

}  // namespace
