/*
 * Checks the yearly change table of buildings: for each use, the number, area and value of cards
 * at the start, added, taken away and at the end. The tests store cards, expansions and disposals,
 * call RunBuildingChangeTable for a period, and compare the returned rows, whose last one is the
 * totals. The same rows are kept per operator in tempaddsub, where a new run replaces that
 * operator's previous ones and a refused run changes nothing. The first test clears its tables
 * between cases, while the others build on what they stored before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ReportsFixture.h"
#include "assets/buildings/logic/BuildingChangeTable.h"
#include "core/data/Refusal.h"

namespace quorin::buildings::test {

namespace {

// Both days belong to the period: a card registered on either one counts as an increase.
const QString kStart = QStringLiteral("2023-01-01");
const QString kEnd = QStringLiteral("2023-12-31");

// Expected values for one column group, written in the order number, area, value, so a case can
// say {1, 800, 10000}.
struct Figures {
    int num;
    double build;
    double total;
};

// Uses EXPECT rather than ASSERT, so one call reports all three figures when several differ; the
// text in what tells which group failed.
void expectFigures(const ChangeFigures &actual, const Figures &expected, const char *what)
{
    EXPECT_EQ(actual.num, expected.num) << what;
    EXPECT_DOUBLE_EQ(actual.build, expected.build) << what;
    EXPECT_DOUBLE_EQ(actual.total, expected.total) << what;
}

// The pointer refers into the caller's list and holds only while that list lives and is not
// reassigned. Null means no row has the label, so callers assert before using it.
const ChangeRow *rowOf(const QList<ChangeRow> &rows, const QString &label)
{
    for (const ChangeRow &row : rows)
        if (row.classify == label)
            return &row;
    return nullptr;
}

}  // namespace

// Where one card (building 800 m2 / 10000, expansion 50 m2 / 1000, use 办公) lands in the table
// of 2023: at the start, among the increases or decreases, at the end.
TEST_F(ReportsDb, ChangeTableCountsEachKindOfCardWhereItBelongs)
{
    const QString u1 = QStringLiteral("U1");
    struct Case {
        const char *name;
        // Kept as a function because the rows may be stored only after the tables have been
        // cleared for this case.
        std::function<void()> store;
        Figures start, add, sub, end;
    };
    // In every case end = start + add - sub; registered and disposed within the year gives 0 + 1 -
    // 1 = 0. States 2, 3 and 4 count nowhere, while state 5 counts like a live card. An expansion
    // brings area and value but no number, hence {0, 50, 1000}. Its disposal has no houselose row:
    // the day comes from buildyear.
    const Case cases[] = {
        {"live, registered before", [&] { storeHouse("A", u1, {{"optiondate", "2022-12-31"}}); },
         {1, 800, 10000}, {0, 0, 0}, {0, 0, 0}, {1, 800, 10000}},
        {"live, registered on the first day", [&] { storeHouse("A", u1, {{"optiondate", "2023-01-01"}}); },
         {0, 0, 0}, {1, 800, 10000}, {0, 0, 0}, {1, 800, 10000}},
        {"live, registered on the last day", [&] { storeHouse("A", u1, {{"optiondate", "2023-12-31"}}); },
         {0, 0, 0}, {1, 800, 10000}, {0, 0, 0}, {1, 800, 10000}},
        {"registered after", [&] { storeHouse("A", u1, {{"optiondate", "2024-01-01"}}); },
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"registered before, disposed within",
         [&] {
             // The card already has state 1, yet it belongs to the opening, because its disposal
             // on 2023-06-01 comes after the start.
             storeHouse("A", u1, {{"optiondate", "2022-03-01"}, {"state", "1"}});
             storeDisposalForReports("A", u1, {{"optiondate", "2023-06-01"}});
         },
         {1, 800, 10000}, {0, 0, 0}, {1, 800, 10000}, {0, 0, 0}},
        {"registered and disposed within",
         [&] {
             storeHouse("A", u1, {{"optiondate", "2023-02-01"}, {"state", "1"}});
             storeDisposalForReports("A", u1, {{"optiondate", "2023-06-01"}});
         },
         {0, 0, 0}, {1, 800, 10000}, {1, 800, 10000}, {0, 0, 0}},
        {"disposed before",
         [&] {
             storeHouse("A", u1, {{"optiondate", "2021-03-01"}, {"state", "1"}});
             storeDisposalForReports("A", u1, {{"optiondate", "2022-06-01"}});
         },
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"another unit's disposal of the same code",
         [&] {
             // Both units own a code A. The card of U1 left in 2022 and must stay out of the
             // table; matched by code alone, it could take the 2023 disposal of U2 and appear in
             // the opening. The other card's use is 宿舍, so the 办公 row checked below stays at zero.
             storeHouse("A", u1, {{"optiondate", "2022-03-01"}, {"state", "1"}});
             storeDisposalForReports("A", u1, {{"optiondate", "2022-06-01"}});
             storeHouse("A", "U2", {{"optiondate", "2022-03-01"}, {"state", "1"}, {"uses", "宿舍"}});
             storeDisposalForReports("A", "U2", {{"optiondate", "2023-06-01"}, {"uses", "宿舍"}});
         },
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"stocktaking loss within", [&] { storeHouse("A", u1, {{"optiondate", "2023-05-01"}, {"state", "2"}}); },
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"stocktaking gain before", [&] { storeHouse("A", u1, {{"optiondate", "2022-05-01"}, {"state", "3"}}); },
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"completed and in use, before", [&] { storeHouse("A", u1, {{"optiondate", "2022-05-01"}, {"state", "4"}}); },
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"not completed, within", [&] { storeHouse("A", u1, {{"optiondate", "2023-05-01"}, {"state", "5"}}); },
         {0, 0, 0}, {1, 800, 10000}, {0, 0, 0}, {1, 800, 10000}},
        {"expansion before, live", [&] { storeExpansionForReports("A", u1, {{"optiondate", "2022-05-01"}}); },
         {0, 50, 1000}, {0, 0, 0}, {0, 0, 0}, {0, 50, 1000}},
        {"expansion within", [&] { storeExpansionForReports("A", u1, {{"optiondate", "2023-05-01"}}); },
         {0, 0, 0}, {0, 50, 1000}, {0, 0, 0}, {0, 50, 1000}},
        {"expansion before, disposed within",
         [&] { storeExpansionForReports("A", u1, {{"optiondate", "2022-05-01"}, {"state", "1"}, {"buildyear", "2023-03-01"}}); },
         {0, 50, 1000}, {0, 0, 0}, {0, 50, 1000}, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse code A, so rows of an earlier case would be counted again in the next.
        for (const char *table : {"house", "houseexpand", "houselose"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        c.store();
        const QList<ChangeRow> rows = RunBuildingChangeTable(db(), session, session.unitScopeOfVisibleUnits(), kStart, kEnd, run);
        // This row is there even when nothing is counted in it, since each use in the code list
        // gets one.
        const ChangeRow *office = rowOf(rows, QStringLiteral("办公"));
        ASSERT_NE(office, nullptr);
        expectFigures(office->start, c.start, "start");
        expectFigures(office->add, c.add, "add");
        expectFigures(office->sub, c.sub, "sub");
        expectFigures(office->end, c.end, "end");
        const ChangeRow &totals = rows.last();
        EXPECT_EQ(totals.classify, QStringLiteral("合  计"));
        // Just the end is compared with the totals: the U2 card of the two-unit case adds to their
        // start and decreases under 宿舍, but is gone by the end.
        expectFigures(totals.end, c.end, "totals");
    }
}

// Every use of the code list gets a row, cards of an empty or unknown use a row "未分类" before
// the totals, and the totals cover them all; the operator's rows of tempaddsub hold the same.
TEST_F(ReportsDb, ChangeTableRowsFollowTheCodeListAndTotalEveryCard)
{
    storeHouse("A", "U1", {{"optiondate", "2022-01-01"}, {"uses", "教学"}});
    // Figures unlike the default 800 and 10000, with fractions, show that the sums are not
    // rounded.
    storeHouse("B", "U2", {{"optiondate", "2023-03-01"}, {"uses", "办公"}, {"buildarea", 100.5}, {"total", 2000.25}});

    QList<ChangeRow> rows = RunBuildingChangeTable(db(), session, session.unitScopeOfVisibleUnits(), kStart, kEnd, run);
    QStringList labels;
    for (const ChangeRow &row : rows)
        labels << row.classify;
    EXPECT_EQ(labels, (QStringList{"办公", "教学", "宿舍", "合  计"}));   // no unclassified cards, no row for them

    // Three ways to be unclassified: an empty use, one missing from the code list, and null. C is
    // registered within the year, D and E before it.
    storeHouse("C", "U1", {{"optiondate", "2023-03-01"}, {"uses", ""}});
    storeHouse("D", "U1", {{"optiondate", "2022-03-01"}, {"uses", "车库"}});
    storeHouse("E", "U1", {{"optiondate", "2022-03-01"}, {"uses", QVariant()}});
    rows = RunBuildingChangeTable(db(), session, session.unitScopeOfVisibleUnits(), kStart, kEnd, run);
    labels.clear();
    for (const ChangeRow &row : rows)
        labels << row.classify;
    EXPECT_EQ(labels, (QStringList{"办公", "教学", "宿舍", "未分类", "合  计"}));
    const ChangeRow *other = rowOf(rows, QStringLiteral("未分类"));
    ASSERT_NE(other, nullptr);
    // D and E together: 2 x 800 = 1600 and 2 x 10000 = 20000.
    expectFigures(other->start, {2, 1600, 20000}, "unclassified start");
    expectFigures(other->add, {1, 800, 10000}, "unclassified add");
    const ChangeRow &totals = rows.last();
    // A, D and E were registered before 2023, so the opening is three default cards.
    expectFigures(totals.start, {3, 2400, 30000}, "totals start");
    // B and C: 100.5 + 800 = 900.5 and 2000.25 + 10000 = 12000.25.
    expectFigures(totals.add, {2, 900.5, 12000.25}, "totals add");
    expectFigures(totals.end, {5, 3300.5, 42000.25}, "totals end");
    // Ties the table to the stored cards: a card that fell into no row would make the two numbers
    // differ.
    EXPECT_EQ(totals.end.num, count(QStringLiteral("house")));

    const QList<QVariantMap> stored = operatorRows(QStringLiteral("tempaddsub"), QStringLiteral("classify, endnum, endbuild, endtotal"));
    // Three uses, the unclassified row and the totals. The four rows of the first run must be
    // gone, and the assertion guards the index used next.
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored.at(3).value("classify").toString(), QStringLiteral("未分类"));
    EXPECT_EQ(stored.last().value("classify").toString(), QStringLiteral("合  计"));
    EXPECT_EQ(stored.last().value("endnum").toInt(), 5);
    EXPECT_DOUBLE_EQ(stored.last().value("endbuild").toDouble(), 3300.5);
    EXPECT_DOUBLE_EQ(stored.last().value("endtotal").toDouble(), 42000.25);
}

// A start after the end gives no increases or decreases; the opening is still that of the start.
// Two operators keep their own tables; a bad date is refused and leaves the last table.
TEST_F(ReportsDb, ChangeTableReversedPeriodOperatorsAndBadDates)
{
    storeHouse("A", "U1", {{"optiondate", "2023-06-01"}});
    storeHouse("B", "U1", {{"optiondate", "2022-06-01"}});
    const QList<ChangeRow> reversed = RunBuildingChangeTable(db(), session, session.unitScopeOfVisibleUnits(), QStringLiteral("2023-12-31"), QStringLiteral("2023-01-01"), run);
    // Both cards were registered before 2023-12-31, so both are in the opening, A included.
    expectFigures(reversed.last().start, {2, 1600, 20000}, "start");
    // No day is both on or after the start and on or before the end, so A's registration in June
    // is no increase.
    expectFigures(reversed.last().add, {0, 0, 0}, "add");

    RunBuildingChangeTable(db(), otherSession(), session.unitScopeOfVisibleUnits(), kStart, kEnd, otherRun);
    // djh holds the operator's user id. Each operator has three uses and the totals, four rows, as
    // neither card is unclassified.
    EXPECT_EQ(count(QStringLiteral("tempaddsub"), QStringLiteral("djh=?"), {session.CurUserID}), 4);
    EXPECT_EQ(count(QStringLiteral("tempaddsub"), QStringLiteral("djh=?"), {otherSession().CurUserID}), 4);

    try {
        RunBuildingChangeTable(db(), session, session.unitScopeOfVisibleUnits(), QStringLiteral("2023-02-30"), kEnd, run);
        // FAIL leaves the test at once, so the check of the kept table runs only after a refusal.
        FAIL() << "a day that does not exist was taken";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.field(), QStringLiteral("startdate"));
    }
    // The opening of 2 is that of the reversed run; a table made for kStart would show 1, as only
    // B was registered before 2023.
    EXPECT_EQ(operatorRows(QStringLiteral("tempaddsub"), QStringLiteral("startnum")).last().value("startnum").toInt(), 2);
}

}  // namespace quorin::buildings::test
