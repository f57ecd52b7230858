// The purchase plan review form offscreen, driven by object name: a level-3 reviewer passes and
// forwards a plan, the level-6 reviewer gives the final approval.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "FormDriver.h"
#include "ReviewPeople.h"
#include "WorkflowDb.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "workflow/WorkflowModule.h"
#include "workflow/forms/Tfrm_sh.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;
using assets::test::FormDriver;

namespace {

// Each test starts from one seeded plan and works the form through its widgets, then checks the
// labels and buttons together with the rows written to the database. SetUp prepares the tables and
// the rows and starts the driver; a test then calls logIn and opens the form, in that order, so
// the form opens for the chosen reviewer. The review requests in checkdetail tie the steps
// together: a row names a sender, a receiver and whether the receiver has decided. Queries and
// clicks go through the real buttons, except the click on a plan, which is emitted as the grid's
// signal.
class PlanReviewForm : public WorkflowDb {
protected:
    void SetUp() override
    {
        // This is a reference to a list that outlives the test, and SetUp runs before each one, so
        // only absent names are added. The names go in before WorkflowDb::SetUp runs.
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"t_stockplanbill", "t_stockplanbilldetail", "checkdetail", "t_stockbill",
                                  "t_stockbilldetail", "budget_subject", "classname"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
        WorkflowDb::SetUp();
        StorePeople(db());
        db().execute(u"insert into budget_subject (sjname) values ('教育支出')"_s);
        // The plan has two keys: checkdetail refers to it by stockbillcode P001, the goods lines
        // by billcode B001. The subject number is read back because the insert above gives only
        // the name.
        db().execute(u"insert into t_stockplanbill (stockbillcode, billcode, planstockname, stockway, subjectno, "
                     "billdate, director, checkresult) values ('P001', 'B001', '教学设备采购', '公开招标', ?, "
                     "'2024-03-15', '张三', '0')"_s,
                     {db().scalar(u"select sjno from budget_subject"_s)});
        for (const char *code : {"2010104", "2010105", "2010601"}) {
            db().execute(u"insert into classname (classifyno, name) values (?, '品目')"_s, {QString::fromLatin1(code)});
            db().execute(u"insert into t_stockplanbilldetail (billcode, goodcode, goodnum) values ('B001', ?, 1)"_s,
                         {QString::fromLatin1(code)});
        }
        // Two requests wait undecided, one for 王三 (90003) and one for 孙六 (90006), so either level
        // can be tested without playing the steps before it.
        db().execute(u"insert into checkdetail (stockbillcode, sendhuman, sendstate, recievehuman, checkstate) values "
                     "('P001', '90000', 1, '90003', '0'), ('P001', '90005', 1, '90006', '0')"_s);
        driver.startForms(db(), session);
    }
    void TearDown() override { driver.stopForms(); }

    // Changes only the id and name of the fixture's session; its other fields stay as they were.
    void logIn(const QString &name)
    {
        const Session person = LoggedIn(name);
        session.CurUserID = person.CurUserID;
        session.CurUserName = person.CurUserName;
    }

    // Needs a query result of exactly one plan. The ASSERT leaves only this helper, so after a
    // failure here the calling test still runs on.
    static void clickFirstPlan(Tfrm_sh &form)
    {
        QTest::mouseClick(form.btn_query, Qt::LeftButton);
        ASSERT_EQ(form.model_plans->totalRowCount(), 1);
        emit form.grid_plans->clicked(form.model_plans->index(0, form.model_plans->fieldIndex(u"stockbillcode"_s)));
    }

    FormDriver driver;
};

}  // namespace

TEST_F(PlanReviewForm, ALevelThreeReviewerPassesAndForwards)
{
    assets::test::ExpectCommands(db(), workflowModule(), u"审批管理"_s,
                                 {{"采购管理", u"采购管理", "Tfrm_sh", u"审核审批", false, u"采购预算管理"}});
    logIn(u"王三"_s);
    auto form = driver.open<Tfrm_sh>();
    EXPECT_EQ(form->windowTitle(), u"审核审批"_s);
    EXPECT_FALSE(form->btn_pass->isHidden());
    EXPECT_TRUE(form->btn_final->isHidden());
    // No plan is chosen yet, so there is nothing to forward.
    EXPECT_FALSE(form->btn_forward->isEnabled());
    // the period as a clerk gives it: the box ticked, both dates typed and each ended with Enter
    QTest::mouseClick(form->ck_date, Qt::LeftButton);
    // Both ends are the plan's own billdate, so the query must include its bounds to find it.
    for (ui::DateInput *date : {form->dt_from, form->dt_to}) {
        FormDriver::type(date, u"2024-03-15"_s);
        QTest::keyClick(date, Qt::Key_Return);
    }
    clickFirstPlan(*form);
    EXPECT_FALSE(form->panel_goods->isHidden());
    EXPECT_EQ(form->grid_goods->rowCount(), 3);
    EXPECT_EQ(form->lb_state->text(), u"你还未审核！！！"_s);
    QTest::mouseClick(form->btn_goodsOk, Qt::LeftButton);
    EXPECT_TRUE(form->panel_goods->isHidden());

    FormDriver::type(form->ed_opinion, u"同意"_s);
    QTest::mouseClick(form->btn_pass, Qt::LeftButton);
    EXPECT_EQ(driver.op.questions.last(), u"确定通过吗？"_s);
    EXPECT_EQ(form->lb_state->text(), u"已审核通过,未发送！！！"_s);
    ASSERT_TRUE(form->btn_forward->isEnabled());
    QTest::mouseClick(form->btn_forward, Qt::LeftButton);
    ASSERT_FALSE(form->Tfrm_fs->isHidden());
    ASSERT_EQ(form->list_persons->rowCount(), 1);
    form->list_persons->setCurrentCell(0, 0);
    EXPECT_EQ(form->ed_personName->text(), u"赵四"_s);
    QTest::mouseClick(form->btn_fsOk, Qt::LeftButton);
    EXPECT_EQ(driver.op.questions.last(), u"真的要发送吗？"_s);
    EXPECT_EQ(driver.op.messages.last(), u"发送成功！！！"_s);
    EXPECT_EQ(form->lb_state->text(), u"已发送，下一单位未审核！"_s);
    EXPECT_TRUE(form->btn_withdraw->isEnabled());
    // The seeded request has sender 90000, so only the row written by the forward can match.
    EXPECT_EQ(count(u"checkdetail"_s, u"sendhuman='90003' and recievehuman='90004' and checkstate='0'"_s), 1);
}

// The forward sends the plan the dialog was opened for, though another plan is clicked meanwhile;
// "取消" on the question closes the dialog and sends nothing.
TEST_F(PlanReviewForm, TheForwardSendsThePlanItWasOpenedFor)
{
    db().execute(u"insert into t_stockplanbill (stockbillcode, billcode, planstockname, subjectno, checkresult) "
                 "select 'P002', 'B002', '第二计划', subjectno, '0' from t_stockplanbill"_s);
    db().execute(u"insert into checkdetail (stockbillcode, sendhuman, sendstate, recievehuman, checkstate) values "
                 "('P002', '90000', 1, '90003', '0')"_s);
    // P001 counts as passed already, so clicking it enables the forward at once; P002 stays
    // undecided.
    db().execute(u"update checkdetail set checkstate='1' where stockbillcode='P001' and recievehuman='90003'"_s);
    logIn(u"王三"_s);
    auto form = driver.open<Tfrm_sh>();
    QTest::mouseClick(form->btn_query, Qt::LeftButton);
    ASSERT_EQ(form->model_plans->totalRowCount(), 2);
    const int serial = form->model_plans->fieldIndex(u"stockbillcode"_s);
    // Finds the row by its code, so the test does not depend on the order of the query's result.
    const auto clickPlan = [&](const QString &code) {
        for (int row = 0; row < 2; ++row)
            if (form->model_plans->rawValue(row, u"stockbillcode"_s).toString() == code)
                emit form->grid_plans->clicked(form->model_plans->index(row, serial));
    };
    // The refusal has to come first: it expects 0 rows for P001, which could not hold once the
    // second round has sent one.
    for (const bool sent : {false, true}) {
        clickPlan(u"P001"_s);
        ASSERT_TRUE(form->btn_forward->isEnabled());
        QTest::mouseClick(form->btn_forward, Qt::LeftButton);
        ASSERT_FALSE(form->Tfrm_fs->isHidden());
        // The selection moves to P002 while the dialog for P001 is open; the counts below show
        // which plan was sent.
        clickPlan(u"P002"_s);
        form->list_persons->setCurrentCell(0, 0);
        driver.op.answers = {sent};
        QTest::mouseClick(form->btn_fsOk, Qt::LeftButton);
        EXPECT_TRUE(form->Tfrm_fs->isHidden());
        EXPECT_EQ(count(u"checkdetail"_s, u"sendhuman='90003' and stockbillcode='P001'"_s), sent ? 1 : 0);
    }
    EXPECT_EQ(count(u"checkdetail"_s, u"sendhuman='90003' and stockbillcode='P002'"_s), 0);
}

TEST_F(PlanReviewForm, TheLastReviewerApprovesEveryGoodsLine)
{
    logIn(u"孙六"_s);
    auto form = driver.open<Tfrm_sh>();
    EXPECT_TRUE(form->btn_pass->isHidden());
    EXPECT_FALSE(form->btn_final->isHidden());
    EXPECT_FALSE(form->btn_report->isHidden());
    clickFirstPlan(*form);
    ASSERT_TRUE(form->btn_final->isEnabled());
    QTest::mouseClick(form->btn_final, Qt::LeftButton);
    // The bill takes the plan's stockbillcode as its billcode, and its cgfs equals the plan's
    // stockway.
    EXPECT_EQ(count(u"t_stockbill"_s, u"billcode='P001' and cgfs='公开招标'"_s), 1);
    // One line for each of the three goods codes seeded under B001, now stored under P001.
    EXPECT_EQ(count(u"t_stockbilldetail"_s, u"billcode='P001'"_s), 3);
    EXPECT_EQ(form->lb_state->text(), u"已审核通过,未发送！！！"_s);
    EXPECT_FALSE(form->btn_final->isEnabled());
    // The label reads as not sent, yet forwarding stays disabled after the final approval.
    EXPECT_FALSE(form->btn_forward->isEnabled());
    QTest::mouseClick(form->btn_report, Qt::LeftButton);
    EXPECT_FALSE(form->panel_report->isHidden());
    EXPECT_EQ(form->panel_report->geometry(), form->rect());   // the report page covers the form
}

}  // namespace quorin::workflow::test
