// The furniture combined query's batch transfer and batch change, the cards its application
// forms print, and those forms as laid out: every write and every re-read of selected rows stays
// within the unit of the result.

#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "assets/furniture/logic/CombinedQuery.h"
#include "core/data/Refusal.h"

namespace quorin::furniture::test {

using namespace Qt::StringLiterals;

namespace {

// A test calls storeCards before it uses the three row ids, which are 0 until then. The cards are
// built so that number and class alone cannot tell U1's from U2's.
class CombinedQueryTest : public FurnitureDb {
protected:
    // The condition "<field> <op> <value>" over the furniture dictionary.
    assets::QueryConditions conditions(const QString &field, const QString &op, const QString &value) const
    {
        // A field name missing from the dictionary adds nothing and leaves the conditions empty,
        // which the batch commands refuse when no rows are selected either.
        assets::QueryConditions c(FurnitureConditionRules());
        for (const assets::QueryField &f : assets::QueryFieldsOf(db(), kFurnitureFieldsTable))
            if (f.fieldName == field)
                c.add(f, op, value, assets::Relation::And);
        return c;
    }

    // The class condition fits U2's card as well, so the unit code is the only part of this result
    // that keeps it out. The false marks a result taken by conditions, with no row ids.
    ResultCards byConditions(const QString &unit = u"U1"_s) const
    {
        return {unit, conditions(u"classifyno"_s, u"like"_s, u"902%"_s), false, {}};
    }

    // U1's live cards 20230001 and 20230002, a disposed one, and U2's card of the same number and class.
    void storeCards()
    {
        m_first = storeFurniture(u"20230001"_s);
        // This card differs from the first in name, unit of measure, specification, date, count
        // and value, so that the printed forms and the untouched columns can be traced to it.
        m_second = storeFurniture(u"20230002"_s, u"U1"_s, {{"name", u"书柜"_s}, {"units", u"组"_s}, {"specify", u"BG-2"_s},
                                                               {"buydate", u"2020-06-01"_s}, {"num", 1}, {"price", 450.0}});
        storeFurniture(u"20230009"_s, u"U1"_s, {{"sign", u"1"_s}});
        m_other = storeFurniture(u"20230001"_s, u"U2"_s);
    }

    // Reads by row id because the number 20230001 stands for two cards; the whole row is returned
    // so that a comparison covers every column.
    QVariantMap card(int id) const { return db().row(u"select * from fitment where id=?"_s, {id}); }

    int m_first = 0, m_second = 0, m_other = 0;
};

TEST_F(CombinedQueryTest, TransferByConditionsLeavesAnotherUnitsMatchingCardsAlone)
{
    storeCards();
    const QVariantMap otherBefore = card(m_other);
    TransferRequest request;
    request.cards = byConditions();
    request.department = u"00002、财务处"_s;
    // The department is part of a transfer unless switched off, while the keeper has to be
    // switched on.
    request.byKeeper = true;
    request.keeper = u"赵六"_s;
    // A fixed day makes the expected start of use, 2024-07-01, independent of the clock.
    request.today = QDate(2024, 7, 1);
    // Four cards fit the class; the disposed one and U2's drop out, which leaves 2.
    EXPECT_EQ(TransferFurniture(db(), session.unitScopeOfVisibleUnits(), request), 2);
    for (int id : {m_first, m_second}) {
        const QVariantMap c = card(id);
        EXPECT_EQ(c.value("office").toString(), u"00002、财务处"_s);
        EXPECT_EQ(c.value("dutyman").toString(), u"赵六"_s);
        EXPECT_EQ(c.value("state").toString(), u"在用"_s);
        EXPECT_EQ(c.value("accountdate").toString(), u"2024-07-01"_s);
    }
    EXPECT_EQ(card(m_other), otherBefore);
    EXPECT_EQ(count(u"fitment"_s, u"sign='1' and office='00001.办公室'"_s), 1);   // the disposed card stays
}

TEST_F(CombinedQueryTest, TransferOfSelectedRowsTouchesThemAloneWithinTheResultsUnit)
{
    storeCards();
    TransferRequest request;
    // Two ids are handed in, but m_other is U2's card under U1's code, so the count returned is 1.
    request.cards = {u"U1"_s, assets::QueryConditions(), true, {m_second, m_other}};
    request.byDepartment = false;
    request.byKeeper = true;   // no keeper: the cards fall unused, their start of use stays
    EXPECT_EQ(TransferFurniture(db(), session.unitScopeOfVisibleUnits(), request), 1);
    EXPECT_EQ(card(m_second).value("state").toString(), u"未使用"_s);
    // Comparing with QString() accepts a null as well as an empty text, since Qt treats the two as
    // equal.
    EXPECT_EQ(card(m_second).value("dutyman").toString(), QString());
    EXPECT_EQ(card(m_second).value("accountdate").toString(), u"2023-03-01"_s);
    EXPECT_EQ(card(m_first).value("state").toString(), u"在用"_s);
    EXPECT_EQ(card(m_other).value("dutyman").toString(), u"王五"_s);
}

TEST_F(CombinedQueryTest, ChangeWritesTheTickedColumnsOfTheResultsUnit)
{
    storeCards();
    BatchChangeRequest request;
    request.cards = byConditions();
    request.name = u"会议桌"_s;
    // 2024 is a leap year, so the 29th is a valid day; the refusal cases below use the 30th.
    request.optionDate = u"2024-02-29"_s;
    request.factory = QString();   // the manufacturer may be emptied
    request.direction = u"教学"_s;
    EXPECT_EQ(ChangeFurniture(db(), session.unitScopeOfVisibleUnits(), request), 2);
    const QVariantMap c = card(m_second);
    EXPECT_EQ(c.value("name").toString(), u"会议桌"_s);
    EXPECT_EQ(c.value("optiondate").toString(), u"2024-02-29"_s);
    EXPECT_EQ(c.value("usedirection").toString(), u"教学"_s);
    // The specification was not assigned in the request, so the card keeps its own.
    EXPECT_EQ(c.value("specify").toString(), u"BG-2"_s);
    EXPECT_EQ(card(m_other).value("name").toString(), u"办公桌"_s);
}

TEST_F(CombinedQueryTest, BatchCommandsRefuseWhatTheyCannotWriteAndWriteNothing)
{
    storeCards();
    // Turns a call into one comparable text: message and field joined by a bar, or "written" when
    // nothing was refused. An exception of another type passes through and fails the test.
    const auto refusal = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message() + u"|"_s + r.field();
        }
        return u"written"_s;
    };
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    TransferRequest transfer;
    transfer.cards = byConditions();
    // One request is amended step by step, so each call gets past the check that stopped the one
    // before: no department, then nothing to transfer by, then no cards to transfer.
    EXPECT_EQ(refusal([&] { TransferFurniture(db(), scope, transfer); }), u"请选择划转后所属部门！|ComboBox_office"_s);
    transfer.byDepartment = false;
    EXPECT_EQ(refusal([&] { TransferFurniture(db(), scope, transfer); }), u"请选择划转条件！|"_s);
    transfer.byDirection = true;
    transfer.cards.conditions.clear();   // neither conditions nor a selection
    EXPECT_EQ(refusal([&] { TransferFurniture(db(), scope, transfer); }), BatchFailedMessage() + u"|"_s);

    // A member that is assigned counts as ticked even when its text is empty, so an empty name is
    // refused while an unassigned one is ignored. The name case uses a single space, which counts
    // as empty too. With class and voucher both empty, the class is reported.
    const struct {
        const char *name;
        std::function<void(BatchChangeRequest &)> tick;
        const char16_t *expected;
    } cases[] = {
        {"name empty", [](BatchChangeRequest &r) { r.name = u" "_s; }, u"请输入设备名称！|edName"},
        {"class empty before voucher empty", [](BatchChangeRequest &r) { r.classifyNo = u""_s; r.voucher = u""_s; },
         u"请输入分类号！|edClassifyno"},
        {"place empty", [](BatchChangeRequest &r) { r.place = u""_s; }, u"请输入存放地点！|edPlace"},
        {"no 报账部门", [](BatchChangeRequest &r) { r.account = u""_s; }, u"请选择报账部门!|cbAccount"},
        {"nothing ticked", [](BatchChangeRequest &) {}, u"请选择修改条件！|"},
        {"no date", [](BatchChangeRequest &r) { r.optionDate = u"2024-02-30"_s; },
         u"登记日期不是有效的日期：2024-02-30（2024年2月没有30日）|dtOptiondate"},
        {"another unit's result", [](BatchChangeRequest &r) { r.name = u"桌"_s; r.cards.unitCode = u"BU"_s; }, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh request for each case keeps the ticks of one case out of the next.
        BatchChangeRequest request;
        request.cards = byConditions();
        c.tick(request);
        const QString got = refusal([&] { ChangeFurniture(db(), session.unitScope(), request); });
        // A null expectation accepts any refusal: for another unit's result only the fact that
        // nothing was written matters, not the wording.
        if (c.expected)
            EXPECT_EQ(got, QString::fromUtf16(c.expected));
        else
            EXPECT_NE(got, u"written"_s);
    }
    // The three are U1's first card, its disposed card and U2's card; the second card is a 书柜 and
    // never matched the name.
    EXPECT_EQ(count(u"fitment"_s, u"name='办公桌' and office='00001.办公室' and dutyman='王五'"_s), 3);
}

// The selected rows are read again by their row ids: another unit's card of the same number is
// not printed with them.
TEST_F(CombinedQueryTest, ApplicationFormsPrintTheSelectedCardsOfTheResultsUnit)
{
    storeCards();
    // Both ids carry the number 20230001, so a re-read by number would return two cards where the
    // unit allows one.
    const ResultCards selected{u"U1"_s, assets::QueryConditions(), true, {m_first, m_other}};
    const QList<QVariantMap> rows = ResultCardRows(db(), session.unitScopeOfVisibleUnits(), selected, CombinedSort::Number);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("id").toInt(), m_first);
    EXPECT_EQ(ResultCardRows(db(), session.unitScopeOfVisibleUnits(), byConditions(), CombinedSort::Number).size(), 2);

    const QList<QVariantMap> result = ResultCardRows(db(), session.unitScopeOfVisibleUnits(), byConditions(), CombinedSort::Number);
    // The second card adds 1 piece and 450, the first 2 pieces and 600, which gives the 3 and
    // 1050.00 expected in the scrapping form.
    const FurnitureTotals totals = TotalsOfRows(result);
    const QString scrapping = FurnitureApplicationDocument(assets::DisposalApplication::Scrapping, result, u"第一中学"_s, totals,
                                                           QDate(2024, 7, 1))
                                  .toPlainText();
    for (const QString &text : {u"行政事业单位国有资产报废（损）申报审批表"_s, u"申报单位：（公章）第一中学"_s, u"书柜"_s, u"BG-2"_s,
                                u"组"_s, u"合 计：    数量：3    金额：1050.00"_s, u"财政行资管理部门意见："_s})
        EXPECT_TRUE(scrapping.contains(text)) << text.toStdString();
    // The unit name is passed empty here, so the check further down can show that the form takes
    // it from this argument and not from the cards.
    const QString disposal = FurnitureApplicationDocument(assets::DisposalApplication::Disposal, result, QString(), totals,
                                                          QDate(2024, 7, 1))
                                 .toPlainText();
    for (const QString &text : {u"行政事业单位国有资产处置申报审批表"_s, u"20230002"_s, u"2020-06-01"_s, u"说明："_s, u"联系单位："_s})
        EXPECT_TRUE(disposal.contains(text)) << text.toStdString();
    EXPECT_FALSE(disposal.contains(u"第一中学"_s));
    // Only the heading is checked, as it is what tells this form from the other two, which were
    // given the same rows.
    const QString transfer = FurnitureApplicationDocument(assets::DisposalApplication::Transfer, result, QString(), totals,
                                                          QDate(2024, 7, 1))
                                 .toPlainText();
    EXPECT_TRUE(transfer.contains(u"行政事业单位国有资产有（无）偿转让申报审核表"_s));
}

}  // namespace

}  // namespace quorin::furniture::test
