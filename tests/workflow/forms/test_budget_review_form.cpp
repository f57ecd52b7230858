// The budget form's sending, review and import pages offscreen, driven by object name as the
// owner, the second-level reviewer and the third-level reviewer drive them in turn.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "BudgetDb.h"
#include "FormDriver.h"
#include "ReviewPeople.h"
#include "core/data/LoadedRows.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "workflow/forms/Tfrm_cgys.h"
#include "workflow/logic/BudgetEntry.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;
using assets::test::FormDriver;

namespace {

// Follows a budget through sending, review and import, with a different person logged in at each
// stage. logIn changes the person in the shared session, and a form opened afterwards works for
// that person; act clicks an operation cell in a list, and sendTo completes the recipients panel
// that such a click or a pass button has opened. The tests check the form's messages and panels
// first and then the rows written. Another test changes a budget through a second connection
// between listing and saving, to see that the form refuses to overwrite it.
class BudgetReviewForm : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        StorePeople(db());
        db().execute(u"insert into budget_department (dm_unit, dm_department) values ('教育局', '教育局本级')"_s);
        driver.startForms(db(), session);
    }
    void TearDown() override { driver.stopForms(); }

    void logIn(const QString &name)
    {
        // Just the ID and name are replaced; the rest of the session stays as the fixture set it.
        // Call this before opening the form that is to work for the person.
        const Session person = LoggedIn(name);
        session.CurUserID = person.CurUserID;
        session.CurUserName = person.CurUserName;
    }

    // A click on the 操作 cell of the list's first row.
    static void act(Tfrm_cgys::OwnList &list, const QString &field)
    {
        // The first row must exist before its index is built. The column is looked up by name
        // because the lists differ: the send list uses budget_opera, the review list
        // auditing_opera.
        ASSERT_GE(list.model->totalRowCount(), 1);
        emit list.grid->clicked(list.model->index(0, list.model->fieldIndex(field)));
    }

    void sendTo(Tfrm_cgys &form, const QString &name)
    {
        ASSERT_FALSE(form.panel_recipients->isHidden());
        // An exact match that must be unique rules out choosing someone whose name merely contains
        // the one given. The panel has to be open already, so a list click or a pass button comes
        // first.
        const QList<QTableWidgetItem *> found = form.list_recipients->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        form.list_recipients->setCurrentItem(found.first());
        QTest::mouseClick(form.btn_recipientSend, Qt::LeftButton);
    }

    // A budget of 张三, still with him.
    QString ownBudget()
    {
        // The three names are put in their dictionaries before the budget that uses them is saved.
        // No form takes part, so the tests can begin at the sending stage with a known amount of
        // 12.5.
        AddDictionaryName(db(), BudgetDictionary::Subject, u"教育支出"_s);
        AddDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s);
        AddDictionaryName(db(), BudgetDictionary::Item, u"信息化建设"_s);
        return SaveBudget(db(), u"张三"_s, {{}, u"其他预算"_s, u"教育支出"_s, u"信息化建设"_s, u"计算机"_s, u"12.5"_s},
                          {}, QDate::currentDate())
            .number;
    }

    FormDriver driver;
};

}  // namespace

// The owner sends, the second level passes with its opinion, the third level passes it on.
TEST_F(BudgetReviewForm, ABudgetGoesFromItsOwnerUpTheLevels)
{
    const QString number = ownBudget();

    logIn(u"张三"_s);
    {
        // The block destroys this form before the next person logs in, so each stage starts with a
        // newly opened form that reads the lists afresh.
        auto form = driver.open<Tfrm_cgys>();
        form->N_send->trigger();
        EXPECT_EQ(form->Pages->currentWidget(), form->page_send);
        act(form->sendList, u"budget_opera"_s);
        EXPECT_EQ(driver.op.questions.last(), u"该预算指标是否发送？"_s);
        EXPECT_EQ(form->list_recipients->rowCount(), 2);
        sendTo(*form, u"李二"_s);
        EXPECT_EQ(driver.op.messages.last(), u"发送成功"_s);
        EXPECT_TRUE(form->panel_recipients->isHidden());
        // Once sent, the budget leaves its owner's send list.
        EXPECT_EQ(form->sendList.model->totalRowCount(), 0);
    }

    logIn(u"李二"_s);
    {
        auto form = driver.open<Tfrm_cgys>();
        form->N_second->trigger();
        act(form->secondList, u"budget_opera"_s);
        ASSERT_FALSE(form->panel_second->isHidden());
        const QTableWidget *shown = form->grid_secondBudget;
        ASSERT_EQ(shown->rowCount(), 1);
        QStringList captions, cells;
        // Captions and cells are collected side by side so that values can be checked by column
        // heading instead of position. A heading that is absent would give indexOf -1, which at()
        // does not accept.
        for (int c = 0; c < shown->columnCount(); ++c) {
            captions << shown->horizontalHeaderItem(c)->text();
            cells << shown->item(0, c)->text();
        }
        EXPECT_EQ(cells.at(captions.indexOf(u"指标文书"_s)), number);
        EXPECT_EQ(cells.at(captions.indexOf(u"指标状态"_s)), u"未启用"_s);
        EXPECT_EQ(cells.at(captions.indexOf(u"日期"_s)), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_TRUE(captions.contains(u"主管部门名称"_s));
        // The first click opens the chooser of ready-made opinions; the second takes its first
        // entry, 同意, into the opinion field.
        FormDriver::click(form.get(), "btn_secondChoose");
        FormDriver::click(form.get(), "btn_secondChoose_word0");
        EXPECT_EQ(form->ed_secondOpinion->text(), u"同意"_s);
        QTest::mouseClick(form->btn_secondPass, Qt::LeftButton);
        sendTo(*form, u"王三"_s);
        EXPECT_EQ(driver.op.questions.last(), u"该预算指标确定要发送？"_s);
        EXPECT_EQ(driver.op.messages.last(), u"发送成功"_s);
    }
    // One audit row must carry the opinion and the chosen recipient together, which shows that the
    // pass and the sending were stored as a single step.
    EXPECT_EQ(count(u"budget_auditing"_s, u"auditing_no=? and auditing_memo='同意' and auditing_perxt='王三'"_s, {number}), 1);

    logIn(u"王三"_s);
    {
        auto form = driver.open<Tfrm_cgys>();
        EXPECT_EQ(form->Pages->currentWidget(), form->page_review);
        EXPECT_EQ(form->StatusPanels[6]->text(), u"3"_s);
        act(form->reviewList, u"auditing_opera"_s);
        EXPECT_EQ(driver.op.questions.last(), u"确定要上报： "_s + number + u" 数据吗？"_s);
        ASSERT_FALSE(form->panel_opinion->isHidden());
        // "退回" records the return and closes the chooser; the index stays in his inbox
        FormDriver::click(form.get(), "btn_reviewChoose");
        // The pointer is kept so that the same widget can be seen open before the return and
        // closed after it.
        const QWidget *words = form->findChild<QWidget *>(u"btn_reviewChoose_words"_s);
        ASSERT_FALSE(words->isHidden());
        QTest::mouseClick(form->btn_reviewReturn, Qt::LeftButton);
        EXPECT_EQ(driver.op.messages.last(), u"发送退回成功"_s);
        EXPECT_TRUE(words->isHidden());
        // The budget can still be passed on after the return was recorded, without picking its row
        // again.
        FormDriver::type(form->ed_reviewOpinion, u"通过"_s);
        QTest::mouseClick(form->btn_reviewPass, Qt::LeftButton);
        sendTo(*form, u"赵四"_s);
        EXPECT_EQ(driver.op.messages.last(), u"发送上报成功"_s);
        EXPECT_TRUE(form->panel_opinion->isHidden());
    }
    EXPECT_EQ(count(u"budget_check"_s, u"recievehuman='赵四' and checkstate='0'"_s), 1);
}

// A budget changed on another workstation after its list showed it: the modify list's save and
// the send list's send refuse it, rather than write over the change unseen.
TEST_F(BudgetReviewForm, ABudgetChangedSinceItsListShowedItIsRefused)
{
    const QString number = ownBudget();
    logIn(u"张三"_s);
    auto form = driver.open<Tfrm_cgys>();
    form->N_modify->trigger();
    // The change must come after the modify list has loaded. The form then still shows 12.5 while
    // the table holds 3, and the save is refused; had the list been loaded later, it would have
    // shown 3 and there would be no conflict.
    otherWorkstation().execute(u"update budget_detail set budget_inputsum=3"_s);
    act(form->modifyList, u"budget_opera"_s);
    EXPECT_EQ(form->ed_amount->text(), u"12.5"_s);
    FormDriver::type(form->ed_amount, u"20"_s);
    QTest::mouseClick(form->btn_save, Qt::LeftButton);
    EXPECT_EQ(driver.op.messages.last(), ChangedByOtherText());

    form->N_send->trigger();
    // Triggering N_send loaded a fresh list, so the earlier change no longer counts as unseen. A
    // second one is needed to make the sending fail.
    otherWorkstation().execute(u"update budget_detail set budget_inputsum=4"_s);
    act(form->sendList, u"budget_opera"_s);
    sendTo(*form, u"李二"_s);
    EXPECT_EQ(driver.op.messages.last(), ChangedByOtherText());
    // The row keeps the other workstation's 4 and stays unsent, so neither the typed 20 nor the
    // send got through.
    EXPECT_EQ(count(u"budget_detail"_s, u"budget_no=? and budget_send=0 and budget_inputsum=4"_s, {number}), 1);
}

// A sheet uploaded through the panel is listed, then imported from its row.
TEST_F(BudgetReviewForm, ASheetIsUploadedAndImported)
{
    logIn(u"王三"_s);
    auto form = driver.open<Tfrm_cgys>();
    form->N_import->trigger();
    QTest::mouseClick(form->btn_upload, Qt::LeftButton);
    ASSERT_FALSE(form->panel_upload->isHidden());
    // The path is handed straight to the form, so no file dialog opens. The field then shows the
    // file name without its directory.
    form->chooseSheet(QStringLiteral(QUORIN_WORKFLOW_FIXTURES "/budget.xls"));
    EXPECT_EQ(form->ed_ifname->text(), u"budget.xls"_s);
    // This first attempt has no document number yet. It is refused and the focus goes to the field
    // to be filled, after which the same button succeeds.
    QTest::mouseClick(form->btn_uploadGo, Qt::LeftButton);
    EXPECT_EQ(driver.op.messages.last(), u"预算指标文书不能为空"_s);
    EXPECT_EQ(form->focusWidget(), form->ed_ifno);
    FormDriver::type(form->ed_ifno, u"文书1"_s);
    QTest::mouseClick(form->btn_uploadGo, Qt::LeftButton);
    EXPECT_EQ(driver.op.questions.last(), u"确定要上传该文件吗？"_s);
    // After the upload the status text and the progress bar are back at their resting state, empty
    // and 0.
    EXPECT_TRUE(form->StatusPanels[4]->text().isEmpty());
    EXPECT_EQ(form->pb_upload->value(), 0);
    ASSERT_EQ(form->model_import->totalRowCount(), 1);
    emit form->grid_import->clicked(form->model_import->index(0, form->model_import->fieldIndex(u"if_opera_in"_s)));
    EXPECT_EQ(driver.op.questions.last(), u"确定要导入该预算指标文件？"_s);
    // The sheet yields three audit rows for 王三, and the import bar stops at the same 3. The
    // imported sheet then drops out of the list, so it cannot be picked there a second time.
    EXPECT_EQ(count(u"budget_auditing"_s, u"auditing_per='王三'"_s), 3);
    EXPECT_EQ(form->pb_import->value(), 3);
    EXPECT_EQ(form->model_import->totalRowCount(), 0);
}

}  // namespace quorin::workflow::test
