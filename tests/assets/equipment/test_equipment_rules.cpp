// The equipment rules that need no database: status and class derivation, card numbering, the
// checks before a save, the change text and the depreciation figures.
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "Refusals.h"
#include "assets/equipment/logic/CardNumbers.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Derivation.h"

using namespace quorin;
using namespace quorin::equipment;


TEST(EquipmentDerivation, SignFromConditionText)
{
    // The first three texts have signs of their own; 在用, 闲置, 待报废 and the empty text give 0. Blanks
    // around the text are ignored, as the last case shows.
    const struct {
        const char16_t *state;
        const char *sign;
    } cases[] = {
        {u"有帐无物(盘亏)", "2"}, {u"有物无帐(盘盈)", "3"}, {u"未验收入库", "4"}, {u"在用", "0"},
        {u"闲置", "0"},           {u"待报废", "0"},         {u"", "0"},           {u" 未验收入库 ", "4"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeriveSign(QString::fromUtf16(c.state)), QString::fromLatin1(c.sign)) << QString::fromUtf16(c.state);
}

TEST(EquipmentDerivation, ClassesFromTheFirstTwoDigits)
{
    // The first two characters decide, so 4501 goes by 45 and gives 04 and 02. Codes between the
    // groups, such as 22 or 48, and text that is no number get an empty class11 and 06 as class6.
    const struct {
        const char *classifyno;
        const char *class11;   // "" = none
        const char *class6;
    } cases[] = {
        {"0101", "01", "06"},   {"0201", "02", "01"},   {"06", "03", "03"},     {"2199", "03", "03"},
        {"25", "04", "02"},     {"4501", "04", "02"},   {"4701", "04", "02"},   {"5311", "05", "03"},
        {"56", "05", "03"},     {"6001", "06", "03"},   {"6501", "06", "03"},   {"68", "07", "03"},
        {"71", "07", "03"},     {"7401", "08", "03"},   {"77", "08", "03"},     {"80", "09", "03"},
        {"82", "09", "03"},     {"8501", "10", "05"},   {"8601", "10", "04"},   {"8701", "10", "04"},
        {"9001", "04", "06"},   {"92", "04", "06"},     {"9901", "04", "04"},
        // outside the table, or no number at all
        {"0301", "", "06"},     {"2201", "", "06"},     {"4801", "", "06"},     {"5701", "", "06"},
        {"8301", "", "06"},     {"93", "", "06"},       {"A101", "", "06"},     {"", "", "06"},
    };
    for (const auto &c : cases) {
        const EquipmentClasses classes = DeriveClasses(QString::fromLatin1(c.classifyno));
        EXPECT_EQ(classes.class11, QString::fromLatin1(c.class11)) << c.classifyno;
        EXPECT_EQ(classes.class6, QString::fromLatin1(c.class6)) << c.classifyno;
        // known() goes by class11, because 06 is also a regular class6: 9001 gives 04 and 06 and
        // is known, 0301 gives an empty class11 and 06 and is not.
        EXPECT_EQ(classes.known(), *c.class11 != '\0') << c.classifyno;
    }
}

TEST(EquipmentDerivation, GeneralRegisterLeavesLandBuildingsBooksAndRelicsToTheirRegisters)
{
    for (const char *code : {"0101", "0201", "8501", "8601", "8701"})
        EXPECT_FALSE(IsGeneralRegisterCode(QString::fromLatin1(code))) << code;
    // 8401 and 8801 lie directly beside the excluded 85 to 87 and so mark both ends of that range.
    for (const char *code : {"0601", "4501", "5311", "8401", "8801", "9901"})
        EXPECT_TRUE(IsGeneralRegisterCode(QString::fromLatin1(code))) << code;
}

TEST(EquipmentNumbering, NextNumber)
{
    // Counting happens in the last four places, and what stands before them is kept. Shorter
    // numbers are filled up: 12 + 1 gives 0013. 9999 has no successor because a fifth digit would
    // be needed, and A12B3 has none because its last four characters include a letter.
    const struct {
        const char *number;
        const char *next;   // nullptr = none
    } cases[] = {
        {"A0098", "A0099"}, {"0099", "0100"}, {"A0099", "A0100"}, {"SB-2024-0001", "SB-2024-0002"},
        {"12", "0013"},     {"1", "0002"},    {"999", "1000"},    {"A9999", nullptr},
        {"9999", nullptr},  {"0001A", nullptr}, {"A12B3", nullptr}, {"", nullptr},
    };
    for (const auto &c : cases) {
        const auto next = NextCardNumber(QString::fromLatin1(c.number));
        if (c.next) {
            // ASSERT leaves the test, so an empty optional is not dereferenced on the next line.
            ASSERT_TRUE(next.has_value()) << c.number;
            EXPECT_EQ(*next, QString::fromLatin1(c.next)) << c.number;
        } else {
            EXPECT_FALSE(next.has_value()) << c.number;
        }
    }
}

TEST(EquipmentNumbering, EveryNumberOfASaveIsWorkedOutFirst)
{
    EXPECT_EQ(CardNumbersFor(QStringLiteral("A0098"), 3).numbers, (QStringList{"A0098", "A0099", "A0100"}));
    // Blanks around the input are dropped, but the first number stays as typed, 12 and not 0012;
    // filling up starts with the second.
    EXPECT_EQ(CardNumbersFor(QStringLiteral(" 12 "), 2).numbers, (QStringList{"12", "0013"}));
    // A9999 has no successor, but a count of 1 needs none. A count of 0 still gives the first
    // number.
    EXPECT_EQ(CardNumbersFor(QStringLiteral("A9999"), 1).numbers, QStringList{"A9999"});
    EXPECT_EQ(CardNumbersFor(QStringLiteral("B0005"), 0).numbers, QStringList{"B0005"});

    // 0001A is refused even for a count of 1, so the form of the first number is checked whether
    // or not a next one is needed.
    const struct {
        const char *first;
        int count;
        const char16_t *message;
    } refused[] = {
        {"A9998", 3, u"该设备编号已经存在，请重新输入！"},   // the third would repeat A9999
        {"0001A", 1, u"本系统只支持数字编号!"},
        {"A12B3", 2, u"本系统只支持数字编号!"},
        {"  ", 1, u"请输入设备编号！"},
    };
    for (const auto &r : refused) {
        const CardNumbers n = CardNumbersFor(QString::fromLatin1(r.first), r.count);
        EXPECT_FALSE(n.ok()) << r.first;
        // A refusal gives no partial list: A9998 and A9999 could be formed, but a caller must not
        // store two cards of three.
        EXPECT_TRUE(n.numbers.isEmpty()) << r.first;
        EXPECT_EQ(n.message, QString::fromUtf16(r.message)) << r.first;
    }
}

// Every empty input is named at once in the editor's order, the first one focused; then the figures.
TEST(EquipmentSaveChecks, MissingInputsTogetherInTheEditorsOrder)
{
    // This card passes, so a refusal comes from the blanked column or the price. The id is there
    // for Modify, which refuses a card without one.
    assets::CardValues full = NewEquipmentCard();
    full.set(QStringLiteral("id"), 7);
    full.set(QStringLiteral("classifyno"), QStringLiteral("5311"));
    full.set(QStringLiteral("name"), QStringLiteral("小轿车"));
    full.set(QStringLiteral("fixtureno"), QStringLiteral("A0001"));
    full.set(QStringLiteral("state"), QStringLiteral("在用"));
    full.set(QStringLiteral("office"), QStringLiteral("00001、办公室"));

    // Missing inputs are joined by line breaks, and the field belongs to the first: no name and no
    // price give two lines and classifyno. A blank price counts as missing, while 12a is present
    // but invalid and has its own text.
    const struct {
        CardCommand command;
        const char *blank;        // column emptied (nullptr: none)
        const char *price;
        const char16_t *message;  // nullptr: passes
        const char *field;
    } cases[] = {
        {CardCommand::New, nullptr, "100", nullptr, ""},
        {CardCommand::New, "name", "", u"请选择要增加的设备！\n请输入单价！", "classifyno"},
        {CardCommand::SaveAs, "classifyno", "100", u"请输入要增加的设备！", ""},
        {CardCommand::New, "fixtureno", "100", u"请输入设备编号！", "fixtureno"},
        {CardCommand::New, "state", "", u"请选择设备现状！\n请输入单价！", "state"},
        {CardCommand::New, "office", "100", u"请选择使用部门！", "office"},
        {CardCommand::New, nullptr, " ", u"请输入单价！", "price"},
        {CardCommand::New, nullptr, "12a", u"输入的单价无效！", "price"},
        {CardCommand::Modify, "name", "100.00", nullptr, ""},   // a modification does not test the name
        {CardCommand::Modify, "id", "100", u"请选择要修改的设备！", ""},
    };
    for (const auto &c : cases) {
        assets::CardValues card = full;
        if (c.blank)
            card.set(QString::fromLatin1(c.blank), QString());
        // The label joins command and blanked column, since a failed comparison alone would not
        // show which case it was.
        const QString what = QStringLiteral("%1/%2").arg(int(c.command)).arg(QString::fromLatin1(c.blank ? c.blank : "-"));
        auto check = [&] { CheckCardInput(card, QString::fromLatin1(c.price), c.command); };
        if (!c.message) {
            EXPECT_NO_THROW(check()) << what;
            continue;
        }
        const quorin::Refusal r = quorin::test::RefusalOf(check);
        EXPECT_EQ(r.message(), QString::fromUtf16(c.message)) << what;
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field)) << what;
    }
}

TEST(EquipmentChangeRecord, DedicatedEditorMemoAndColumns)
{
    assets::CardValues stored = NewEquipmentCard();
    stored.set(QStringLiteral("classifyno"), QStringLiteral("4501"));
    stored.set(QStringLiteral("name"), QStringLiteral("B超"));
    stored.set(QStringLiteral("fixtureno"), QStringLiteral("Y0001"));
    stored.set(QStringLiteral("price"), 100);
    stored.set(QStringLiteral("state"), QStringLiteral("在用"));
    stored.set(QStringLiteral("buydate"), QStringLiteral("2020-01-05"));
    assets::CardValues typed = stored;
    // The integer 100 and the double 100.0 have to compare as equal amounts.
    typed.set(QStringLiteral("price"), 100.0);                                  // typed as "100.00"
    typed.set(QStringLiteral("buydate"), QStringLiteral("2020-1-5 00:00:00"));  // the same day written another way
    // A value merely written another way is no change, so the record has to be empty.
    EXPECT_TRUE(assets::BuildChangeRecord(DedicatedChangeTable(), stored.map(), typed.map(), QStringLiteral("2024-06-01"),
                                          QStringLiteral("张三"))
                    .isEmpty());

    // buydate keeps its other spelling from here on, and the memo still lists just two changes.
    typed.set(QStringLiteral("price"), 80.5);
    typed.set(QStringLiteral("state"), QStringLiteral("闲置"));
    const ChangeRecord r =
        assets::BuildChangeRecord(DedicatedChangeTable(), stored.map(), typed.map(), QStringLiteral("2024-06-01"), QStringLiteral("张三"));
    // Changed fields are numbered in sequence, and the difference is new less old: 80.5 - 100 =
    // -19.5. Lines end in \r\n and a full-width space stands before 差额; both belong to the
    // compared text.
    EXPECT_EQ(r.memo, QStringLiteral("操作日期：2024-06-01 类型：设备，方式：修改。\r\n修改记录如下：\r\n"
                                     "1.原金额：100 新金额：80.5　差额：-19.5\r\n2.原现状：在用 新现状：闲置\r\n操作员:张三"));
    EXPECT_DOUBLE_EQ(r.oldTotal, 100);
    EXPECT_DOUBLE_EQ(r.newTotal, 80.5);
    EXPECT_DOUBLE_EQ(r.total, -19.5);
    EXPECT_EQ(r.oldState, QStringLiteral("在用"));
    EXPECT_EQ(r.newState, QStringLiteral("闲置"));
    EXPECT_TRUE(r.oldOffice.isEmpty() && r.oldMan.isEmpty() && r.oldPlace.isEmpty());

    // the vehicle editor's table records no condition columns
    const ChangeRecord v =
        assets::BuildChangeRecord(VehicleChangeTable(), stored.map(), typed.map(), QStringLiteral("2024-06-01"), QStringLiteral("张三"));
    // The text still names the change of state; the table passed in decides whether oldState is
    // filled as well.
    EXPECT_EQ(v.lines, (QStringList{"1.原金额：100 新金额：80.5　差额：-19.5", "2.原现状：在用 新现状：闲置"}));
    EXPECT_TRUE(v.oldState.isEmpty());
}
