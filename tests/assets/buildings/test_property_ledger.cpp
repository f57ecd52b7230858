/*
 * Runs the property ledger over seeded cards and checks both the result it returns and the rows it
 * leaves in housels or allhouse. Each test stores cards, calls RunPropertyLedger with a mode, a
 * period and perhaps a department, then reads the operator's rows back, the totals row last. The
 * fixture's run is passed again from call to call, so a new result takes the place of the one
 * before and the order of calls within a test matters. The last test turns to the print flags in
 * tempfw, which are kept apart by run id.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "assets/buildings/logic/PropertyLedger.h"
#include "core/data/Refusal.h"

namespace quorin::buildings::test {

// The four modes over one set of cards of two units: what each lists, the totals row last.
TEST_F(ReportsDb, LedgerModesListTheLiveCardsOfThePeriodWithTheTotalsLast)
{
    // The amounts double from card to card, so a sum tells which cards went into it: 700 can only
    // be 100+200+400 (B1, B2, B3), and 3100 is those with 800 (S1) and 1600 (E1).
    storeHouse("B1", "U1", {{"optiondate", "2023-01-01"}, {"total", 100.0}});                       // first day
    storeHouse("B2", "U2", {{"optiondate", "2023-12-31"}, {"total", 200.0}, {"field1", "总务处"}});   // last day, other unit
    // A null zd1 has to count as a building. In SQL a bare zd1<>'构筑物' is not true for null and
    // would lose B3, giving 300 instead of 700.
    storeHouse("B3", "U1", {{"optiondate", "2023-06-01"}, {"total", 400.0}, {"zd1", QVariant()}});   // imported without a kind
    storeHouse("S1", "U1", {{"optiondate", "2023-06-01"}, {"total", 800.0}, {"zd1", "构筑物"}});
    // X1 to X5 lie inside the period and differ from the listed cards by their state; none of them
    // is in an expected list, so each state from 1 to 5 takes a card out of the ledger.
    for (const char *state : {"1", "2", "3", "4", "5"})
        storeHouse(QStringLiteral("X") + QString::fromLatin1(state), "U1", {{"optiondate", "2023-06-01"}, {"state", state}});
    // X6 is dated one day before the period and X7 one day after it. With B1 and B2 on the first
    // and last day they pin both ends as inclusive.
    storeHouse("X6", "U1", {{"optiondate", "2022-12-31"}});
    storeHouse("X7", "U1", {{"optiondate", "2024-01-01"}});
    storeExpansionForReports("E1", "U1", {{"optiondate", "2023-03-01"}, {"total", 1600.0}, {"office_2", "后勤处"}});
    // Expansions are filtered by state as well: with E2 counted, the mode Expansions would give
    // two cards instead of one.
    storeExpansionForReports("E2", "U1", {{"optiondate", "2023-03-01"}, {"state", "1"}});

    const struct {
        LedgerMode mode;
        const char *table;
        // Expected codes without the totals row, in the order of the list. The mode All mixes the
        // kinds by code, so E1 stands between B3 and S1.
        QStringList codes;
        double total;
        int count;
    } cases[] = {
        {LedgerMode::Buildings, "housels", {"B1", "B2", "B3"}, 700, 3},
        {LedgerMode::Structures, "housels", {"S1"}, 800, 1},
        {LedgerMode::Expansions, "housels", {"E1"}, 1600, 1},
        {LedgerMode::All, "allhouse", {"B1", "B2", "B3", "E1", "S1"}, 3100, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        // Three of the modes write to housels under the same run. The Structures case finds S1
        // alone only if the three buildings of the case before were cleared first.
        const LedgerResult result = RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), {c.mode, "2023-01-01", "2023-12-31", false, {}}, run);
        EXPECT_EQ(result.count, c.count);
        EXPECT_DOUBLE_EQ(result.total.toDouble(), c.total);
        const QList<QVariantMap> rows = operatorRows(QString::fromLatin1(c.table), QStringLiteral("code, name, total, state"));
        // The totals row has no code, which shows as an empty text at the end; five cards in the
        // mode All thus give six rows.
        EXPECT_EQ(codesOf(rows), c.codes + QStringList{QString()});
        EXPECT_EQ(rows.last().value("name").toString(), QStringLiteral("合计："));
        EXPECT_DOUBLE_EQ(rows.last().value("total").toDouble(), c.total);
        EXPECT_EQ(rows.last().value("state").toString(), QStringLiteral("0"));
        // the list reads the same rows in the same order
        EXPECT_EQ(codesOf(LedgerList(run, c.mode).rows(db())), c.codes + QStringList{QString()});
    }

    // one second-level department: field1 of cards, office_2 of expansions
    EXPECT_EQ(RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), {LedgerMode::Buildings, "2023-01-01", "2023-12-31", true, "总务处"}, run).count, 1);
    // B2 is the one building whose field1 was set to this department; the empty code after it is
    // the totals row.
    EXPECT_EQ(codesOf(operatorRows("housels", "code")), (QStringList{"B2", ""}));
    // The department is B2's, a building card's. E1 has 后勤处 in office_2, so the same filter finds
    // no expansion.
    EXPECT_EQ(RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), {LedgerMode::Expansions, "2023-01-01", "2023-12-31", true, "总务处"}, run).count, 0);
    EXPECT_EQ(RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), {LedgerMode::Expansions, "2023-01-01", "2023-12-31", true, "后勤处"}, run).count, 1);
    // ... which the mode 所有房屋 ignores
    EXPECT_EQ(RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), {LedgerMode::All, "2023-01-01", "2023-12-31", true, "总务处"}, run).count, 5);
}

// AllHouse keeps areas and values with their decimals, so its totals row adds them up exactly; an
// expansion lands in the building columns of the same meaning.
TEST_F(ReportsDb, AllHouseKeepsDecimalsAndMapsExpansionColumns)
{
    // The year built is stored with a time of day and has to come back as the date alone.
    storeHouse("B1", "U1", {{"optiondate", "2023-02-01"}, {"buildarea", 123.45}, {"usearea", 100.25}, {"engrossarea", 60.5},
                            {"total", 1000.55}, {"buildyear", "2001-09-01 00:00:00"}});
    storeExpansionForReports("E1", "U1", {{"optiondate", "2023-02-01"}, {"buildarea", 0.35}, {"total", 0.45},
                                          {"office_2", "后勤处"}, {"accountoffice", "财务处"}});
    const LedgerResult result = RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), {LedgerMode::All, "2023-01-01", "2023-12-31", false, {}}, run);
    // 1000.55 + 0.45 = 1001. Cutting each amount to whole yuan before adding would give 1000.
    EXPECT_DOUBLE_EQ(result.total.toDouble(), 1001.0);
    // The mode All reports only the count and the amount, without the three areas of the building
    // ledger. The count leaves the totals row out, so it is 2 where the table holds 3 rows.
    EXPECT_EQ(result.statusText, QStringLiteral("总计记录数：  2 ; 总计金额： 1001元."));
    const QList<QVariantMap> rows =
        operatorRows("allhouse", "code, id, classifyno, buildarea, usearea, engrossarea, total, buildyear, office, field1, "
                                 "accountoffice, use");
    // Stops the test here on a wrong number of rows, because the at() calls below need all three:
    // B1, then E1, then the totals.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows.at(0).value("buildarea").toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(rows.at(0).value("usearea").toDouble(), 100.25);
    EXPECT_DOUBLE_EQ(rows.at(0).value("engrossarea").toDouble(), 60.5);
    EXPECT_DOUBLE_EQ(rows.at(0).value("total").toDouble(), 1000.55);
    EXPECT_EQ(rows.at(0).value("buildyear").toString(), QStringLiteral("2001-09-01"));
    EXPECT_EQ(rows.at(0).value("use").toString(), QStringLiteral("办公"));
    EXPECT_FALSE(rows.at(0).value("id").isNull());
    // An expansion has no id or classifyno to show in these columns, while its office_2 arrives in
    // field1.
    EXPECT_TRUE(rows.at(1).value("id").isNull());
    EXPECT_EQ(rows.at(1).value("classifyno").toString(), QString());
    EXPECT_EQ(rows.at(1).value("office").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(rows.at(1).value("field1").toString(), QStringLiteral("后勤处"));
    EXPECT_EQ(rows.at(1).value("accountoffice").toString(), QStringLiteral("财务处"));
    EXPECT_DOUBLE_EQ(rows.at(1).value("buildarea").toDouble(), 0.35);
    EXPECT_DOUBLE_EQ(rows.at(2).value("total").toDouble(), 1001.0);
}

// An empty period gives the totals row alone and empty sums in the status text; a second run and
// another operator's run leave each operator's own result; a refusal writes nothing.
TEST_F(ReportsDb, LedgerEmptyPeriodRerunsOperatorsAndRefusals)
{
    storeHouse("B1", "U1", {{"optiondate", "2023-02-01"}});
    const LedgerResult empty = RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), {LedgerMode::Buildings, "2020-01-01", "2020-12-31", false, {}}, run);
    EXPECT_EQ(empty.count, 0);
    // With no cards the figures stay blank between label and unit instead of showing 0.
    EXPECT_EQ(empty.statusText, QStringLiteral("总计记录数：  0 ; 占地面积： 平方米 ；建筑面积： 平方米 ；使用面积： 平方米 ；总计金额： 元."));
    QList<QVariantMap> rows = operatorRows("housels", "code, name, total");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.first().value("total").toDouble(), 0.0);

    const LedgerRequest year{LedgerMode::Buildings, "2023-01-01", "2023-12-31", false, {}};
    const LedgerResult first = RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), year, run);
    // Only the date of B1 is set above, so these figures are those of the fixture's standard card.
    EXPECT_EQ(first.statusText, QStringLiteral("总计记录数：  1 ; 占地面积： 100平方米 ；建筑面积： 800平方米 ；使用面积： 700平方米 ；"
                                               "总计金额： 10000元."));
    // This snapshot is what the rest of the test compares with; it has to be taken after the run
    // for 2023, which replaced the empty result.
    rows = operatorRows("housels", "code, name, total");
    RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), year, run);
    EXPECT_EQ(operatorRows("housels", "code, name, total"), rows);
    // The other operator's period is empty, so clearing housels for everyone would leave the first
    // operator without B1 here.
    RunPropertyLedger(db(), otherSession(), session.unitScopeOfVisibleUnits(), {LedgerMode::Buildings, "2020-01-01", "2020-12-31", false, {}}, otherRun);
    EXPECT_EQ(operatorRows("housels", "code, name, total"), rows);

    // A month 13, a missing end date, and a department filter switched on with only a blank in it.
    // The field says which input the refusal must name.
    const struct {
        LedgerRequest request;
        const char *field;
    } refused[] = {
        {{LedgerMode::Buildings, "2023-13-01", "2023-12-31", false, {}}, "startdate"},
        {{LedgerMode::Buildings, "2023-01-01", "", false, {}}, "enddate"},
        {{LedgerMode::Structures, "2023-01-01", "2023-12-31", true, " "}, "officeno"},
    };
    for (const auto &r : refused) {
        try {
            RunPropertyLedger(db(), session, session.unitScopeOfVisibleUnits(), r.request, run);
            ADD_FAILURE() << r.field;
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.field(), QString::fromLatin1(r.field));
        }
        // The refused request carries the run that holds the 2023 result, so the checks must come
        // before the old rows are cleared, or the operator would lose the list on a typing error.
        EXPECT_EQ(operatorRows("housels", "code, name, total"), rows);
    }
}

// Every opening flags every column for printing again; a box's click changes its column's flag.
TEST_F(ReportsDb, LedgerPrintFlagsAreTheFormsOwn)
{
    // Two runs of one operator stand for two open forms; the flags are found by run, so switching
    // voucher off in one leaves it on in the other.
    ScratchRun flags, otherFlags;
    ResetLedgerPrintFlags(db(), session, flags);
    ResetLedgerPrintFlags(db(), session, otherFlags);   // the same operator on another workstation
    SetLedgerPrintFlag(db(), flags, QStringLiteral("voucher"), false);
    EXPECT_FALSE(LedgerPrintFlag(db(), flags, QStringLiteral("voucher")));
    EXPECT_TRUE(LedgerPrintFlag(db(), otherFlags, QStringLiteral("voucher")));
    ResetLedgerPrintFlags(db(), session, flags);
    EXPECT_TRUE(LedgerPrintFlag(db(), flags, QStringLiteral("voucher")));
    // There are 18 flagged columns. The second reset of this run replaced its rows; adding to them
    // would make 36 here.
    EXPECT_EQ(count(QStringLiteral("tempfw"), QStringLiteral("runid=?"), {flags.id}), 18);
    // Both runs belong to the same operator: 2 x 18 = 36.
    EXPECT_EQ(count(QStringLiteral("tempfw"), QStringLiteral("djh=?"), {session.CurUserID}), 36);
}

}  // namespace quorin::buildings::test
