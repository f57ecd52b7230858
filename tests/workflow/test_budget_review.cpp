#include <gtest/gtest.h>

#include "BudgetDb.h"
#include "ReviewPeople.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "workflow/logic/BudgetEntry.h"
#include "workflow/logic/BudgetReview.h"
#include "workflow/logic/Budgets.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

class BudgetReview : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        StorePeople(db());
        db().execute(u"insert into budget_department (dm_unit, dm_department) values ('第一中学', '教育局')"_s);
        AddDictionaryName(db(), BudgetDictionary::Subject, u"教育支出"_s);
        AddDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s);
        AddDictionaryName(db(), BudgetDictionary::Item, u"信息化建设"_s);
        number = SaveBudget(db(), u"张三"_s, {{}, u"其他预算"_s, u"教育支出"_s, u"信息化建设"_s, u"计算机"_s, u"12.5"_s}, {},
                            QDate(2024, 3, 15))
                     .number;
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

    void sendToSecondLevel() { SendBudget(db(), LoggedIn(u"张三"_s), number, BudgetRow(db(), number), u"李二"_s); }

    QString number;
};

// The owner sends to a level-2 person only; the budget then leaves his lists for that person's.
TEST_F(BudgetReview, TheOwnerSendsToALevelTwoReviewer)
{
    const Session owner = LoggedIn(u"张三"_s);
    EXPECT_EQ(refusal([&] { SendBudget(db(), owner, number, BudgetRow(db(), number), {}); }), u"请选择要发送至的人！"_s);
    EXPECT_EQ(refusal([&] { SendBudget(db(), owner, number, BudgetRow(db(), number), u"王三"_s); }),
              u"只能发送给上一级的审核人！"_s);
    EXPECT_EQ(refusal([&] { SendBudget(db(), LoggedIn(u"钱五"_s), number, BudgetRow(db(), number), u"李二"_s); }),
              u"该预算指标不在你的发送列表中！"_s);
    sendToSecondLevel();
    EXPECT_TRUE(OwnBudgets(u"张三"_s).rows(db()).isEmpty());
    EXPECT_TRUE(QueryBudgets({}).rows(db()).isEmpty());
    const QList<QVariantMap> listed = SecondLevelBudgets(LoggedIn(u"李二"_s)).rows(db());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().value(u"budget_no"_s).toString(), number);
    EXPECT_TRUE(SecondLevelBudgets(LoggedIn(u"吴二"_s)).rows(db()).isEmpty());
}

// Passing at the second level writes one index under the budget's number and an open hop; from
// level 3 each pass closes the reviewer's hop and opens one a level up; level 4 finds it in its list.
TEST_F(BudgetReview, PassesMoveTheIndexUpHopByHop)
{
    sendToSecondLevel();
    const Session second = LoggedIn(u"李二"_s);
    const QVariantMap loaded = BudgetRow(db(), number);
    EXPECT_EQ(refusal([&] { PassBudgetAtSecondLevel(db(), LoggedIn(u"王三"_s), number, loaded, u"同意"_s, u"王三"_s); }),
              u"你没有审核权限！"_s);
    EXPECT_EQ(refusal([&] { PassBudgetAtSecondLevel(db(), LoggedIn(u"吴二"_s), number, loaded, u"同意"_s, u"王三"_s); }),
              u"该预算指标不在你的审核列表中！"_s);
    EXPECT_EQ(refusal([&] { PassBudgetAtSecondLevel(db(), second, number, loaded, u"同意"_s, {}); }),
              u"请选择要发送至的人！"_s);
    PassBudgetAtSecondLevel(db(), second, number, loaded, u"同意"_s, u"王三"_s);
    EXPECT_EQ(count(u"budget_auditing"_s), 1);
    const QVariantMap index = db().row(u"select * from budget_auditing"_s);
    EXPECT_EQ(index.value(u"auditing_no"_s).toString(), number);
    EXPECT_EQ(index.value(u"auditing_state"_s).toString(), u"启用"_s);
    EXPECT_EQ(index.value(u"auditing_per"_s).toString(), u"李二"_s);
    EXPECT_EQ(index.value(u"auditing_budper"_s).toString(), u"张三"_s);
    EXPECT_EQ(index.value(u"auditing_perxt"_s).toString(), u"王三"_s);
    EXPECT_EQ(count(u"budget_check"_s, u"recievehuman='王三' and checkstate='0' and sendhuman='李二'"_s), 1);
    EXPECT_EQ(db().scalar(u"select budget_send from budget_detail"_s).toInt(), int(BudgetHandled));

    const Session third = LoggedIn(u"王三"_s);
    ASSERT_EQ(ReviewLevelList(db(), third).rows(db()).size(), 1);
    ASSERT_EQ(ReviewInbox(third, u"QT"_s, u"2024"_s).rows(db()).size(), 1);
    EXPECT_TRUE(ReviewInbox(third, {}, u"2023"_s).rows(db()).isEmpty());
    EXPECT_EQ(refusal([&] { PassBudgetOn(db(), third, number, u"通过"_s, u"钱五"_s); }), u"只能发送给上一级的审核人！"_s);
    EXPECT_EQ(refusal([&] { PassBudgetOn(db(), LoggedIn(u"钱五"_s), number, u"通过"_s, u"孙六"_s); }),
              u"该预算指标不在你的审核列表中！"_s);
    EXPECT_EQ(db().scalar(u"select auditing_sendperone from budget_auditing"_s).toString(), QString());
    PassBudgetOn(db(), third, number, u"通过"_s, u"赵四"_s);
    EXPECT_EQ(db().scalar(u"select auditing_sendperone from budget_auditing"_s).toString(), u"赵四"_s);
    EXPECT_EQ(count(u"budget_check"_s, u"recievehuman='王三' and checkstate='1'"_s), 1);
    EXPECT_EQ(count(u"budget_check"_s, u"recievehuman='赵四' and checkstate='0' and sendhuman='王三'"_s), 1);
    EXPECT_TRUE(ReviewInbox(third).rows(db()).isEmpty());

    const Session fourth = LoggedIn(u"赵四"_s);
    ASSERT_EQ(ReviewLevelList(db(), fourth).rows(db()).size(), 1);
    EXPECT_TRUE(ReviewLevelList(db(), LoggedIn(u"钱五"_s)).rows(db()).isEmpty());
    ReturnBudgetAtLevel(db(), fourth, number, u"拒绝"_s);
    const QVariantMap returned = db().row(u"select * from budget_auditing"_s);
    EXPECT_EQ(returned.value(u"auditing_twoid"_s).toString(), number);
    EXPECT_EQ(returned.value(u"auditing_twomemo"_s).toString(), u"拒绝"_s);
    EXPECT_EQ(returned.value(u"auditing_twopass"_s).toInt(), 2);
    EXPECT_EQ(ReviewInbox(fourth).rows(db()).size(), 1);   // the return closes no hop
    PassBudgetOn(db(), fourth, number, u"通过"_s, u"钱五"_s);
    // only a pass to level 4 names the index's level-4 reviewer
    EXPECT_EQ(db().scalar(u"select auditing_sendperone from budget_auditing"_s).toString(), u"赵四"_s);
    EXPECT_EQ(ReviewInbox(LoggedIn(u"钱五"_s)).rows(db()).size(), 1);
    EXPECT_EQ(refusal([&] { ReturnBudgetAtLevel(db(), LoggedIn(u"钱五"_s), number, {}); }),
              u"只有三级和四级审核人可以退回预算指标！"_s);
}

// A second-level return gives the budget back to its owner, who can send it again; a budget changed
// since it was loaded is refused.
TEST_F(BudgetReview, AReturnGivesTheBudgetBackToItsOwner)
{
    sendToSecondLevel();
    const QVariantMap loaded = BudgetRow(db(), number);
    db().execute(u"update budget_detail set budget_inputsum=13 where budget_no=?"_s, {number});
    EXPECT_EQ(refusal([&] { ReturnBudgetAtSecondLevel(db(), LoggedIn(u"李二"_s), number, loaded); }),
              ChangedByOtherText());
    ReturnBudgetAtSecondLevel(db(), LoggedIn(u"李二"_s), number, BudgetRow(db(), number));
    EXPECT_EQ(count(u"budget_auditing"_s), 0);
    ASSERT_EQ(OwnBudgets(u"张三"_s).rows(db()).size(), 1);
    EXPECT_TRUE(SecondLevelBudgets(LoggedIn(u"李二"_s)).rows(db()).isEmpty());
    sendToSecondLevel();
    EXPECT_EQ(SecondLevelBudgets(LoggedIn(u"李二"_s)).rows(db()).size(), 1);
}

// A return is the addressed reviewer's only: a reviewer of the right level the budget or its open hop
// is not addressed to, or one of another level, is refused and nothing of the return is written.
TEST_F(BudgetReview, AReturnByAReviewerNotAddressedIsRefused)
{
    db().execute(u"insert into users (userid, displayname, levelid) values ('90013', '郑三', '3')"_s);
    sendToSecondLevel();
    const QVariantMap sent = BudgetRow(db(), number);
    struct Case {
        const char *who;
        bool secondLevel;   // the second level's return of the sent budget; else the return of the index's hop
        QString refusal;
    };
    const Case cases[] = {
        {"吴二", true, u"该预算指标不在你的审核列表中！"_s},
        {"王三", true, u"你没有审核权限！"_s},
        {"郑三", false, u"该预算指标不在你的审核列表中！"_s},
        {"赵四", false, u"该预算指标不在你的审核列表中！"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.who);
        Session reviewer = LoggedIn(QString::fromUtf8(c.who));
        if (reviewer.CurUserID.isEmpty()) {   // the second level-3 reviewer, not one of the usual people
            reviewer.CurUserID = u"90013"_s;
            reviewer.CurUserName = QString::fromUtf8(c.who);
        }
        if (c.secondLevel) {
            EXPECT_EQ(refusal([&] { ReturnBudgetAtSecondLevel(db(), reviewer, number, sent); }), c.refusal);
            EXPECT_EQ(db().scalar(u"select budget_send from budget_detail"_s).toInt(), int(BudgetSent));
            continue;
        }
        if (count(u"budget_auditing"_s) == 0)   // the index, its hop open to 王三
            PassBudgetAtSecondLevel(db(), LoggedIn(u"李二"_s), number, sent, u"同意"_s, u"王三"_s);
        EXPECT_EQ(refusal([&] { ReturnBudgetAtLevel(db(), reviewer, number, u"拒绝"_s); }), c.refusal);
        EXPECT_EQ(count(u"budget_auditing"_s, u"auditing_onepass is null and auditing_twopass is null"_s), 1);
    }
}

}  // namespace quorin::workflow::test
