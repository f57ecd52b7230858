// The item registers: runs of animals under consecutive numbers and where they stop, bedding and
// clothing as a batch, relics with their quantity, the state from the condition, and the
// modification and deletion of a loaded card.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/other/logic/OtherItems.h"

namespace quorin::other::test {

namespace {

// Drives the item functions against the test database and compares the rows they leave. The static
// helpers build an ItemSave, a map of field texts under an item kind; the tests hand it to
// AddItems, SaveItemAs, CheckItemSave or UpdateItem and then read the things, clothing or relic
// table back by SQL. Refused input shows as an exception, ItemNumberStop for a number and Refusal
// for the other checks, and the tests compare its message or its type. The database and the
// session come from the base fixture.
class OtherItemsTest : public OtherDb {
protected:
    // The total is the amount of one card, not of the run: a quantity of 3 gives three cards of
    // 12.5 each. Figures are passed as text too, which lets a test put in an invalid one.
    static ItemSave animals(const QString &number, int quantity)
    {
        return {ItemKind::Thing,
                {{"code", number}, {"name", QStringLiteral("实验鼠")}, {"num", QString::number(quantity)},
                 {"total", QStringLiteral("12.5")}, {"account", QStringLiteral("在用")},
                 {"office", QStringLiteral("00001.办公室")}, {"units", QStringLiteral("只")}}};
    }
    // Gives a unit price and no total, because the total is worked out from the quantity: 5 at
    // "20" must be stored as 100.
    static ItemSave batch(ItemKind kind, const QString &number, int quantity, const QString &price)
    {
        return {kind,
                {{"code", number}, {"name", QStringLiteral("被褥")}, {"num", QString::number(quantity)},
                 {"price", price}, {"amount", QStringLiteral("1")}, {"account", QStringLiteral("在用")},
                 {"office", QStringLiteral("00001.办公室")}}};
    }
    // Reads the numbers of all units, sorted, so that a test can compare the whole table with one
    // list. The table name is put into the SQL text since a table name cannot be a bound
    // parameter.
    QStringList numbers(const QString &table)
    {
        QStringList codes;
        for (const QVariantMap &row : db().rows(QStringLiteral("select code from %1 order by code").arg(table)))
            codes << row.value(QStringLiteral("code")).toString();
        return codes;
    }
};

TEST_F(OtherItemsTest, AnimalsAreOneCardEachUnderConsecutiveNumbers)
{
    // The numbers come back in the order of the run, and the leading zeros are kept while
    // counting: Y0007, Y0008, Y0009.
    EXPECT_EQ(AddItems(db(), session, animals(QStringLiteral("Y0007"), 3)),
              (QStringList{QStringLiteral("Y0007"), QStringLiteral("Y0008"), QStringLiteral("Y0009")}));
    // The second card is read, not the first, to show that the later cards of a run get the full
    // set of fields as well.
    const QVariantMap row = db().row(QStringLiteral("select * from things where code='Y0008'"));
    EXPECT_EQ(row.value(QStringLiteral("num")).toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("total")).toDouble(), 12.5);
    EXPECT_EQ(row.value(QStringLiteral("state")).toString(), QStringLiteral("0"));
    // The office text "00001.办公室" holds code and name; the part before the dot ends up in
    // officecode.
    EXPECT_EQ(row.value(QStringLiteral("officecode")).toString(), QStringLiteral("00001"));
    EXPECT_EQ(row.value(QStringLiteral("optioner")).toString(), session.CurUserName);
    EXPECT_EQ(row.value(QStringLiteral("zb_true")).toString(), QStringLiteral("0"));
}

// A run stops at a number in use in the unit, at one past 9999 and at one not ending in digits;
// the stop names the number and the run leaves no card.
TEST_F(OtherItemsTest, ARunStopsAtTheNumberThatCannotBeWrittenAndWritesNothing)
{
    // Y0008 lies inside the run from Y0007, so that run fails at its second number although its
    // first is free. No X card is stored: X9998 with 3 pieces would need a number after X9999, and
    // the stop then names X9999 with the same message as for a number in use.
    storeCard(QStringLiteral("things"), QStringLiteral("Y0008"), QStringLiteral("U1"));
    storeCard(QStringLiteral("things"), QStringLiteral("Z9999"), QStringLiteral("U1"));
    const struct {
        QString first;
        int quantity;
        QString message;
        QString stoppedAt;
    } cases[] = {
        {QStringLiteral("Y0007"), 3, QStringLiteral("该编号已经存在，请重新输入！"), QStringLiteral("Y0008")},
        {QStringLiteral("X9998"), 3, QStringLiteral("该编号已经存在，请重新输入！"), QStringLiteral("X9999")},
        {QStringLiteral("YA001"), 2, QStringLiteral("本系统只支持数字编号"), QStringLiteral("YA001")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        try {
            AddItems(db(), session, animals(c.first, c.quantity));
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no stop";
        } catch (const ItemNumberStop &stop) {
            EXPECT_EQ(stop.message(), c.message);
            EXPECT_EQ(stop.number(), c.stoppedAt);
        }
    }
    // Checked once after all the runs: if a run had written its free first number before stopping,
    // Y0007 or X9998 would be in this list.
    EXPECT_EQ(numbers(QStringLiteral("things")), (QStringList{QStringLiteral("Y0008"), QStringLiteral("Z9999")}));
}

TEST_F(OtherItemsTest, BatchAndRelicCardsHoldQuantityTimesUnitPriceAsAddedAndCopied)
{
    // A batch is one card for the whole quantity: 5 at 20 gives num 5 and total 100.
    AddItems(db(), session, batch(ItemKind::Clothing, QStringLiteral("B0001"), 5, QStringLiteral("20")));
    AddItems(db(), session, batch(ItemKind::Relic, QStringLiteral("R0001"), 3, QStringLiteral("10")));
    // Copying under a new number goes through another function, so R0002 has the same input as
    // R0001 and must reach the same figures, 3 x 10 = 30.
    SaveItemAs(db(), session, batch(ItemKind::Relic, QStringLiteral("R0002"), 3, QStringLiteral("10")));
    const struct {
        QString table, code;
        int num;
        double total;
    } cases[] = {{QStringLiteral("clothing"), QStringLiteral("B0001"), 5, 100.0},
                 {QStringLiteral("relic"), QStringLiteral("R0001"), 3, 30.0},
                 {QStringLiteral("relic"), QStringLiteral("R0002"), 3, 30.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const QVariantMap row = db().row(QStringLiteral("select * from %1 where code=?").arg(c.table), {c.code});
        EXPECT_EQ(row.value(QStringLiteral("num")).toInt(), c.num);
        // On a new card kc_num and kc_total start out equal to num and total.
        EXPECT_EQ(row.value(QStringLiteral("kc_num")).toInt(), c.num);
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("total")).toDouble(), c.total);
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("kc_total")).toDouble(), c.total);
    }
    // single pieces: one card a piece at the unit price
    ItemSave pieces = batch(ItemKind::Clothing, QStringLiteral("B0010"), 2, QStringLiteral("20"));
    // With this flag the same kind of input is split: 2 pieces at 20 become two cards of total 20,
    // not one card of total 40.
    pieces.singlePieces = true;
    EXPECT_EQ(AddItems(db(), session, pieces), (QStringList{QStringLiteral("B0010"), QStringLiteral("B0011")}));
    // The condition on num and total leaves out B0001, which holds 5 pieces, so just the two
    // single-piece cards are counted.
    EXPECT_EQ(count(QStringLiteral("clothing"), QStringLiteral("num=1 and kc_num=1 and total=20 and kc_total=20")), 2);
}

TEST_F(OtherItemsTest, TheChecksComeInTheTabsOrderAndTheStateFollowsTheCondition)
{
    // Each case breaks a valid save in one place. "removed" names a text to take out, "changedTo"
    // replaces the total, and an empty string leaves the save as built. The missing "account" text
    // is reported differently by kind: clothing asks for a department, a relic for its condition.
    const struct {
        ItemSave save;
        ItemCommand command;
        QString removed, changedTo, message;
    } cases[] = {
        {animals(QStringLiteral("Y0001"), 1), ItemCommand::Add, QStringLiteral("code"), {}, QStringLiteral("请输入编号！")},
        {animals(QStringLiteral("Y0001"), 1), ItemCommand::Add, QStringLiteral("total"), {}, QStringLiteral("请输入金额！")},
        {animals(QStringLiteral("Y0001"), 1), ItemCommand::Add, {}, QStringLiteral("abc"), QStringLiteral("输入的金额无效！")},
        {batch(ItemKind::Clothing, QStringLiteral("B1"), 1, QStringLiteral("x")), ItemCommand::Add, {}, {}, QStringLiteral("输入的单价无效！")},
        {batch(ItemKind::Clothing, QStringLiteral("B1"), 1, QStringLiteral("2")), ItemCommand::SaveAs, QStringLiteral("account"), {}, QStringLiteral("请选择报帐部门！")},
        {batch(ItemKind::Relic, QStringLiteral("R1"), 1, QStringLiteral("")), ItemCommand::Add, {}, {}, QStringLiteral("请输入单价！")},
        {batch(ItemKind::Relic, QStringLiteral("R1"), 1, QStringLiteral("2")), ItemCommand::Add, QStringLiteral("account"), {}, QStringLiteral("请选择现状！")},
    };
    // Copied by value because the array is const and the texts are edited below.
    for (auto c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The key is taken out of the map altogether; the relic case with the price "" covers a
        // text that is present but empty, which is refused as missing too.
        if (!c.removed.isEmpty())
            c.save.texts.remove(c.removed);
        if (!c.changedTo.isEmpty())
            c.save.texts.insert(QStringLiteral("total"), c.changedTo);
        try {
            CheckItemSave(db(), session, c.save, c.command);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message);
        }
    }
    EXPECT_EQ(ItemStateOf(QStringLiteral("闲置")), QStringLiteral("8"));
    EXPECT_EQ(ItemStateOf(QStringLiteral("有帐无物(盘亏)")), QStringLiteral("2"));
    // An unused item gets the same state "0" as the animals registered as 在用 in the first test.
    EXPECT_EQ(ItemStateOf(QStringLiteral("未使用")), QStringLiteral("0"));
}

TEST_F(OtherItemsTest, AModificationRewritesTheFiguresAndADeletionRemovesTheCard)
{
    AddItems(db(), session, batch(ItemKind::Relic, QStringLiteral("R0001"), 3, QStringLiteral("10")));
    // State "1" marks this card as disposed of; its number must stay blocked for other cards of
    // the unit.
    storeCard(QStringLiteral("relic"), QStringLiteral("R0009"), QStringLiteral("U1"), {{"state", "1"}});
    const int id = db().scalar(QStringLiteral("select id from relic where code='R0001'")).toInt();
    // The result is dereferenced at once, so the card must exist within the unit's scope. These
    // values are a snapshot from before the change, and both updates below are given them.
    const assets::CardValues loaded = *LoadItem(db(), session.unitScope(), ItemKind::Relic, id);

    ItemSave changed = batch(ItemKind::Relic, QStringLiteral("R0009"), 4, QStringLiteral("10"));
    changed.texts.insert(QStringLiteral("account"), QStringLiteral("闲置"));
    EXPECT_THROW(UpdateItem(db(), session, loaded, changed), Refusal);   // a disposed card's number

    changed.texts.insert(QStringLiteral("code"), QStringLiteral("R0002"));
    // The office sent has to differ from the registered one, or the last check could not tell a
    // kept office from a rewritten one.
    changed.texts.insert(QStringLiteral("office"), QStringLiteral("00003.教务处"));
    UpdateItem(db(), session, loaded, changed);
    // Found by id, since the update has changed the number from R0001 to R0002.
    const QVariantMap row = db().row(QStringLiteral("select * from relic where id=?"), {id});
    EXPECT_EQ(row.value(QStringLiteral("code")).toString(), QStringLiteral("R0002"));
    EXPECT_EQ(row.value(QStringLiteral("kc_num")).toInt(), 4);
    // 4 x 10 = 40 replaces the 30 of the original three pieces, so the kc figures are worked out
    // anew on a modification.
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("kc_total")).toDouble(), 40.0);
    EXPECT_EQ(row.value(QStringLiteral("state")).toString(), QStringLiteral("8"));
    EXPECT_EQ(row.value(QStringLiteral("office")).toString(), QStringLiteral("00001.办公室"));   // as registered

    // The card is loaded again because the earlier snapshot still holds the old number and
    // figures.
    DeleteItem(db(), session, ItemKind::Relic, *LoadItem(db(), session.unitScope(), ItemKind::Relic, id));
    EXPECT_EQ(count(QStringLiteral("relic"), QStringLiteral("id=?"), {id}), 0);
    // Empty card values stand for no loaded card, and the deletion must refuse them.
    EXPECT_THROW(DeleteItem(db(), session, ItemKind::Relic, {}), Refusal);
}

}  // namespace

}  // namespace quorin::other::test
