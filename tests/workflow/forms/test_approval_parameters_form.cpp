// The approval-flow parameter form as the clerk uses it: a level chosen in the tree, a set typed
// with its classes ticked in the classification tree, the list's edit and delete cells, and a
// warning switched off from its list.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

#include "FormDriver.h"
#include "WorkflowDb.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"
#include "ui/grid/DataGrid.h"
#include "workflow/forms/Tfrm_splc_set.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/ApprovalParameters.h"

namespace quorin::workflow::test {
namespace {

using namespace Qt::StringLiterals;

class ApprovalParametersForm : public WorkflowDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        startForms(db(), session);
        for (const char *table : {"cz_Cssz_total", "cz_class_total", "cz_Lcyj_total"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        m_programDir = ProgramDir();
        SetProgramDir(m_dir.path());
        QFile tree(m_dir.filePath(u"zcfl_tree.txt"_s));
        ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
        tree.write(ToGbk(u"01.土地\r\n\t0101.生产车间用地\r\n\t0102.办公用地\r\n02.房屋\r\n"_s));
    }
    void TearDown() override
    {
        SetProgramDir(m_programDir);
        stopForms();
        WorkflowDb::TearDown();
    }

    static QTreeWidgetItem *node(QTreeWidget *tree, const QString &text)
    {
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    static void clickNode(QTreeWidget *tree, const QString &text)
    {
        QTreeWidgetItem *item = node(tree, text);
        ASSERT_NE(item, nullptr);
        emit tree->itemClicked(item, 0);
    }

    QTemporaryDir m_dir;
    QString m_programDir;
};

TEST_F(ApprovalParametersForm, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), workflowModule(), u"审批管理"_s,
                                 {{"审批参数设置", u"审批参数设置", "Tfrm_splc_set", u"预警及审批流程参数设置"},
                                  {"添加审核公式", u"添加审核公式", "Tfrm_clsjsh", u"数据审核："},
                                  {"预警及流程参数设置", u"预警及流程参数设置", "Tfrm_splc_set", u"预警及审批流程参数设置",
                                   std::nullopt, u"维护"}});
}

// The maintenance menu's 预警及流程参数设置 opens the parameter window: the clerk clicks 资产购置
// under 流程预警 in its tree, adds a warning with "新增", and finds it listed there.
TEST_F(ApprovalParametersForm, TheMaintenanceMenusWarningParametersAreTheWorkingWindow)
{
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    workflowModule().registerCommands(registry);
    const ui::Command *command = registry.find(u"预警及流程参数设置"_s);
    ASSERT_NE(command, nullptr);
    std::unique_ptr<QDialog> window(command->factory(nullptr));
    auto *form = qobject_cast<Tfrm_splc_set *>(window.get());
    ASSERT_NE(form, nullptr) << window->objectName().toStdString();
    form->show();
    QTreeWidgetItem *purchases = node(form->TreeView1, u"资产购置"_s);
    ASSERT_NE(purchases, nullptr);
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {},
                      form->TreeView1->visualItemRect(purchases).center());
    EXPECT_EQ(form->chosenWarningType(), 1);
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    QTest::mouseClick(form->findChild<QPushButton *>(u"Button_yjnew"_s), Qt::LeftButton);
    ASSERT_TRUE(form->Panel_warning->isVisible());
    type(form->Edit_yjname, u"购置预警"_s);
    form->CheckBox_qd->setFocus();
    QTest::keyClick(form->CheckBox_qd, Qt::Key_Space);
    QTest::mouseClick(form->findChild<QPushButton *>(u"Button_yjsave"_s), Qt::LeftButton);
    ASSERT_EQ(form->DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(form->DBGrid2->value(0, u"name"_s).toString(), u"购置预警"_s);
    EXPECT_EQ(form->DBGrid2->value(0, u"setupflag"_s).toString(), u"启用"_s);
    EXPECT_EQ(db().scalar(u"select flag from cz_Lcyj_total"_s).toString().trimmed(), u"1"_s);
    form->close();
    window.reset();
    ReleaseDataM1();
}

// Before a level is chosen "新  增" says to choose one; then a set of two ticked classes and
// three industries is saved as six limit rows and listed once the level is clicked again.
TEST_F(ApprovalParametersForm, ASetIsTypedWithItsClassesAndListedUnderItsLevel)
{
    auto form = open<Tfrm_splc_set>();
    click(form.get(), "Button_new");
    EXPECT_EQ(op.messages.value(0), u"请先选择左边的树形中对应的级别！"_s);
    EXPECT_FALSE(form->Panel_set->isVisible());

    clickNode(form->TreeView1, u"市级"_s);
    EXPECT_EQ(form->chosenLevel(), 3);
    click(form.get(), "Button_new");
    ASSERT_TRUE(form->Panel_set->isVisible());
    type(form->Edit_setname, u"市级购置"_s);
    type(form->ComboBox_setywlx, u"购置"_s);
    type(form->ComboBox_setdwxz, u"行政单位"_s);
    for (const QString &industry : {u"党的机关"_s, u"人大机关"_s, u"行政机关"_s})
        form->CheckListBox1->findItems(industry, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    click(form.get(), "Button_choose");
    ASSERT_TRUE(form->TreeView_class->isVisible());
    EXPECT_EQ(form->Button_save->text(), u"确  定"_s);
    node(form->TreeView_class, u"0101.生产车间用地"_s)->setCheckState(0, Qt::Checked);
    node(form->TreeView_class, u"0102.办公用地"_s)->setCheckState(0, Qt::Checked);
    click(form.get(), "Button_save");
    EXPECT_EQ(form->Edit_classes->text(), u"生产车间用地,办公用地"_s);
    EXPECT_EQ(form->Edit_classcodes->text(), u"0101,0102"_s);
    type(form->Edit_zgtotal, u"100"_s);
    type(form->Edit_dwtotal, u"100"_s);
    click(form.get(), "Button_save");
    EXPECT_EQ(op.messages.last(), u"主管审批上限应上于单位自审批上限"_s);
    type(form->Edit_zgtotal, u"500"_s);
    click(form.get(), "Button_save");
    EXPECT_FALSE(form->Panel_set->isVisible());
    EXPECT_EQ(db().scalar(u"select count(*) from cz_class_total where Name='市级购置'"_s).toInt(), 6);
    EXPECT_DOUBLE_EQ(FirstKeyLimits(db()).unit, 100);

    clickNode(form->TreeView1, u"市级"_s);
    ASSERT_EQ(form->DBGrid1->model()->rowCount(), 1);
    form->clickSetCell(0, u"xg"_s);
    EXPECT_EQ(form->Edit_setname->text(), u"市级购置"_s);
    EXPECT_EQ(form->CheckListBox1->findItems(u"人大机关"_s, Qt::MatchExactly).value(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form->CheckListBox1->findItems(u"政协机关"_s, Qt::MatchExactly).value(0)->checkState(), Qt::Unchecked);
    type(form->Edit_zgtotal, u"600"_s);
    click(form.get(), "Button_save");
    EXPECT_FALSE(form->Panel_set->isVisible());
    EXPECT_EQ(db().scalar(u"select count(*) from cz_class_total where ZgTotal='600'"_s).toInt(), 6);
    op.answers = {true};
    form->clickSetCell(0, u"sc"_s);
    EXPECT_EQ(op.questions.last(), u"要删除该记录吗？"_s);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(db().scalar(u"select count(*) from cz_class_total"_s).toInt(), 0);
}

// Escape on the set's nature box: its open list closes alone; closed, it asks before the set typed
// is dropped with the window ("否" keeps it); the search's boxes typed alone are no data.
TEST_F(ApprovalParametersForm, EscapeOnTheSetsDropDownAsksBeforeATypedSetIsDropped)
{
    auto form = open<Tfrm_splc_set>();
    QApplication::setActiveWindow(form.get());
    type(form->Edit_name, u"购置"_s);
    clickNode(form->TreeView1, u"市级"_s);
    click(form.get(), "Button_new");
    ASSERT_TRUE(form->Panel_set->isVisible());
    type(form->Edit_setname, u"市级购置"_s);
    QComboBox *nature = form->ComboBox_setdwxz;
    nature->setFocus();
    nature->showPopup();
    ASSERT_TRUE(nature->view()->isVisible());
    QTest::keyClick(nature->view(), Qt::Key_Escape);
    EXPECT_FALSE(nature->view()->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(op.questions.isEmpty());

    op.answers = {false};
    QTest::keyClick(nature->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Edit_setname->text(), u"市级购置"_s);

    // "退   出" of the panel drops the set on purpose: Escape then closes the window at once
    click(form.get(), "Button_leave");
    EXPECT_FALSE(form->Panel_set->isVisible());
    op.questions.clear();
    QTest::keyClick(form->Edit_name, Qt::Key_Escape);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

// The search's class box takes the classes ticked in the tree with "确定" ("退出" only hides the
// tree), and "查  询" lists the sets of those classes; "新  增" after an edit starts empty.
TEST_F(ApprovalParametersForm, TheSearchTakesTheTickedClasses)
{
    ParameterSet set;
    set.businessType = u"购置"_s;
    set.nature = u"行政单位"_s;
    set.industries = {u"党的机关"_s};
    set.supervisorLimit = u"500"_s;
    set.unitLimit = u"100"_s;
    for (const auto &[name, cls, code] : {std::tuple{u"甲"_s, u"生产车间用地"_s, u"0101"_s},
                                          std::tuple{u"乙"_s, u"办公用地"_s, u"0102"_s}}) {
        set.name = name;
        set.classNames = {cls};
        set.classCodes = {code};
        SaveParameterSet(db(), set, 1);
    }
    auto form = open<Tfrm_splc_set>();
    clickNode(form->TreeView1, u"国家级"_s);
    ASSERT_EQ(form->DBGrid1->model()->rowCount(), 2);
    click(form.get(), "Button_zclb");
    ASSERT_TRUE(form->TreeView_class->isVisible());
    click(form.get(), "Button_classexit");
    EXPECT_FALSE(form->TreeView_class->isVisible());
    EXPECT_TRUE(form->Edit_zclb->text().isEmpty());

    click(form.get(), "Button_zclb");
    node(form->TreeView_class, u"0102.办公用地"_s)->setCheckState(0, Qt::Checked);
    click(form.get(), "Button_classok");
    EXPECT_FALSE(form->TreeView_class->isVisible());
    EXPECT_EQ(form->Edit_zclb->text(), u"办公用地"_s);
    click(form.get(), "Button_search");
    ASSERT_EQ(form->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(form->DBGrid1->value(0, u"name"_s).toString(), u"乙"_s);

    form->clickSetCell(0, u"xg"_s);
    EXPECT_EQ(form->CheckListBox1->findItems(u"党的机关"_s, Qt::MatchExactly).value(0)->checkState(), Qt::Checked);
    click(form.get(), "Button_leave");
    click(form.get(), "Button_new");
    EXPECT_TRUE(form->ComboBox_setdwxz->currentText().isEmpty());
    for (int i = 0; i < form->CheckListBox1->count(); ++i)
        EXPECT_EQ(form->CheckListBox1->item(i)->checkState(), Qt::Unchecked) << i;
}

// A warning saved under "资产处置" is listed there; its toggle cell turns it off.
TEST_F(ApprovalParametersForm, AWarningIsSavedAndSwitchedOff)
{
    auto form = open<Tfrm_splc_set>();
    clickNode(form->TreeView1, u"资产处置"_s);
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    click(form.get(), "Button_yjnew");
    type(form->Edit_yjname, u"处置预警"_s);
    form->CheckListBox_xy->item(0)->setCheckState(Qt::Checked);   // "全部" ticks every industry
    form->CheckBox_qd->setChecked(true);
    click(form.get(), "Button_yjsave");
    ASSERT_EQ(form->DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(form->DBGrid2->value(0, u"xy"_s).toString().split(u',').size(), 8);
    EXPECT_EQ(form->DBGrid2->value(0, u"qidomh"_s).toString(), u"停用"_s);
    form->clickWarningCell(0, u"qidomh"_s);
    EXPECT_EQ(form->DBGrid2->value(0, u"setupflag"_s).toString(), u"停用"_s);
}

}  // namespace
}  // namespace quorin::workflow::test
