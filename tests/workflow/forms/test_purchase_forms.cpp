// The purchase applications' forms driven by object name: the commands that open them, the review
// form's decisions, cancel review, handing down and receiving, and the approval list's pages.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "FormDriver.h"
#include "FormTestContext.h"
#include "PurchaseFixture.h"
#include "core/data/DataModule.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/sheet/TemplateGrid.h"
#include "workflow/logic/NewPurchaseEntry.h"
#include "workflow/WorkflowModule.h"
#include "workflow/forms/DeclarationUnitPane.h"
#include "workflow/forms/PurchaseForms.h"
#include "workflow/logic/PurchaseReview.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

class PurchaseForms : public PurchaseDb {
protected:
    void SetUp() override
    {
        PurchaseDb::SetUp();
        seedUnitLibrary();
        data = std::make_unique<TDataM1>(db());
    }
    ui::FormContext context(const QString &code = {})
    {
        ui::FormContext c = quorin::test::FormContextOf(*data, session, prompts);
        if (!code.isEmpty())
            c.args = {{u"code"_s, code}};
        return c;
    }
    template <class T>
    static T *child(QWidget *form, const char *name)
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
};

// Each command opens its form (the receive runs without one); all sit in the side panel's group.
TEST_F(PurchaseForms, EachCommandOpensItsForm)
{
    ui::CommandRegistry registry;
    workflowModule().registerCommands(registry);
    InstallDataM1(std::make_unique<TDataM1>(db()));
    const Session saved = Session::current();
    Session::current() = session;
    for (const auto &[name, formClass] :
         QList<QPair<QString, QString>>{{u"资产购置审批"_s, u"quorin::workflow::TfrmPzlcsp"_s},
                                        {u"资产购置审批查询"_s, u"quorin::workflow::Tfrm_zcgzspcx"_s},
                                        {u"配置审核"_s, u"quorin::workflow::TfrmPzsh"_s}}) {
        const ui::Command *command = registry.find(name);
        ASSERT_NE(command, nullptr) << name.toStdString();
        const std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), formClass);
        if (name != u"配置审核"_s)
            EXPECT_EQ(command->group, u"审批管理"_s);
    }
    // their object names and titles as every command's form shows them
    const char16_t *menu = u"资产基础管理 / 固定资产管理 / 资产购置";
    assets::test::ExpectCommands(registry, u"审批管理"_s,
                                 {{"资产购置审批", u"资产购置审批", "frmPzlcsp", u"配置流程审批(购置流程)", false, menu},
                                  {"资产购置审批查询", u"资产购置审批查询", "frm_zcgzspcx", u"资产购置审批查询", false, menu}});
    assets::test::ExpectCommands(registry, {}, {{"配置审核", u"配置审核", "frmPzsh", u"配置审核"}});
    ASSERT_NE(registry.find(u"接收离线数据"_s), nullptr);
    EXPECT_TRUE(registry.find(u"接收离线数据"_s)->action != nullptr);
    EXPECT_EQ(registry.find(u"接收离线数据"_s)->group, u"审批管理"_s);
    Session::current() = saved;
    ReleaseDataM1();
}

// A clerk decides a pending document, sees it approved, cancels the review and cannot hand it down
// while it is pending again; the commands follow the states each time.
TEST_F(PurchaseForms, TheReviewFormDecidesCancelsAndFollowsTheStates)
{
    addDocument(u"R1"_s, u"U2"_s, {u"300"_s, u"200"_s}, u"待审批"_s, u"1"_s);
    // a quantity stored as "3.0" counts 3; a row without any of the first ten cells is not shown
    db().execute(u"update pzlcsp set sl='3.0' where code='R1' and xh='1'"_s);
    db().execute(u"insert into pzlcsp (code,sbdw,dwbm,xh,spqk,czspqk,bz) values ('R1','第二中学','U2','3','待审批','1','空行')"_s);
    TfrmPzsh form(context(u"R1"_s));
    auto *decide = child<QToolButton>(&form, "btnDecide");
    auto *cancel = child<QPushButton>(&form, "btnCancelReview");
    auto *handDown = child<QPushButton>(&form, "btnHandDown");
    auto *items = child<ui::TemplateGrid>(&form, "gridItems");
    EXPECT_EQ(items->rowCount(), kPurchaseFirstItemRow + 2 + 2);   // two items, two empty rows after them
    EXPECT_EQ(items->cell(1, 0), u"R1"_s);
    EXPECT_EQ(items->cell(11, 0), u"1100"_s);
    EXPECT_EQ(items->cell(8, kPurchaseFirstItemRow + 1), u"200"_s);
    EXPECT_EQ(child<QLabel>(&form, "lblStateAssets")->text(), u"无需上级审核"_s);
    EXPECT_TRUE(decide->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(handDown->isEnabled());
    EXPECT_EQ(child<QPushButton>(&form, "btnPrint")->text(), u"打印"_s);
    // the side list ("单据号", "申报单位") is read when the form is built and after every write
    auto *list = child<QTableWidget>(&form, "lstDocuments");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), u"申报单位"_s);
    EXPECT_EQ(list->item(0, 1)->text(), u"第二中学"_s);
    auto *filter = child<QComboBox>(&form, "cbState");
    filter->setCurrentText(u"待审批"_s);
    emit filter->textActivated(filter->currentText());
    EXPECT_EQ(list->rowCount(), 1);

    form.chooseDecision(true);
    EXPECT_FALSE(child<QGroupBox>(&form, "pnlDecision")->isHidden());
    EXPECT_EQ(child<QGroupBox>(&form, "pnlDecision")->title(), u"资产配置审核意见"_s);
    EXPECT_EQ(child<QLineEdit>(&form, "edApprover")->text(), u"张三"_s);
    child<QPlainTextEdit>(&form, "edOpinion")->setPlainText(u"同意购置"_s);
    child<QLineEdit>(&form, "edNumber")->setText(u"文3"_s);
    child<ui::DateInput>(&form, "dtDecision")->setDate(QDate(2026, 4, 2));
    form.confirmDecision();
    EXPECT_EQ(prompts.messages, QStringList{u"审核完成"_s});
    EXPECT_EQ(child<QLabel>(&form, "lblSupervisor")->text(), u"审批通过"_s);
    EXPECT_EQ(child<QTableWidget>(&form, "gridOpinions")->item(1, 2)->text(), u"2026-04-02"_s);
    EXPECT_FALSE(decide->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(handDown->isEnabled());
    EXPECT_EQ(list->rowCount(), 0);   // no longer pending

    prompts.clear();
    form.cancelReview();
    EXPECT_EQ(prompts.messages, QStringList{u"已取消审核"_s});
    EXPECT_EQ(child<QLabel>(&form, "lblSupervisor")->text(), u"待审批"_s);
    EXPECT_TRUE(decide->isEnabled());
    EXPECT_EQ(list->rowCount(), 1);
    prompts.clear();
    form.handDown(u"/nonexistent/x.db"_s);
    EXPECT_EQ(prompts.messages, QStringList{u"此单据还没审批，不能下发！"_s});

    // the document list of the left panel by state, a click loading the document
    addDocument(u"R2"_s, u"U2"_s, {u"5"_s}, u"审批未通过"_s, u"审批未通过"_s, u"张三"_s);
    form.filterDocuments(u"审批未通过"_s);
    ASSERT_EQ(list->rowCount(), 1);
    emit list->cellClicked(0, 1);
    EXPECT_EQ(child<QLabel>(&form, "lblSupervisor")->text(), u"审批未通过"_s);
    EXPECT_FALSE(decide->isEnabled());
    EXPECT_TRUE(handDown->isEnabled());   // a rejected document may be handed down
    form.filterDocuments(u"待审批"_s);
    EXPECT_EQ(list->rowCount(), 1);
}

// A clerk types a day that is not in the calendar as the decision's date and presses 确定: the date
// is refused naming the field, stays as typed, and the document is still pending.
TEST_F(PurchaseForms, ATypedImpossibleDecisionDateIsRefusedNotChanged)
{
    addDocument(u"R1"_s, u"U2"_s, {u"300"_s}, u"待审批"_s, u"1"_s);
    TfrmPzsh form(context(u"R1"_s));
    form.show();
    form.chooseDecision(true);
    auto *date = child<ui::DateInput>(&form, "dtDecision");
    date->selectAll();
    QTest::keyClicks(date, u"2024-02-30"_s);
    QTest::mouseClick(child<QPushButton>(&form, "btnConfirm"), Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().startsWith(u"审批时间不是有效的日期：2024-02-30"_s)) << prompts.messages.last().toStdString();
    EXPECT_EQ(date->text(), u"2024-02-30"_s);
    EXPECT_EQ(db().scalar(u"select spqk from pzlcsp where code='R1' and xh='1'"_s).toString(), u"待审批"_s);
}

// Receiving asks before replacing a held document; No writes nothing, Yes takes the result for the
// own unit's document waiting for it, once.
TEST_F(PurchaseForms, ReceivingAsksBeforeReplacing)
{
    addDocument(u"F2"_s, u"U1"_s, {u"50"_s}, u"审批通过"_s, u"审批通过"_s, u"某人"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"f.dbf"_s);
    HandDownPurchaseFile(db(), scope(), u"F2"_s, path);
    db().execute(u"update pzlcsp set spqk='待审批', czspqk='待审批', zgspr='' where code='F2'"_s);
    TfrmPzsh form(context());
    prompts.answer = false;
    form.receive(path);
    EXPECT_EQ(prompts.questions, QStringList{u"是否替换该文件"_s});
    EXPECT_EQ(count(u"pzlcsp"_s, u"code='F2' and spqk='待审批' and zgspr=''"_s), 1);
    prompts.clear();
    prompts.answer = true;
    form.receive(path);
    EXPECT_EQ(prompts.messages, QStringList{u"接收完成"_s});
    EXPECT_EQ(count(u"pzlcsp"_s, u"code='F2' and spqk='审批通过' and zgspr='某人'"_s), 1);
    EXPECT_EQ(count(u"pzlcspjs"_s, u"code='F2' and wjm='f.dbf' and jsr=?"_s, {session.CurUserName}), 1);
}

// The approval list shows each page's documents, with the action cell's text; only its activation
// passes documents up.
TEST_F(PurchaseForms, TheApprovalListShowsThePages)
{
    setLimits(u"1000"_s, u"1000"_s);   // no limit would send every document up on activation
    addDocument(u"L1"_s, u"U2"_s, {u"10"_s}, u"待审批"_s, u"1"_s);
    addDocument(u"L2"_s, u"U2"_s, {u"10"_s}, u"审批通过"_s, u"1"_s);
    addDocument(u"L3"_s, u"U2"_s, {u"10"_s}, u"审批未通过"_s, u"审批未通过"_s);
    TfrmPzlcsp form(context());
    form.activate();
    auto *pages = child<QTabWidget>(&form, "pcPages");
    auto *grid = child<ui::DataGrid>(&form, "gridDocuments");
    auto *model = qobject_cast<ui::GridModel *>(grid->model());
    ASSERT_NE(model, nullptr);
    const QList<QPair<int, QString>> expected = {{0, u"L1"_s}, {1, QString()}, {2, u"L2"_s}, {3, u"L3"_s}};
    for (const auto &[page, code] : expected) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(model->rowCount(), code.isEmpty() ? 0 : 1) << page;
        if (!code.isEmpty()) {
            EXPECT_EQ(model->rawValue(0, u"code"_s).toString(), code);
            EXPECT_EQ(model->rawValue(0, u"caozuo"_s).toString(), page < 2 ? u"审核"_s : u"查看"_s);
        }
    }
    // a page change only reads the page; large documents go up on the list's activation
    addDocument(u"L4"_s, u"U2"_s, {u"5000"_s}, u"审批通过"_s, u"1"_s);
    pages->setCurrentIndex(0);
    EXPECT_EQ(state(u"L4"_s, "czspqk"), u"1"_s);
    form.activate();
    EXPECT_EQ(state(u"L4"_s, "czspqk"), u"待审批"_s);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
}

// The query lists every item of the selected units' documents.
TEST_F(PurchaseForms, TheQueryListsTheItemsOfTheSelectedUnits)
{
    addDocument(u"Q1"_s, u"U2"_s, {u"10"_s, u"20"_s}, u"待审批"_s, u"1"_s);
    addDocument(u"Q2"_s, u"U9"_s, {u"30"_s}, u"待审批"_s, u"1"_s);   // no unit of the selection
    Tfrm_zcgzspcx form(context());
    SaveCheckedUnits(db(), session, {u"U2"_s}, form.chosenUnits());
    child<QPushButton>(&form, "btnCount")->click();
    auto *model = qobject_cast<ui::GridModel *>(child<ui::DataGrid>(&form, "gridItems")->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_DOUBLE_EQ(model->columnSum(model->fieldIndex(u"jhze"_s)).toDouble(), 30);
}

// Moving through the unit list ("下级", "上级", "回车") leaves the window's choice alone; only a
// click on a unit picks it, and the approval list then reads its page again.
TEST_F(PurchaseForms, OnlyAClickOnAUnitPicksTheUnits)
{
    addDocument(u"P1"_s, u"U2"_s, {u"10"_s}, u"待审批"_s, u"1"_s);
    TfrmPzlcsp list(context());
    Tfrm_zcgzspcx query(context());
    const QList<std::tuple<ui::Form *, DeclarationUnitPane *, QString, ui::DataGrid *>> panes = {
        {&list, list.units(), u"编号"_s, child<ui::DataGrid>(&list, "gridDocuments")},
        {&query, query.units(), u"序号"_s, nullptr}};
    for (const auto &[form, pane, serialCaption, documents] : panes) {
        ui::Form *window = form;
        const auto picked = [window] { return ChosenUnitCodes(db(), window->chosenUnits()); };
        SaveCheckedUnits(db(), session, {u"U9"_s}, form->chosenUnits());
        const ui::UnitListModel *units = pane->units->model();
        EXPECT_EQ(units->caption(units->fieldIndex(u"shenh"_s)), serialCaption);
        ASSERT_TRUE(pane->units->drillDown());
        ASSERT_TRUE(pane->units->drillUp());
        pane->searchEdit->setText(u"第二"_s);
        QTest::mouseClick(child<QPushButton>(pane, "Button1"), Qt::LeftButton);
        EXPECT_EQ(pane->currentUnitCode(), u"U2"_s);
        EXPECT_EQ(picked(), QStringList{u"U9"_s});

        emit pane->unitClicked();
        EXPECT_EQ(picked(), QStringList{u"U2"_s});
        if (documents)
            EXPECT_EQ(documents->model()->rowCount(), 1);
    }
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
}

// Opened for a new application, the form hosts the entry with the review commands hidden; the
// entry's save closes it, "取   消" asks first.
TEST_F(PurchaseForms, TheNewApplicationModeHostsTheEntry)
{
    ui::FormContext c = context();
    c.args = {{u"new"_s, true}, {u"unitName"_s, u"第二中学"_s}, {u"unitCode"_s, u"U2"_s}};
    TfrmPzsh form(c);
    ASSERT_NE(form.entry(), nullptr);
    EXPECT_EQ(form.entry()->Edit_sbdw->text(), u"第二中学"_s);
    EXPECT_TRUE(child<QPushButton>(&form, "btnSave")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&form, "btnNew")->isEnabled());
    for (const char *hidden : {"btnReceive", "btnPrint"})
        EXPECT_TRUE(child<QPushButton>(&form, hidden)->isHidden()) << hidden;
    prompts.answer = false;
    form.abandonApplication();
    EXPECT_EQ(prompts.questions, QStringList{u"确定要放弃该次新增吗？"_s});
    EXPECT_NE(form.entry(), nullptr);
}

TEST_F(PurchaseForms, ClosingATypedApplicationAsksBeforeDroppingIt)
{
    ui::FormContext c = context();
    c.args = {{u"new"_s, true}, {u"unitName"_s, u"第二中学"_s}, {u"unitCode"_s, u"U2"_s}};
    TfrmPzsh form(c);
    form.show();
    QLineEdit *person = form.entry()->Edit_fzr;
    person->setFocus();
    QTest::keyClicks(person, u"zhang"_s);
    prompts.answer = false;
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(prompts.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form.isVisible());
    // dropping it on purpose asks once, not twice
    prompts.questions.clear();
    prompts.answer = true;
    form.abandonApplication();
    EXPECT_EQ(prompts.questions, QStringList{u"确定要放弃该次新增吗？"_s});
    EXPECT_FALSE(form.isVisible());
}

// The unit cell's drop-down in the hosted entry: Escape with its list open closes the list, on the
// closed drop-down it ends the cell's editing, and then it is the window's Escape: typed data is
// asked about with the entry left in place, nothing typed closes the window, never the entry alone.
TEST_F(PurchaseForms, EscapeInTheEntrysDropDownIsTheWindowsEscape)
{
    ui::FormContext c = context();
    c.args = {{u"new"_s, true}, {u"unitName"_s, u"第二中学"_s}, {u"unitCode"_s, u"U2"_s}};
    for (const bool typed : {true, false}) {
        prompts.clear();
        TfrmPzsh form(c);
        form.show();
        QApplication::setActiveWindow(&form);
        ui::TemplateGrid *grid = form.entry()->AdvStringGrid1;
        if (typed)
            QTest::keyClicks(form.entry()->Edit_fzr, u"zhang"_s);
        const QModelIndex unitCell = grid->model()->index(kPurchaseFirstItemRow, 5);
        grid->setFocus();
        grid->setCurrentIndex(unitCell);
        QTest::keyClick(grid, Qt::Key_F2);
        auto *box = qobject_cast<QComboBox *>(grid->indexWidget(unitCell));
        ASSERT_NE(box, nullptr);
        box->showPopup();
        ASSERT_TRUE(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Escape);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(grid->indexWidget(unitCell), box);
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(grid->indexWidget(unitCell), nullptr);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(prompts.questions.isEmpty());

        prompts.answer = false;
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(prompts.questions.size(), typed ? 1 : 0);
        EXPECT_EQ(form.isVisible(), typed);
        EXPECT_FALSE(form.entry()->isHidden());
    }
}

}  // namespace quorin::workflow::test
