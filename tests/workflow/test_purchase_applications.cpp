#include <gtest/gtest.h>

#include <functional>

#include "WorkflowDb.h"
#include "core/data/Refusal.h"
#include "workflow/logic/NewPurchaseEntry.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

QUORIN_AT_START(assets::test::ProgramTables() << u"pzlcsp"_s << u"cz_class_total"_s);

class PurchaseApplications : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        db().execute(u"delete from users where userid in ('00001','00002')"_s);
    }

    // A limit row of the workflow key.
    static void addLimits(const QString &supervisor, const QString &unit)
    {
        db().execute(u"insert into cz_class_total (Name, Property, WayType, class, ZgTotal, DwTotal)"
                     " values ('参数', '行政单位', '党的机关', '生产车间用地', ?, ?)"_s,
                     {supervisor, unit});
    }
    static void grantGroup(const QString &userId, const QString &group)
    {
        db().execute(u"insert into users (userid, displayname, groups) values (?, ?, ?)"_s, {userId, userId, group});
    }
    // An item row: class code, name, quantity, price, total.
    static QStringList item(const QString &total, const QString &code = u"2010101"_s)
    {
        QStringList cells(19);
        cells[1] = code;
        cells[2] = u"台式计算机"_s;
        cells[6] = u"1"_s;
        cells[7] = total;
        cells[8] = total;
        return cells;
    }
    NewPurchaseApplication application(const QList<QStringList> &items, const QString &code = u"20260101080000"_s)
    {
        NewPurchaseApplication a;
        a.code = code;
        a.unitName = u"第一中学"_s;
        a.unitCode = u"U1"_s;
        a.date = QDate(2026, 1, 1);
        a.handler = u"王五"_s;
        a.chief = u"赵六"_s;
        a.opinion = u"同意申报"_s;
        a.items = items;
        return a;
    }
    QString save(const QList<QStringList> &items, const QString &code = u"20260101080000"_s)
    {
        return SaveNewPurchaseApplication(db(), session.unitScope(), application(items, code));
    }
    static QString state(const QString &code, const QString &column)
    {
        return db().scalar(u"select max(%1) from pzlcsp where code=?"_s.arg(column), {code}).toString();
    }
};

// The rule at saving compares the entry's total with ZgTotal summed over every matching row,
// strictly; no limit row reads as 0.
TEST_F(PurchaseApplications, SavingSendsLargeTotalsToTheStateAssetsLevel)
{
    struct Case {
        QStringList supervisorLimits;
        QString total;
        QString czspqk;
    } cases[] = {
        {{}, u"7.5"_s, u"待审批"_s},
        {{u"100"_s}, u"100"_s, u"1"_s},
        {{u"100"_s}, u"100.01"_s, u"待审批"_s},
        {{u"60"_s, u"50"_s}, u"100.01"_s, u"1"_s},
        {{u"abc"_s}, u"1"_s, u"待审批"_s},
    };
    for (const Case &c : cases) {
        db().execute(u"delete from cz_class_total"_s);
        db().execute(u"delete from pzlcsp"_s);
        for (const QString &limit : c.supervisorLimits)
            addLimits(limit, u"0"_s);
        const QString code = save({item(c.total)});
        EXPECT_EQ(state(code, u"czspqk"_s), c.czspqk) << c.total.toStdString();
        EXPECT_EQ(state(code, u"spqk"_s), u"待审批"_s);
    }
}

// Blank rows are passed over, items numbered from 1, and every row carries the header.
TEST_F(PurchaseApplications, SavingWritesOneRowPerItem)
{
    addLimits(u"1000"_s, u"500"_s);
    const QString code = save({item(u"300"_s), QStringList(19), item(u"200.5"_s)});
    const QList<QVariantMap> rows = db().rows(u"select * from pzlcsp where code=? order by id"_s, {code});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(u"xh"_s).toString(), u"2"_s);
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(u"zje"_s).toString(), u"500.5"_s);
        EXPECT_EQ(row.value(u"sbrq"_s).toString(), u"2026-01-01"_s);
        EXPECT_EQ(row.value(u"dwbm"_s).toString(), u"U1"_s);
        EXPECT_EQ(row.value(u"dwname"_s).toString(), u"第一中学"_s);
        EXPECT_EQ(row.value(u"jbr"_s).toString(), u"王五"_s);
    }
}

// An item lacking a required cell would count in the total without being stored: it is refused by
// its row, and nothing is written. Header fields and other units are refused too.
TEST_F(PurchaseApplications, SavingRefusesIncompleteInput)
{
    QStringList noCode = item(u"50"_s, {});
    QStringList badPrice = item(u"50"_s);
    badPrice[7] = u"5元"_s;
    struct Case {
        std::function<void(NewPurchaseApplication &)> change;
        QString message;
    } cases[] = {
        {[&](NewPurchaseApplication &a) { a.items = {item(u"1"_s), noCode}; }, u"第2行缺少分类号，请填写后再保存！"_s},
        {[&](NewPurchaseApplication &a) { a.items = {badPrice}; }, u"第1行计划单价不是有效的金额：5元"_s},
        {[](NewPurchaseApplication &a) { a.unitName.clear(); }, u"申报单位不能为空！"_s},
        {[](NewPurchaseApplication &a) { a.chief = u" "_s; }, u"负责人不能为空！"_s},
        {[](NewPurchaseApplication &a) { a.handler.clear(); }, u"经办人不能为空！"_s},
        {[](NewPurchaseApplication &a) { a.handler = QString(51, u'王'); }, u"经办人不能超过50个字符"_s},
        {[](NewPurchaseApplication &a) { a.items[0][9] = QString(21, u'甲'); }, u"第1行资产用途不能超过20个字符"_s},
        {[](NewPurchaseApplication &a) { a.unitCode = u"U2"_s; }, UnitScope::outOfScopeText()},
    };
    for (const Case &c : cases) {
        NewPurchaseApplication a = application({item(u"1"_s)});
        c.change(a);
        try {
            SaveNewPurchaseApplication(db(), session.unitScope(), a);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const Refusal &refusal) {
            EXPECT_TRUE(refusal.message().startsWith(c.message)) << refusal.message().toStdString();
        }
    }
    EXPECT_EQ(count(u"pzlcsp"_s), 0);
}

// Two applications started in the same second: the second moves to the next free second.
TEST_F(PurchaseApplications, ATakenNumberMovesToTheNextFreeSecond)
{
    EXPECT_EQ(save({item(u"1"_s)}, u"20261231235959"_s), u"20261231235959"_s);
    EXPECT_EQ(save({item(u"1"_s)}, u"20261231235959"_s), u"20270101000000"_s);
    EXPECT_EQ(save({item(u"1"_s)}, u"20261231235959"_s), u"20270101000001"_s);
}

// Both levels: the supervisor passes a large document on, the state-assets level decides it; the
// approver is the operator and each level needs its group.
TEST_F(PurchaseApplications, DecisionsTakeTheirLevelFromTheStates)
{
    const QString code = save({item(u"100"_s)});   // no limits: goes on to the state-assets level
    PurchaseDecision decision{code, true, u"同意"_s, u"文1"_s, QDate(2026, 2, 3), u"待审批"_s, u"待审批"_s};
    EXPECT_THROW(DecidePurchase(db(), session, session.unitScope(), decision), Refusal);
    EXPECT_EQ(state(code, u"spqk"_s), u"待审批"_s);

    grantGroup(u"00001"_s, u"主管审核组"_s);
    EXPECT_EQ(DecidePurchase(db(), session, session.unitScope(), decision), PurchaseLevel::Supervisor);
    EXPECT_EQ(state(code, u"spqk"_s), u"审批通过"_s);
    EXPECT_EQ(state(code, u"czspqk"_s), u"待审批"_s);
    EXPECT_EQ(state(code, u"zgspr"_s), u"张三"_s);
    EXPECT_EQ(state(code, u"zgsprq"_s), u"2026-02-03"_s);

    // as loaded before the supervisor's decision: another workstation decided meanwhile
    EXPECT_THROW(DecidePurchase(db(), session, session.unitScope(), decision), Refusal);

    decision.loadedSpqk = u"审批通过"_s;
    decision.agree = false;
    decision.opinion = u"超标"_s;
    try {
        DecidePurchase(db(), session, session.unitScope(), decision);
        ADD_FAILURE();
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), u"您没有财政审批的权限，请与系统管理员联系开通！"_s);
    }
    db().execute(u"update users set groups='财政审批组' where userid='00001'"_s);
    EXPECT_EQ(DecidePurchase(db(), session, session.unitScope(), decision), PurchaseLevel::StateAssets);
    EXPECT_EQ(state(code, u"spqk"_s), u"审批通过"_s);
    EXPECT_EQ(state(code, u"czspqk"_s), u"审批未通过"_s);
    EXPECT_EQ(state(code, u"ldyj"_s), u"超标"_s);
}

// A supervisor's refusal closes both levels; cancel review reopens it, the state-assets level only
// when the total is above the first row's ZgTotal.
TEST_F(PurchaseApplications, CancelReviewReopensTheDocument)
{
    addLimits(u"100"_s, u"50"_s);
    grantGroup(u"00001"_s, u"主管审核组"_s);
    const QString code = save({item(u"80"_s)});
    DecidePurchase(db(), session, session.unitScope(), {code, false, u"不同意"_s, u"文2"_s, {}, u"待审批"_s, u"1"_s});
    EXPECT_EQ(state(code, u"czspqk"_s), u"审批未通过"_s);

    CancelPurchaseReview(db(), session.unitScope(), code, {u"审批未通过"_s, u"审批未通过"_s});
    EXPECT_EQ(state(code, u"spqk"_s), u"待审批"_s);
    EXPECT_EQ(state(code, u"czspqk"_s), u"审批未通过"_s);
    EXPECT_EQ(state(code, u"wh"_s), QString());
    EXPECT_EQ(state(code, u"zgspr"_s), QString());

    db().execute(u"update cz_class_total set ZgTotal='79.99'"_s);
    CancelPurchaseReview(db(), session.unitScope(), code, {u"待审批"_s, u"审批未通过"_s});
    EXPECT_EQ(state(code, u"czspqk"_s), u"待审批"_s);

    // a cancel or delete of the document as it was before another operator's change is refused
    const PurchaseStates stale{u"待审批"_s, u"审批未通过"_s};
    for (const auto &write : {std::function<void()>([&] { CancelPurchaseReview(db(), session.unitScope(), code, stale); }),
                              std::function<void()>([&] { DeletePurchaseApplication(db(), session.unitScope(), code, stale); })}) {
        try {
            write();
            FAIL();
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"数据已被其他操作员修改，请重新调出后再修改。"_s);
        }
        EXPECT_EQ(state(code, u"czspqk"_s), u"待审批"_s);
    }

    DeletePurchaseApplication(db(), session.unitScope(), code, {u"待审批"_s, u"待审批"_s});
    EXPECT_EQ(count(u"pzlcsp"_s), 0);
    EXPECT_THROW(CancelPurchaseReview(db(), session.unitScope(), code, {u"待审批"_s, u"待审批"_s}), Refusal);
}

// A decided application stays: deleting it is refused, whatever the operator answered. A
// document of a unit the operator is barred from is refused as such, not as gone.
TEST_F(PurchaseApplications, DecidedOrBarredDocumentsAreRefused)
{
    grantGroup(u"00001"_s, u"主管审核组"_s);
    const QString code = save({item(u"100"_s)});
    DecidePurchase(db(), session, session.unitScope(), {code, true, u"同意"_s, u"文3"_s, {}, u"待审批"_s, u"待审批"_s});
    for (const PurchaseStates &loaded : {PurchaseStates{u"审批通过"_s, u"待审批"_s}}) {
        try {
            DeletePurchaseApplication(db(), session.unitScope(), code, loaded);
            ADD_FAILURE() << "a decided application was deleted";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"该申请已经审批，不能删除！"_s);
        }
    }
    EXPECT_EQ(count(u"pzlcsp"_s, u"code=?"_s, {code}), 1);

    db().execute(u"insert into pzlcsp (code, dwbm, spqk, czspqk, jhze) values ('B-1', 'U2', '待审批', '1', '10')"_s);
    db().execute(u"insert into userright (code, office, userright) values (?, 'F', 'U2')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QList<std::function<void()>> writes = {
        [&] { DecidePurchase(db(), session, scope, {u"B-1"_s, true, u"同意"_s, u"文4"_s, {}, u"待审批"_s, u"1"_s}); },
        [&] { DeletePurchaseApplication(db(), scope, u"B-1"_s, {u"待审批"_s, u"1"_s}); },
        [&] { CancelPurchaseReview(db(), scope, u"B-1"_s, {u"待审批"_s, u"1"_s}); },
    };
    for (const auto &write : writes) {
        try {
            write();
            ADD_FAILURE() << "a barred unit's document was written";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"无权操作该单位的数据。"_s);
        }
    }
    EXPECT_EQ(count(u"pzlcsp"_s, u"code='B-1' and spqk='待审批'"_s), 1);
}

// The list's activation sends documents above DwTotal (the sum of their items) to the
// state-assets level; a total equal to it stays.
TEST_F(PurchaseApplications, ActivationPassesDocumentsAboveTheUnitLimit)
{
    addLimits(u"1000"_s, u"100"_s);
    const QString equal = save({item(u"60"_s), item(u"40"_s)}, u"20260101080000"_s);
    const QString above = save({item(u"60"_s), item(u"40.01"_s)}, u"20260101090000"_s);
    EXPECT_EQ(PassLargePurchasesUp(db(), session.unitScopeOfVisibleUnits()), 1);
    EXPECT_EQ(state(equal, u"czspqk"_s), u"1"_s);
    EXPECT_EQ(state(above, u"czspqk"_s), u"待审批"_s);
}

// Missing limits read as 0, a parameter row without DwTotal as well: activation then passes every
// document of a total above 0, and a total of 0 stays.
TEST_F(PurchaseApplications, ActivationReadsMissingLimitsAsZero)
{
    for (const bool emptyRow : {false, true}) {
        SCOPED_TRACE(emptyRow ? "DwTotal empty" : "no parameter row");
        db().execute(u"delete from pzlcsp"_s);
        db().execute(u"delete from cz_class_total"_s);
        if (emptyRow)
            addLimits(u"1000"_s, {});
        for (const auto &[code, total] : {std::pair{u"Z0"_s, u"0"_s}, std::pair{u"Z1"_s, u"0.01"_s}})
            db().execute(u"insert into pzlcsp (code, dwbm, xh, jhze, spqk, czspqk) values (?, 'U1', '1', ?, '待审批', '1')"_s,
                         {code, total});
        EXPECT_EQ(PassLargePurchasesUp(db(), session.unitScopeOfVisibleUnits()), 1);
        EXPECT_EQ(state(u"Z0"_s, u"czspqk"_s), u"1"_s);
        EXPECT_EQ(state(u"Z1"_s, u"czspqk"_s), u"待审批"_s);
    }
}

// The grid's arithmetic: 3 x 2.5 once Enter passes the price; 1000 less 100 and 50 leaves 850, and
// 3.3 less 1.1 and 2.2 leaves 0, which the save reads as an amount.
TEST(NewPurchaseEntry, ItemCellsFollowTheOperator)
{
    QStringList row(19);
    row[6] = u"3"_s;
    row[7] = u"2.5"_s;
    EnterInPurchaseItem(row, 7);
    EXPECT_EQ(row[8], QString());
    EnterInPurchaseItem(row, 8);
    EXPECT_EQ(row[8], u"7.5"_s);

    QStringList funds(19);
    funds[8] = u"1000"_s;
    funds[10] = u"100"_s;
    funds[12] = u"50"_s;
    QList<QStringList> rows = {row, funds, QStringList()};
    EXPECT_DOUBLE_EQ(SettlePurchaseItems(rows, 1), 1007.5);
    EXPECT_EQ(rows[1][16], u"850"_s);
    EXPECT_EQ(rows[1][11], u"0"_s);
    EXPECT_EQ(rows[2][8], u"0"_s);
    EXPECT_EQ(rows[2][0], u"3"_s);
    EXPECT_EQ(rows[0][16], QString());   // only the cursor's row is split
    EXPECT_EQ(PurchaseTotalText(1500), u"1500"_s);

    // funds that split the total to the fen leave no own funds, whatever the binary fractions
    QStringList split(19);
    split[8] = u"3.3"_s;
    split[10] = u"1.1"_s;
    split[15] = u"2.2"_s;
    rows = {split};
    SettlePurchaseItems(rows, 0);
    EXPECT_EQ(rows[0][16], u"0"_s);
    CheckedPurchaseItems({QStringList{u""_s, u"1"_s, u"电脑"_s, u""_s, u""_s, u"台"_s, u"1"_s, u"3.3"_s} + rows[0].mid(8)});
}

}  // namespace quorin::workflow::test
