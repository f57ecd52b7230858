// The dedicated-equipment cards: which field set a card is written with, what each set writes,
// the change record of a modification, and the medical name catalogue.
#include <gtest/gtest.h>

#include "EquipmentDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/DedicatedCards.h"

namespace quorin::equipment::test {

namespace {

// A card with a distinct text in every text column, as a form that loaded both pages would hold.
assets::CardValues everyColumnFilled()
{
    assets::CardValues card = NewEquipmentCard();
    // Naming the value after its column, as in code-value, makes a text that lands in the wrong
    // column show up in the comparison. num and price are left out because they get numbers below.
    for (const QString &column : EquipmentCardTable().columnNames()) {
        if (column != QStringLiteral("num") && column != QStringLiteral("price"))
            card.set(column, column + QStringLiteral("-value"));
    }
    // Replaces the generated text: a digit followed by a name is needed to tell the two ways of
    // writing outlay apart, one giving 2 and the other 2.自筹.
    card.set(QStringLiteral("outlay"), QStringLiteral("2.自筹"));
    card.set(QStringLiteral("price"), 1500);
    card.set(QStringLiteral("num"), 3);
    card.set(QStringLiteral("id"), 7);
    return card;
}

// The starting card of the tests below, with a medical class. The change record test relies on its
// values, such as the price of 800 and the date 2024-01-05, as the old side of its lines.
assets::CardValues medicalCard(const QString &number)
{
    assets::CardValues c = NewEquipmentCard();
    c.set(QStringLiteral("classifyno"), QStringLiteral("451001"));
    c.set(QStringLiteral("name"), QStringLiteral("手术刀"));
    c.set(QStringLiteral("fixtureno"), number);
    c.set(QStringLiteral("office"), QStringLiteral("00001、办公室"));
    c.set(QStringLiteral("price"), 800);
    c.set(QStringLiteral("state"), QStringLiteral("在用"));
    for (const char *date : {"optiondate", "buydate", "accountdate"})
        c.set(QString::fromLatin1(date), QStringLiteral("2024-01-05"));
    c.set(QStringLiteral("units"), QStringLiteral("台"));
    return c;
}

}  // namespace

// The set depends on whether the class number begins with 47 once leading blanks are dropped: "
// 4702" counts as firearms, while 0470 has the digits in the wrong place and 4 is too short. An
// empty class falls to the basic set.
TEST(DedicatedCards, TheCardsClassChoosesTheFieldSet)
{
    const struct {
        const char *classifyno;
        DedicatedFieldSet set;
    } cases[] = {
        {"470101", DedicatedFieldSet::Firearms}, {"47", DedicatedFieldSet::Firearms},   {" 4702", DedicatedFieldSet::Firearms},
        {"451001", DedicatedFieldSet::Basic},    {"0470", DedicatedFieldSet::Basic},    {"4", DedicatedFieldSet::Basic},
        {"", DedicatedFieldSet::Basic},          {"531101", DedicatedFieldSet::Basic},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FieldSetFor(QString::fromLatin1(c.classifyno)), c.set) << c.classifyno;
}

// Runs through the columns of the card table, so a column added there is checked too: it must be
// carried over by both sets unless it is entered in one of the two lists below.
TEST(DedicatedCards, WhatEachSetWrites)
{
    const assets::CardValues typed = everyColumnFilled();
    const assets::CardValues basic = BasicSetCard(typed, OutlayWrite::FirstCharacter);
    const assets::CardValues basicSaveAs = BasicSetCard(typed, OutlayWrite::WholeText);
    const assets::CardValues firearms = FirearmsSetCard(typed);

    // The columns the firearms set blanks. outlay is among them, so on that page neither its first
    // character nor its whole text is kept.
    const QStringList basicOnly = QStringList{QStringLiteral("code"), QStringLiteral("glclass"), QStringLiteral("depotno"),
                                              QStringLiteral("field1"), QStringLiteral("outlay")}
                                  + OtherInformationColumns();
    // The counterpart for the basic set, which blanks these three.
    const QStringList firearmsOnly{QStringLiteral("zd1"), QStringLiteral("zd2"), QStringLiteral("zd3")};
    // Pins the size of the list. The expectations below are built from this same function, so a
    // column dropped from it by mistake would otherwise be judged by the shortened list.
    EXPECT_EQ(OtherInformationColumns().size(), 27);
    for (const QString &column : EquipmentCardTable().columnNames()) {
        const QVariant value = typed.value(column);
        // outlay is treated apart because it is the one column where the two basic variants
        // differ; for the others, save-as must equal the ordinary write.
        if (column == QStringLiteral("outlay")) {
            EXPECT_EQ(basic.text(QStringLiteral("outlay")), QStringLiteral("2")) << "a new card or a modification keeps the first character";
            EXPECT_EQ(basicSaveAs.text(QStringLiteral("outlay")), QStringLiteral("2.自筹")) << "save-as keeps the whole text";
        } else {
            // A column that belongs to the other set is expected as an empty text, not as the
            // typed value, so what was left over from the other page does not reach the table.
            EXPECT_EQ(basic.value(column), firearmsOnly.contains(column) ? QVariant(QString()) : value) << column;
            EXPECT_EQ(basicSaveAs.value(column), basic.value(column)) << column;
        }
        // Stands outside the branch above, so outlay is checked for the firearms set as well.
        EXPECT_EQ(firearms.value(column), basicOnly.contains(column) ? QVariant(QString()) : value) << column;
    }
    // The id passes through both sets; without it the resulting card would no longer point to the
    // row it was loaded from.
    EXPECT_EQ(basic.id(), 7);
    EXPECT_EQ(firearms.id(), 7);
}

TEST(DedicatedCards, BallisticCheckAndMessagesOfTheFirearmsPage)
{
    EXPECT_EQ(BallisticCheckText(true), QStringLiteral("是"));
    EXPECT_EQ(BallisticCheckText(false), QStringLiteral("否"));
    EXPECT_EQ(BallisticCheckOf(QStringLiteral("是")), std::optional<bool>(true));
    EXPECT_EQ(BallisticCheckOf(QStringLiteral("否")), std::optional<bool>(false));
    // The reading has three outcomes: yes, no, and no value for any other text, the empty one
    // included. A caller must not take the missing value for a no.
    EXPECT_EQ(BallisticCheckOf(QStringLiteral("已验")), std::nullopt);
    EXPECT_EQ(BallisticCheckOf(QString()), std::nullopt);

    // One duplicate refusal goes through four combinations of set and command. The wording changes
    // just for a new card on the firearms page; the field name stays in all four, so the message
    // still belongs to the number.
    const Refusal duplicate(msg::duplicateNumber(), QStringLiteral("fixtureno"));
    const struct {
        DedicatedFieldSet set;
        CardCommand command;
        QString message;
    } cases[] = {
        {DedicatedFieldSet::Firearms, CardCommand::New, QStringLiteral("该编号已经存在，请重新输入！")},
        {DedicatedFieldSet::Firearms, CardCommand::SaveAs, msg::duplicateNumber()},
        {DedicatedFieldSet::Firearms, CardCommand::Modify, msg::duplicateNumber()},
        {DedicatedFieldSet::Basic, CardCommand::New, msg::duplicateNumber()},
    };
    for (const auto &c : cases) {
        const Refusal shown = DedicatedRefusal(duplicate, c.set, c.command);
        EXPECT_EQ(shown.message(), c.message);
        EXPECT_EQ(shown.field(), QStringLiteral("fixtureno"));
    }
    // Uses the very combination that rewords a duplicate, to show that a refusal for another
    // reason keeps its message.
    const Refusal other(msg::unknownDepartment(), QStringLiteral("office"));
    EXPECT_EQ(DedicatedRefusal(other, DedicatedFieldSet::Firearms, CardCommand::New).message(), msg::unknownDepartment());
}

TEST(DedicatedCards, ChangeRecordOfTheBasicPageListsEveryWatchedField)
{
    // Gives an old value to the watched fields that the medical card does not fill, so that the
    // lines of the record have text on both sides.
    assets::CardValues stored = medicalCard(QStringLiteral("Z0001"));
    stored.set(QStringLiteral("field1"), QStringLiteral("一分部"));
    stored.set(QStringLiteral("voucher"), QStringLiteral("V1"));
    stored.set(QStringLiteral("invoice"), QStringLiteral("I1"));
    stored.set(QStringLiteral("outlay"), QStringLiteral("1"));
    stored.set(QStringLiteral("factory"), QStringLiteral("厂甲"));
    stored.set(QStringLiteral("usedirection"), QStringLiteral("教学"));
    stored.set(QStringLiteral("specify"), QStringLiteral("M1"));
    stored.set(QStringLiteral("specs"), QStringLiteral("S1"));
    stored.set(QStringLiteral("username"), QStringLiteral("甲"));
    stored.set(QStringLiteral("account"), QStringLiteral("乙"));
    stored.set(QStringLiteral("abstract"), QStringLiteral("旧"));
    stored.set(QStringLiteral("dutyman"), QStringLiteral("丙"));
    stored.set(QStringLiteral("field2"), QStringLiteral("一楼"));

    // Starts as a copy of the stored card. Fields not set again below, such as units and
    // accountdate, stay equal and must not appear in the record.
    assets::CardValues typed = stored;
    typed.set(QStringLiteral("classifyno"), QStringLiteral("452001"));
    typed.set(QStringLiteral("name"), QStringLiteral("听诊器"));
    typed.set(QStringLiteral("fixtureno"), QStringLiteral("Z0002"));
    typed.set(QStringLiteral("field1"), QStringLiteral("二分部"));
    typed.set(QStringLiteral("office"), QStringLiteral("00002、财务处"));
    // The change of price is the one that adds a difference to its line: 950.5 - 800 = 150.5.
    typed.set(QStringLiteral("price"), 950.5);
    typed.set(QStringLiteral("voucher"), QStringLiteral("V2"));
    typed.set(QStringLiteral("invoice"), QStringLiteral("I2"));
    typed.set(QStringLiteral("outlay"), QStringLiteral("2"));
    typed.set(QStringLiteral("factory"), QStringLiteral("厂乙"));
    typed.set(QStringLiteral("usedirection"), QStringLiteral("科研"));
    typed.set(QStringLiteral("buydate"), QStringLiteral("2024-02-01"));
    typed.set(QStringLiteral("specify"), QStringLiteral("M2"));
    typed.set(QStringLiteral("specs"), QStringLiteral("S2"));
    typed.set(QStringLiteral("state"), QStringLiteral("闲置"));
    typed.set(QStringLiteral("optiondate"), QStringLiteral("2024-02-02"));
    typed.set(QStringLiteral("username"), QStringLiteral("丁"));
    typed.set(QStringLiteral("account"), QStringLiteral("戊"));
    typed.set(QStringLiteral("abstract"), QStringLiteral("新"));
    typed.set(QStringLiteral("dutyman"), QStringLiteral("己"));
    typed.set(QStringLiteral("field2"), QStringLiteral("二楼"));

    // Date and operator are passed in rather than taken from the clock or a session, so the memo
    // can be compared word for word.
    const ChangeRecord record = assets::BuildChangeRecord(DedicatedChangeTableFor(DedicatedFieldSet::Basic), stored.map(),
                                                          typed.map(), QStringLiteral("2024-03-01"), QStringLiteral("张三"));
    // The numbers count the changed fields: with all 21 changed they run from 1 to 21, whereas a
    // card on which the specs alone changed gets that line as number 1. The two heading lines and
    // the operator's line carry no number.
    const QStringList expected{
        QStringLiteral("操作日期：2024-03-01 类型：设备，方式：修改。"),
        QStringLiteral("修改记录如下："),
        QStringLiteral("1.原分类号为：451001 新分类号为：452001"),
        QStringLiteral("2.原名称：手术刀 新名称：听诊器"),
        QStringLiteral("3.原设备编号：Z0001 新设备编号：Z0002"),
        QStringLiteral("4.原二级部门：一分部 新二级部门：二分部"),
        QStringLiteral("5.原使用部门：00001、办公室 新使用部门：00002、财务处"),
        QStringLiteral("6.原金额：800 新金额：950.5　差额：150.5"),
        QStringLiteral("7.原凭证号：V1 新凭证号：V2"),
        QStringLiteral("8.原发票号：I1 新发票号：I2"),
        QStringLiteral("9.原经费来源：1 新经费来源：2"),
        QStringLiteral("10.原厂家：厂甲 新厂家：厂乙"),
        QStringLiteral("11.原使用方向：教学 新使用方向：科研"),
        QStringLiteral("12.原购买日期：2024-01-05 新购买日期：2024-02-01"),
        QStringLiteral("13.原型号：M1 新型号：M2"),
        QStringLiteral("14.原规格：S1 新规格：S2"),
        QStringLiteral("15.原现状：在用 新现状：闲置"),
        QStringLiteral("16.原登记日期：2024-01-05 新登记日期：2024-02-02"),
        QStringLiteral("17.原购置人：甲 新购置人：丁"),
        QStringLiteral("18.原验收人：乙 新验收人：戊"),
        QStringLiteral("19.原摘要：旧 新摘要：新"),
        QStringLiteral("20.原保管员：丙 新保管员：己"),
        QStringLiteral("21.原存放地点：一楼 新存放地点：二楼"),
        QStringLiteral("操作员:张三"),
    };
    // Splitting at the line breaks gives 24 parts: 2 heading lines, 21 changes and the operator. A
    // break after the last line would add an empty part and fail.
    EXPECT_EQ(record.memo.split(QStringLiteral("\r\n")), expected);
    EXPECT_EQ(record.oldState, QStringLiteral("在用"));
    EXPECT_EQ(record.newState, QStringLiteral("闲置"));
    // The total is the price difference, new less old, and not the new price.
    EXPECT_DOUBLE_EQ(record.total, 150.5);

    // the firearms page writes no change record
    EXPECT_TRUE(assets::BuildChangeRecord(DedicatedChangeTableFor(DedicatedFieldSet::Firearms), stored.map(), typed.map(),
                                          QStringLiteral("2024-03-01"), QStringLiteral("张三"))
                    .isEmpty());
}

TEST(DedicatedCards, CatalogueClassCodeSixCharacterRule)
{
    // A code of six characters stays as it is; one of any other length shown here gets a single 0
    // in front. This is no padding to six: 45100 becomes 045100, but 4510011 grows to eight
    // characters and an empty code becomes 0.
    const struct {
        const char *classify;
        const char *classifyno;
    } cases[] = {{"451001", "451001"}, {"45100", "045100"}, {"4510011", "04510011"}, {"", "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(CatalogueClassCode(QString::fromLatin1(c.classify)), QString::fromLatin1(c.classifyno)) << c.classify;
}

using DedicatedCardsDb = EquipmentDb;

TEST_F(DedicatedCardsDb, NameCatalogueFindsTheFirstEntryContainingTheText)
{
    // Clears the catalogue first, so that the searches can find nothing but the three entries
    // below.
    db().execute(QStringLiteral("delete from yyclassname"));
    const QString insert = QStringLiteral("insert into yyclassname (pm_mc, classify, pm_dw, pm_l1) values (?, ?, ?, ?)");
    // The class has five characters on purpose: the lookup must return it by the six-character
    // rule, as 045100, and not as stored.
    db().execute(insert, {QStringLiteral("一次性注射器"), QStringLiteral("45100"), QStringLiteral("支"), QStringLiteral("3")});
    db().execute(insert, {QStringLiteral("心电图机"), QStringLiteral("452101"), QStringLiteral("台"), QStringLiteral("8")});
    // The last value is a text without a usable number, for the case in which years has no value.
    db().execute(insert, {QStringLiteral("牙科椅"), QStringLiteral("457001"), QStringLiteral("张"), QStringLiteral("约十年")});

    // The text sits in the middle of the name, so neither an exact match nor a match of the
    // beginning would find it.
    const auto syringe = LookUpCatalogueName(db(), QStringLiteral("注射"));
    ASSERT_TRUE(syringe.has_value());
    EXPECT_EQ(syringe->classifyno, QStringLiteral("045100"));
    EXPECT_EQ(syringe->units, QStringLiteral("支"));
    EXPECT_EQ(syringe->years, std::optional<int>(3));

    const auto ecg = LookUpCatalogueName(db(), QStringLiteral("电图"));
    ASSERT_TRUE(ecg.has_value());
    EXPECT_EQ(ecg->classifyno, QStringLiteral("452101"));
    EXPECT_EQ(ecg->years, std::optional<int>(8));

    const auto chair = LookUpCatalogueName(db(), QStringLiteral("牙科椅"));
    ASSERT_TRUE(chair.has_value());
    EXPECT_EQ(chair->years, std::nullopt) << "a text that is no number leaves the years as they are";

    EXPECT_FALSE(LookUpCatalogueName(db(), QStringLiteral("呼吸机")).has_value());
    // The whole text is searched for as a name, and no entry contains it. Were it to become part
    // of the SQL condition, 1=1 would hold for every row and an entry would come back.
    EXPECT_FALSE(LookUpCatalogueName(db(), QStringLiteral("' or 1=1 --")).has_value());
}

TEST_F(DedicatedCardsDb, FirearmsCardKeepsItsBulletDataAndLeavesTheBasicColumnsEmpty)
{
    assets::CardValues typed = medicalCard(QStringLiteral("Q0001"));
    // Overrides the medical class of the starting card; the class11 and class6 checked below go
    // with 470101.
    typed.set(QStringLiteral("classifyno"), QStringLiteral("470101"));
    typed.set(QStringLiteral("name"), QStringLiteral("手枪"));
    typed.set(QStringLiteral("field1"), QStringLiteral("一分部"));   // left over from the basic page
    typed.set(QStringLiteral("glclass"), QStringLiteral("A"));
    typed.set(QStringLiteral("zd1"), BallisticCheckText(true));
    typed.set(QStringLiteral("zd2"), QStringLiteral("20"));
    typed.set(QStringLiteral("zd3"), QStringLiteral("五四弹"));
    // The field set is applied before the insertion, which is what empties field1 and glclass. The
    // count of 2 stores two cards whose numbers run on from the typed one: Q0001, then Q0002.
    InsertCards(db(), session, FirearmsSetCard(typed), 2);
    const QList<QVariantMap> rows =
        db().rows(QStringLiteral("select fixtureno, zd1, zd2, zd3, field1, glclass, class11, class6, dwbm from apparatus "
                                 "order by fixtureno"));
    ASSERT_EQ(rows.size(), 2);
    // The query orders by number, so index 1 is the second card.
    EXPECT_EQ(rows.at(1).value(QStringLiteral("fixtureno")).toString(), QStringLiteral("Q0002"));
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(QStringLiteral("zd1")).toString(), QStringLiteral("是"));
        EXPECT_EQ(row.value(QStringLiteral("zd3")).toString(), QStringLiteral("五四弹"));
        EXPECT_TRUE(row.value(QStringLiteral("field1")).toString().isEmpty());
        EXPECT_TRUE(row.value(QStringLiteral("glclass")).toString().isEmpty());
        // The test sets neither class11, class6 nor dwbm on the card, so these checks cover values
        // that are filled in for the operator, on both copies.
        EXPECT_EQ(row.value(QStringLiteral("class11")).toString(), QStringLiteral("04"));
        EXPECT_EQ(row.value(QStringLiteral("class6")).toString(), QStringLiteral("02"));
        EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1")) << "the dedicated-equipment editor writes the unit";
    }
}

TEST_F(DedicatedCardsDb, AClassOutsideTheTableIsRefusedRatherThanGivenAStaleClass)
{
    // A card with a known class is stored first, so that there is an earlier class which a later
    // insertion could wrongly carry over.
    InsertCards(db(), session, BasicSetCard(medicalCard(QStringLiteral("Z0001")), OutlayWrite::FirstCharacter), 1);
    assets::CardValues unknown = medicalCard(QStringLiteral("Z0002"));
    unknown.set(QStringLiteral("classifyno"), QStringLiteral("480101"));
    const Refusal refused =
        quorin::test::RefusalOf([&] { InsertCards(db(), session, BasicSetCard(unknown, OutlayWrite::FirstCharacter), 1); });
    EXPECT_EQ(refused.message(), msg::unknownClass());
    // The refusal names the column at fault, which lets a form point to the class and not to the
    // card as a whole.
    EXPECT_EQ(refused.field(), QStringLiteral("classifyno"));
    // The one card left is the first; the refused insertion added no row.
    EXPECT_EQ(count(QStringLiteral("apparatus")), 1);
}

}  // namespace quorin::equipment::test
