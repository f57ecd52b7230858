// Disposals of furniture cards, whole or part of a batch, and their undo; the value adjustment,
// the change of user and the take-into-use of part of a batch.

#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "Refusals.h"
#include "assets/furniture/logic/FurnitureDisposal.h"
#include "assets/furniture/logic/FurnitureDisposalQuery.h"

namespace quorin::furniture::test {

using quorin::test::RefusalOf;

namespace {

// Gives the tests a batch whose three linked tables move together: the card in fitment, its
// depreciation base in zjbase and its change record in bdk. Disposals add rows to fitlose, and the
// small readers below return the figures a test compares before and after a step.
class FurnitureDisposalTest : public FurnitureDb {
protected:
    // A batch of 10 at 100 (value 1000) with a depreciation base and a change record.
    int storeBatch(const QString &number = QStringLiteral("20230001"), const QVariantMap &extra = {})
    {
        QVariantMap columns{{"startnum", 10}, {"num", 10}, {"dj", 100.0}, {"startprice", 1000.0}, {"price", 1000.0}};
        // Inserting under an existing key replaces the value, so a caller can override any default
        // of the batch as well as add columns.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            columns.insert(it.key(), it.value());
        const int id = storeFurniture(number, QStringLiteral("U1"), columns);
        // The base and the record are tied to the card by its number and unit, not by row id, so
        // all three must be stored with the same ones.
        insertRow(QStringLiteral("zjbase"), {{"classify", QStringLiteral("家具")}, {"drinum", number}, {"driname", QStringLiteral("办公桌")},
                                             {"dwbm", QStringLiteral("U1")}, {"source", 1000.0}, {"zjstate", QStringLiteral("在提")}});
        insertRow(QStringLiteral("bdk"), {{"type", QStringLiteral("家具")}, {"classify", QStringLiteral("修改")}, {"code", number},
                                          {"sign", QStringLiteral("0")}, {"dwbm", QStringLiteral("U1")}});
        return id;
    }
    // Complete input for a disposal, with only the manner left open; a test that wants a refusal
    // empties a member afterwards.
    static assets::DisposalInput input(const QString &manner)
    {
        assets::DisposalInput in;
        in.manner = manner;
        in.account = QStringLiteral("办公室");
        in.fileno = QStringLiteral("F-1");
        in.optiondate = QStringLiteral("2024-06-30");
        in.abstract = QStringLiteral("家具处置");
        return in;
    }
    // The card is loaded anew on each call, so a second disposal starts from what the first one
    // left. The result is dereferenced unchecked, so the id must belong to a card that
    // LoadPickedFurniture can load. Returns the loseid that the undo takes.
    int dispose(int id, int count, const QString &manner)
    {
        return DisposeFurniture(db(), session, session.unitScope(), *LoadPickedFurniture(db(), session.unitScope(), id), count,
                                input(manner));
    }
    // Looks up by number alone, so a test may keep only one base with that number at a time.
    QString baseState(const QString &number = QStringLiteral("20230001"))
    {
        return db().scalar(QStringLiteral("select zjstate from zjbase where drinum=?"), {number}).toString();
    }
    QString recordSign(const QString &number = QStringLiteral("20230001"))
    {
        // The filter on 修改 picks the record stored with the batch and passes over records of other
        // kinds for the same card.
        return db().scalar(QStringLiteral("select sign from bdk where code=? and classify='修改'"), {number}).toString();
    }
    // num, price, sign and state of the card
    QStringList cardFigures(const QString &number = QStringLiteral("20230001"))
    {
        // The price is written in Qt's default number form, so 800.0 becomes "800". That form
        // keeps six significant digits, which is enough for the amounts used here.
        const QVariantMap c = storedFurniture(number);
        return {QString::number(c.value("num").toInt()), QString::number(c.value("price").toDouble()), c.value("sign").toString(),
                c.value("state").toString()};
    }
};

// Part of a batch goes, then the rest: each step a row of its own; the card stays live until
// nothing is left, its depreciation stopped from the first step; undoing the steps in either
// order gives every item and its value back.
TEST_F(FurnitureDisposalTest, APartialAndAWholeDisposalAndTheirUndo)
{
    const int id = storeBatch();
    // Two of ten at 100 leave 8 pieces worth 800, and the sign stays 0 because the card still
    // holds something.
    const int part = dispose(id, 2, QStringLiteral("报损"));
    EXPECT_EQ(cardFigures(), (QStringList{"8", "800", "0", "在用"}));
    EXPECT_EQ(baseState(), QStringLiteral("报损"));   // a partial disposal stops the depreciation
    EXPECT_EQ(recordSign(), QStringLiteral("1"));     // a 报损 marks the change records
    const QVariantMap row = db().row(QStringLiteral("select * from fitlose where loseid=?"), {part});
    // The id column of fitlose points to the card, while loseid is the key of the disposal itself.
    EXPECT_EQ(row.value("id").toInt(), id);
    EXPECT_EQ(row.value("num").toInt(), 2);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 200);
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("报损"));
    EXPECT_EQ(row.value("dwname").toString(), QStringLiteral("第一中学"));

    // Exactly the remaining 8 are taken, so the count reaches 0; only now do the sign and the
    // state of the card change.
    const int whole = dispose(id, 8, QStringLiteral("报废"));
    EXPECT_EQ(cardFigures(), (QStringList{"0", "0", "1", "报废"}));
    // The depreciation was already stopped by the first step, so it still shows 报损 although this
    // step was a 报废.
    EXPECT_EQ(baseState(), QStringLiteral("报损"));
    // An empty search text sets no limit, so the empty list is due to the card being disposed; the
    // same call finds it again at the end of the test.
    EXPECT_TRUE(FurnitureDisposalCandidates(db(), session.unitScope(), DisposalLookup::Number, QString()).isEmpty());

    // the first step undone first: its two items come back to the card, which stays disposed
    // and its depreciation stopped
    UndoFurnitureDisposal(db(), session, part);
    // 0 and the 2 returned make 2 pieces worth 200. The sign stays 1 because the disposal of the
    // other 8 still stands.
    EXPECT_EQ(cardFigures(), (QStringList{"2", "200", "1", "报废"}));
    // The mark on the change record belonged to the 报损, so it goes with that step and does not
    // wait for the second undo.
    EXPECT_EQ(recordSign(), QStringLiteral("0"));
    EXPECT_EQ(baseState(), QStringLiteral("报损"));
    UndoFurnitureDisposal(db(), session, whole);
    EXPECT_EQ(cardFigures(), (QStringList{"10", "1000", "0", "在用"}));
    // Only the last undo lets the depreciation go on, with the state it had before the first step.
    EXPECT_EQ(baseState(), QStringLiteral("在提"));
    EXPECT_EQ(count(QStringLiteral("fitlose")), 0);
    EXPECT_EQ(FurnitureDisposalCandidates(db(), session.unitScope(), DisposalLookup::Number, QString()).size(), 1);
}

// Disposing of 3 of 10 stops the depreciation; it goes on only when no disposal of the card is
// left, whichever is undone first, and a base that had stopped before stays so.
TEST_F(FurnitureDisposalTest, APartialDisposalStopsTheDepreciationUntilNoDisposalIsLeft)
{
    // The first two cases differ only in the order of the undos. The third starts from a base that
    // is not in 在提, which shows that the former state is given back and not a fixed one.
    const struct {
        const char *before;
        bool laterFirst;
    } cases[] = {{"在提", false}, {"在提", true}, {"逾龄", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.laterFirst ? " later first" : " earlier first"));
        // Each pass stores the same number again, and the readers look up by number, so cards,
        // disposals and bases of the pass before have to go first.
        db().execute(QStringLiteral("delete from fitment"));
        db().execute(QStringLiteral("delete from fitlose"));
        db().execute(QStringLiteral("delete from zjbase"));
        const int id = storeBatch();
        // No condition is needed, since the batch just stored is the only one with a base.
        db().execute(QStringLiteral("update zjbase set zjstate=?"), {QString::fromUtf8(c.before)});
        const int first = dispose(id, 3, QStringLiteral("调拨"));
        EXPECT_EQ(cardFigures(), (QStringList{"7", "700", "0", "在用"}));
        EXPECT_EQ(baseState(), QStringLiteral("报损"));
        // After 3 and then 2 of the 10 are gone, two disposals stand at once, so a single undo
        // must still leave the depreciation stopped.
        const int second = dispose(id, 2, QStringLiteral("出售"));
        UndoFurnitureDisposal(db(), session, c.laterFirst ? second : first);
        EXPECT_EQ(baseState(), QStringLiteral("报损"));
        UndoFurnitureDisposal(db(), session, c.laterFirst ? first : second);
        // With no disposal left the state is the one set at the start of the pass, so the 逾龄 case
        // must end as 逾龄.
        EXPECT_EQ(baseState(), QString::fromUtf8(c.before));
        EXPECT_EQ(cardFigures(), (QStringList{"10", "1000", "0", "在用"}));
    }
}

// An idle card keeps its condition when a partial disposal is undone; a disposal stored before
// the undo kept its trail gives a disposed card back as 在用, a card it left live as it is.
TEST_F(FurnitureDisposalTest, UndoKeepsTheStateOfACardThatStayedLive)
{
    // The idle state is not the default, so a wrong reset to 在用 would show.
    const int id = storeBatch(QStringLiteral("20230001"), {{"state", QStringLiteral("闲置")}});
    const int part = dispose(id, 3, QStringLiteral("调拨"));
    EXPECT_EQ(recordSign(), QStringLiteral("0"));   // only 报损 marks the change records
    UndoFurnitureDisposal(db(), session, part);
    EXPECT_EQ(cardFigures(), (QStringList{"10", "1000", "0", "闲置"}));

    // A card as a whole disposal leaves it: nothing held, no value, sign 1.
    const int old = storeFurniture(QStringLiteral("20230002"), QStringLiteral("U1"),
                                   {{"num", 0}, {"price", 0.0}, {"sign", QStringLiteral("1")}, {"state", QStringLiteral("报损")}});
    const int live = storeFurniture(QStringLiteral("20230003"), QStringLiteral("U1"), {{"state", QStringLiteral("闲置")}});
    // The disposal rows are inserted by hand, without what DisposeFurniture notes for the undo, so
    // the undo has only the card and this row to go by.
    for (const auto &[card, number] : {std::pair{old, QStringLiteral("20230002")}, std::pair{live, QStringLiteral("20230003")}})
        insertRow(QStringLiteral("fitlose"), {{"id", card}, {"fitmentno", number}, {"num", 2}, {"price", 600.0},
                                              {"state", QStringLiteral("报损")}, {"dwbm", QStringLiteral("U1")}});
    for (const QVariantMap &r : db().rows(QStringLiteral("select loseid from fitlose")))
        UndoFurnitureDisposal(db(), session, r.value("loseid").toInt());
    // The card had 0 pieces and gets 2 worth 600 back. Its former state is not known, so it
    // becomes 在用.
    EXPECT_EQ(cardFigures(QStringLiteral("20230002")), (QStringList{"2", "600", "0", "在用"}));
    // This card still held 2 pieces worth 600, so the same row brings it to 4 and 1200, and its 闲置
    // is left alone.
    EXPECT_EQ(cardFigures(QStringLiteral("20230003")), (QStringList{"4", "1200", "0", "闲置"}));
}

TEST_F(FurnitureDisposalTest, TheValueIsTheCountAtTheUnitPrice)
{
    // 5 at 12.5 are 62.5. Disposing of 3 moves 37.5 to the disposal and leaves 2 pieces worth 25,
    // so both parts add up to the value before.
    const int id = storeFurniture(QStringLiteral("20230001"), QStringLiteral("U1"), {{"num", 5}, {"dj", 12.5}, {"price", 62.5}});
    const int loseId = dispose(id, 3, QStringLiteral("出售"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select price from fitlose where loseid=?"), {loseId}).toDouble(), 37.5);
    EXPECT_DOUBLE_EQ(storedFurniture(QStringLiteral("20230001")).value("price").toDouble(), 25);
}

// What refuses a disposal leaves every table as it was.
TEST_F(FurnitureDisposalTest, RefusedDisposalsWriteNothing)
{
    storeBatch();
    // A null count is not the same as 0: it has a refusal of its own, and that comes even for a
    // single piece.
    storeFurniture(QStringLiteral("20230002"), QStringLiteral("U1"), {{"num", QVariant()}});
    storeFurniture(QStringLiteral("20230003"), QStringLiteral("U1"), {{"sign", QStringLiteral("8")}});
    // The first three cases use the full batch and fail on the input alone; the last two fail on
    // the card itself, with input that is otherwise in order.
    const struct {
        const char *number;
        int count;
        const char *account;
        const char16_t *message;
    } cases[] = {
        {"20230001", 11, "办公室", u"报损数量不能大于库存数量"},
        {"20230001", 0, "办公室", u"处置数量必须大于0！"},
        {"20230001", 1, "", u"请选择回收部门！"},
        {"20230002", 1, "办公室", u"该家具没有库存数量，不能处置！"},
        {"20230003", 1, "办公室", u"盘盈/盘亏资产，不能作处置！"},
    };
    for (const auto &c : cases) {
        // The row is read with plain SQL and not through LoadPickedFurniture, so each card reaches
        // DisposeFurniture as it is, whatever its sign or count.
        const QVariantMap card = db().row(QStringLiteral("select * from fitment where fitmentno=?"), {QString::fromLatin1(c.number)});
        assets::DisposalInput in = input(QStringLiteral("报损"));
        in.account = QString::fromUtf8(c.account);
        EXPECT_EQ(RefusalOf([&] { DisposeFurniture(db(), session, session.unitScope(), card, c.count, in); }).message(),
                  QString::fromUtf16(c.message))
            << c.number << " " << c.count;
    }
    EXPECT_EQ(count(QStringLiteral("fitlose")), 0);
    EXPECT_EQ(cardFigures(), (QStringList{"10", "1000", "0", "在用"}));
    // The manner was 报损, which would have marked the record had one of the calls got that far.
    EXPECT_EQ(recordSign(), QStringLiteral("0"));
}

// Derives from the disposal fixture to reuse its batch and readers; the tests of the base are not
// run a second time for it.
class FurnitureAdjustmentTest : public FurnitureDisposalTest {
protected:
    // Reads the stored row at each call, so a step that follows another works on the card as that
    // one left it.
    QVariantMap picked(const QString &number) { return storedFurniture(number); }
};

TEST_F(FurnitureAdjustmentTest, ANewValueRebasesTheDepreciation)
{
    // One piece entered in an earlier year: a batch or a card of the same year would be refused,
    // as the next test shows.
    storeFurniture(QStringLiteral("20200001"), QStringLiteral("U1"),
                   {{"num", 1}, {"dj", 1000.0}, {"price", 1000.0}, {"startprice", 1000.0}, {"optiondate", QStringLiteral("2020-05-01")}});
    // Ten years are 120 months, of which 24 are taken. 1000 less 5 percent is 950, or 95 a year,
    // so the 190 already written off are those two years.
    insertRow(QStringLiteral("zjbase"), {{"classify", QStringLiteral("家具")}, {"drinum", QStringLiteral("20200001")}, {"dwbm", QStringLiteral("U1")},
                                         {"source", 1000.0}, {"czl", 5.0}, {"zjns", 10}, {"monthzj", 24}, {"ljzj", 190.0}});
    EXPECT_EQ(AdjustFurnitureValue(db(), session, session.unitScope(), picked(QStringLiteral("20200001")),
                                   {QStringLiteral("1200"), QStringLiteral("重估"), QStringLiteral("2024-06-30")}),
              QStringLiteral("完成调整"));
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where classify='调整'"));
    EXPECT_DOUBLE_EQ(record.value("oldtotal").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(record.value("newtotal").toDouble(), 1200);
    // The difference of new and old value, 1200 less 1000.
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 200);
    EXPECT_EQ(record.value("type").toString(), QStringLiteral("家具"));
    EXPECT_EQ(record.value("memo").toString(), QStringLiteral("重估"));
    EXPECT_EQ(record.value("olddate").toString(), QStringLiteral("2020-05-01"));
    const QVariantMap card = storedFurniture(QStringLiteral("20200001"));
    // With a single piece the unit price equals the value, so all three columns take the new
    // amount.
    for (const char *column : {"price", "dj", "startprice"})
        EXPECT_DOUBLE_EQ(card.value(column).toDouble(), 1200) << column;
    const QVariantMap base = db().row(QStringLiteral("select * from zjbase where drinum='20200001'"));
    EXPECT_DOUBLE_EQ(base.value("source").toDouble(), 1200);
    // The new value less what is already written off: 1200 less 190.
    EXPECT_DOUBLE_EQ(base.value("jz").toDouble(), 1010);
    // 1200 less 5 percent is 1140, spread over the 96 months left of 120, which gives 11.875. The
    // 190 already written off are not deducted in this amount.
    EXPECT_DOUBLE_EQ(base.value("bqyjzj").toDouble(), 11.875);
    EXPECT_DOUBLE_EQ(base.value("monthzje").toDouble(), 11.875);

    // fully depreciated: no month is left, the monthly amount is 0
    db().execute(QStringLiteral("update zjbase set monthzj=120"));
    // With 120 of 120 months taken there are 0 left to divide by, so the monthly amount has to be
    // set without the division.
    AdjustFurnitureValue(db(), session, session.unitScope(), picked(QStringLiteral("20200001")),
                         {QStringLiteral("900"), QString(), QStringLiteral("2024-06-30")});
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select monthzje from zjbase")).toDouble(), 0);
}

TEST_F(FurnitureAdjustmentTest, RefusedAdjustmentsWriteNothing)
{
    storeFurniture(QStringLiteral("20200001"), QStringLiteral("U1"), {{"num", 1}, {"optiondate", QStringLiteral("2020-05-01")}});
    storeFurniture(QStringLiteral("20200002"), QStringLiteral("U1"), {{"num", 2}, {"optiondate", QStringLiteral("2020-05-01")}});
    // This card is both of the same year and a batch of two, so the message expected for it also
    // fixes the order: the year is checked before the count.
    storeFurniture(QStringLiteral("20240001"), QStringLiteral("U1"), {{"num", 2}, {"optiondate", QStringLiteral("2024-01-05")}});
    const struct {
        const char *number;
        const char *value;
        const char16_t *message;
    } cases[] = {
        {"20240001", "1200", u"本年度录入的数据,不能调整,只要修改即可!"},
        {"20200002", "1200", u"批量管理不许调整"},
        {"20200001", "12a", u"金额输入有误!"},
    };
    // The value is passed as text because reading the number is part of what is tested: "12a" has
    // to be refused as a whole, not taken as 12.
    for (const auto &c : cases)
        EXPECT_EQ(RefusalOf([&] {
                      AdjustFurnitureValue(db(), session, session.unitScope(), picked(QString::fromLatin1(c.number)),
                                           {QString::fromLatin1(c.value), QString(), QStringLiteral("2024-06-30")});
                  }).message(),
                  QString::fromUtf16(c.message))
            << c.number;
    // Cards are stored here without storeBatch, which would add a change record of its own, so a
    // single row would come from a refused call.
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
    EXPECT_DOUBLE_EQ(storedFurniture(QStringLiteral("20200001")).value("price").toDouble(), 600);
}

// Left empty, the new department and keeper empty the card's; the record keeps the old ones.
TEST_F(FurnitureAdjustmentTest, AChangeOfUserRecordsOldAndNew)
{
    storeFurniture(QStringLiteral("20200001"));
    // Empty texts are a valid input here and not a refusal, unlike the department of a batch
    // transfer by department.
    EXPECT_EQ(ChangeFurnitureUser(db(), session, session.unitScope(), picked(QStringLiteral("20200001")),
                                  {QString(), QString(), QStringLiteral("2024-06-30")}),
              QStringLiteral("完成变更!"));
    const QVariantMap card = storedFurniture(QStringLiteral("20200001"));
    EXPECT_EQ(card.value("office").toString(), QString());
    EXPECT_EQ(card.value("dutyman").toString(), QString());
    // Read before the second change below, while the table holds one record of this kind.
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where classify='变更'"));
    EXPECT_EQ(record.value("oldoffice").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(record.value("oldman").toString(), QStringLiteral("王五"));
    EXPECT_EQ(record.value("newoffice").toString(), QString());

    ChangeFurnitureUser(db(), session, session.unitScope(), picked(QStringLiteral("20200001")),
                        {QStringLiteral("00002.财务处"), QStringLiteral("赵六"), QStringLiteral("2024-07-01")});
    // The code is the part of the department text before the dot, and it is written along with the
    // text.
    EXPECT_EQ(storedFurniture(QStringLiteral("20200001")).value("officecode").toString(), QStringLiteral("00002"));
    // a department of another unit is no department of this card
    EXPECT_EQ(RefusalOf([&] {
                  // 00003 is a department of another unit, so the refusal treats it as one that
                  // does not exist.
                  ChangeFurnitureUser(db(), session, session.unitScope(), picked(QStringLiteral("20200001")),
                                      {QStringLiteral("00003.教务处"), QString(), QStringLiteral("2024-07-01")});
              }).message(),
              QStringLiteral("该部门号不存在，请重新输入!"));
}

TEST_F(FurnitureAdjustmentTest, TakingTwoOfTenIntoUse)
{
    // The unit name and the specification are set so that the new card can be seen to take them
    // over from the old one.
    storeBatch(QStringLiteral("20230001"), {{"dwname", QStringLiteral("第一中学")}, {"specs", QStringLiteral("1.2米")}});
    FurnitureTakeIntoUse take;
    take.store = QStringLiteral("00001.办公室");
    take.office = QStringLiteral("00002.财务处");
    take.man = QStringLiteral("赵六");
    // Count, unit price and amount are passed as texts and have to be given together: 2 at 100
    // make 200.
    take.countText = QStringLiteral("2");
    take.unitPriceText = QStringLiteral("100");
    take.amountText = QStringLiteral("200");
    take.newNumber = QStringLiteral("20230009");
    take.date = QStringLiteral("2024-06-30");
    EXPECT_EQ(TakeFurnitureIntoUse(db(), session, session.unitScope(), picked(QStringLiteral("20230001")), take),
              QStringLiteral("完成领用!"));
    // The 2 pieces leave the old card entirely: count and value at the start go down with the
    // current ones, from 10 to 8 and from 1000 to 800.
    const QVariantMap old = storedFurniture(QStringLiteral("20230001"));
    EXPECT_EQ(old.value("startnum").toInt(), 8);
    EXPECT_EQ(old.value("num").toInt(), 8);
    EXPECT_DOUBLE_EQ(old.value("startprice").toDouble(), 800);
    EXPECT_DOUBLE_EQ(old.value("price").toDouble(), 800);
    const QVariantMap added = storedFurniture(QStringLiteral("20230009"));
    // Stops here if the new card is missing, since each check after it would fail for the same
    // reason.
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(added.value("num").toInt(), 2);
    EXPECT_EQ(added.value("startnum").toInt(), 2);
    EXPECT_DOUBLE_EQ(added.value("startprice").toDouble(), 200);
    EXPECT_DOUBLE_EQ(added.value("price").toDouble(), 200);
    EXPECT_DOUBLE_EQ(added.value("dj").toDouble(), 100);
    // The store goes to depotno and the receiving department to office, so the two must not be
    // swapped.
    EXPECT_EQ(added.value("depotno").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(added.value("office").toString(), QStringLiteral("00002.财务处"));
    EXPECT_EQ(added.value("officecode").toString(), QStringLiteral("00002"));
    EXPECT_EQ(added.value("username").toString(), QStringLiteral("赵六"));
    EXPECT_EQ(added.value("specs").toString(), QStringLiteral("1.2米"));
    EXPECT_EQ(added.value("dwname").toString(), QStringLiteral("第一中学"));
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where classify='领用'"));
    EXPECT_EQ(record.value("innum").toInt(), 2);
    EXPECT_DOUBLE_EQ(record.value("intotal").toDouble(), 200);
    EXPECT_EQ(record.value("inoffice").toString(), QStringLiteral("00002.财务处"));

    // more than the card holds, no number, a number in use, another unit's department: refused,
    // nothing written
    const struct {
        // The old card holds 8 after the step above, so 9 is just past the limit. The number
        // 20230009 was taken by the card added there, while 20230010 is still free.
        const char *count;
        const char *number;
        const char16_t *office;
        const char16_t *message;
    } cases[] = {
        {"9", "20230010", u"00002.财务处", u"领用数量不能大于库存数量！"},
        {"1.5", "20230010", u"00002.财务处", u"金额输入有误!"},
        {"1", "", u"00002.财务处", u"请输入领用家具编号！"},
        {"1", "20230009", u"00002.财务处", u"该家具编号已经存在，请重新输入！"},
        {"1", "20230010", u"00003.教务处", u"该部门号不存在，请重新输入!"},
    };
    // The request that succeeded is reused, and each case overwrites the count, the number and the
    // department, so nothing of the case before remains in those three.
    for (const auto &c : cases) {
        take.countText = QString::fromLatin1(c.count);
        take.newNumber = QString::fromLatin1(c.number);
        take.office = QString::fromUtf16(c.office);
        EXPECT_EQ(RefusalOf([&] { TakeFurnitureIntoUse(db(), session, session.unitScope(), picked(QStringLiteral("20230001")), take); })
                      .message(),
                  QString::fromUtf16(c.message))
            << c.count << c.number;
    }
    // The old card and the one added by the successful call; a refused call that had stored a card
    // would make it 3.
    EXPECT_EQ(count(QStringLiteral("fitment")), 2);
    EXPECT_EQ(storedFurniture(QStringLiteral("20230001")).value("num").toInt(), 8);
}

}  // namespace

}  // namespace quorin::furniture::test
