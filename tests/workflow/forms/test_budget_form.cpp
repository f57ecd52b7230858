// The budget form offscreen, driven by object name as a clerk drives it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "BudgetDb.h"
#include "FormDriver.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "workflow/WorkflowModule.h"
#include "workflow/forms/Tfrm_cgys.h"
#include "workflow/logic/BudgetEntry.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;
using assets::test::FormDriver;

namespace {

// Drives the budget form through its named widgets and checks the outcome twice, in what the form
// shows and in what the database holds. SetUp adds one department row and starts the driver with
// the fixture's database and session; after that each test opens its own form through the driver,
// which also records the messages and questions the form raises and supplies scripted answers. The
// entry helpers work as a clerk would, picking three names through their panels and then typing
// the amount. The query and payment tests store their rows before opening the form, so the
// expected counts follow from those rows.
class BudgetForm : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        db().execute(u"insert into budget_department (dm_unit, dm_department, dm_master) values"
                     " ('教育局', '教育局本级', '教育局')"_s);
        driver.startForms(db(), session);
    }
    void TearDown() override { driver.stopForms(); }

    // Picks a name on the entry page as the clerk does: a click on the field opens its panel, the
    // name is added when missing and its row clicked.
    static void pick(Tfrm_cgys::PickPanel &pick, const QString &name)
    {
        QTest::mouseClick(pick.field, Qt::LeftButton);
        // An ASSERT leaves this helper and not the test that called it, so after a failed pick the
        // later steps still run and may report failures of their own.
        ASSERT_FALSE(pick.panel->isHidden());
        FormDriver::type(pick.newName, name);
        QTest::mouseClick(pick.add, Qt::LeftButton);
        FormDriver::type(pick.search, name);
        // Searching for the name just added must leave a single row. That makes row 0 certain to
        // be the wanted name when the signal below is emitted, with no need to work out where the
        // cell lies on screen.
        ASSERT_EQ(pick.list->rowCount(), 1);
        emit pick.list->cellClicked(0, 1);
        EXPECT_EQ(pick.field->text(), name);
        EXPECT_TRUE(pick.panel->isHidden());
    }

    // Ends with the click on save and does not judge the result, so a test can pass a valid or an
    // invalid amount and read the outcome from driver.op.messages.
    static void enter(Tfrm_cgys &form, const QString &amount)
    {
        pick(form.subjectPick, u"教育支出"_s);
        pick(form.itemPick, u"校舍维修"_s);
        pick(form.goodsPick, u"计算机"_s);
        FormDriver::type(form.ed_amount, amount);
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
    }

    FormDriver driver;
};

}  // namespace

TEST_F(BudgetForm, TheCommandOpensTheFormOnTheReviewPage)
{
    assets::test::ExpectCommands(db(), workflowModule(), u"审批管理"_s,
                                 {{"预算管理", u"预算管理", "Tfrm_cgys", u"预算管理系统", false, u"采购预算管理"}});
    auto form = driver.open<Tfrm_cgys>();
    EXPECT_EQ(form->Pages->currentWidget(), form->page_review);
    EXPECT_TRUE(form->Label_path->isHidden());
    // The person shown here, 张三, is also the one expected in budget_per when the entry test saves
    // a budget.
    EXPECT_EQ(form->StatusPanels[2]->text(), u"教育局"_s);
    EXPECT_EQ(form->StatusPanels[3]->text(), u"张三"_s);
    for (QAction *shown : {form->N_review, form->N_query, form->N_import, form->N_carry})
        EXPECT_TRUE(shown->isVisible()) << shown->text().toStdString();
    for (QAction *hidden : {form->N_entry, form->N_modify, form->N_delete, form->N_send, form->N_payment})
        EXPECT_FALSE(hidden->isVisible()) << hidden->text().toStdString();
}

// A budget entered, modified from the modify list and deleted from the delete list.
TEST_F(BudgetForm, AClerkEntersModifiesAndDeletesABudget)
{
    auto form = driver.open<Tfrm_cgys>();
    form->N_entry->trigger();
    EXPECT_EQ(form->Label_path->text(), u"预算指标管理>>预算录入"_s);
    enter(*form, u"abc"_s);
    EXPECT_EQ(driver.op.messages.last(), u"请输入正确的资金(单位：万元)"_s);
    // The amount alone is retyped before saving again, which works because the refusal left the
    // three picked names in place. After the successful save the subject field is empty.
    FormDriver::type(form->ed_amount, u"12.5"_s);
    QTest::mouseClick(form->btn_save, Qt::LeftButton);
    EXPECT_EQ(driver.op.messages.last(), u"预算增加成功"_s);
    EXPECT_TRUE(form->ed_subject->text().isEmpty());
    // The expected number is QT, the current year and a five-digit counter. The table starts
    // without budgets, so in 2030 the first one would be QT203000001.
    const QString number = u"QT"_s + QString::number(QDate::currentDate().year()) + u"00001"_s;
    EXPECT_EQ(count(u"budget_detail"_s, u"budget_no=? and budget_per='张三'"_s, {number}), 1);

    form->N_modify->trigger();
    ASSERT_EQ(form->modifyList.model->totalRowCount(), 1);
    // This column index comes from the modify list and is used again on the delete list further
    // down, so both models must keep budget_opera at the same position.
    const int opera = form->modifyList.model->fieldIndex(u"budget_opera"_s);
    EXPECT_EQ(form->modifyList.model->rawValue(0, u"budget_opera"_s).toString(), u"修改"_s);
    emit form->modifyList.grid->clicked(form->modifyList.model->index(0, opera));
    // No answer was scripted, yet the form goes on to the editing page: a question without a
    // scripted answer counts as accepted.
    EXPECT_EQ(driver.op.questions.last(), u"确定要修改该对象吗？"_s);
    EXPECT_EQ(form->Label_path->text(), u"预算指标管理>>预算指标修改列表>>修改数据"_s);
    EXPECT_EQ(form->ed_goods->text(), u"计算机"_s);
    EXPECT_FALSE(form->ed_goodsno->text().isEmpty());
    // a wrong amount is refused before the modification's question, at the amount
    const qsizetype asked = driver.op.questions.size();
    FormDriver::type(form->ed_amount, u"abc"_s);
    // Typing may already have left the focus in the amount field. Moving it to the save button
    // first means that finding it on ed_amount afterwards can only be the work of the refusal.
    form->btn_save->setFocus();
    QTest::mouseClick(form->btn_save, Qt::LeftButton);
    EXPECT_EQ(driver.op.messages.last(), u"请输入正确的资金(单位：万元)"_s);
    EXPECT_EQ(driver.op.questions.size(), asked);
    EXPECT_EQ(form->focusWidget(), form->ed_amount);
    form->cb_type->setCurrentText(u"调整预算"_s);
    FormDriver::type(form->ed_amount, u"20"_s);
    QTest::mouseClick(form->btn_save, Qt::LeftButton);
    EXPECT_EQ(driver.op.messages.last(), u"预算修改成功"_s);
    // Changing the type to 调整预算 does not renumber the budget; the row is found again under the
    // number it got at entry.
    EXPECT_EQ(form->ed_budgetno->text(), number);
    EXPECT_EQ(db().scalar(u"select budget_type from budget_detail where budget_no=?"_s, {number}).toString(),
              u"调整预算"_s);

    // the goods name is in use: "－" keeps it
    form->goodsPick.field->setText(u"计算机"_s);
    QTest::mouseClick(form->goodsPick.remove, Qt::LeftButton);
    EXPECT_EQ(driver.op.messages.last(), u"该名称已被预算指标使用，不能删除。"_s);

    form->N_delete->trigger();
    ASSERT_EQ(form->deleteList.model->totalRowCount(), 1);
    emit form->deleteList.grid->clicked(form->deleteList.model->index(0, opera));
    EXPECT_EQ(driver.op.questions.last(), u"确定要删除该对象吗？"_s);
    EXPECT_EQ(driver.op.messages.last(), u"指标文书: "_s + number + u"删除成功"_s);
    EXPECT_EQ(count(u"budget_detail"_s), 0);
    // Deleting the budget must clear its record in budget_number too, not just the row in
    // budget_detail.
    EXPECT_EQ(count(u"budget_number"_s), 0);
}

// The query lists every owner's budgets and exports what it shows; the carry-over asks twice.
TEST_F(BudgetForm, TheQueryExportsAndTheCarryOverAsks)
{
    AddDictionaryName(db(), BudgetDictionary::Subject, u"教育支出"_s);
    AddDictionaryName(db(), BudgetDictionary::Item, u"校舍维修"_s);
    AddDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s);
    const BudgetInput input{{}, u"其他预算"_s, u"教育支出"_s, u"校舍维修"_s, u"计算机"_s, u"3"_s};
    // The two budgets differ in owner and year. Filtering by 2006 must therefore find one, and the
    // unfiltered query two, including the one of 李四, who is not the person logged in.
    SaveBudget(db(), u"李四"_s, input, {}, QDate(2006, 5, 1));
    SaveBudget(db(), u"张三"_s, input, {}, QDate::currentDate());

    auto form = driver.open<Tfrm_cgys>();
    form->N_query->trigger();
    EXPECT_FALSE(form->exportQuery(u"x.xlsx"_s));   // nothing shown yet
    // The text is just the beginning of 计算机, so a match shows that the box accepts part of a name.
    FormDriver::type(form->ed_qgoods, u"计算"_s);
    form->cb_qyear->setCurrentText(u"2006"_s);
    QTest::mouseClick(form->btn_query, Qt::LeftButton);
    ASSERT_EQ(form->model_query->totalRowCount(), 1);
    EXPECT_EQ(form->model_query->rawValue(0, u"dm_unit"_s).toString(), u"教育局"_s);
    QTest::mouseClick(form->btn_queryAll, Qt::LeftButton);
    EXPECT_EQ(form->model_query->totalRowCount(), 2);
    // The directory is deleted with everything in it when this object goes out of scope, so the
    // exported workbook does not outlive the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"预算.xlsx"_s);
    EXPECT_TRUE(form->exportQuery(path));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    EXPECT_EQ(driver.op.messages.last(), u"数据导出完成！"_s);

    // The first carry-over accepts the first question and declines the second, the warning that
    // 2006 was already carried over. Both answers are then used up, so the second trigger runs
    // through on default acceptance and leaves one row for 2007.
    driver.op.answers = {true, false};
    form->N_carry->trigger();
    EXPECT_EQ(driver.op.questions.last(), u"当前预算年份是：2006 已结转过，确定要再次结转该预算指标文件？"_s);
    EXPECT_EQ(count(u"budget_detail"_s, u"budget_year='2006'"_s), 1);
    form->N_carry->trigger();
    EXPECT_EQ(driver.op.messages.last(), u"结转成功"_s);
    EXPECT_EQ(count(u"budget_detail"_s, u"budget_year='2007'"_s), 1);
}

// The payment query: the year, the dates strictly between, the office and names that begin with
// the boxes' texts; the footer sums what is listed.
TEST_F(BudgetForm, ThePaymentQueryListsAYearsPaymentsBetweenTwoDates)
{
    AddDictionaryName(db(), BudgetDictionary::Goods, u"计算机"_s);
    // Payments refer to goods and unit by number. The dereference needs the goods name added just
    // above.
    const int goods = *DictionaryNumber(db(), BudgetDictionary::Goods, u"计算机"_s);
    const int unit = CurrentBudgetUnit(db())->number;
    struct Payment {
        const char *year;
        const char *date;
        const char *office;
        double amount;
    };
    // Each payment after the first fails one condition: 2007-06-30 and 2007-01-01 lie on the
    // bounds, which are excluded, the fourth belongs to another office, and the last has a date
    // inside the range but the year 2006. One row, the 1.5, remains. The test sets no office, so
    // that condition comes from the form's own initial state.
    for (const Payment &p : {Payment{"2007", "2007-03-01", "业务处", 1.5}, Payment{"2007", "2007-06-30", "业务处", 2},
                             Payment{"2007", "2007-01-01", "业务处", 4}, Payment{"2007", "2007-03-02", "行政政法处", 8},
                             Payment{"2006", "2007-03-03", "业务处", 16}})
        db().execute(u"insert into payment (goodsno, depmentno, oper, accfx, buyfx, pyear, bdate) values (?, ?, ?, ?, ?, ?, ?)"_s,
                     {goods, unit, QString::fromUtf8(p.office), p.amount, p.amount, QString::fromUtf8(p.year),
                      QString::fromUtf8(p.date)});

    auto form = driver.open<Tfrm_cgys>();
    form->N_payment->trigger();
    EXPECT_EQ(form->Pages->currentWidget(), form->page_payment);
    // The box shows the year with 年 after it, while the pyear column holds the bare 2007.
    form->cb_pyear->setCurrentText(u"2007年"_s);
    form->ed_pfrom->setDateText(u"2007-01-01"_s);
    form->ed_pto->setDateText(u"2007-06-30"_s);
    FormDriver::type(form->ed_pgoods, u"计算"_s);
    QTest::mouseClick(form->btn_pquery, Qt::LeftButton);
    EXPECT_EQ(form->Pages->currentWidget(), form->page_paymentResult);
    ASSERT_EQ(form->model_payment->totalRowCount(), 1);
    EXPECT_EQ(form->model_payment->rawValue(0, u"dm_unit"_s).toString(), u"教育局"_s);
    EXPECT_EQ(form->grid_payment->footerText(u"oper"_s), u"总计："_s);
    EXPECT_TRUE(form->PaymentHeading[0]->text().endsWith(u"政府采购资金支付情况表"_s));

    // Triggering the action again leads from the result page back to the conditions. No stored
    // goods name begins with 打印, so the result is an empty list.
    form->N_payment->trigger();
    FormDriver::type(form->ed_pgoods, u"打印"_s);
    QTest::mouseClick(form->btn_pquery, Qt::LeftButton);
    EXPECT_EQ(form->model_payment->totalRowCount(), 0);

    // the year-start query asks on the same fields, without a path
    form->N_yearStart->trigger();
    EXPECT_EQ(form->Pages->currentWidget(), form->page_payment);
    EXPECT_TRUE(form->Label_path->isHidden());
}

}  // namespace quorin::workflow::test
