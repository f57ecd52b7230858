// The project list on both engines: the unit views (stamped projects of one unit, or of a unit
// and the units below it), the search with each criterion, a registration-date range open on the
// side left empty, the deletion of one project and the printed list.

#include <gtest/gtest.h>

#include "ConstructionRows.h"
#include "IntangibleDb.h"
#include "assets/intangible/logic/ConstructionList.h"
#include "core/data/Refusal.h"

namespace quorin::intangible::test {

namespace {

// Stores four projects that differ in unit, date, state, department and name, then checks which of
// them the unit views, the search, the deletion and the print give back. P1 and Q_4 belong to U1,
// P2 to U2, and P3 has no unit, which keeps it out of the unit views but not out of the search. A
// list comes with its totals, so rows and sums are checked together. The values a project does not
// set come from StoreProject, and the expected totals rest on them.
class ConstructionListTest : public IntangibleDb {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        seedUnitLibrary();
        StoreProject(db(), QStringLiteral("P1"), QStringLiteral("U1"), {{"optiondate", QStringLiteral("2024-01-10")}});
        StoreProject(db(), QStringLiteral("P2"), QStringLiteral("U2"),
                     {{"optiondate", QStringLiteral("2024-02-10")}, {"state", QStringLiteral("竣工")},
                      {"office", QStringLiteral("00003、教务处")}, {"fundbuildarea", 50.5}});
        StoreProject(db(), QStringLiteral("P3"), QString(), {{"optiondate", QStringLiteral("2024-03-10")}});
        StoreProject(db(), QStringLiteral("Q_4"), QStringLiteral("U1"),
                     {{"optiondate", QStringLiteral("2023-12-01")}, {"state", QStringLiteral("已转为财产")},
                      {"office", QStringLiteral("00002、财务处")}, {"office_2", QStringLiteral("二级A")},
                      {"itemname", QStringLiteral("综合楼")}, {"classifyno", QStringLiteral("021100")}});
    }
    // Runs the list's query and keeps the order of its rows, so a comparison with this result
    // checks the sorting as well as the selection.
    QStringList numbers(const ProjectList &list) const
    {
        QStringList found;
        for (const QVariantMap &row : list.list.rows(db()))
            found << row.value("itemcode").toString();
        return found;
    }
};

TEST_F(ConstructionListTest, AUnitViewListsItsStampedProjectsAndTheirTotals)
{
    const UnitScope visible = session.unitScopeOfVisibleUnits();
    const ProjectList own = UnitProjects(db(), visible, QStringLiteral("U1"));
    EXPECT_EQ(numbers(own), QStringList({QStringLiteral("P1"), QStringLiteral("Q_4")}));
    EXPECT_EQ(own.totals.count, 2);
    // Neither project sets its area or its amount, so each counts with the defaults of 100 and
    // 1000: 200.00 and 2000.00 for two.
    EXPECT_EQ(ProjectTotalsText(own.totals), QStringLiteral("  合计记录数: 2  合计建筑面积: 200.00  合计金额: 2000.00"));
    EXPECT_EQ(numbers(UnitProjects(db(), visible, QStringLiteral("U2"))), QStringList{QStringLiteral("P2")});
    // with the units below it; the project of no unit yet is in no unit view
    const ProjectList tree = UnitTreeProjects(db(), session, visible, QStringLiteral("U1"));
    EXPECT_EQ(numbers(tree), QStringList({QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("Q_4")}));
    // P2 has an area of its own, so the sum is 100 + 50.5 + 100 = 250.50, while the amount is
    // three times 1000.
    EXPECT_EQ(ProjectTotalsText(tree.totals), QStringLiteral("  合计记录数: 3  合计建筑面积: 250.50  合计金额: 3000.00"));
}

TEST_F(ConstructionListTest, TheSearchFindsByEachCriterionAndAnEmptyDateBoundIsOpen)
{
    // The order by number is set first and the case's own change comes after it, so a case that
    // tests the sorting can replace it.
    const auto search = [](std::function<void(ProjectSearch &)> set) {
        ProjectSearch s;
        s.order = ProjectOrder::Number;
        set(s);
        return s;
    };
    // Typed text is matched as it stands: "Q_" finds Q_4, and "P%" finds nothing although three
    // numbers begin with P, so the SQL wildcards have no effect.
    const struct {
        const char *what;
        // The department is given as code and name together, and a changed name after 00002 still
        // finds Q_4, since the code decides.
        ProjectSearch criteria;
        // The numbers stand in the expected order. By date Q_4 of 2023-12-01 comes first, and by
        // department Q_4 with 00002 comes before P2 with 00003.
        QStringList found;
    } cases[] = {
        {"nothing chosen: every project, of no unit too", search([](ProjectSearch &) {}),
         {"P1", "P2", "P3", "Q_4"}},
        {"the number's beginning, typed characters as typed", search([](ProjectSearch &s) { s.number = "Q_"; }), {"Q_4"}},
        {"no wildcard in typed text", search([](ProjectSearch &s) { s.number = "P%"; }), {}},
        {"the name anywhere", search([](ProjectSearch &s) { s.name = QStringLiteral("合楼"); }), {"Q_4"}},
        {"the department by its code alone", search([](ProjectSearch &s) { s.office = QStringLiteral("00002、改过的名字"); }),
         {"Q_4"}},
        {"the second-level department", search([](ProjectSearch &s) { s.office2 = QStringLiteral("二级A"); }), {"Q_4"}},
        {"from a date, open above", search([](ProjectSearch &s) { s.startDate = "2024-02-01"; }), {"P2", "P3"}},
        {"up to a date, open below", search([](ProjectSearch &s) { s.endDate = "2024-01-31"; }), {"P1", "Q_4"}},
        {"both bounds", search([](ProjectSearch &s) {
             // Both bounds belong to the range: P1 is dated on the first day and P2 on the last,
             // and both are found.
             s.startDate = "2024-01-10";
             s.endDate = "2024-02-10";
         }),
         {"P1", "P2"}},
        {"under construction", search([](ProjectSearch &s) { s.state = ProjectState::Building; }), {"P1", "P3"}},
        {"completed", search([](ProjectSearch &s) { s.state = ProjectState::Completed; }), {"P2"}},
        {"by registration date", search([](ProjectSearch &s) { s.order = ProjectOrder::RegistrationDate; }),
         {"Q_4", "P1", "P2", "P3"}},
        {"by class", search([](ProjectSearch &s) { s.order = ProjectOrder::Class; }), {"Q_4", "P1", "P2", "P3"}},
        {"by department", search([](ProjectSearch &s) { s.order = ProjectOrder::Department; }), {"P1", "P3", "Q_4", "P2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ProjectList found = SearchProjects(db(), session.unitScopeOfVisibleUnits(), c.criteria);
        EXPECT_EQ(numbers(found), c.found);
        // The totals must count the same projects as the list shows, whichever criteria were
        // chosen.
        EXPECT_EQ(found.totals.count, c.found.size());
    }
    ProjectSearch bad;
    // There is no month 13. Such a date is refused, not treated as an empty bound or as a search
    // without a result.
    bad.startDate = QStringLiteral("2024-13-01");
    EXPECT_THROW(SearchProjects(db(), session.unitScopeOfVisibleUnits(), bad), Refusal);
}

TEST_F(ConstructionListTest, ADeletionTakesTheProjectOfItsIdAlone)
{
    // P3 is the project without a unit, so this also shows that such a project can be deleted
    // under the scope of the visible units.
    const int id = db().scalar(QStringLiteral("select id from zjgc where itemcode='P3'")).toInt();
    DeleteProject(db(), session.unitScopeOfVisibleUnits(), id);
    EXPECT_EQ(count("zjgc"), 3);
    EXPECT_EQ(count("zjgc", QStringLiteral("itemcode='P3'")), 0);
    // The id no longer has a row, and the second deletion is refused instead of passing without
    // effect. The count below shows that the other three stay.
    EXPECT_THROW(DeleteProject(db(), session.unitScopeOfVisibleUnits(), id), Refusal);
    EXPECT_EQ(count("zjgc"), 3);
}

TEST_F(ConstructionListTest, TheListPrintsItsProjectsWithTheirTotalsUnderTheUnitLine)
{
    // The list from U1 downwards holds P1, P2 and Q_4, so the unit line of the print has to name
    // both units.
    const ProjectList list = UnitTreeProjects(db(), session, session.unitScopeOfVisibleUnits(), QStringLiteral("U1"));
    const report::LaidOutDocument document = ProjectListDocument(db(), session, list);
    // The texts are looked for on the first page alone, so the test stops here if the list runs
    // over more.
    ASSERT_EQ(document.pageCount(), 1);
    const QString text = document.pageText(0);
    // The expected texts cover the heading, the column captions, values of single projects and the
    // totals, which are the 250.50 and 3000.00 of the list itself.
    for (const QString &expected :
         {QStringLiteral("在建工程一览表"), QStringLiteral("编制单位：第一中学、第二中学"), QStringLiteral("打印时间："),
          QStringLiteral("计量单位：(平方米、元)"), QStringLiteral("分类号"), QStringLiteral("批文号"), QStringLiteral("建筑面积"),
          QStringLiteral("产权归属"), QStringLiteral("P2"), QStringLiteral("50.50"), QStringLiteral("已转为财产"),
          QStringLiteral("总计数量：250.50"), QStringLiteral("总计金额：3000.00"), QStringLiteral("第 1 页")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("P1")), text.indexOf(QStringLiteral("P2")));
}

}  // namespace

}  // namespace quorin::intangible::test
