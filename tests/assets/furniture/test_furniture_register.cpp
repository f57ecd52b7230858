// The furniture register's saves: a batch card's figures and its funding check, single items under
// stepping numbers (all or none), the save-as copy, the numbers free within a unit, the department
// and condition it derives, a modification with its change record, the rows that follow a new
// number and the registered figures of a partly disposed card, and the deletion.

#include <QDate>
#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "assets/furniture/logic/FurnitureRegister.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::furniture::test {

namespace {

// The tests share one pattern: saveOf gives a save that passes the checks, a test overwrites
// single texts in it, and the stored row or the refusal message shows what the register made of
// it. For modifications, loaded reads the card back and editedOf turns it into the save, so both
// sides start equal and only the overwritten texts count as changes.
class FurnitureRegister : public FurnitureDb {
protected:
    // What the register holds for a new card: 办公桌 of class 902000 in 00001 办公室, the quantity
    // at the unit price, and the whole value under the fiscal appropriation.
    static FurnitureSave saveOf(const QString &number, int quantity = 1, const QString &unitPrice = QStringLiteral("100"),
                                EntryKind kind = EntryKind::Batch)
    {
        FurnitureSave save;
        save.kind = kind;
        // The value is worked out once, here: 5 at "120" gives 600 for both price and caizxjfly,
        // so the funds match from the start. A test that later overwrites num, dj or price must
        // set the funds itself where they should still match.
        const QString value = NumberText(quantity * unitPrice.toDouble());
        save.texts = {{"classifyno", QStringLiteral("902000")},
                      {"classifyno_qt", QStringLiteral("12025103")},
                      {"name", QStringLiteral("办公桌")},
                      {"fitmentno", number},
                      {"num", QString::number(quantity)},
                      {"units", QStringLiteral("件")},
                      {"dj", unitPrice},
                      {"price", value},
                      {"caizxjfly", value},
                      {"state", QStringLiteral("在用")},
                      {"office", QStringLiteral("00001.办公室")},
                      {"usedirection", QStringLiteral("自用")},
                      {"src", QStringLiteral("购置")},
                      {"service_nx", QStringLiteral("10")},
                      {"dutyman", QStringLiteral("王五")},
                      {"buydate", QStringLiteral("2024-03-01")},
                      {"accountdate", QStringLiteral("2024-03-01")},
                      {"optiondate", QStringLiteral("2024-03-01")},
                      {"zb_true", QStringLiteral("0")}};
        return save;
    }

    // The loaded card as the register shows it, for a modification.
    static FurnitureSave editedOf(const assets::CardValues &card)
    {
        // Every card column is copied as text, so a column the test leaves alone compares equal to
        // the loaded card. The entry kind and the digits keep their defaults.
        FurnitureSave save;
        for (const QString &column : FurnitureCardTable().columnNames())
            save.texts.insert(column, card.text(column));
        return save;
    }

    // The id is looked up by number first, then the card is loaded within the session's unit
    // scope. The number must be stored and visible to that unit, because the result is
    // dereferenced at once.
    assets::CardValues loaded(const QString &number)
    {
        return *LoadFurniture(db(), session.unitScope(), storedFurniture(number).value(QStringLiteral("id")).toInt());
    }

    // Turns a refusal into its message so that a test can compare texts. An empty result means the
    // call went through; an exception of another type is not caught and fails the test.
    static QString refusalOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    }
};

TEST_F(FurnitureRegister, ABatchCardStoresQuantityTimesUnitPriceAndTheDerivedColumns)
{
    FurnitureSave save = saveOf(QStringLiteral("20240001"), 5, QStringLiteral("120"));
    // These three texts drive derived columns: 闲置 is expected as sign 8, 经营 as usekind 2, and the
    // emptied src is expected to fall back to 购置.
    save.texts.insert(QStringLiteral("state"), QStringLiteral("闲置"));
    save.texts.insert(QStringLiteral("usedirection"), QStringLiteral("经营"));
    save.texts.insert(QStringLiteral("src"), QString());
    // A batch is one card for all its pieces, so five desks return a single number.
    EXPECT_EQ(InsertFurniture(db(), session, save), QStringList{QStringLiteral("20240001")});
    const QVariantMap row = storedFurniture(QStringLiteral("20240001"));
    EXPECT_EQ(row.value("num").toInt(), 5);
    // A new card's registered figures start equal to its current ones: startnum 5 beside num 5,
    // and startprice 600 beside price 600. They part only when some of the pieces are disposed of
    // later.
    EXPECT_EQ(row.value("startnum").toInt(), 5);
    EXPECT_DOUBLE_EQ(row.value("dj").toDouble(), 120);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 600);
    EXPECT_DOUBLE_EQ(row.value("startprice").toDouble(), 600);
    EXPECT_DOUBLE_EQ(row.value("caizxjfly").toDouble(), 600);
    EXPECT_EQ(row.value("sign").toString(), QStringLiteral("8"));
    EXPECT_EQ(row.value("usekind").toString(), QStringLiteral("2"));
    EXPECT_EQ(row.value("src").toString(), QStringLiteral("购置"));
    EXPECT_EQ(row.value("class6").toString(), QStringLiteral("03"));
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(row.value("officecode").toString(), QStringLiteral("00001"));
    // The save carries no jiazlx, dwname or optioner. The register fills them in, the last two
    // from the session's unit and user.
    EXPECT_EQ(row.value("jiazlx").toString(), QStringLiteral("原值"));
    EXPECT_EQ(row.value("dwname").toString(), session.CurUnitName);
    EXPECT_EQ(row.value("optioner").toString(), session.CurUserName);
}

TEST_F(FurnitureRegister, TheFundsMustMakeUpTheValueStored)
{
    // Each row must reach 5 × 120 = 600. The first makes 400 + 100 + 100 = 600 and passes, the
    // second stops at 500. The third passes as 500 + 100, its 50 being contained in the 100;
    // adding it again would give 650. An empty text counts as nothing.
    const struct {
        const char *name;
        const char *fiscal, *income, *budgetOutside, *other;
        bool passes;
    } cases[] = {
        {"400 / 100 / 100", "400", "100", "", "100", true},
        {"400 / 100 / 0", "400", "100", "", "0", false},
        // the part of the operating income outside the budget is not added again
        {"500 / 100 with 50 of it outside the budget", "500", "100", "50", "", true},
        // the value typed is no measure: 650 of funds stands against 5 × 120 stored
        {"650 against 600 stored", "650", "", "", "", false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each case its own number, 20240001 to 20240004. With a shared number,
        // a card stored by an earlier case would cause a refusal for the number instead of the
        // funds.
        FurnitureSave save = saveOf(QStringLiteral("2024000%1").arg(++n), 5, QStringLiteral("120"));
        // The typed value is 650 in all cases, so the passing ones also show that it is not
        // compared with the funds.
        save.texts.insert(QStringLiteral("price"), QStringLiteral("650"));
        save.texts.insert(QStringLiteral("caizxjfly"), QString::fromLatin1(c.fiscal));
        save.texts.insert(QStringLiteral("syjfly"), QString::fromLatin1(c.income));
        save.texts.insert(QStringLiteral("syyswjfly"), QString::fromLatin1(c.budgetOutside));
        save.texts.insert(QStringLiteral("qitjfly"), QString::fromLatin1(c.other));
        const QString refusal = refusalOf([&] { InsertFurniture(db(), session, save); });
        EXPECT_EQ(refusal, c.passes ? QString() : QStringLiteral("原值应等于财政性资金+其他资金之和！"));
        // A refused save must leave no card behind, so the rows are counted under the case's own
        // number.
        EXPECT_EQ(count(QStringLiteral("fitment"), QStringLiteral("fitmentno=?"), {save.texts.value("fitmentno")}), c.passes ? 1 : 0);
    }
}

TEST_F(FurnitureRegister, SingleItemsStepTheirNumbersAndAreWrittenAllOrNone)
{
    const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
    // Three single items at 80 are typed as one save worth 240. It is expected to become three
    // cards of quantity 1, numbered 0007 to 0009, each worth 80.
    FurnitureSave save = saveOf(year + QStringLiteral("0007"), 3, QStringLiteral("80"), EntryKind::SingleItems);
    EXPECT_EQ(InsertFurniture(db(), session, save),
              (QStringList{year + QStringLiteral("0007"), year + QStringLiteral("0008"), year + QStringLiteral("0009")}));
    for (const QString &suffix : {QStringLiteral("0007"), QStringLiteral("0008"), QStringLiteral("0009")}) {
        const QVariantMap row = storedFurniture(year + suffix);
        EXPECT_EQ(row.value("num").toInt(), 1);
        EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 80);
        EXPECT_DOUBLE_EQ(row.value("dj").toDouble(), 80);
        EXPECT_DOUBLE_EQ(row.value("startprice").toDouble(), 80);
        // each card carries its part of the funds typed for the three
        EXPECT_DOUBLE_EQ(row.value("caizxjfly").toDouble(), 80);
        // No price_jz is typed; the register sets it to the single card's value, not to the 240 of
        // the whole save.
        EXPECT_DOUBLE_EQ(row.value("price_jz").toDouble(), 80);
    }
    // parts that do not divide evenly leave the rest to the last card
    save = saveOf(year + QStringLiteral("0101"), 3, QStringLiteral("100"), EntryKind::SingleItems);
    // The two funds make up 3 × 100 = 300. Of the 200, two cards take 66.67 and the last takes 200
    // - 133.34 = 66.66; of the 100, two take 33.33 and the last 33.34. So the parts add up to what
    // was typed, and each card's funds still make exactly 100.
    save.texts.insert(QStringLiteral("caizxjfly"), QStringLiteral("200"));
    save.texts.insert(QStringLiteral("qitjfly"), QStringLiteral("100"));
    InsertFurniture(db(), session, save);
    EXPECT_DOUBLE_EQ(storedFurniture(year + QStringLiteral("0101")).value("caizxjfly").toDouble(), 66.67);
    EXPECT_DOUBLE_EQ(storedFurniture(year + QStringLiteral("0103")).value("caizxjfly").toDouble(), 66.66);
    EXPECT_DOUBLE_EQ(storedFurniture(year + QStringLiteral("0103")).value("qitjfly").toDouble(), 33.34);
    // a round meeting a number in use refuses the whole save
    save = saveOf(year + QStringLiteral("0005"), 4, QStringLiteral("80"), EntryKind::SingleItems);
    // The rounds would use 0005 to 0008, and 0007 is taken by the first save. The numbers 0005 and
    // 0006 are free, so the unchanged count of 6 below shows that the rounds before the clash are
    // not kept either.
    EXPECT_EQ(refusalOf([&] { InsertFurniture(db(), session, save); }), QStringLiteral("该家具编号已经存在，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("fitment")), 6);
    // a number that cannot step further is refused at its second round
    save = saveOf(year + QStringLiteral("9999"), 2, QStringLiteral("80"), EntryKind::SingleItems);
    // The first round could use 9999 itself, but four digits have no number after it. The refusal
    // has the wording of a number in use, and the count shows that the 9999 card is not kept.
    EXPECT_EQ(refusalOf([&] { InsertFurniture(db(), session, save); }), QStringLiteral("该家具编号已经存在，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("fitment")), 6);
}

TEST_F(FurnitureRegister, NumbersAreFreeWithinTheUnitAndEndInTheirCounter)
{
    storeFurniture(QStringLiteral("20240001"));
    // 20240002 is in use in U2 only, so the session's unit U1 may still take it below.
    storeFurniture(QStringLiteral("20240002"), QStringLiteral("U2"));
    EXPECT_EQ(refusalOf([&] { InsertFurniture(db(), session, saveOf(QStringLiteral("20240001"))); }),
              QStringLiteral("该家具编号已经存在，请重新输入！"));
    EXPECT_NO_THROW(InsertFurniture(db(), session, saveOf(QStringLiteral("20240002"))));
    // The code for unnumbered cards is exempt from the uniqueness rule, so saving it twice must
    // work both times.
    EXPECT_NO_THROW(InsertFurniture(db(), session, saveOf(UnnumberedCode())));
    EXPECT_NO_THROW(InsertFurniture(db(), session, saveOf(UnnumberedCode())));
    // The number must end in digits even for a batch of one piece, where nothing is stepped.
    EXPECT_EQ(refusalOf([&] { InsertFurniture(db(), session, saveOf(QStringLiteral("2024000A"))); }),
              QStringLiteral("本系统末尾所支持数字编号位数有误!"));
    // The four are the card stored directly, 20240002 and the two unnumbered ones. Neither refused
    // save added a row, and the U2 card is not counted.
    EXPECT_EQ(count(QStringLiteral("fitment"), QStringLiteral("dwbm='U1'")), 4);
}

TEST_F(FurnitureRegister, TheChecksComeInTheRegistersOrder)
{
    // Each case spoils one text of a fresh save that would otherwise pass, so the message belongs
    // to that text alone. Empty and unreadable figures have separate messages, as dj shows with ""
    // and "1.2.3". An empty price is refused even though the stored value is quantity times unit
    // price. The last case sets zb_true to 1 without giving a class number for it.
    const struct {
        const char *column;
        const char *text;
        const char16_t *message;
    } cases[] = {
        {"classifyno", "", u"请选择要增加的家具类型！"},
        {"fitmentno", "", u"请输入家具编号！"},
        {"state", "", u"请选择家具现状！"},
        {"office", "", u"请选择使用部门！"},
        {"dj", "", u"请输入单价！"},
        {"dj", "1.2.3", u"输入的单价无效！"},
        {"price", "", u"请输入金额！"},
        {"price", "abc", u"输入的金额无效！"},
        {"office", "00003.教务处", u"该部门号不存在，请重新输入!"},
        {"zb_true", "1", u"改设备为教育装备所用！请选择装备分类号！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        FurnitureSave save = saveOf(QStringLiteral("20240001"));
        // The column names are plain ASCII, but the texts include a department name in Chinese,
        // which has to be read as UTF-8.
        save.texts.insert(QString::fromLatin1(c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(refusalOf([&] { CheckFurnitureSave(db(), session, save, FurnitureCommand::New); }),
                  QString::fromUtf16(c.message));
    }
    // The check on its own writes nothing.
    EXPECT_EQ(count(QStringLiteral("fitment")), 0);
}

TEST_F(FurnitureRegister, TheOwnUnitsDepartmentIsTheEntryOfItsCode)
{
    // The entry 00000 has to exist in classify before the save, since a department number without
    // an entry is refused.
    db().execute(QStringLiteral("insert into classify (classify, code, name, dwbm) values ('单位', '00000', '本单位', '')"));
    FurnitureSave save = saveOf(QStringLiteral("20240001"));
    save.texts.insert(QStringLiteral("office"), QStringLiteral("00000.本单位"));
    InsertFurniture(db(), session, save);
    EXPECT_EQ(storedFurniture(QStringLiteral("20240001")).value("office").toString(), QStringLiteral("00000.本单位"));
    // a department of no unit is every unit's
    save = saveOf(QStringLiteral("20240002"));
    // The typed text separates code and name with 、 while the stored one is expected with a dot,
    // so the register brings both spellings to one form.
    save.texts.insert(QStringLiteral("office"), QStringLiteral("00002、财务处"));
    InsertFurniture(db(), session, save);
    EXPECT_EQ(storedFurniture(QStringLiteral("20240002")).value("office").toString(), QStringLiteral("00002.财务处"));
}

TEST_F(FurnitureRegister, ACopySingleItemsStepsByFourDigits)
{
    storeFurniture(QStringLiteral("A-0009"));
    FurnitureSave save = saveOf(QStringLiteral("A-0010"), 2, QStringLiteral("50"), EntryKind::SingleItems);
    // The save asks for 2 digits, yet the refusal for B-00X1 below speaks of the last four.
    save.digits = 2;
    EXPECT_EQ(SaveFurnitureAs(db(), session, save), (QStringList{QStringLiteral("A-0010"), QStringLiteral("A-0011")}));
    save.texts.insert(QStringLiteral("fitmentno"), QStringLiteral("B-00X1"));
    EXPECT_EQ(refusalOf([&] { SaveFurnitureAs(db(), session, save); }), QStringLiteral("本系统末尾四位只支持数字编号!"));
    // The number is still the bad B-00X1, so getting the message about the class shows that the
    // class is checked before the number. The wording also differs from the one for a new card.
    save.texts.insert(QStringLiteral("classifyno"), QString());
    EXPECT_EQ(refusalOf([&] { SaveFurnitureAs(db(), session, save); }), QStringLiteral("请输入要增加的家具类型！"));
}

TEST_F(FurnitureRegister, AModificationRecordsItsChangesAndTakesTheRowsOfTheCardAlong)
{
    storeFurniture(QStringLiteral("20240001"), QStringLiteral("U1"), {{"caizxjfly", 600.0}});
    // An earlier record under the old number. With the one written by the modification it makes
    // the two records expected under 20240101 further down.
    db().execute(QStringLiteral("insert into bdk (type, classify, code, memo, dwbm) values ('家具', '修改', '20240001', '旧记录', 'U1')"));
    for (const char *table : {"zjbase", "fqzj"})
        db().execute(QStringLiteral("insert into %1 (classify, drinum, driname, dwbm) values ('家具', '20240001', '办公桌', 'U1')")
                         .arg(QLatin1String(table)));
    const assets::CardValues card = loaded(QStringLiteral("20240001"));
    FurnitureSave save = editedOf(card);
    save.texts.insert(QStringLiteral("state"), QStringLiteral("闲置"));
    save.texts.insert(QStringLiteral("fitmentno"), QStringLiteral("20240101"));
    save.texts.insert(QStringLiteral("name"), QStringLiteral("会议桌"));
    // The update needs both sides: the loaded card for the old values and the save for the new
    // ones. It returns the text of the change record, or an empty text if there was nothing to
    // record.
    const QString memo = UpdateFurniture(db(), session, card, save);

    const QStringList lines = memo.split(QStringLiteral("\r\n"));
    // Six lines are the heading, the introduction, three changes and the operator. The size is
    // asserted because the lines are then read by index.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("类型：家具，方式：修改")));
    EXPECT_EQ(lines.at(1), QStringLiteral("修改记录如下:"));
    // The changes are listed in the register's own order, name, number, state, although the test
    // set the state first.
    EXPECT_EQ(lines.at(2), QStringLiteral("1.原名称：办公桌 新名称：会议桌"));
    EXPECT_EQ(lines.at(3), QStringLiteral("2.原家具编号：20240001 新家具编号：20240101"));
    EXPECT_EQ(lines.at(4), QStringLiteral("3.原现状：在用 新现状：闲置"));
    EXPECT_EQ(lines.at(5), QStringLiteral("操作员:") + session.CurUserName);
    // The record is found by its full text, since its code is already the new number.
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where memo=?"), {memo});
    EXPECT_EQ(record.value("code").toString(), QStringLiteral("20240101"));
    EXPECT_EQ(record.value("type").toString(), QStringLiteral("家具"));
    EXPECT_EQ(record.value("classifyno").toString(), QStringLiteral("902000"));
    EXPECT_EQ(record.value("oldstate").toString(), QStringLiteral("在用"));
    EXPECT_EQ(record.value("newstate").toString(), QStringLiteral("闲置"));
    // The department did not change, so its old value stays empty instead of repeating the current
    // one. Likewise the total is 0, because it holds the difference in value and not the value.
    EXPECT_EQ(record.value("oldoffice").toString(), QString());
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 0);
    // the earlier record and the depreciation rows follow the new number and name
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='20240101' and classify='修改'")), 2);
    for (const char *table : {"zjbase", "fqzj"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("drinum='20240101' and driname='会议桌'")), 1) << table;
    const QVariantMap row = storedFurniture(QStringLiteral("20240101"));
    EXPECT_EQ(row.value("sign").toString(), QStringLiteral("8"));
    // a change of nothing recorded writes no record
    const int records = count(QStringLiteral("bdk"));
    // The card has to be loaded again: the first one still holds the old number, name and state,
    // and would show them as changes once more.
    const assets::CardValues again = loaded(QStringLiteral("20240101"));
    EXPECT_TRUE(UpdateFurniture(db(), session, again, editedOf(again)).isEmpty());
    EXPECT_EQ(count(QStringLiteral("bdk")), records);
}

TEST_F(FurnitureRegister, APartlyDisposedCardKeepsItsRegisteredFiguresUnlessQuantityOrPriceChange)
{
    // 10 registered at 100, 3 disposed of
    storeFurniture(QStringLiteral("20240001"), QStringLiteral("U1"),
                   {{"startnum", 10}, {"num", 7}, {"dj", 100.0}, {"startprice", 1000.0}, {"price", 700.0}, {"caizxjfly", 700.0}});
    assets::CardValues card = loaded(QStringLiteral("20240001"));
    FurnitureSave save = editedOf(card);
    // field2 is neither quantity nor price, so the registered 10 pieces and 1000 must survive
    // beside the current 7 pieces and 700.
    save.texts.insert(QStringLiteral("field2"), QStringLiteral("二楼"));
    UpdateFurniture(db(), session, card, save);
    QVariantMap row = storedFurniture(QStringLiteral("20240001"));
    EXPECT_EQ(row.value("startnum").toInt(), 10);
    EXPECT_DOUBLE_EQ(row.value("startprice").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 700);

    card = loaded(QStringLiteral("20240001"));
    save = editedOf(card);
    save.texts.insert(QStringLiteral("dj"), QStringLiteral("110"));
    // The seven remaining pieces at 110 make 770, and the funds have to follow or the funding
    // check would refuse the save. The price text is left at the loaded 700, yet 770 is stored.
    save.texts.insert(QStringLiteral("caizxjfly"), QStringLiteral("770"));
    const QString memo = UpdateFurniture(db(), session, card, save);
    row = storedFurniture(QStringLiteral("20240001"));
    // The new unit price makes the registered figures start again from the pieces still there: 7
    // and 770, not 10 and 1100.
    EXPECT_EQ(row.value("startnum").toInt(), 7);
    EXPECT_DOUBLE_EQ(row.value("startprice").toDouble(), 770);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 770);
    // Only the item's text is matched, from the dot after its number, so its place among the
    // changes does not matter.
    EXPECT_TRUE(memo.contains(QStringLiteral(".原金额：700 新金额：770　差额：70"))) << memo.toStdString();
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where memo=?"), {memo});
    EXPECT_DOUBLE_EQ(record.value("oldtotal").toDouble(), 700);
    EXPECT_DOUBLE_EQ(record.value("newtotal").toDouble(), 770);
    // The record's total is the difference, 770 - 700 = 70.
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 70);
}

TEST_F(FurnitureRegister, AModificationNeedsALoadedCardAndAFreeNumber)
{
    storeFurniture(QStringLiteral("20240001"));
    storeFurniture(QStringLiteral("20240002"));
    const assets::CardValues card = loaded(QStringLiteral("20240001"));
    FurnitureSave save = editedOf(card);
    // No loaded card is passed with the command Modify, and this is refused although the texts
    // themselves are complete.
    EXPECT_EQ(refusalOf([&] { CheckFurnitureSave(db(), session, save, FurnitureCommand::Modify); }),
              QStringLiteral("请选择要修改的设备！"));
    save.texts.insert(QStringLiteral("fitmentno"), QStringLiteral("20240002"));
    EXPECT_EQ(refusalOf([&] { UpdateFurniture(db(), session, card, save); }), QStringLiteral("该家具编号已经存在，请重新输入！"));
    save.texts.insert(QStringLiteral("state"), QString());
    // The number is still the taken 20240002, but the missing condition is reported, so that check
    // comes first. The message says 设备 where the one for a new card says 家具.
    EXPECT_EQ(refusalOf([&] { UpdateFurniture(db(), session, card, save); }), QStringLiteral("请选择设备现状！"));
}

TEST_F(FurnitureRegister, ADeletionLeavesTheCardsRecordsAndDepreciation)
{
    storeFurniture(QStringLiteral("20240001"));
    db().execute(QStringLiteral("insert into bdk (type, classify, code, dwbm) values ('家具', '修改', '20240001', 'U1')"));
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm) values ('家具', '20240001', 'U1')"));
    // The card's row is really removed, not marked. Its change record and its depreciation row
    // stay under the old number.
    DeleteFurniture(db(), session, loaded(QStringLiteral("20240001")));
    EXPECT_EQ(count(QStringLiteral("fitment")), 0);
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);
    EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
}

TEST_F(FurnitureRegister, TheSearchesListTheCurrentUnitsLiveCards)
{
    storeFurniture(QStringLiteral("20240001"), QStringLiteral("U1"), {{"name", QStringLiteral("会议桌")}});
    storeFurniture(QStringLiteral("20240002"), QStringLiteral("U1"), {{"name", QStringLiteral("椅子")}});
    // Each row but the first misses the name search for a reason of its own: 椅子 has no 桌 in its
    // name, 书桌 has sign 1 and is not live, and 课桌 belongs to U2.
    storeFurniture(QStringLiteral("20240003"), QStringLiteral("U1"), {{"name", QStringLiteral("书桌")}, {"sign", "1"}});
    storeFurniture(QStringLiteral("20240004"), QStringLiteral("U2"), {{"name", QStringLiteral("课桌")}});
    // The numbers are collected in the order of the list, so the comparisons below also fix its
    // order.
    auto numbers = [this](const ListQuery &q) {
        QStringList list;
        for (const QVariantMap &row : q.rows(db()))
            list << row.value(QStringLiteral("fitmentno")).toString();
        return list;
    };
    EXPECT_EQ(numbers(FurnitureSearchList(FurnitureSearch::Name, QStringLiteral("桌"), session.unitScope())),
              QStringList{QStringLiteral("20240001")});
    EXPECT_EQ(numbers(FurnitureSearchList(FurnitureSearch::Number, QStringLiteral("2024"), session.unitScope())),
              (QStringList{QStringLiteral("20240001"), QStringLiteral("20240002")}));
    EXPECT_EQ(numbers(FurnitureSearchList(FurnitureSearch::Class, QStringLiteral("90"), session.unitScope())).size(), 2);
    // the custodian search, too, lists the current unit's cards only
    EXPECT_EQ(numbers(CustodianSearchList(QStringLiteral("00001.办公室"), QStringLiteral("王"), session.unitScope())),
              (QStringList{QStringLiteral("20240001"), QStringLiteral("20240002")}));
}

TEST_F(FurnitureRegister, ManufacturersAreFoundAndAddedOnce)
{
    EXPECT_FALSE(FindManufacturer(db(), QStringLiteral("华美家具")));
    AddManufacturer(db(), {{"dw", QStringLiteral("华美家具")}, {"name", QStringLiteral("李经理")}, {"phone", QStringLiteral("123")}});
    // The same manufacturer with another contact is passed over without an error. The first
    // contact stays, as the check for 李经理 shows.
    AddManufacturer(db(), {{"dw", QStringLiteral("华美家具")}, {"name", QStringLiteral("另一人")}});
    EXPECT_EQ(ManufacturerNames(db()), QStringList{QStringLiteral("华美家具")});
    const auto contact = FindManufacturer(db(), QStringLiteral("华美家具"));
    // The pointer-like result is read on the next line, so the test has to stop here if nothing
    // was found.
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->value(QStringLiteral("name")), QStringLiteral("李经理"));
}

}  // namespace

}  // namespace quorin::furniture::test
