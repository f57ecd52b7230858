#include <gtest/gtest.h>

#include "ReviewPeople.h"
#include "WorkflowDb.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "workflow/logic/PlanReview.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

// A plan of three goods lines, registered on 2024-03-15, with its first hop from 周零 to 王三.
class PlanReview : public WorkflowDb {
protected:
    void SetUp() override
    {
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"t_stockplanbill", "t_stockplanbilldetail", "checkdetail", "t_stockbill",
                                  "t_stockbilldetail", "budget_subject", "classname"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
        WorkflowDb::SetUp();
        StorePeople(db());
        db().execute(u"insert into budget_subject (sjname) values ('教育支出')"_s);
        const QVariant subject = db().scalar(u"select sjno from budget_subject"_s);
        db().execute(u"insert into t_stockplanbill (stockbillcode, billcode, planstockname, stockway, subjectno, "
                     "outlaysource, outlayamount, billdate, director, remark, checkresult) values "
                     "('P001', 'B001', '教学设备采购', '公开招标', ?, '财政拨款', 30000, '2024-03-15', '张三', '急需', '0')"_s,
                     {subject});
        for (const char *code : {"2010104", "2010105", "2010601"}) {
            db().execute(u"insert into classname (classifyno, name) values (?, ?)"_s,
                         {QString::fromLatin1(code), u"品目"_s + QString::fromLatin1(code)});
            db().execute(u"insert into t_stockplanbilldetail (billcode, goodcode, goodnum, goodunit, goodspec) "
                         "values ('B001', ?, 2, '台', '标准')"_s,
                         {QString::fromLatin1(code)});
        }
        hop(u"90000"_s, u"90003"_s);
    }

    void hop(const QString &from, const QString &to)
    {
        db().execute(u"insert into checkdetail (stockbillcode, sendhuman, sendstate, recievehuman, checkstate) "
                     "values ('P001', ?, 1, ?, '0')"_s,
                     {from, to});
    }

    QString refusal(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    }
};

// The state text and buttons follow the operator's two hops and his level.
TEST_F(PlanReview, TheStateTableFollowsTheHops)
{
    struct Case {
        std::optional<QString> forwarded;
        QString own;
        QString level;
        PlanState state;
    };
    const QList<Case> cases = {
        {u"1"_s, u"1"_s, u"3"_s, {u"已经通过下一单位审核！"_s, false, false, false, false, false}},
        {u"2"_s, u"1"_s, u"3"_s, {u"已发送，下一单位审核不通过！"_s, false, false, true, false, false}},
        {u"0"_s, u"1"_s, u"3"_s, {u"已发送，下一单位未审核！"_s, false, false, true, false, false}},
        {{}, u"0"_s, u"3"_s, {u"你还未审核！！！"_s, true, true, false, false, true}},
        {{}, u"1"_s, u"0"_s, {u"已通过审核！！！"_s, false, false, false, false, false}},
        {{}, u"1"_s, u"3"_s, {u"已审核通过,未发送！！！"_s, false, true, false, true, false}},
        {{}, u"1"_s, u"6"_s, {u"已审核通过,未发送！！！"_s, false, true, false, false, false}},
        {{}, u"2"_s, u"3"_s, {u"已审核不通过！！！"_s, true, false, false, false, std::nullopt}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlanStateOf(c.forwarded, c.own, c.level), c.state) << c.state.text.toStdString();
}

// The inbox holds the plans addressed to the operator; the registration dates include both ends.
TEST_F(PlanReview, TheInboxFiltersIncludeTheEndDate)
{
    const Session third = LoggedIn(u"王三"_s);
    EXPECT_EQ(PlanInbox(third).rows(db()).size(), 1);
    EXPECT_TRUE(PlanInbox(LoggedIn(u"赵四"_s)).rows(db()).isEmpty());
    const QDate day(2024, 3, 15);
    EXPECT_EQ(PlanInbox(third, {{}, {}, day, day, {}}).rows(db()).size(), 1);
    EXPECT_TRUE(PlanInbox(third, {{}, {}, day.addDays(1), day.addDays(2), {}}).rows(db()).isEmpty());
    EXPECT_EQ(PlanInbox(third, {u"P0"_s, u"教学"_s, {}, {}, u"90000"_s}).rows(db()).size(), 1);
    EXPECT_TRUE(PlanInbox(third, {{}, {}, {}, {}, u"90001"_s}).rows(db()).isEmpty());
    EXPECT_EQ(PlanGoodsLines(db(), u"P001"_s).size(), 3);
}

// Pass, forward one level up (a recipient needed), no second forward, withdraw until the next
// person passes; the next person then sees it passed.
TEST_F(PlanReview, PassForwardAndWithdraw)
{
    const Session third = LoggedIn(u"王三"_s);
    EXPECT_EQ(refusal([&] { PassPlan(db(), LoggedIn(u"张三"_s), LoadPlanHops(db(), LoggedIn(u"张三"_s), u"P001"_s, u"90000"_s), {}, QDate(2024, 3, 16)); }),
              u"你没有审核权限！"_s);
    EXPECT_EQ(refusal([&] { PassPlan(db(), LoggedIn(u"赵四"_s), LoadPlanHops(db(), LoggedIn(u"赵四"_s), u"P001"_s, u"90000"_s), {}, QDate(2024, 3, 16)); }),
              u"该采购计划不在你的审核列表中！"_s);
    EXPECT_EQ(refusal([&] { ForwardPlan(db(), third, u"P001"_s, u"90004"_s, QDate(2024, 3, 16)); }),
              u"请先审核通过该采购计划再发送！"_s);
    const PlanHops loaded = LoadPlanHops(db(), third, u"P001"_s, u"90000"_s);
    EXPECT_EQ(loaded.state.text, u"你还未审核！！！"_s);
    PassPlan(db(), third, loaded, u"同意"_s, QDate(2024, 3, 16));
    EXPECT_EQ(refusal([&] { RejectPlan(db(), third, loaded, u"不同意"_s); }), ChangedByOtherText());
    EXPECT_EQ(db().scalar(u"select sh_data from checkdetail where recievehuman='90003'"_s).toString(), u"2024-03-16"_s);
    EXPECT_EQ(LoadPlanHops(db(), third, u"P001"_s, u"90000"_s).state.text, u"已审核通过,未发送！！！"_s);

    EXPECT_EQ(refusal([&] { ForwardPlan(db(), third, u"P001"_s, {}, QDate(2024, 3, 16)); }), u"请选择要发送至的人！"_s);
    EXPECT_EQ(refusal([&] { ForwardPlan(db(), third, u"P001"_s, u"90005"_s, QDate(2024, 3, 16)); }),
              u"只能发送给上一级的审核人！"_s);
    ASSERT_EQ(ForwardRecipients(db(), third).size(), 1);
    ForwardPlan(db(), third, u"P001"_s, u"90004"_s, QDate(2024, 3, 17));
    EXPECT_EQ(refusal([&] { ForwardPlan(db(), third, u"P001"_s, u"90004"_s, QDate(2024, 3, 17)); }),
              u"该采购计划已发送，正在审核中！！！"_s);
    EXPECT_EQ(db().scalar(u"select fs_data from checkdetail where recievehuman='90004'"_s).toString(), u"2024-03-17"_s);
    WithdrawPlan(db(), third, LoadPlanHops(db(), third, u"P001"_s, u"90000"_s));
    EXPECT_EQ(count(u"checkdetail"_s, u"sendhuman='90003'"_s), 0);

    ForwardPlan(db(), third, u"P001"_s, u"90004"_s, QDate(2024, 3, 17));
    const Session fourth = LoggedIn(u"赵四"_s);
    PassPlan(db(), fourth, LoadPlanHops(db(), fourth, u"P001"_s, u"90003"_s), u"同意"_s, QDate(2024, 3, 18));
    const PlanHops after = LoadPlanHops(db(), third, u"P001"_s, u"90000"_s);
    EXPECT_EQ(after.state.text, u"已经通过下一单位审核！"_s);
    EXPECT_EQ(refusal([&] { WithdrawPlan(db(), third, after); }), u"已经通过下一单位审核！"_s);
    // his own hop is unchanged, but a plan passed above takes no second decision of his
    EXPECT_EQ(refusal([&] { RejectPlan(db(), third, after, u"不同意"_s); }), u"已经通过下一单位审核！"_s);
    EXPECT_EQ(refusal([&] { PassPlan(db(), third, after, {}, QDate(2024, 3, 19)); }), u"已经通过下一单位审核！"_s);
}

// The final approval writes the bill with every goods line, once; only level 6 gives it.
TEST_F(PlanReview, FinalApprovalWritesEveryGoodsLine)
{
    hop(u"90005"_s, u"90006"_s);
    const Session third = LoggedIn(u"王三"_s);
    EXPECT_EQ(refusal([&] { FinalApprovePlan(db(), third, LoadPlanHops(db(), third, u"P001"_s, u"90000"_s), {}, QDate(2024, 4, 1)); }),
              u"只有终审人才能终审！"_s);
    const Session last = LoggedIn(u"孙六"_s);
    const PlanHops loaded = LoadPlanHops(db(), last, u"P001"_s, u"90005"_s);
    FinalApprovePlan(db(), last, loaded, u"同意采购"_s, QDate(2024, 4, 1));
    EXPECT_EQ(db().scalar(u"select checkresult from t_stockplanbill"_s).toString(), u"1"_s);
    EXPECT_EQ(count(u"checkdetail"_s, u"recievehuman='90006' and checkstate='1' and checkopinion='同意采购'"_s), 1);
    const QVariantMap bill = db().row(u"select * from t_stockbill"_s);
    EXPECT_EQ(bill.value(u"billcode"_s).toString(), u"P001"_s);
    EXPECT_EQ(bill.value(u"cgfs"_s).toString(), u"公开招标"_s);
    EXPECT_EQ(bill.value(u"billdate"_s).toString(), u"2024-03-15"_s);
    const QList<QVariantMap> lines = db().rows(u"select * from t_stockbilldetail order by goodcode"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(2).value(u"goodname"_s).toString(), u"品目2010601"_s);
    EXPECT_EQ(lines.at(0).value(u"goodnum"_s).toString(), u"2"_s);
    EXPECT_EQ(refusal([&] { FinalApprovePlan(db(), last, LoadPlanHops(db(), last, u"P001"_s, u"90005"_s), {}, QDate(2024, 4, 1)); }),
              u"该采购计划已终审！"_s);
    EXPECT_EQ(refusal([&] { RejectPlan(db(), last, LoadPlanHops(db(), last, u"P001"_s, u"90005"_s), {}); }),
              u"该采购计划已终审！"_s);
    EXPECT_EQ(count(u"checkdetail"_s, u"recievehuman='90006' and checkstate='1'"_s), 1);
    EXPECT_EQ(count(u"t_stockbilldetail"_s), 3);
}

// A refusal or a final approval checks the operator's right first, then that the hop is addressed
// to him: a person without a level is refused even on a hop addressed to him, a level-6 person on a
// hop addressed to another; nothing is written.
TEST_F(PlanReview, ADecisionNeedsTheRightAndTheOperatorsHop)
{
    hop(u"90000"_s, u"90001"_s);   // addressed to 张三, who has no level
    hop(u"90005"_s, u"90006"_s);
    db().execute(u"insert into users (userid, displayname, levelid) values ('90016', '冯六', '6')"_s);
    Session otherLast;
    otherLast.CurUserID = u"90016"_s;
    otherLast.CurUserName = u"冯六"_s;
    struct Case {
        const char *name;
        Session who;
        PlanHops loaded;
        bool final;
        QString refusal;
    };
    const Case cases[] = {
        {"不通过 without a level", LoggedIn(u"张三"_s), LoadPlanHops(db(), LoggedIn(u"张三"_s), u"P001"_s, u"90000"_s), false,
         u"你没有审核权限！"_s},
        {"终审 without a level", LoggedIn(u"张三"_s), LoadPlanHops(db(), LoggedIn(u"张三"_s), u"P001"_s, u"90000"_s), true,
         u"你没有审核权限！"_s},
        {"终审 of a hop to another level-6 person", otherLast, LoadPlanHops(db(), otherLast, u"P001"_s, u"90005"_s), true,
         u"该采购计划不在你的审核列表中！"_s},
        {"终审 of another's loaded hop", LoggedIn(u"孙六"_s), LoadPlanHops(db(), LoggedIn(u"王三"_s), u"P001"_s, u"90000"_s),
         true, u"该采购计划不在你的审核列表中！"_s},
        {"不通过 of another's loaded hop", LoggedIn(u"孙六"_s),
         LoadPlanHops(db(), LoggedIn(u"王三"_s), u"P001"_s, u"90000"_s), false, u"该采购计划不在你的审核列表中！"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal([&] {
                      if (c.final)
                          FinalApprovePlan(db(), c.who, c.loaded, u"同意"_s, QDate(2024, 4, 1));
                      else
                          RejectPlan(db(), c.who, c.loaded, u"不同意"_s);
                  }),
                  c.refusal);
    }
    EXPECT_EQ(count(u"checkdetail"_s, u"checkstate<>'0'"_s), 0);
    EXPECT_EQ(db().scalar(u"select checkresult from t_stockplanbill"_s).toString(), u"0"_s);
    EXPECT_EQ(count(u"t_stockbill"_s), 0);
}

}  // namespace quorin::workflow::test
