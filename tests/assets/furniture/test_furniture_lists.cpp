// The furniture single-item query and property ledger: which cards they copy into their run of
// tempfitment, in which order, the total row last, and what they refuse.

#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "assets/furniture/logic/FurnitureLists.h"
#include "core/data/Refusal.h"

namespace quorin::furniture::test {

using namespace Qt::StringLiterals;

namespace {

// Stores cards, runs the single-item query or the ledger over them and reads the outcome back from
// the scratch run. Both calls take the run by reference, put their matching cards and a total row
// under it, and return the same sums for the status text. The next call on that run replaces its
// rows, while a refused call leaves it as it was. The listed() helper reads whatever the run holds
// at that moment, so it has to follow the call it checks.
class FurnitureListsTest : public FurnitureDb {
protected:
    ScratchRun run;

    // Also runs after tests whose calls were all refused, so ending a run that was never started
    // has to be harmless.
    void TearDown() override { EndScratchRun(db(), run); }

    // The numbers of the run's rows in order, the total row as "合计：".
    QStringList listed(const QStringList &fields = {QStringLiteral("fitmentno"), QStringLiteral("name")}) const
    {
        QStringList numbers;
        for (const QVariantMap &row : ScratchList(run, fields).rows(db())) {
            const QString name = row.value(QStringLiteral("name")).toString();
            // The total row is known by its name, since its number is only blanks. The name must
            // therefore be among the fields asked for, or the row would be listed as blanks.
            numbers << (name == FurnitureTotalRowName() ? name : row.value(QStringLiteral("fitmentno")).toString());
        }
        return numbers;
    }

    // Stores five cards, of which three are live. 20230002 holds 2 pieces worth 2000, and the
    // other two live ones together hold 4 pieces worth 1200.
    void storeThree()
    {
        // Stored ahead of 20230001, so a list in ascending numbers cannot come from the order of
        // storing.
        storeFurniture(QStringLiteral("20230002"), QStringLiteral("U1"),
                       {{"name", QStringLiteral("书柜")}, {"classifyno", QStringLiteral("903000")}, {"dutyman", QStringLiteral("李四")},
                        {"username", QStringLiteral("李四")}, {"voucher", QStringLiteral("V2")}, {"optiondate", QStringLiteral("2024-05-06")},
                        {"office", QStringLiteral("001、后勤")}, {"dj", 1000.0}, {"price", 2000.0}});
        storeFurniture(QStringLiteral("20230001"));
        // another unit's card: the query covers every unit the operator may see
        storeFurniture(QStringLiteral("20230003"), QStringLiteral("U2"), {{"state", QStringLiteral("闲置")}});
        // neither a disposed card nor an idle one is a live card
        storeFurniture(QStringLiteral("20230004"), QStringLiteral("U1"), {{"sign", QStringLiteral("1")}});
        storeFurniture(QStringLiteral("20230005"), QStringLiteral("U1"), {{"sign", QStringLiteral("8")}});
    }
};

TEST_F(FurnitureListsTest, SingleQueryCopiesTheMatchingLiveCardsThenTheTotalRow)
{
    storeThree();
    const struct {
        const char *name;
        // A criterion left out of the braces stays unset and filters nothing. One set to an empty
        // text is still applied, as the purchaser case shows.
        SingleQueryCriteria criteria;
        // The total row is expected even when no card matches. The text 2023000 begins every
        // stored number but equals none, so that case leaves the total row alone.
        QStringList expected;
        // A null status means that the text is not compared. With no match the quantity is blank
        // but the amount reads 0.00.
        const char16_t *status;
    } cases[] = {
        {"nothing checked", {}, {"20230001", "20230002", "20230003", "合计："}, u"合计数量：6   合计金额：3200.00"},
        {"name start", {.name = u"书"_s}, {"20230002", "合计："}, u"合计数量：2   合计金额：2000.00"},
        {"class start", {.classifyNo = u"902"_s}, {"20230001", "20230003", "合计："}, nullptr},
        {"whole number", {.number = u"2023000"_s}, {"合计："}, u"合计数量：   合计金额：0.00"},
        {"unit price", {.unitPrice = u"1000"_s}, {"20230002", "合计："}, nullptr},
        {"keeper start", {.keeper = u"李"_s}, {"20230002", "合计："}, nullptr},
        {"purchaser start, empty text matches every purchaser", {.purchaser = QString()}, {"20230001", "20230002", "20230003", "合计："}, nullptr},
        {"voucher whole", {.voucher = u"V"_s}, {"合计："}, nullptr},
        {"condition", {.condition = u"闲置"_s}, {"20230003", "合计："}, nullptr},
        {"registered in a month", {.optionDate = u"2024-05"_s}, {"20230002", "合计："}, nullptr},
        // a three-character code with its "、" is five bytes; a five-character code is its own start
        {"short department code", {.department = u"001、后勤"_s}, {"20230002", "合计："}, nullptr},
        {"long department code", {.department = u"00001、办公室"_s}, {"20230001", "20230003", "合计："}, nullptr},
        {"sorted by keeper", {.sort = SingleQuerySort::Keeper}, {"20230002", "20230001", "20230003", "合计："}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one run, so each call has to clear the rows of the case before it, or
        // the lists would grow.
        const FurnitureTotals totals = RunSingleQuery(db(), session, session.unitScopeOfVisibleUnits(), c.criteria, run);
        EXPECT_EQ(listed(), c.expected);
        if (c.status) {
            EXPECT_EQ(SingleQueryStatusText(totals), QString::fromUtf16(c.status));
        }
    }
    // the total row carries the sums and the blank number
    RunSingleQuery(db(), session, session.unitScopeOfVisibleUnits(), {}, run);
    // Relies on the total row being the last of the run, here after three cards with 2 + 4 pieces
    // and 2000 + 1200 in value.
    const QVariantMap total = ScratchList(run, {QStringLiteral("fitmentno"), QStringLiteral("num"), QStringLiteral("price")}).rows(db()).last();
    EXPECT_EQ(total.value("fitmentno").toString(), QStringLiteral("    "));
    EXPECT_EQ(total.value("num").toInt(), 6);
    EXPECT_DOUBLE_EQ(total.value("price").toDouble(), 3200);
}

TEST_F(FurnitureListsTest, SingleQueryRefusesAUnitPriceThatIsNoNumberAndKeepsTheEarlierResult)
{
    storeThree();
    RunSingleQuery(db(), session, session.unitScopeOfVisibleUnits(), {}, run);
    // A copy taken before the refused call, because that call gets the run itself and could change
    // its id.
    const ScratchRun before = run;
    try {
        // The text starts with digits, but the whole of it has to be a number. Reading just the
        // leading 12 would let it through.
        RunSingleQuery(db(), session, session.unitScopeOfVisibleUnits(), {.unitPrice = u"12元"_s}, run);
        // FAIL leaves the test function at once, so the checks after the catch block run only when
        // the refusal came.
        FAIL() << "a unit price that is no number was taken";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.field(), QStringLiteral("dj"));
    }
    EXPECT_EQ(run.id, before.id);
    // Three live cards and the total row are still there, so the price is checked before the
    // earlier rows are removed.
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(FurnitureListsTest, LedgerKeepsTheUnitsCardsAtOrAboveTheThresholdWithItsTotalRowLast)
{
    // Sets the threshold for the unit price. A card at exactly 500 belongs to the ledger, one at
    // 499.99 does not.
    db().execute(QStringLiteral("update base set base1=500"));
    storeFurniture(QStringLiteral("20230001"), QStringLiteral("U1"), {{"dj", 500.0}, {"dutyman", QStringLiteral("李四")},
                                                                       {"optiondate", QStringLiteral("2024-01-10")}});
    storeFurniture(QStringLiteral("20230002"), QStringLiteral("U1"), {{"dj", 499.99}});
    // Stored after 20230001 but in a lower class, so sorting by class reverses the two.
    storeFurniture(QStringLiteral("20230003"), QStringLiteral("U1"), {{"dj", 800.0}, {"classifyno", QStringLiteral("901000")},
                                                                       {"num", 3}, {"price", 2400.0}});
    // Its unit price is above the threshold, so only the sign keeps this card out.
    storeFurniture(QStringLiteral("20230004"), QStringLiteral("U1"), {{"dj", 800.0}, {"sign", QStringLiteral("1")}});
    // a subordinate unit's card is its own ledger's
    storeFurniture(QStringLiteral("20230005"), QStringLiteral("U2"), {{"dj", 800.0}});

    // One request serves all cases, so the loop must set each field that differs between them, or
    // a value of the case before would carry over.
    LedgerRequest request;
    request.unitCode = QStringLiteral("U1");
    const struct {
        const char *name;
        LedgerOrder order;
        bool byKeeper;
        bool byPeriod;
        // A period whose start lies after its end is not refused. It matches no card and leaves
        // the total row alone, with both sums blank in the status text.
        QString from, to;
        QStringList expected;
        // The first case adds 2 + 3 pieces and 600 + 2400 in value. Unlike the single query, the
        // ledger leaves an empty amount blank too.
        const char16_t *status;
    } cases[] = {
        {"registration order", LedgerOrder::None, false, false, {}, {}, {"20230001", "20230003", "合计："},
         u"总计数量：  5 ;  总计金额： 3000元."},
        {"by class", LedgerOrder::ClassifyNo, false, false, {}, {}, {"20230003", "20230001", "合计："}, nullptr},
        {"by keeper", LedgerOrder::Number, true, false, {}, {}, {"20230001", "合计："}, nullptr},
        {"in the period", LedgerOrder::Number, false, true, "2024-01-01", "2024-12-31", {"20230001", "合计："}, nullptr},
        {"period backwards", LedgerOrder::Number, false, true, "2024-12-31", "2024-01-01", {"合计："},
         u"总计数量：   ;  总计金额： 元."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        request.order = c.order;
        request.byKeeper = c.byKeeper;
        // The keeper is filled in for every case, yet it narrows the list only when byKeeper is
        // set: the first case also lists 20230003, which is not 李四's.
        request.keeper = QStringLiteral("李四");
        request.byPeriod = c.byPeriod;
        request.startDate = c.from;
        request.endDate = c.to;
        const FurnitureTotals totals = RunLedger(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        EXPECT_EQ(listed(), c.expected);
        if (c.status) {
            EXPECT_EQ(LedgerStatusText(totals), QString::fromUtf16(c.status));
        }
    }
}

TEST_F(FurnitureListsTest, LedgerRefusesAKeeperNotChosenAndAUnitOutOfReach)
{
    LedgerRequest request;
    request.unitCode = QStringLiteral("U1");
    request.byKeeper = true;
    try {
        RunLedger(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        FAIL() << "no keeper was taken";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("请选择保管人！"));
    }
    // The keeper condition is taken back so that the unit is the only reason left for a refusal.
    request.byKeeper = false;
    request.unitCode = QStringLiteral("U2");
    // Passes the session's own unit scope, not the wider one of the visible units used elsewhere,
    // because U2 must lie outside it.
    EXPECT_THROW(RunLedger(db(), session, session.unitScope(), request, run), Refusal);
    // Neither refused call may have started a run.
    EXPECT_TRUE(run.isEmpty());
}

// Two operators' runs never mix: each lists its own rows.
TEST_F(FurnitureListsTest, EachRunListsItsOwnRows)
{
    storeFurniture(QStringLiteral("20230001"));
    storeFurniture(QStringLiteral("20230002"), QStringLiteral("U1"), {{"name", QStringLiteral("书柜")}});
    ScratchRun other;
    // The other operator's query goes first on its own connection. If the second query cleared
    // more than its own run, these rows would be missing at the end.
    RunSingleQuery(otherWorkstation(), otherSession(), otherSession().unitScopeOfVisibleUnits(), {.name = u"书"_s}, other);
    RunSingleQuery(db(), session, session.unitScopeOfVisibleUnits(), {}, run);
    EXPECT_EQ(listed(), (QStringList{"20230001", "20230002", "合计："}));
    // The matching card and its total row.
    EXPECT_EQ(ScratchList(other, {QStringLiteral("fitmentno")}).rows(db()).size(), 2);
    // TearDown ends only the fixture's own run, so this one has to be ended here.
    EndScratchRun(db(), other);
}

}  // namespace

}  // namespace quorin::furniture::test
