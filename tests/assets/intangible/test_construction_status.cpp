// The construction status table on both engines: the projects of a year not yet transferred to
// the asset register, of one unit or of a unit with those below it, by state, with the planned and
// completed investment and the totals, and its printed layout.

#include <gtest/gtest.h>

#include "ConstructionRows.h"
#include "IntangibleDb.h"
#include "assets/intangible/logic/ConstructionStatus.h"

namespace quorin::intangible::test {

namespace {

// Checks which projects the status table picks, what it adds up for them and what the printed
// table shows. SetUp() stores six projects made from one base row, each changed in the few columns
// that decide whether a filter lets it through. table() builds the query for a unit, a state and a
// year; the tests either run it and compare project numbers and sums, or hand it to
// StatusTableDocument(). The printed totals rest on these same rows, so a changed amount in
// SetUp() changes them too.
class ConstructionStatusTest : public IntangibleDb {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the seeding and the inserts below go through db().
        IntangibleDb::SetUp();
        seedUnitLibrary();
        const QVariantMap money{{"financeapp", 100.0}, {"financelending", 50.0}, {"fro_app", 30.0},
                                {"fro_lending", 20.0}, {"to_financeapp", 10.0},  {"to_financelending", 5.0},
                                {"optiondate", QStringLiteral("2024-05-01")}};
        // Copies the base row and lets the extra columns win, as insert() replaces the value of a
        // key already there. The null given for B's financelending therefore removes the 50
        // instead of leaving it in place.
        const auto with = [&](QVariantMap extra) {
            QVariantMap row = money;
            for (auto it = extra.cbegin(); it != extra.cend(); ++it)
                row.insert(it.key(), it.value());
            return row;
        };
        StoreProject(db(), QStringLiteral("A"), QStringLiteral("U1"), with({}));
        StoreProject(db(), QStringLiteral("B"), QStringLiteral("U1"),
                     with({{"state", QStringLiteral("竣工")}, {"financelending", QVariant()}, {"fundbuildarea", 60.25}}));
        // Unit and year are those of A, so only the state keeps C out of the lists.
        StoreProject(db(), QStringLiteral("C"), QStringLiteral("U1"), with({{"state", QStringLiteral("已转为财产")}}));
        // One day before 2024, so D is found only when 2023 is asked for.
        StoreProject(db(), QStringLiteral("D"), QStringLiteral("U1"), with({{"optiondate", QStringLiteral("2023-12-31")}}));
        StoreProject(db(), QStringLiteral("E"), QStringLiteral("U2"), with({}));
        // F has no unit, and no expected list holds it, with or without the units below.
        StoreProject(db(), QStringLiteral("F"), QString(), with({}));
    }
    // Keeps the order of the rows, so the comparisons cover the sorting as well as the choice.
    QStringList numbers(const ListQuery &table) const
    {
        QStringList found;
        for (const QVariantMap &row : table.rows(db()))
            found << row.value("itemcode").toString();
        return found;
    }
    // ProjectState::All still leaves out the transferred projects.
    ListQuery table(const QString &unit, bool withSubunits, ProjectState state = ProjectState::All, int year = 2024)
    {
        return StatusTable(db(), session, session.unitScopeOfVisibleUnits(), {unit, withSubunits, year, state});
    }
};

TEST_F(ConstructionStatusTest, TheYearsProjectsNotTransferredAreListedByUnitAndState)
{
    const struct {
        const char *what;
        ListQuery table;
        QStringList found;
    } cases[] = {
        {"one unit, every state but transferred", table("U1", false), {"A", "B"}},
        {"with the units below", table("U1", true), {"A", "B", "E"}},
        {"a unit without units below alone", table("U2", true), {"E"}},
        {"under construction", table("U1", true, ProjectState::Building), {"A", "E"}},
        {"completed", table("U1", true, ProjectState::Completed), {"B"}},
        {"another year", table("U1", true, ProjectState::All, 2023), {"D"}},
        {"a year without projects", table("U1", true, ProjectState::All, 2001), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(numbers(c.table), c.found);
    }
    // the planned and the completed investment, an empty part counting 0
    const QList<QVariantMap> rows = table("U1", false).rows(db());
    ASSERT_EQ(rows.size(), 2);
    // A: financeapp 100 + financelending 50 = 150.
    EXPECT_DOUBLE_EQ(rows.at(0).value("all_sum").toDouble(), 150.0);
    // fro_app 30 + fro_lending 20 = 50; the amounts 10 and 5 of the to_ columns are not in it.
    EXPECT_DOUBLE_EQ(rows.at(0).value("to_sum").toDouble(), 50.0);
    // B: 100 + nothing = 100. In SQL a sum with a null in it is null, so the empty part has to be
    // turned into 0 before adding.
    EXPECT_DOUBLE_EQ(rows.at(1).value("all_sum").toDouble(), 100.0);
}

TEST_F(ConstructionStatusTest, ThePrintedTableHasItsHeadingsLinesAndTotals)
{
    // The table holds A, B and E. Their planned investment is 150 + 100 + 150 = 400 and the
    // completed one 3 x 50 = 150, which are the totals looked for below. B brings 60.25 of the
    // total area of 260.25.
    const report::LaidOutDocument document = StatusTableDocument(db(), session, table("U1", true), QStringLiteral("U1"), 2024);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);
    const QString text = document.pageText(0);
    for (const QString &expected :
         {QStringLiteral("基本建设情况表"), QStringLiteral("填报单位：第一中学"), QStringLiteral("2024年度"),
          QStringLiteral("单位：元、平方米"), QStringLiteral("项目计划总投资"), QStringLiteral("截止本年底累计完成投资"),
          QStringLiteral("财政性借款"), QStringLiteral("用   途"), QStringLiteral("项目A"), QStringLiteral("项目E"),
          QStringLiteral("合      计"), QStringLiteral("260.25"), QStringLiteral("400.00"), QStringLiteral("150.00"),
          QStringLiteral("打印日期："), QStringLiteral("页号:1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("项目C")));

    // without projects: the headings and the totals line all the same
    const QString empty = StatusTableDocument(db(), session, table("U1", true, ProjectState::All, 2001), QStringLiteral("U1"), 2001)
                              .pageText(0);
    EXPECT_TRUE(empty.contains(QStringLiteral("项目名称")));
    EXPECT_TRUE(empty.contains(QStringLiteral("合      计")));
}

}  // namespace

}  // namespace quorin::intangible::test
