/*
 * Runs the building search against three stored cards and compares what it returns with what it
 * leaves in housels, the operator's result rows. A new search replaces the same operator's earlier
 * rows, so the order of calls inside a test matters: a check sees the rows of the latest search
 * that was not refused. Another operator's search goes to rows of its own. The last test leaves
 * the search aside and checks how the class picker nests catalogue rows that the test stores
 * itself.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "assets/buildings/logic/BuildingSearch.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"

namespace quorin::buildings::test {

// The cards differ in class, unit, department, date and state, so a criterion can be seen to pick
// its own subset, and the sums stay small enough to add by hand.
class BuildingSearchTest : public ReportsDb {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base fixture's has to be called
        // here.
        ReportsDb::SetUp();
        storeHouse("H1", "U1", {{"classifyno", "021100"}, {"name", "一号教学楼"}, {"office", "00001.办公室"},
                                {"field1", "总务处"}, {"optiondate", "2021-03-01"}, {"buildarea", 100.5}, {"total", 1000.25}});
        // H2 is the only card with state 1 and the only one of U2; an empty search must still find
        // it.
        storeHouse("H2", "U2", {{"classifyno", "023100"}, {"name", "办公楼"}, {"office", "00003.教务处"},
                                {"optiondate", "2022-03-01"}, {"buildarea", 200.0}, {"total", 2000.0}, {"state", "1"}});
        // With a zero area H3 adds 300 to the total and nothing to the area.
        storeHouse("H3", "U1", {{"classifyno", "031100"}, {"name", "围墙"}, {"office", "00002、财务处"}, {"zd1", "构筑物"},
                                {"optiondate", "2023-03-01"}, {"buildarea", 0.0}, {"total", 300.0}});
    }
};

// Each criterion alone (empty ones add nothing); the matches in housels, the totals row after them.
TEST_F(BuildingSearchTest, CriteriaSelectTheCardsAndTheTotalsRowComesLast)
{
    // Criteria left out of an initializer keep their defaults, so a case names just what it is
    // about. The number is compared whole after trimming: "H" finds nothing and " H2 " finds H2,
    // while "0211" is enough to find class 021100.
    const struct {
        const char *name;
        BuildingSearchCriteria criteria;
        QStringList codes;
    } cases[] = {
        {"nothing given: every card, disposed and other units' too", {}, {"H1", "H2", "H3"}},
        {"class beginning", {.classifyno = "0211"}, {"H1"}},
        {"class picked whole", {.classifyno = "021100"}, {"H1"}},
        {"number, whole", {.code = "H"}, {}},
        {"number", {.code = " H2 "}, {"H2"}},
        {"name anywhere", {.name = "教学"}, {"H1"}},
        {"department by its code", {.office = "00002、财务处"}, {"H3"}},
        {"second level", {.office2 = "总务处"}, {"H1"}},
        {"from a date on, open end", {.startDate = "2022-03-01"}, {"H2", "H3"}},
        {"up to a date, open start", {.endDate = "2022-03-01"}, {"H1", "H2"}},
        {"both bounds included", {.startDate = "2021-03-01", .endDate = "2022-03-01"}, {"H1", "H2"}},
        {"all together", {.classifyno = "02", .name = "楼", .startDate = "2021-01-01", .endDate = "2021-12-31"}, {"H1"}},
    };
    // The cases share one operator and nothing is cleared between them, so a row left over from
    // the previous search would show in the code list.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BuildingSearchResult result = RunBuildingSearch(db(), session, session.unitScopeOfVisibleUnits(), c.criteria, run);
        EXPECT_EQ(result.count, c.codes.size());
        const QList<QVariantMap> rows = operatorRows("housels", "code, name, buildarea, total, state");
        // The totals row carries no code, hence the empty string at the end; for the case with
        // code "H" it is the sole row.
        EXPECT_EQ(codesOf(rows), c.codes + QStringList{QString()});
        EXPECT_EQ(rows.last().value("name").toString(), QStringLiteral("合计："));
        EXPECT_EQ(rows.last().value("state").toString(), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(rows.last().value("total").toDouble(), result.total);
        EXPECT_DOUBLE_EQ(rows.last().value("buildarea").toDouble(), result.buildArea);
    }
    const BuildingSearchResult all = RunBuildingSearch(db(), session, session.unitScopeOfVisibleUnits(), {}, run);
    // 100.5 + 200 + 0 gives the area, and 1000.25 + 2000 + 300 the total.
    EXPECT_DOUBLE_EQ(all.buildArea, 300.5);
    EXPECT_DOUBLE_EQ(all.total, 3300.25);
}

// The order chosen holds for the cards; the result's list holds every column of the cards, and
// its count and sums are those of the cards found.
TEST_F(BuildingSearchTest, OrderAndTheResultListFollowTheSearch)
{
    RunBuildingSearch(db(), session, session.unitScopeOfVisibleUnits(), {.order = SearchOrder::Department}, run);
    // The departments begin 00001, 00003 and 00002 for H1, H2 and H3, so sorting by them puts H3
    // before H2, unlike the order of storing.
    EXPECT_EQ(codesOf(operatorRows("housels", "code")), (QStringList{"H1", "H3", "H2", ""}));
    const BuildingSearchResult result =
        RunBuildingSearch(db(), session, session.unitScopeOfVisibleUnits(), {.startDate = "2022-01-01", .order = SearchOrder::RegistrationDate}, run);

    const QList<QVariantMap> list = result.list.rows(db());
    EXPECT_EQ(codesOf(list), (QStringList{"H2", "H3", ""}));
    EXPECT_EQ(list.value(0).value(QStringLiteral("dwbm")).toString(), QStringLiteral("U2"));
    EXPECT_EQ(list.value(1).value(QStringLiteral("zd1")).toString(), QStringLiteral("构筑物"));
    // The id in the list has to be the card's own, not a number given to the result row.
    EXPECT_EQ(list.value(1).value(QStringLiteral("id")).toInt(), storedHouse("H3").value("id").toInt());
    // The totals row is not counted: two cards, although the list has three rows.
    EXPECT_EQ(result.count, 2);
    EXPECT_DOUBLE_EQ(result.buildArea, 200.0);
    EXPECT_DOUBLE_EQ(result.total, 2300.0);

    // another operator's search leaves this one's result
    RunBuildingSearch(db(), otherSession(), session.unitScopeOfVisibleUnits(), {.code = "H1"}, otherRun);
    EXPECT_EQ(codesOf(operatorRows("housels", "code")), (QStringList{"H2", "H3", ""}));
}

// A registration date that is no calendar day is refused before anything is written.
TEST_F(BuildingSearchTest, BadDatesAreRefusedAndWriteNothing)
{
    // Leaves a known result, so a refused search that had already cleared or refilled the rows
    // would be noticed below.
    RunBuildingSearch(db(), session, session.unitScopeOfVisibleUnits(), {.code = "H1"}, run);
    // The first date has the right form but names no real day; the second is a real day written in
    // another form. The other bound stays empty, so the refusal must name the bad one.
    for (const auto &[start, end, field] : {std::tuple{"2022-02-30", "", "startdate"}, std::tuple{"", "2022/03/01", "enddate"}}) {
        try {
            RunBuildingSearch(db(), session, session.unitScopeOfVisibleUnits(), {.startDate = start, .endDate = end}, run);
            // ADD_FAILURE does not leave the test, so the second pair is still tried.
            ADD_FAILURE() << field;
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.field(), QString::fromLatin1(field));
        }
        EXPECT_EQ(codesOf(operatorRows("housels", "code")), (QStringList{"H1", ""}));
    }
}

// The class picker's trees: the catalogue's building or structure classes, each under its group.
TEST_F(BuildingSearchTest, ClassPickerNestsTheCatalogueClasses)
{
    // Clears both groups of classes so that the expected trees depend on the six rows stored next.
    db().execute(QStringLiteral("delete from classname where classifyno like '02%' or classifyno like '03%'"));
    for (const auto &[code, name] : {std::pair{"020000", "房屋"}, std::pair{"021000", "生产用房"}, std::pair{"021100", "工业生产用房"},
                                     std::pair{"021300", "农林水用房"}, std::pair{"022000", "办公用房"}, std::pair{"031100", "围墙"}})
        storeRowForReports(QStringLiteral("classname"), {{"classifyno", code}, {"name", name}});
    const QList<ClassPickerNode> nodes = ClassPickerNodes(db(), false);
    QStringList shown;
    for (const ClassPickerNode &node : nodes)
        shown << QString(node.depth, QLatin1Char('-')) + node.text;
    // One dash per level: 021100 lies under 021000, which lies under 020000, so it gets two;
    // 022000 hangs directly from 020000 and gets one.
    EXPECT_EQ(shown, (QStringList{"020000房屋", "-021000生产用房", "--021100工业生产用房", "--021300农林水用房", "-022000办公用房"}));
    // 031100 is the one stored class beginning 03, and it must appear although no group row above
    // it exists.
    ASSERT_EQ(ClassPickerNodes(db(), true).size(), 1);
}

}  // namespace quorin::buildings::test
