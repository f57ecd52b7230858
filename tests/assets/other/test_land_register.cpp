// The land cards: a new card with the save's defaults, the checks of each command, the numbers
// unique over every unit, a modification with its change record and the re-keyed depreciation
// rows, the save-as copy and the deletion.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/other/logic/LandRegister.h"
#include "assets/other/logic/OtherCards.h"
#include "core/data/Refusal.h"

namespace quorin::other::test {

namespace {

// The tests follow a card the way the tab does: plot gives the typed texts, AddLand stores them
// and returns the id, loaded reads the card back, and shown turns it into texts that can be
// altered and saved again.
class LandRegisterTest : public OtherDb {
protected:
    // A complete set of typed fields that AddLand accepts. Columns such as gyft and usezy are left
    // out on purpose of the defaults test, which expects the save to fill them.
    static QHash<QString, QString> plot(const QString &number)
    {
        return {{"code", number},         {"name", QStringLiteral("厂区用地")}, {"classifyno", QStringLiteral("011100")},
                {"area", "100"},          {"total", "100"},                      {"zd1", QStringLiteral("在用")},
                {"zd2", QStringLiteral("00001.办公室")}, {"usekind", QStringLiteral("经营")}, {"sjgc", "1"},
                {"tdly", QStringLiteral("购置")}, {"optiondate", "2024-05-06"},  {"accountdate", "2024-05-01"}};
    }
    // The loaded card as the tab shows it again: every column's text.
    static QHash<QString, QString> shown(const assets::CardValues &card)
    {
        QHash<QString, QString> texts;
        for (const QString &column : LandCardTable().columnNames())
            texts.insert(column, card.text(column));
        // The table holds a code for the use direction while the tab shows its text: 经营 is typed
        // and 2 is stored. Without this step the code itself would be passed back as if it had
        // been typed.
        texts.insert(QStringLiteral("usekind"), LandUseDirectionOf(card.text(QStringLiteral("usekind"))));
        return texts;
    }
    // The result is dereferenced at once, so the id must belong to a card of the session's own
    // unit.
    assets::CardValues loaded(int id) { return *LoadLand(db(), session.unitScope(), id); }
    QVariantMap earth(int id) { return db().row(QStringLiteral("select * from earth where id=?"), {id}); }
};

TEST_F(LandRegisterTest, ANewCardIsStoredWithTheSavesDefaults)
{
    const int id = AddLand(db(), session, plot(QStringLiteral("20240001")));
    const QVariantMap row = earth(id);
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("0"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(row.value("dwname").toString(), QStringLiteral("第一中学"));
    EXPECT_EQ(row.value("optioner").toString(), QStringLiteral("张三"));
    // Both values come from the typed zd2: office keeps the whole text 00001.办公室, and officecode
    // only the part before the dot.
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(row.value("officecode").toString(), QStringLiteral("00001"));
    EXPECT_EQ(row.value("usekind").toString(), QStringLiteral("2"));
    EXPECT_EQ(row.value("sjgc").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(row.value("gyft").toDouble(), 0.0);
    EXPECT_EQ(row.value("jiazlx").toString(), QStringLiteral("原值"));
    // every figure of the other information "0.00"; the renting and borrowing units stay empty
    for (const char *column : {"usezy", "useqt", "buildx", "builsy", "usezy_p", "useqt_p"})
        EXPECT_EQ(row.value(column).toString(), QStringLiteral("0.00")) << column;
    // QString compares null and empty as equal, so this holds whether the column is null or an
    // empty string.
    EXPECT_EQ(row.value("usecz_dw").toString(), QString());
    EXPECT_EQ(row.value("usecj_dw").toString(), QString());
}

// Each case spoils a single field of an otherwise valid form, so the message and the field
// reported by the refusal can be tied to that field. An empty typed value stands for a field left
// blank.
TEST_F(LandRegisterTest, EachCommandChecksItsFieldsInTheTabsOrder)
{
    const int id = AddLand(db(), session, plot(QStringLiteral("20240001")));
    const assets::CardValues card = loaded(id);
    // What is required, and the wording, depend on the command. A blank gyft is refused on a
    // modification although a new card may omit it, and a blank area gives one message when adding
    // and another when modifying.
    const struct {
        LandCommand command;
        const char *column;
        QString typed;
        QString message;
    } cases[] = {
        {LandCommand::Add, "code", {}, QStringLiteral("请输入编号！")},
        {LandCommand::Add, "zd1", {}, QStringLiteral("请选择使用状况！")},
        {LandCommand::Add, "area", {}, QStringLiteral("请输入使用面积！")},
        {LandCommand::Add, "area", QStringLiteral("1.2.3"), QStringLiteral("输入的面积无效！")},
        {LandCommand::Add, "total", QStringLiteral("abc"), QStringLiteral("输入的金额无效！")},
        {LandCommand::Add, "gyft", QStringLiteral("x"), QStringLiteral("输入的共有分摊面积无效！")},
        {LandCommand::Modify, "gyft", {}, QStringLiteral("请输入共有分摊面积！")},
        {LandCommand::Modify, "jzmd", {}, QStringLiteral("请输入建筑密度！")},
        {LandCommand::Modify, "area", {}, QStringLiteral("请输入面积！")},
        {LandCommand::SaveAs, "rjl", QStringLiteral("-"), QStringLiteral("输入的容积率无效！")},
        {LandCommand::SaveAs, "zd1", {}, QStringLiteral("请选择使用现状！")},
        {LandCommand::Add, "usezy", QStringLiteral("十亩"), QStringLiteral("自用面积不是有效的数值：十亩")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // An added card starts from fresh texts under an unused number, while the other commands
        // start from the stored card as the tab would show it.
        QHash<QString, QString> texts = c.command == LandCommand::Add ? plot(QStringLiteral("20240002")) : shown(card);
        // The copy needs a number of its own, since 20240001 belongs to the card it is taken from.
        if (c.command == LandCommand::SaveAs)
            texts.insert(QStringLiteral("code"), QStringLiteral("20240003"));
        // Inserted last so that the case's value wins over the prepared one, as in the first case,
        // where the blank code replaces 20240002.
        texts.insert(QString::fromLatin1(c.column), c.typed);
        try {
            CheckLandSave(db(), session, texts, c.command, card);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message);
            EXPECT_EQ(r.field(), QString::fromLatin1(c.column));
        }
    }
    EXPECT_THROW(CheckLandSave(db(), session, shown(card), LandCommand::Modify, {}), Refusal);   // none loaded
    // Only the card added at the start is there, so the checks store nothing, whether they refuse
    // or not.
    EXPECT_EQ(count(QStringLiteral("earth")), 1);
}

// Numbers are unique within the unit: a live card's, a disposed card's, and on a modification any
// other card's of the unit.
TEST_F(LandRegisterTest, ANumberInUseInTheUnitIsRefusedAndNothingIsWritten)
{
    storeCard(QStringLiteral("earth"), QStringLiteral("20240007"), QStringLiteral("U1"));
    storeCard(QStringLiteral("earth"), QStringLiteral("20240008"), QStringLiteral("U1"), {{"state", "1"}});
    const int id = AddLand(db(), session, plot(QStringLiteral("20240001")));
    for (const QString &number : {QStringLiteral("20240007"), QStringLiteral("20240008")}) {
        SCOPED_TRACE(number.toStdString());
        EXPECT_THROW(AddLand(db(), session, plot(number)), Refusal);
        EXPECT_THROW(SaveLandAs(db(), session, plot(number)), Refusal);
        // Loaded anew in each round, so the modification starts from the stored card and differs
        // from it only in the number.
        QHash<QString, QString> renumbered = shown(loaded(id));
        renumbered.insert(QStringLiteral("code"), number);
        try {
            UpdateLand(db(), session, loaded(id), renumbered);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), QStringLiteral("该编号已经存在，请重新输入！"));
        }
    }
    // The two stored cards and the added one. Six refused attempts, three for each of the two
    // numbers, have left no row behind.
    EXPECT_EQ(count(QStringLiteral("earth")), 3);
    // another unit's number is free here
    storeCard(QStringLiteral("earth"), QStringLiteral("20240009"), QStringLiteral("U2"));
    EXPECT_NO_THROW(AddLand(db(), session, plot(QStringLiteral("20240009"))));
    // The three from before, U2's card and U1's new card under the same number 20240009.
    EXPECT_EQ(count(QStringLiteral("earth")), 5);
    // Neither the refused modifications nor the successful additions leave a change record.
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
    EXPECT_EQ(earth(id).value("code").toString(), QStringLiteral("20240001"));
}

// The value 100 -> 150 under a new number: one bdk row with the value's figures and the memo's
// lines, the earlier change records and the depreciation rows under the new number and name. The
// operator who saves is another than the one who registered the card: that is no change.
TEST_F(LandRegisterTest, AModificationRecordsTheChangeAndTakesTheCardsRowsToItsNewNumber)
{
    const int id = AddLand(db(), session, plot(QStringLiteral("20240001")));
    assets::DepreciationBase base;
    base.source = 100;
    base.qydate = QStringLiteral("2024-05-06");
    // The base is keyed by the card's number, name and unit, so it has to be written under the
    // values the card has now for the modification to find it.
    assets::WriteDepreciationBase(db(), LandDepreciationKey(QStringLiteral("20240001"), QStringLiteral("厂区用地"), "U1"),
                                  base, false);
    db().execute(QStringLiteral("insert into fqzj (classify, drinum, driname, dwbm) values (?,?,?,?)"),
                 {LandKind(), QStringLiteral("20240001"), QStringLiteral("厂区用地"), QStringLiteral("U1")});
    // another unit's rows of the same number stay where they are
    db().execute(QStringLiteral("insert into fqzj (classify, drinum, driname, dwbm) values (?,?,?,?)"),
                 {LandKind(), QStringLiteral("20240001"), QStringLiteral("别处"), QStringLiteral("U2")});
    // Stands for an earlier change of the card. It has no memo, which later lets the query for the
    // new record pass it over.
    db().execute(QStringLiteral("insert into bdk (type, classify, code, dwbm) values (?, '修改', ?, 'U1')"),
                 {LandKind(), QStringLiteral("20240001")});

    // A copy of the session with only the user name changed, so the save runs in the same unit
    // under another operator.
    Session other = session;
    other.CurUserName = QStringLiteral("李四");
    QHash<QString, QString> changed = shown(loaded(id));
    changed.insert(QStringLiteral("total"), QStringLiteral("150"));
    changed.insert(QStringLiteral("code"), QStringLiteral("20240009"));
    changed.insert(QStringLiteral("area"), QStringLiteral("100.00"));   // the same area, written another way
    const QString memo = UpdateLand(db(), other, loaded(id), changed);

    const QStringList lines = memo.split(QStringLiteral("\r\n"));
    // An assertion that stops the test, because the lines are read by index below and a shorter
    // memo would be read past its end.
    ASSERT_EQ(lines.size(), 5) << memo.toStdString();
    // Only the end is compared, which leaves whatever precedes the kind and manner on this line
    // open.
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(" 类型：土地，方式：修改。")));
    EXPECT_EQ(lines.at(1), QStringLiteral("修改记录如下："));
    EXPECT_EQ(lines.at(2), QStringLiteral("1.原编号：20240001 新编号：20240009"));
    // The changes are numbered in sequence, and the difference is new minus old, 150 - 100 = 50.
    // Area gets no entry, because 100.00 and 100 are the same value. The gap before 差额 is a
    // full-width space and must stay one for the texts to match.
    EXPECT_EQ(lines.at(3), QStringLiteral("2.原金额：100 新金额：150　差额：50"));
    EXPECT_EQ(lines.at(4), QStringLiteral("操作员:李四"));

    // The condition on memo picks the record just written, as the earlier one inserted above has
    // none.
    const QVariantMap record =
        db().row(QStringLiteral("select * from bdk where type='土地' and classify='修改' and memo is not null"));
    EXPECT_EQ(record.value("code").toString(), QStringLiteral("20240009"));
    EXPECT_EQ(record.value("classifyno").toString(), QStringLiteral("011100"));
    EXPECT_DOUBLE_EQ(record.value("oldtotal").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(record.value("newtotal").toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 50.0);
    // The earlier record and the new one: the old record has moved to the new number along with
    // the card.
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='20240009'")), 2);
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("drinum='20240009' and classify='土地' and dwbm='U1'")), 1);
    EXPECT_EQ(count(QStringLiteral("fqzj"), QStringLiteral("drinum='20240009' and dwbm='U1'")), 1);
    EXPECT_EQ(count(QStringLiteral("fqzj"), QStringLiteral("drinum='20240001' and dwbm='U2'")), 1);

    const QVariantMap row = earth(id);
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 150.0);
    EXPECT_EQ(row.value("optioner").toString(), QStringLiteral("张三"));   // as registered

    // saved again as it is: nothing recorded; a new name goes to the depreciation rows
    EXPECT_EQ(UpdateLand(db(), other, loaded(id), shown(loaded(id))), QString());
    // Still the two records from before, so the unchanged save added none. This also depends on
    // shown giving back texts that the save reads as the stored values.
    EXPECT_EQ(count(QStringLiteral("bdk")), 2);
    QHash<QString, QString> renamed = shown(loaded(id));
    renamed.insert(QStringLiteral("name"), QStringLiteral("新厂区"));
    UpdateLand(db(), other, loaded(id), renamed);
    // The number stays the same this time, so the rows must follow a change of name alone. U2's
    // row keeps its own name and is not counted here.
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("driname='新厂区'")), 1);
    EXPECT_EQ(count(QStringLiteral("fqzj"), QStringLiteral("driname='新厂区'")), 1);
}

// The save-as writes the fields as a new card with no record and no base; a deletion leaves the
// card's change records and base.
TEST_F(LandRegisterTest, ASaveAsCopiesTheFieldsAndADeletionLeavesTheRecords)
{
    const int id = AddLand(db(), session, plot(QStringLiteral("20240001")));
    QHash<QString, QString> changed = shown(loaded(id));
    changed.insert(QStringLiteral("total"), QStringLiteral("120"));
    // Changes the total from 100 to 120, which leaves the one change record that the deletion is
    // later expected to spare.
    UpdateLand(db(), session, loaded(id), changed);
    // Written after the modification, under the number and name the card still has. It gives the
    // deletion a base row to leave in place and the copy one that it must not take over.
    assets::WriteDepreciationBase(db(), LandDepreciationKey(QStringLiteral("20240001"), QStringLiteral("厂区用地"), "U1"),
                                  {}, false);

    // a funding amount left empty is stored as none, not refused as the engine's conversion error
    QHash<QString, QString> copy = shown(loaded(id));
    copy.insert(QStringLiteral("code"), QStringLiteral("20240002"));
    copy.insert(QStringLiteral("caizxjfly"), QString());
    const int copied = SaveLandAs(db(), session, copy);
    const QVariantMap row = earth(copied);
    // The copy takes the modified total, not the 100 the card was registered with.
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(row.value("caizxjfly").toDouble(), 0.0);
    // The direction went from code to text in shown and back to the code on saving, so the copy
    // holds the same 2 as the first card.
    EXPECT_EQ(row.value("usekind").toString(), QStringLiteral("2"));
    EXPECT_EQ(row.value("zd2").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("drinum='20240002'")), 0);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='20240002'")), 0);

    DeleteLand(db(), session, loaded(id));
    EXPECT_EQ(count(QStringLiteral("earth"), QStringLiteral("id=?"), {id}), 0);
    // The record of the change from 100 to 120 remains, and the deletion adds no further one under
    // this number.
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='20240001'")), 1);
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("drinum='20240001'")), 1);
    // An empty card stands for nothing being loaded, and the deletion refuses it just as the
    // modification check does.
    EXPECT_THROW(DeleteLand(db(), session, {}), Refusal);
}

}  // namespace

}  // namespace quorin::other::test
