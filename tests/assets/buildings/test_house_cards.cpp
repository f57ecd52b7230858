// Storing building cards: numbering within the unit, the checks before anything is written, the
// change record of a modification and the rows that follow a card's new code, save-as with its
// condition row, deletion, and two workstations on one card.
#include <QDate>
#include <gtest/gtest.h>

#include "BuildingsDb.h"
#include "Refusals.h"
#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseState.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/util/Text.h"

namespace quorin::buildings::test {

namespace {

using quorin::test::RefusalOf;

// Tests how building cards are numbered, checked, stored, modified, copied and deleted, with a
// second unit holding cards of the same codes to show that its rows are left alone. Field texts,
// typed afresh or taken from a loaded card by editedHouse, go through TypedHouse to become card
// values, which the insert, update and save-as functions take. A modification or deletion also
// needs the card as LoadHouse gave it, since that is what reveals a change made elsewhere in the
// meantime. Results are read back from the tables, not from the values passed in.
QString thisYear()
{
    // Numbering goes by the current year, so the expected codes are built from the clock and not
    // written out.
    return QDate::currentDate().toString(QStringLiteral("yyyy"));
}

// A card as an operator fills the basic page, with the grids prepared as the save prepares them.
HouseTexts typedHouse(const QString &code)
{
    // A complete set of acceptable values, so a test can spoil one field and know that the refusal
    // comes from it.
    HouseTexts e{{"classifyno", QStringLiteral("023100")}, {"name", QStringLiteral("办公楼")},
                {"code", code},                           {"structure", QStringLiteral("框架")},
                {"floor", QStringLiteral("4")},           {"ts", QStringLiteral("1")},
                {"engrossarea", QStringLiteral("200")},   {"buildarea", QStringLiteral("900")},
                {"usearea", QStringLiteral("850")},       {"lendarea", QStringLiteral("0")},
                {"total", QStringLiteral("1500")},        {"usestate", QStringLiteral("在用")},
                {"src", QStringLiteral("购置")},          {"service_nx", QStringLiteral("10")},
                {"uses", QStringLiteral("办公")},         {"office", QStringLiteral("00001.办公室")},
                {"optiondate", QStringLiteral("2024-03-05")}, {"buildyear", QStringLiteral("2024-03-05")},
                {"accountdate", QStringLiteral("2024-03-05")}};
    for (const char *area : {"jz_bangsmj", "jz_huiysmj", "jz_chekmj", "jz_shitmj", "jz_peidsmj", "jz_jifmj"})
        e.insert(QString::fromLatin1(area), QStringLiteral("0"));
    BuildingsDb::prepareGrids(e);
    return e;
}

// Typed as a new card, so there is no loaded card to compare with; nothing is written until the
// result is passed on.
assets::CardValues newHouse(const QString &code)
{
    return TypedHouse(typedHouse(code), HouseCommand::New);
}

// Writes one row to each of the two depreciation tables, tied to a card by code, name and unit.
// The name is the one storeHouse gives its cards, so a change of name can be seen to reach these
// rows.
void addDepreciationRows(const db::Database &db, const QString &code, const QString &unit)
{
    db.execute(QStringLiteral("insert into zjbase (classify, drinum, driname, dwbm, source, mould, zjns, zjstate) "
                              "values ('房屋', ?, '教学楼', ?, 10000, '平均年限法', 20, '在提')"),
               {code, unit});
    db.execute(QStringLiteral("insert into fqzj (classify, drinum, driname, dwbm, num, bqzj) values ('房屋', ?, '教学楼', ?, 1, 39.58)"),
               {code, unit});
}

// The memo is the caller's, which tells a record planted here from one written by UpdateHouse.
void addChangeRecord(const db::Database &db, const QString &code, const QString &unit, const QString &memo)
{
    db.execute(QStringLiteral("insert into bdk (type, classify, code, name, memo, dwbm) values ('房屋', '修改', ?, '教学楼', ?, ?)"),
               {code, memo, unit});
}

}  // namespace

// The text has to match as a whole: 未竣工 gives 5, but with a trailing blank it gives 0, as do the
// empty text and conditions without a state of their own.
TEST(HouseState, FollowsTheConditionText)
{
    const struct {
        const char16_t *condition;
        const char *state;
    } cases[] = {
        {u"有帐无物(盘亏)", "2"}, {u"有物无帐(盘盈)", "3"}, {u"竣工已投入使用", "4"}, {u"未竣工", "5"},
        {u"在用", "0"},           {u"危房", "0"},           {u"", "0"},                {u"未竣工 ", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HouseStateOf(QString::fromUtf16(c.condition)), QString::fromLatin1(c.state)) << c.state;
}

// The highest code of the unit's cards of this year, disposed and structure cards too; other units
// and other years do not count.
TEST_F(BuildingsDb, NewCardsAreNumberedByYearWithinTheUnit)
{
    const QString year = thisYear();
    // With no card of this year in the unit, highest is empty and numbering starts at 0001.
    HouseNumbering none = NumberHouses(db(), session);
    EXPECT_EQ(none.highest, QString());
    EXPECT_EQ(none.next, year + QStringLiteral("0001"));
    EXPECT_EQ(HouseNumberHint(none), QStringLiteral("当前房屋库中最大编号为："));

    // Of these four, 0040 and the disposed 0041 count, so the next is 0042. The 0099 belongs to U2
    // and the 0500 to last year; counting either would give another number.
    storeHouse(year + QStringLiteral("0040"), QStringLiteral("U1"));
    storeHouse(year + QStringLiteral("0041"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    storeHouse(year + QStringLiteral("0099"), QStringLiteral("U2"));
    storeHouse(QString::number(year.toInt() - 1) + QStringLiteral("0500"), QStringLiteral("U1"));
    const HouseNumbering numbering = NumberHouses(db(), session);
    EXPECT_EQ(numbering.highest, year + QStringLiteral("0041"));
    EXPECT_EQ(numbering.next, year + QStringLiteral("0042"));
    EXPECT_EQ(HouseNumberHint(numbering), QStringLiteral("当前房屋库中最大编号为：") + year + QStringLiteral("0041"));

    // a highest code that is no whole number starts the year again
    storeHouse(year + QStringLiteral("A1"), QStringLiteral("U1"));
    // A1 stands above 0041 when codes are compared as text, so it becomes the highest code. No
    // number can be added to it, hence 0001 and not 0042.
    EXPECT_EQ(NumberHouses(db(), session).next, year + QStringLiteral("0001"));
}

TEST_F(BuildingsDb, ANewCardsCodeIsFreeOnlyWhenNoCardOfTheUnitHasIt)
{
    // The disposed card of U1 still holds its code, while 20240002 is held by U2 alone and so is
    // free for U1.
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    storeHouse(QStringLiteral("20240002"), QStringLiteral("U2"));

    const Refusal taken = RefusalOf([&] { InsertHouse(db(), session, newHouse(QStringLiteral("20240001"))); });
    EXPECT_EQ(taken.message(), QStringLiteral("该房屋编号已经存在，请重新输入！"));
    EXPECT_EQ(taken.field(), QStringLiteral("code"));
    // Still the two cards stored above: the refused insert left nothing behind.
    EXPECT_EQ(count(QStringLiteral("house")), 2);

    // The same code as U2's card, with a condition text that must turn into a state other than the
    // usual 0.
    HouseTexts gain = typedHouse(QStringLiteral("20240002"));
    gain.insert(QStringLiteral("usestate"), QStringLiteral("有物无帐(盘盈)"));
    InsertHouse(db(), session, TypedHouse(gain, HouseCommand::New));
    // Without a unit storedHouse looks in U1, so this is the new card and not U2's of the same
    // code.
    const QVariantMap stored = storedHouse(QStringLiteral("20240002"));
    // Unit name and operator were not among the typed texts; they come with the session.
    EXPECT_EQ(stored.value("dwname").toString(), QStringLiteral("第一中学"));
    EXPECT_EQ(stored.value("optioner").toString(), QStringLiteral("张三"));
    EXPECT_EQ(stored.value("zd1").toString(), QStringLiteral("房屋"));
    EXPECT_EQ(stored.value("usekind").toString(), QStringLiteral("1"));
    // Derived from the condition text 有物无帐(盘盈), as in the HouseState test.
    EXPECT_EQ(stored.value("state").toString(), QStringLiteral("3"));
    EXPECT_EQ(stored.value("office").toString(), QStringLiteral("00001.办公室"));
    // The part of 00001.办公室 before the full stop.
    EXPECT_EQ(stored.value("officecode").toString(), QStringLiteral("00001"));
    EXPECT_EQ(stored.value("buildyear").toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(stored.value("floor").toInt(), 4);
    // a new card gets no condition row, change record or depreciation base
    EXPECT_EQ(count(QStringLiteral("housestates")) + count(QStringLiteral("bdk")) + count(QStringLiteral("zjbase")), 0);
}

// Each command checks in the editor's order with its own words; a value that cannot be stored is
// named by its field. Nothing is written.
TEST_F(BuildingsDb, EachCommandRefusesBadInputBeforeAnythingIsWritten)
{
    const int id = storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    const assets::CardValues loaded = *LoadHouse(db(), session.unitScope(), id);
    // Holds the code that the modification to 20240002 below must collide with.
    storeHouse(QStringLiteral("20240002"), QStringLiteral("U1"));
    // New and Modify refuse the same wrong area in different words, so a message has to be checked
    // together with its command.
    const struct {
        HouseCommand command;
        const char *column;   // a field, or a column of the funding grid
        const char16_t *text;
        const char16_t *message;
        // The field the refusal names; empty where the refusal names none, as for a missing
        // department.
        const char *field;
    } cases[] = {
        {HouseCommand::New, "code", u" ", u"请输入房屋编号！", "code"},
        {HouseCommand::New, "office", u"", u"请选择使用部门！", ""},
        {HouseCommand::New, "engrossarea", u"abc", u"输入的占地面积无效！", "engrossarea"},
        {HouseCommand::Modify, "engrossarea", u"abc", u"输入的面积无效！", "engrossarea"},
        {HouseCommand::New, "buildarea", u"", u"请输入建筑面积！", "buildarea"},
        {HouseCommand::New, "total", u"12.345", u"输入的金额无效！", "total"},
        // a modification checks the code and the leased area as a new card does
        {HouseCommand::Modify, "code", u"", u"请输入房屋编号！", "code"},
        {HouseCommand::Modify, "code", u"20240002", u"该房屋编号已经存在，请重新输入！", "code"},
        {HouseCommand::Modify, "lendarea", u"十", u"输入的面积无效！", "lendarea"},
        {HouseCommand::SaveAs, "usearea", u"", u"使用面积不是有效的数值：", "usearea"},
        // save-as leaves the grid as it is shown: a cell that is no amount is named
        {HouseCommand::SaveAs, "caizxjfly", u"abc", u"财政拨款不是有效的金额：abc", "caizxjfly"},
        {HouseCommand::New, "optiondate", u"2024-02-30", u"登记日期不是有效的日期：2024-02-30（2024年2月没有30日）", "optiondate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // 20240009 is held by no card, so the code raises no refusal of its own unless the case
        // replaces it.
        HouseTexts e = typedHouse(QStringLiteral("20240009"));
        e.insert(QString::fromLatin1(c.column), QString::fromUtf16(c.text));
        // Both calls stand inside the lambda, so a refusal is caught whether it arises while the
        // texts are converted or in the check that follows.
        const Refusal refused = RefusalOf([&] { CheckHouse(db(), session, TypedHouse(e, c.command, loaded), c.command, loaded); });
        EXPECT_EQ(refused.message(), QString::fromUtf16(c.message));
        EXPECT_EQ(refused.field(), QString::fromLatin1(c.field));
    }
    // No loaded card is passed, so there is nothing to modify, and that is what gets reported.
    EXPECT_EQ(RefusalOf([&] { CheckHouse(db(), session, newHouse(QStringLiteral("X")), HouseCommand::Modify); }).message(),
              QStringLiteral("请选择要修改的记录！"));
    // a control character (a NUL, which PostgreSQL cannot keep) is refused by the save, naming its field
    HouseTexts withNul = typedHouse(QStringLiteral("20240009"));
    withNul.insert(QStringLiteral("name"), QStringLiteral("教学楼") + QChar(0));
    const Refusal nul = RefusalOf([&] { InsertHouse(db(), session, TypedHouse(withNul, HouseCommand::New)); });
    // The caption is read from the card table, so rewording it there does not break this test.
    EXPECT_EQ(nul.message(), HouseCardTable().field(QStringLiteral("name")).caption
                                 + QStringLiteral("中含有不能保存的控制字符，请删去后重新输入。"));
    EXPECT_EQ(nul.field(), QStringLiteral("name"));
    // The two cards stored at the start; no case above added a third.
    EXPECT_EQ(count(QStringLiteral("house")), 2);
}

// The change record numbers the changed fields (the class line without a full stop); the card's
// earlier records and its depreciation rows follow the new code and name, and the rows of another
// unit's card of the same code stay where they are.
TEST_F(BuildingsDb, AModificationRecordsItsChangesAndMovesOnlyTheUnitsRows)
{
    const int id = storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U2"));
    // Both units get identical rows under one code, so an update that left out the unit would move
    // U2's rows as well.
    for (const char *unit : {"U1", "U2"}) {
        addDepreciationRows(db(), QStringLiteral("20240001"), QString::fromLatin1(unit));
        addChangeRecord(db(), QStringLiteral("20240001"), QString::fromLatin1(unit), QStringLiteral("earlier"));
    }
    // The state before the change: UpdateHouse takes the old values of its record from here.
    const assets::CardValues loaded = *LoadHouse(db(), session.unitScope(), id);
    HouseTexts e = editedHouse(loaded);
    e.insert(QStringLiteral("classifyno"), QStringLiteral("023200"));
    e.insert(QStringLiteral("name"), QStringLiteral("新楼"));
    e.insert(QStringLiteral("code"), QStringLiteral("20240009"));
    // The number alone is enough; the stored card and the record hold it completed to 00002.财务处.
    e.insert(QStringLiteral("office"), QStringLiteral("00002"));
    e.insert(QStringLiteral("total"), QStringLiteral("12000.00"));
    e.insert(QStringLiteral("dutyman"), QStringLiteral("王五"));
    e.insert(QStringLiteral("buildarea"), QStringLiteral("850"));

    const QString memo = UpdateHouse(db(), session, loaded, TypedHouse(e, HouseCommand::Modify, loaded));
    // The first line holds today's date and is checked apart from the fixed ones. Seven fields
    // were changed above, giving the seven numbered lines, and amounts lose their empty decimals:
    // 12000.00 is recorded as 12000.
    const QStringList lines = memo.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(1), (QStringList{
                                QStringLiteral("修改记录如下:"),
                                QStringLiteral("1原分类号为：023100 新分类号为：023200"),
                                QStringLiteral("2.原名称：教学楼 新名称：新楼"),
                                QStringLiteral("3.原房屋编号：20240001 新房屋编号：20240009"),
                                QStringLiteral("4.原使用部门：00001.办公室 新使用部门：00002.财务处"),
                                QStringLiteral("5.原房屋造价：10000 新房屋造价：12000　差额：2000"),
                                QStringLiteral("6.原责任人： 新责任人：王五"),
                                QStringLiteral("7.原建筑面积：800 新建筑面积：850　差额：50"),
                                QStringLiteral("操作员:张三"),
                            }));
    EXPECT_EQ(lines.first(), QStringLiteral("操作日期：") + TodayText() + QStringLiteral("类型：房屋，方式：修改"));

    // UpdateHouse returns the memo exactly as stored, so it serves to find the new record.
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where memo=?"), {memo});
    EXPECT_EQ(record.value("type").toString(), QStringLiteral("房屋"));
    EXPECT_EQ(record.value("code").toString(), QStringLiteral("20240009"));
    // The record mixes old and new: it is filed under the new code but keeps the old class number.
    EXPECT_EQ(record.value("classifyno").toString(), QStringLiteral("023100"));
    EXPECT_EQ(record.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(record.value("newoffice").toString(), QStringLiteral("00002.财务处"));
    EXPECT_EQ(record.value("newman").toString(), QStringLiteral("王五"));
    // Holds the difference, 12000 - 10000, not the new price; buildarea below is likewise 850 -
    // 800, beside the old and new areas.
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 2000);
    EXPECT_DOUBLE_EQ(record.value("oldbuildarea").toDouble(), 800);
    EXPECT_DOUBLE_EQ(record.value("newbuildarea").toDouble(), 850);
    EXPECT_DOUBLE_EQ(record.value("buildarea").toDouble(), 50);

    const QVariantMap card = storedHouse(QStringLiteral("20240009"));
    EXPECT_EQ(card.value("office").toString(), QStringLiteral("00002.财务处"));
    EXPECT_EQ(card.value("officecode").toString(), QStringLiteral("00002"));
    EXPECT_EQ(storedHouse(QStringLiteral("20240001"), QStringLiteral("U2")).value("name").toString(), QStringLiteral("教学楼"));
    // Code and name are checked together, since a row that followed just one of them would no
    // longer fit its card.
    for (const char *table : {"zjbase", "fqzj"}) {
        SCOPED_TRACE(table);
        const QString t = QString::fromLatin1(table);
        EXPECT_EQ(count(t, QStringLiteral("drinum='20240009' and driname='新楼' and dwbm='U1'")), 1);
        EXPECT_EQ(count(t, QStringLiteral("drinum='20240001' and driname='教学楼' and dwbm='U2'")), 1);
    }
    // The earlier record, moved to the new code, and the one just written.
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='20240009' and dwbm='U1'")), 2);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='20240001' and dwbm='U2'")), 1);

    // the same values written another way are no change: no record, the card is still written
    const assets::CardValues again = *LoadHouse(db(), session.unitScope(), id);
    HouseTexts same = editedHouse(again);
    // 12000.00 against a stored 12000: the comparison goes by value and not by spelling.
    same.insert(QStringLiteral("total"), QStringLiteral("12000.00"));
    EXPECT_EQ(UpdateHouse(db(), session, again, TypedHouse(same, HouseCommand::Modify, again)), QString());
    // Two for U1 and one for U2, as before this save.
    EXPECT_EQ(count(QStringLiteral("bdk")), 3);
}

TEST_F(BuildingsDb, ACardChangedOnAnotherWorkstationIsNeitherModifiedNorDeleted)
{
    const int id = storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    // Loaded before the other workstation writes, so this copy is out of date from the next line
    // on.
    const assets::CardValues onA = *LoadHouse(db(), session.unitScope(), id);
    otherWorkstation().execute(QStringLiteral("update house set name='礼堂' where id=?"), {id});

    HouseTexts e = editedHouse(onA);
    // A different field from the one changed elsewhere: the save is refused all the same, not
    // merged.
    e.insert(QStringLiteral("total"), QStringLiteral("20000"));
    EXPECT_EQ(RefusalOf([&] { UpdateHouse(db(), session, onA, TypedHouse(e, HouseCommand::Modify, onA)); }).message(),
              assets::msg::changedByOther());
    EXPECT_EQ(RefusalOf([&] { DeleteHouse(db(), session, onA); }).message(), assets::msg::changedByOther());
    const QVariantMap stored = storedHouse(QStringLiteral("20240001"));
    // The other workstation's name survives and the price is still 10000, so neither refused call
    // wrote part of its work.
    EXPECT_EQ(stored.value("name").toString(), QStringLiteral("礼堂"));
    EXPECT_DOUBLE_EQ(stored.value("total").toDouble(), 10000);
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);

    // loaded again, the card is written
    const assets::CardValues fresh = *LoadHouse(db(), session.unitScope(), id);
    // The edit has to be made again on the fresh copy; texts taken from the old one would bring
    // back the former name.
    HouseTexts now = editedHouse(fresh);
    now.insert(QStringLiteral("total"), QStringLiteral("20000"));
    UpdateHouse(db(), session, fresh, TypedHouse(now, HouseCommand::Modify, fresh));
    EXPECT_DOUBLE_EQ(storedHouse(QStringLiteral("20240001")).value("total").toDouble(), 20000);
}

TEST_F(BuildingsDb, SaveAsStoresACopyWithAConditionRowOfTheUnit)
{
    const int id = storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    HouseTexts e = editedHouse(*LoadHouse(db(), session.unitScope(), id));
    // A copy needs a code that is free in the unit; the original keeps 20240001.
    e.insert(QStringLiteral("code"), QStringLiteral("20240002"));
    // a department of another unit is none of this unit's
    e.insert(QStringLiteral("office"), QStringLiteral("00003.教务处"));
    EXPECT_EQ(RefusalOf([&] { SaveHouseAs(db(), session, TypedHouse(e, HouseCommand::SaveAs)); }).message(),
              QStringLiteral("该部门号不存在，请重新输入!"));
    // The original card and no condition row: the refusal came before either of the two rows was
    // written.
    EXPECT_EQ(count(QStringLiteral("house")) + count(QStringLiteral("housestates")), 1);

    e.insert(QStringLiteral("office"), QStringLiteral("00001"));
    SaveHouseAs(db(), session, TypedHouse(e, HouseCommand::SaveAs));
    const QVariantMap copy = storedHouse(QStringLiteral("20240002"));
    EXPECT_EQ(copy.value("office").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(copy.value("name").toString(), QStringLiteral("教学楼"));
    // No search condition is needed, because the save-as wrote the table's one row.
    const QVariantMap condition = db().row(QStringLiteral("select * from housestates"));
    EXPECT_EQ(condition.value("housecode").toString(), QStringLiteral("20240002"));
    EXPECT_EQ(condition.value("housename").toString(), QStringLiteral("教学楼"));
    EXPECT_EQ(condition.value("states").toString(), QStringLiteral("好"));
    // The day of the save, not a date taken over from the card.
    EXPECT_EQ(condition.value("optiondate").toString(), TodayText());
    EXPECT_EQ(condition.value("usekind").toString(), QStringLiteral("办公"));
    // Price and area are those of the copied card.
    EXPECT_DOUBLE_EQ(condition.value("total").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(condition.value("buildarea").toDouble(), 800);
    EXPECT_EQ(condition.value("state").toString(), QStringLiteral("0"));
    EXPECT_EQ(condition.value("optioner").toString(), QStringLiteral("张三"));
    EXPECT_EQ(condition.value("dwbm").toString(), QStringLiteral("U1"));
}

TEST_F(BuildingsDb, DeletingACardRemovesOnlyItsUnitsConditionRows)
{
    const int id = storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U2"));
    addDepreciationRows(db(), QStringLiteral("20240001"), QStringLiteral("U1"));
    // Two rows for U1 and one for U2, all under the same code: the deletion must take both of the
    // first and leave the last.
    for (const char *unit : {"U1", "U1", "U2"})
        db().execute(QStringLiteral("insert into housestates (housecode, states, state, dwbm) values ('20240001', '好', '0', ?)"),
                     {QString::fromLatin1(unit)});
    // Empty card values stand for no card selected, which is refused before anything is deleted.
    EXPECT_EQ(RefusalOf([&] { DeleteHouse(db(), session, assets::CardValues()); }).message(), QStringLiteral("请选择要删除的记录！"));

    // Loaded right here, since a card that differs from the stored one would be refused as changed
    // by another.
    DeleteHouse(db(), session, *LoadHouse(db(), session.unitScope(), id));
    EXPECT_TRUE(storedHouse(QStringLiteral("20240001")).isEmpty());
    EXPECT_FALSE(storedHouse(QStringLiteral("20240001"), QStringLiteral("U2")).isEmpty());
    EXPECT_EQ(count(QStringLiteral("housestates"), QStringLiteral("dwbm='U1'")), 0);
    EXPECT_EQ(count(QStringLiteral("housestates"), QStringLiteral("dwbm='U2'")), 1);
    // the depreciation rows stay
    EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
}

}  // namespace quorin::buildings::test
