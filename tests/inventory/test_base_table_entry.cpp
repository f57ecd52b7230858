// The inventory base tables typed into a grid: the cell checks (the class mapping and the date as
// tables of cases), the operator's draft, and the cards written from the rows: numbered from the
// property number, each with its unit, exchange identifier, classes and its own row's status, and
// refused whole, naming the row, when a number exists.

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "Refusals.h"
#include "core/data/Session.h"
#include "inventory/logic/BaseTableEntry.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

// Rows of typed cells go through the checks of single cells, the draft and the writing of cards,
// for equipment, furniture and vehicles. CheckBaseCell judges one cell; KeepBaseDraft and
// SaveBaseTableCards take whole lists of rows and refuse the list if one row is bad. A draft is
// kept in a table of its own, can be loaded and printed, and is emptied once its cards are made.
// The unit text below goes whole into a card's office, while the card's dwbm is U1.
const QString kUnit = u"00001、办公室"_s;

// An equipment row: classification, number, name, model, date, quantity, unit price, value,
// factory, custodian, years, state, remark.
BaseRow equipmentRow(const QString &classifyno, const QString &number, const QString &quantity, const QString &state)
{
    // Cell 7, the value, is left empty, so a value seen in a test comes from quantity and unit
    // price unless the test sets it.
    return {classifyno, number, u"电脑"_s, u"P4"_s, u"2020-05-01"_s, quantity, u"3000"_s, QString(), u"联想"_s, u"王五"_s,
            QString(), state, u"备注"_s};
}

class BaseTableEntryTest : public CheckTablesDb {
protected:
    void SetUp() override
    {
        CheckTablesDb::SetUp();
        // The catalogue is cut down to these five codes, so the tests know exactly which ones can
        // be found. 051234, for one, is absent.
        db().execute(u"delete from classname"_s);
        for (const char *code : {"251234", "061234", "041234", "531101", "511101"})
            assets::test::InsertRow(db(), u"classname"_s, {{"classifyno", code}, {"name", "分类"}});
        // The three draft tables start empty, because later tests count their rows.
        for (const char *table : {"lssj", "jjlssj", "jtlssj"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
    }
    UnitScope scope() const { return session.unitScope(); }
    // Turns a refusal into text with a prefix, so a table of cases can hold good results and
    // refusals in one column. Any other exception is not caught and fails the test.
    QString checked(BaseTableKind kind, const BaseRow &row, int column)
    {
        try {
            return CheckBaseCell(db(), kind, row, column);
        } catch (const Refusal &refusal) {
            return u"refused: "_s + refusal.message();
        }
    }
};

struct ClassCase {
    BaseTableKind kind;
    const char16_t *classifyno;
    const char16_t *outcome;   // the cell's text after Enter, or the refusal
};

// The cases also fix the order of the checks. 021234 is not in the catalogue, yet its refusal
// speaks of the kind, so the kind is tested before the catalogue. 051234 passes the kind and fails
// the catalogue; 041234 passes both and fails the class mapping. For vehicles, 041234 already
// fails on the kind, while 511101 gets as far as the mapping. Furniture 901234 is accepted
// although SetUp did not put it in the catalogue.
TEST_F(BaseTableEntryTest, TheClassificationCellIsCheckedOnEnter)
{
    const QList<ClassCase> cases{
        {BaseTableKind::Equipment, u"251234", u"251234"},
        {BaseTableKind::Equipment, u"021234", u"refused: 非设备类"},
        {BaseTableKind::Equipment, u"031234", u"refused: 非设备类"},
        {BaseTableKind::Equipment, u"861234", u"refused: 非设备类"},
        {BaseTableKind::Equipment, u"051234", u"refused: 无此分类号"},
        // in the catalogue, outside the class mapping: refused at its cell
        {BaseTableKind::Equipment, u"041234", u"refused: 分类号“041234”不在分类对照之内"},
        {BaseTableKind::Equipment, u"", u"refused: 请输入分类号"},
        {BaseTableKind::Furniture, u"901234", u"901234"},
        {BaseTableKind::Furniture, u"041234", u"refused: 非家具类"},
        {BaseTableKind::Vehicles, u"531101", u"531101"},
        {BaseTableKind::Vehicles, u"041234", u"refused: 非交通类"},
        {BaseTableKind::Vehicles, u"511101", u"refused: 分类号“511101”不在分类对照之内"},
    };
    for (const ClassCase &c : cases) {
        // The row has a single cell, so the check of column 0 must not rely on the cells after it.
        const BaseRow row{QString::fromUtf16(c.classifyno)};
        EXPECT_EQ(checked(c.kind, row, 0), QString::fromUtf16(c.outcome)) << QString::fromUtf16(c.classifyno).toStdString();
    }
    // the value is the quantity times the unit price
    EXPECT_EQ(checked(BaseTableKind::Equipment, equipmentRow(u"251234"_s, u"1"_s, u"3"_s, {}), 7), u"9000"_s);
    // An empty quantity and one that is not a number are refused with different words.
    EXPECT_EQ(checked(BaseTableKind::Equipment, equipmentRow(u"251234"_s, u"1"_s, QString(), {}), 7),
              u"refused: 数量或单价不能为空！"_s);
    EXPECT_EQ(checked(BaseTableKind::Equipment, equipmentRow(u"251234"_s, u"1"_s, u"x"_s, {}), 7),
              u"refused: 数量或单价出错！"_s);
}

// A row of none would make no card, and an amount is never negative: refused on Enter and, for a
// row that never saw Enter, by the save naming its row and column, with nothing written.
TEST_F(BaseTableEntryTest, AQuantityOfNoneOrANegativeUnitPriceIsRefused)
{
    BaseRow none = equipmentRow(u"251234"_s, u"1000"_s, u"0"_s, u"在用"_s);
    BaseRow negative = equipmentRow(u"251234"_s, u"2000"_s, u"1"_s, u"在用"_s);
    // Cell 6 is the unit price. Cells are counted from 0 here but from 1 in the messages, so this
    // one is reported as 第7列.
    negative[6] = u"-5"_s;
    const struct {
        const char *what;
        BaseRow row;
        int column;
        QString onEnter;
        QString onSave;
    } cases[] = {
        {"quantity 0", none, 5, u"refused: 数量应为1到10000之间的整数"_s, u"第2行：第6列（数量）：数量应为1到10000之间的整数"_s},
        {"unit price -5", negative, 6, u"refused: 单价不能为负数"_s, u"第2行：第7列（单 价）：单价不能为负数"_s},
    };
    // The good row goes first, which makes the bad one row 2. It also shows that a list is written
    // whole or not at all: the good row would make a card by itself, but the count stays 0.
    const BaseRow good = equipmentRow(u"061234"_s, u"3000"_s, u"1"_s, u"在用"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checked(BaseTableKind::Equipment, c.row, c.column), c.onEnter);
        EXPECT_EQ(quorin::test::RefusalOf([&] {
                      SaveBaseTableCards(db(), session, scope(), BaseTableKind::Equipment, {good, c.row}, kUnit);
                  }).message(),
                  c.onSave);
        EXPECT_EQ(count(u"apparatus"_s), 0);
    }
}

struct DateCase {
    const char16_t *text;
    bool valid;
};

// A date must exist and be written as yyyy-MM-dd with its zeros. 2008-02-29 passes because 2008 is
// a leap year, 2006-02-31 is no day, and 2006-2-28 lacks a digit. The year 0206 is refused
// although its form is right.
TEST_F(BaseTableEntryTest, ThePurchaseDateIsACalendarDate)
{
    const QList<DateCase> cases{{u"2006-02-28", true},  {u"2008-02-29", true},  {u"2006-02-31", false},
                                {u"2006-13-01", false}, {u"0206-01-01", false}, {u"2006-2-28", false},
                                {u"2006/02/28", false}, {u"20060228", false}};
    for (const DateCase &c : cases) {
        BaseRow row = equipmentRow(u"251234"_s, u"1"_s, u"1"_s, {});
        row[4] = QString::fromUtf16(c.text);
        // A valid date comes back just as it was typed.
        EXPECT_EQ(checked(BaseTableKind::Equipment, row, 4), c.valid ? row[4] : u"refused: 日期错误"_s) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST_F(BaseTableEntryTest, RowsBecomeNumberedCardsWithTheirUnitClassesAndOwnStatus)
{
    // Quantity 3 from number 1000 makes 1000, 1001 and 1002; quantity 1 from 2000 makes 2000. With
    // nothing from the blank row, that is the 4 the save returns.
    const QList<BaseRow> rows{equipmentRow(u"251234"_s, u"1000"_s, u"3"_s, u"有帐无物(盘亏)"_s),
                              equipmentRow(u"061234"_s, u"2000"_s, u"1"_s, u"在用"_s),
                              {}};   // blank: passed over
    EXPECT_EQ(SaveBaseTableCards(db(), session, scope(), BaseTableKind::Equipment, rows, kUnit), 4);
    const QList<QVariantMap> cards = db().rows(
        u"select fixtureno, num, price, dwbm, vrk_guid, class11, class6, sign, office, buydate from apparatus order by fixtureno"_s);
    ASSERT_EQ(cards.size(), 4);
    QStringList numbers;
    for (const QVariantMap &card : cards) {
        numbers << card.value(u"fixtureno"_s).toString();
        EXPECT_EQ(card.value(u"dwbm"_s).toString(), u"U1"_s);
        // The exchange identifier is 32 upper-case hexadecimal digits, without hyphens or braces.
        EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{32}$"_s).match(card.value(u"vrk_guid"_s).toString()).hasMatch());
        EXPECT_DOUBLE_EQ(card.value(u"num"_s).toDouble(), 1);
        // Each card stands for one piece and carries the unit price of 3000, not the row's 9000.
        EXPECT_DOUBLE_EQ(card.value(u"price"_s).toDouble(), 3000);
        EXPECT_EQ(card.value(u"office"_s).toString(), kUnit);
        EXPECT_EQ(card.value(u"buydate"_s).toString(), u"2020-05-01"_s);
    }
    EXPECT_EQ(numbers, (QStringList{u"1000"_s, u"1001"_s, u"1002"_s, u"2000"_s}));
    // The first card is from the row 251234, the last from 061234. The mapping gives 04 and 02 to
    // the one, 03 and 03 to the other. Their signs differ too: 有帐无物(盘亏) becomes 2 and 在用 becomes
    // 0, so a status is not carried over from one row to the next.
    EXPECT_EQ(cards.first().value(u"class11"_s).toString(), u"04"_s);
    EXPECT_EQ(cards.first().value(u"class6"_s).toString(), u"02"_s);
    EXPECT_EQ(cards.first().value(u"sign"_s).toString(), u"2"_s);
    EXPECT_EQ(cards.last().value(u"class11"_s).toString(), u"03"_s);
    EXPECT_EQ(cards.last().value(u"class6"_s).toString(), u"03"_s);
    EXPECT_EQ(cards.last().value(u"sign"_s).toString(), u"0"_s);

    // the same rows again: refused naming the row, nothing written
    const Refusal again = quorin::test::RefusalOf(
        [&] { SaveBaseTableCards(db(), session, scope(), BaseTableKind::Equipment, {rows.at(1)}, kUnit); });
    // Just the second row is passed this time, so it is named as row 1: rows are counted within
    // the list handed over.
    EXPECT_TRUE(again.message().startsWith(u"第1行："_s)) << again.message().toStdString();
    EXPECT_TRUE(again.message().contains(u"2000"_s));
    EXPECT_EQ(count(u"apparatus"_s), 4);
}

TEST_F(BaseTableEntryTest, FurnitureIsOneCardPerRowAndVehiclesCountFromTheirNumber)
{
    // The cells differ by kind. Furniture has its state in cell 8, where an equipment row has the
    // factory, and its state is followed by custodian and factory.
    const BaseRow furniture{u"901234"_s, u"77"_s, u"桌子"_s, u"1.2米"_s, u"2019-01-01"_s, u"5"_s, u"200"_s, QString(),
                            u"在用"_s, u"张三"_s, u"家具厂"_s, QString()};
    EXPECT_EQ(SaveBaseTableCards(db(), session, scope(), BaseTableKind::Furniture, {furniture}, kUnit), 1);
    const QVariantMap table = db().row(u"select fitmentno, num, startnum, dj, price, class6, sign, dwbm from fitment"_s);
    EXPECT_EQ(table.value(u"fitmentno"_s).toString(), u"77"_s);
    // One card keeps the whole quantity of 5, in num and in startnum, and its price is the total,
    // 5 times 200. Equipment is split into single cards instead.
    EXPECT_DOUBLE_EQ(table.value(u"num"_s).toDouble(), 5);
    EXPECT_DOUBLE_EQ(table.value(u"startnum"_s).toDouble(), 5);
    EXPECT_DOUBLE_EQ(table.value(u"price"_s).toDouble(), 1000);
    EXPECT_EQ(table.value(u"class6"_s).toString(), u"03"_s);
    EXPECT_EQ(table.value(u"dwbm"_s).toString(), u"U1"_s);

    // A vehicle row has fifteen cells: the plate is in cell 4, the date in cell 6, the quantity in
    // cell 8 and the unit price in cell 9. Quantity 2 from number 500 gives the cards 500 and 501.
    const BaseRow vehicle{u"531101"_s, u"500"_s, u"轿车"_s, u"桑塔纳"_s, u"京A12345"_s, u"1.8"_s, u"2018-03-03"_s,
                          u"12000"_s, u"2"_s, u"150000"_s, QString(), u"在用"_s, u"司机"_s, u"上汽"_s, QString()};
    EXPECT_EQ(SaveBaseTableCards(db(), session, scope(), BaseTableKind::Vehicles, {vehicle}, kUnit), 2);
    const QList<QVariantMap> cars =
        db().rows(u"select fixtureno, units, pql, zd3, class11, officeno from apparatus order by fixtureno"_s);
    ASSERT_EQ(cars.size(), 2);
    EXPECT_EQ(cars.at(0).value(u"fixtureno"_s).toString(), u"500"_s);
    EXPECT_EQ(cars.at(1).value(u"fixtureno"_s).toString(), u"501"_s);
    // The unit of measure 辆 is not in the row; the save supplies it for vehicles.
    EXPECT_EQ(cars.at(0).value(u"units"_s).toString(), u"辆"_s);
    EXPECT_EQ(cars.at(0).value(u"pql"_s).toString(), u"1.8"_s);
    EXPECT_EQ(cars.at(0).value(u"zd3"_s).toString(), u"12000"_s);
    EXPECT_EQ(cars.at(0).value(u"class11"_s).toString(), u"05"_s);
}

// A row typed in part is neither kept nor carded in silence: both commands refuse naming the row and
// the first key column missing, and write nothing.
TEST_F(BaseTableEntryTest, ARowTypedInPartIsRefusedNamingItsRow)
{
    const BaseRow complete = equipmentRow(u"251234"_s, u"1000"_s, u"1"_s, u"在用"_s);
    BaseRow noModel = equipmentRow(u"251234"_s, u"2000"_s, u"1"_s, u"在用"_s);
    noModel[3].clear();
    // Copied from noModel, then given its model back, so that the date is the one key cell left
    // empty.
    BaseRow noDate = noModel;
    noDate[3] = u"P4"_s;
    noDate[4].clear();
    // The row stops after the unit price. It must be refused for its empty model, not for being
    // short.
    const BaseRow furnitureNoModel{u"901234"_s, u"77"_s, u"桌子"_s, QString(), u"2019-01-01"_s, u"5"_s, u"200"_s};
    const BaseRow vehicleNoPlate{u"531101"_s, u"500"_s, u"轿车"_s, u"桑塔纳"_s, QString(), u"1.8"_s, u"2018-03-03"_s,
                                 QString(), u"1"_s, u"150000"_s};
    struct Case {
        BaseTableKind kind;
        QList<BaseRow> rows;
        QString message;
        QString table;
    };
    // In the vehicle case a blank row comes first. It is passed over but still counted, so the row
    // without a plate is row 2.
    const QList<Case> cases{
        {BaseTableKind::Equipment, {complete, noModel}, u"第2行：第4列（型号规格）：请输入型号规格"_s, u"apparatus"_s},
        {BaseTableKind::Equipment, {noDate}, u"第1行：第5列（购置日期）：请输入购置日期"_s, u"apparatus"_s},
        {BaseTableKind::Furniture, {furnitureNoModel}, u"第1行：第4列（型号规格）：请输入型号规格"_s, u"fitment"_s},
        {BaseTableKind::Vehicles, {{}, vehicleNoPlate}, u"第2行：第5列（牌照号码）：请输入牌照号码"_s, u"apparatus"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The draft and the save are given the same rows and must refuse with the same message.
        EXPECT_EQ(quorin::test::RefusalOf([&] { KeepBaseDraft(db(), session, scope(), c.kind, c.rows, kUnit); }).message(),
                  c.message);
        EXPECT_EQ(quorin::test::RefusalOf([&] { SaveBaseTableCards(db(), session, scope(), c.kind, c.rows, kUnit); }).message(),
                  c.message);
        EXPECT_EQ(count(c.table), 0);
    }
    // Counts cannot be negative, so a sum of 0 means that each of the three draft tables is empty.
    EXPECT_EQ(count(u"lssj"_s) + count(u"jjlssj"_s) + count(u"jtlssj"_s), 0);
}

TEST_F(BaseTableEntryTest, TheDraftIsTheOperatorsOwnAndPrintsItsTotals)
{
    BaseRow row = equipmentRow(u"251234"_s, u"10"_s, u"2"_s, u"在用"_s);
    row[7] = u"5000"_s;   // a value typed apart from quantity and unit price
    // The second row holds nothing but an empty cell and a space. It counts as blank, so one row
    // is kept.
    EXPECT_EQ(KeepBaseDraft(db(), session, scope(), BaseTableKind::Equipment, {row, {QString(), u" "_s}}, kUnit), 1);
    const BaseDraft draft = LoadBaseDraft(db(), session, scope(), BaseTableKind::Equipment);
    ASSERT_EQ(draft.rows.size(), 1);
    EXPECT_EQ(draft.unit, kUnit);
    EXPECT_EQ(draft.rows.first().at(5), u"2"_s);
    // The typed unit price of 3000 does not come back. Loading divides the stored value by the
    // quantity, 5000 by 2, so the three cells agree again.
    EXPECT_EQ(draft.rows.first().at(6), u"2500"_s);   // the unit price from the stored value
    EXPECT_EQ(draft.rows.first().at(7), u"5000"_s);
    // another operator of the unit has a draft of his own
    EXPECT_TRUE(LoadBaseDraft(db(), otherSession(), otherSession().unitScope(), BaseTableKind::Equipment).rows.isEmpty());

    const QString text = BaseDraftDocument(db(), session, scope(), BaseTableKind::Equipment).toPlainText();
    for (const QString &part : {u"资产清查基础清查表录入"_s, u"仪器设备"_s, u"单位：00001、办公室"_s, u"填置日期："_s,
                                u"合计数量：2"_s, u"合计金额：5,000.00"_s, u"制表："_s, u"负责："_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();

    // the cards are made, and the draft is emptied
    EXPECT_EQ(SaveBaseTableCards(db(), session, scope(), BaseTableKind::Equipment, draft.rows, kUnit), 2);
    // The save itself has emptied the draft table; no separate clearing was needed.
    EXPECT_EQ(count(u"lssj"_s), 0);
    ClearBaseDraft(db(), session, scope(), BaseTableKind::Equipment);
    // Clearing a draft that is already empty does no harm, and a document without rows has no
    // pages.
    EXPECT_EQ(BaseDraftDocument(db(), session, scope(), BaseTableKind::Equipment).pageCount(), 0);
}

}  // namespace

}  // namespace quorin::inventory::test
