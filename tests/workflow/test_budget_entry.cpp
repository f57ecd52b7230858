/*
 * Exercises the budget entry rules against a test database: saving, listing, modifying, deleting,
 * the name dictionaries and the year carry-over. The fixture seeds one department and one name in
 * each of three dictionaries, so a default input saves without further setup. Tests then save
 * through the logic functions and read the tables back, often changing rows by direct SQL or from
 * a second workstation in between. Refusals are compared by their message text, so a reworded
 * message breaks the tests as much as a changed rule does.
 */
#include <gtest/gtest.h>

#include "BudgetDb.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "workflow/logic/BudgetEntry.h"
#include "workflow/logic/Budgets.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

namespace {

// Passed in place of the real date, so expected years and numbers such as QT200700001 don't depend
// on the day the tests run.
const QDate kToday(2007, 5, 10);

class BudgetEntryTest : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        db().execute(u"insert into budget_department (dm_unit, dm_department, dm_master) values"
                     " ('教育局', '教育局本级', '教育局')"_s);
        // The save refuses names that are not in a dictionary, so those used by Input() must exist
        // before any test body runs.
        AddDictionaryName(db(), BudgetDictionary::Subject, u"教育支出"_s);
        AddDictionaryName(db(), BudgetDictionary::Item, u"校舍维修"_s);
        AddDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s);
    }

    // The braces fill BudgetInput by position, so reordering its fields would silently shift these
    // strings. The first field, the number, stays empty for a new budget; a modification sets it.
    static BudgetInput Input(const QString &amount = u"12.5"_s)
    {
        return {{}, u"其他预算"_s, u"教育支出"_s, u"校舍维修"_s, u"计算机"_s, amount};
    }

    // Passes an empty loaded row, so it suits new budgets only; modifications call SaveBudget
    // directly with the row they were made on.
    static QString Save(const QString &owner, const BudgetInput &input = Input(), const QDate &today = kToday)
    {
        return SaveBudget(db(), owner, input, {}, today).number;
    }
};

using BudgetEntry = BudgetEntryTest;

// Gives the refusal's message, or an empty string when the work succeeds, so comparing with a
// non-empty message also fails if nothing was refused. Other exceptions pass through to the test
// framework.
QString RefusalOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Refusal &refusal) {
        return refusal.message();
    }
    return {};
}

}  // namespace

// Each check of the save, in the entry's order, with nothing written.
TEST_F(BudgetEntry, TheSaveChecksItsFieldsInOrder)
{
    struct Case {
        BudgetInput input;
        QString message;
    };
    // Each of the first three inputs also lacks the field checked next, so the message shows which
    // check comes first and not merely that one exists.
    BudgetInput noSubject = Input();
    noSubject.subjectName.clear();
    noSubject.itemName.clear();
    BudgetInput noItem = Input();
    noItem.itemName.clear();
    noItem.goodsName.clear();
    BudgetInput noGoods = Input(u""_s);
    noGoods.goodsName.clear();
    BudgetInput unknownGoods = Input();
    unknownGoods.goodsName = u"打印机"_s;
    // A lone space counts as an empty amount, and 1e400 is written like a number but exceeds the
    // range of a double.
    const QList<Case> cases = {
        {noSubject, u"预算科目名称不能为空"_s},
        {noItem, u"预算项目名称不能为空"_s},
        {noGoods, u"品目名称不能为空"_s},
        {Input(u" "_s), u"资金不能为空"_s},
        {Input(u"12万"_s), u"请输入正确的资金(单位：万元)"_s},
        {Input(u"1e400"_s), u"请输入正确的资金(单位：万元)"_s},
        {unknownGoods, u"品目“打印机”不在字典中，请重新选择。"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RefusalOf([&] { Save(u"张三"_s, c.input); }), c.message) << c.message.toStdString();
    EXPECT_EQ(count(u"budget_detail"_s), 0);
    // A refused save must not use up a number either.
    EXPECT_EQ(count(u"budget_number"_s), 0);
}

// A new budget: a fresh number, the unit, "未启用", "修改", with its owner; listed for him only, and
// in everyone's query.
TEST_F(BudgetEntry, ANewBudgetIsWithItsOwner)
{
    const QString number = Save(u"张三"_s);
    EXPECT_EQ(number, u"QT200700001"_s);
    const QVariantMap row = BudgetRow(db(), number);
    EXPECT_EQ(row.value(u"budget_state"_s).toString(), u"未启用"_s);
    EXPECT_EQ(row.value(u"budget_opera"_s).toString(), u"修改"_s);
    EXPECT_EQ(row.value(u"budget_send"_s).toInt(), 0);
    EXPECT_EQ(row.value(u"budget_year"_s).toString(), u"2007"_s);
    EXPECT_EQ(row.value(u"budget_date"_s).toString(), u"2007-05-10"_s);
    EXPECT_DOUBLE_EQ(row.value(u"budget_currsum"_s).toDouble(), 12.5);
    EXPECT_EQ(row.value(u"budget_unitno"_s).toInt(), CurrentBudgetUnit(db())->number);

    ASSERT_EQ(OwnBudgets(u"张三"_s).rows(db()).size(), 1);
    EXPECT_TRUE(OwnBudgets(u"李四"_s).rows(db()).isEmpty());
    // The filter is on the number: QT200700001 does not contain QT2008, so even the owner sees
    // nothing.
    EXPECT_TRUE(OwnBudgets(u"张三"_s, {u"QT2008"_s, {}}).rows(db()).isEmpty());
    const QList<QVariantMap> found = QueryBudgets({u"0001"_s, u"计算"_s, u"维修"_s, u"2007"_s}).rows(db());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].value(u"dm_unit"_s).toString(), u"教育局"_s);
    EXPECT_EQ(found[0].value(u"sjname"_s).toString(), u"教育支出"_s);
    EXPECT_TRUE(QueryBudgets({{}, u"打印"_s, {}, {}}).rows(db()).isEmpty());
}

// A modification keeps number and state, moves the year to today's, and is refused when the
// budget changed since it was loaded or is not the operator's.
TEST_F(BudgetEntry, AModificationKeepsNumberAndStateAndChecksTheLoadedRow)
{
    const QString number = Save(u"张三"_s);
    // The year is set back so that the 2007 expected below can only come from the save. The row is
    // loaded after this, or it would already be out of date.
    db().execute(u"update budget_detail set budget_year='2006'"_s);
    const QVariantMap loaded = BudgetRow(db(), number);
    BudgetInput input = Input(u"20"_s);
    input.number = number;
    input.kind = u"调整预算"_s;

    // The loaded row is still current here, which leaves the wrong owner as the only ground for
    // refusal.
    EXPECT_EQ(RefusalOf([&] { SaveBudget(db(), u"李四"_s, input, loaded, kToday); }), u"只能修改本人未发送的预算指标。"_s);
    otherWorkstation().execute(u"update budget_detail set budget_inputsum=3"_s);
    EXPECT_EQ(RefusalOf([&] { SaveBudget(db(), u"张三"_s, input, loaded, kToday); }), ChangedByOtherText());

    // Reading the row afresh picks up the other workstation's change, so the same input is now
    // accepted.
    const SavedBudget saved = SaveBudget(db(), u"张三"_s, input, BudgetRow(db(), number), kToday);
    EXPECT_FALSE(saved.added);
    const QVariantMap row = BudgetRow(db(), number);
    EXPECT_EQ(row.value(u"budget_type"_s).toString(), u"调整预算"_s);
    EXPECT_EQ(row.value(u"budget_year"_s).toString(), u"2007"_s);
    EXPECT_DOUBLE_EQ(row.value(u"budget_inputsum"_s).toDouble(), 20);
    EXPECT_EQ(count(u"budget_detail"_s), 1);
    EXPECT_EQ(count(u"budget_number"_s), 1);
}

// Deleting the year's highest budget gives its number out again; a budget changed since the delete
// list showed it or sent cannot be deleted.
TEST_F(BudgetEntry, DeletingABudgetDropsItsNumber)
{
    Save(u"张三"_s);
    const QString second = Save(u"张三"_s);
    QVariantMap listed;
    const QVariantMap listRow = OwnBudgets(u"张三"_s, {second, {}}).rows(db()).value(0);
    // Keeps just the columns the delete list shows, as a caller holding a listed row would pass
    // them.
    for (const QString &column : ListedBudgetColumns())
        listed.insert(column, listRow.value(column));
    otherWorkstation().execute(u"update budget_detail set budget_inputsum=3 where budget_no=?"_s, {second});
    EXPECT_EQ(RefusalOf([&] { DeleteBudget(db(), u"张三"_s, second, listed); }), ChangedByOtherText());
    // With the sum corrected to 3 the listed row matches the stored one again, and the delete goes
    // through.
    listed.insert(u"budget_inputsum"_s, 3);
    DeleteBudget(db(), u"张三"_s, second, listed);
    EXPECT_EQ(count(u"budget_detail"_s), 1);
    EXPECT_EQ(Save(u"张三"_s), second);

    db().execute(u"update budget_detail set budget_send=1 where budget_no=?"_s, {second});
    // Passing the full current row rules out a stale-row refusal, so the message must come from
    // the sent flag.
    EXPECT_EQ(RefusalOf([&] { DeleteBudget(db(), u"张三"_s, second, BudgetRow(db(), second)); }),
              u"只能删除本人未发送的预算指标。"_s);
    EXPECT_EQ(count(u"budget_detail"_s), 2);
}

// "新增" adds a name once; "－" deletes an unused name and refuses one a budget or index points to.
TEST_F(BudgetEntry, DictionaryNamesAreAddedOnceAndKeptWhileInUse)
{
    EXPECT_FALSE(AddDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s));
    EXPECT_TRUE(AddDictionaryName(db(), BudgetDictionary::Goods, u"计算器"_s));
    EXPECT_TRUE(AddDictionaryName(db(), BudgetDictionary::Goods, u"打印机"_s));
    EXPECT_EQ(DictionaryNames(db(), BudgetDictionary::Goods, u"计算"_s).size(), 2);
    EXPECT_EQ(DictionaryNames(db(), BudgetDictionary::Goods).size(), 3);
    // A percent sign is searched for literally; as a LIKE wildcard it would list all three names.
    EXPECT_TRUE(DictionaryNames(db(), BudgetDictionary::Goods, u"%"_s).isEmpty());

    Save(u"张三"_s);
    EXPECT_EQ(RefusalOf([&] { RemoveDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s); }),
              u"该名称已被预算指标使用，不能删除。"_s);
    db().execute(u"insert into budget_auditing (auditing_no, auditing_itemno) values ('QT200600001', ?)"_s,
                 {*DictionaryNumber(db(), BudgetDictionary::Item, u"校舍维修"_s)});
    // With the budgets gone, only the budget_auditing row still refers to the item, which is
    // enough to keep it.
    db().execute(u"delete from budget_detail"_s);
    EXPECT_EQ(RefusalOf([&] { RemoveDictionaryName(db(), BudgetDictionary::Item, u"校舍维修"_s); }),
              u"该名称已被预算指标使用，不能删除。"_s);
    RemoveDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s);
    EXPECT_FALSE(DictionaryNumber(db(), BudgetDictionary::Goods, u"计算机"_s));
    // A payment row alone also keeps a goods name in use.
    db().execute(u"insert into payment (goodsno) values (?)"_s,
                 {*DictionaryNumber(db(), BudgetDictionary::Goods, u"打印机"_s)});
    EXPECT_EQ(RefusalOf([&] { RemoveDictionaryName(db(), BudgetDictionary::Goods, u"打印机"_s); }),
              u"该名称已被预算指标使用，不能删除。"_s);
}

// The carry-over moves the earliest year's budgets to the next year and leaves the others.
TEST_F(BudgetEntry, TheCarryOverMovesOnlyTheNamedYear)
{
    EXPECT_FALSE(BudgetYearToCarry(db()));
    Save(u"张三"_s, Input(), QDate(2006, 3, 1));
    Save(u"张三"_s, Input(), QDate(2006, 4, 1));
    Save(u"李四"_s, Input(), kToday);
    const std::optional<QString> year = BudgetYearToCarry(db());
    ASSERT_TRUE(year);
    EXPECT_EQ(*year, u"2006"_s);
    // A year before today's, 2006 against 2007, is asked about as already carried over; the
    // current year gets the plain question.
    EXPECT_EQ(CarryOverQuestion(*year, kToday), u"当前预算年份是：2006 已结转过，确定要再次结转该预算指标文件？"_s);
    EXPECT_EQ(CarryOverQuestion(u"2007"_s, kToday), u"当前预算年份是：2007 确定要结转该预算指标文件？"_s);
    EXPECT_EQ(CarryOverBudgets(db(), *year), 2);
    // Two budgets moved from 2006 join the one saved in 2007.
    EXPECT_EQ(count(u"budget_detail"_s, u"budget_year='2007'"_s), 3);
    // the numbers keep the year they were taken in
    EXPECT_EQ(count(u"budget_detail"_s, u"budget_no like 'QT2006%'"_s), 2);
    EXPECT_EQ(RefusalOf([&] { CarryOverBudgets(db(), u"2006"_s); }), u"没有需要结转的预算指标。"_s);
    // Numbering starts again at 00001 in a new year, whatever earlier years hold.
    EXPECT_EQ(Save(u"张三"_s, Input(), QDate(2008, 1, 2)), u"QT200800001"_s);
}

}  // namespace quorin::workflow::test
