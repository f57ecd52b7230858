#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "FormTestContext.h"
#include "WorkflowDb.h"
#include "core/data/DataModule.h"
#include "core/data/Units.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitListPanel.h"
#include "workflow/WorkflowModule.h"
#include "workflow/forms/DeclarationUnitPane.h"
#include "workflow/forms/TfrmShSelect.h"
#include "workflow/forms/TfrmShenHe.h"
#include "workflow/forms/Tfrm_zcgz_spcx.h"
#include "workflow/logic/ApprovalLimits.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

// The operator has picked U1 with U2 below it; U1 declared a document awaiting review (received,
// 300 yuan of disposal amounts, above the unit limit of 100), and one approved.
class DeclarationListForms : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        seedUnitLibrary();
        InstallDataM1(std::make_unique<TDataM1>(db()));
        PickDeclarationUnits(db(), session, u"U1"_s, picked);
        db().execute(u"delete from cz_class_total"_s);
        db().execute(u"insert into cz_class_total (Property, WayType, class, DwTotal) values (?, ?, ?, '100')"_s,
                     {LimitKeyProperty(), LimitKeyWayType(), LimitKeyClass()});
        for (const auto &[number, state, level] : {std::tuple{u"R1"_s, u"等待主管审核"_s, u"1"_s},
                                                   std::tuple{u"P1"_s, u"审核通过"_s, u"管理局"_s}}) {
            assets::test::InsertRow(db(), u"dfixlose"_s,
                                    {{u"yl1"_s, number}, {u"yl3"_s, state}, {u"yl5"_s, level}, {u"dwbm"_s, u"U2"_s},
                                     {u"dwname"_s, u"第二中学"_s}, {u"code"_s, u"通用设备"_s}, {u"num"_s, 1},
                                     {u"price"_s, 20000}, {u"czje"_s, 300}, {u"wh"_s, u"财资[2024]12号"_s}});
        }
        registry.setHost(&window, &db(), &session);
        ui::Command editor;
        editor.name = TfrmShenHe::commandName();
        editor.caption = editor.name;
        editor.action = [this](QWidget *) {
            opened << registry.arguments();
            // the editor as the lists open it: its side list
            TfrmShenHe form(context());
            QStringList listed;
            for (int row = 0; row < form.gridDocuments->rowCount(); ++row)
                listed << form.gridDocuments->item(row, 0)->text();
            sideLists << listed;
        };
        registry.add(editor);
    }
    void TearDown() override { ReleaseDataM1(); }
    ui::FormContext context() { return quorin::test::FormContextOf(data(), session, prompts, nullptr, &registry); }
    static TDataM1 &data() { return DataM1(); }
    static QStringList shown(const ui::DataGrid *grid, const QString &field)
    {
        QStringList values;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            values << grid->value(row, field).toString();
        return values;
    }

    QWidget window;
    ui::CommandRegistry registry;
    quorin::test::PromptRecorder prompts;
    QList<QVariantMap> opened;
    ScratchRun picked;   // another window's pick of U1 with the unit below it
    QList<QStringList> sideLists;   // per editor opened
};

// Opening: the four pages with their filters cleared, dates today and unticked, the received
// document over the limit marked for the bureau, and the first page listed.
TEST_F(DeclarationListForms, TheListsOpenOnTheFirstPage)
{
    TfrmShSelect form(context());
    EXPECT_EQ(form.windowTitle(), u"申报审核查询(处置流程)"_s);
    ASSERT_EQ(form.PageControl2->count(), 4);
    EXPECT_EQ(form.PageControl2->tabText(2), u"已通过申请"_s);
    EXPECT_EQ(form.PageControl2->currentIndex(), 0);
    const auto &f = form.filters(DeclarationPage::AwaitingBureau);
    EXPECT_FALSE(f.fromChecked->isChecked());
    EXPECT_EQ(f.from->date(), QDate::currentDate());
    EXPECT_TRUE(f.unitName->text().isEmpty());
    EXPECT_EQ(form.markedOnOpening(), 1);
    EXPECT_EQ(db().scalar(u"select yl5 from dfixlose where yl1='R1'"_s).toString(), u"待审批"_s);
    EXPECT_EQ(shown(form.DBGridEh1, u"yl1"_s), QStringList{u"R1"_s});
    EXPECT_FALSE(form.DBGridEh1->isColumnVisible(u"nnum"_s));
    EXPECT_EQ(form.DBGridEh1->footerText(u"yl2"_s), u"合计："_s);

    // on a screen of 1366x768 the unit grid's name column shows its title
    form.resize(1366, 768);
    form.show();
    QCoreApplication::processEvents();
    ui::DataGrid *units = form.PageControl1->units->grid();
    const int name = form.PageControl1->units->model()->fieldIndex(u"a1"_s);
    EXPECT_EQ(units->model()->headerData(name, Qt::Horizontal).toString(), u"单位名称"_s);
    EXPECT_LT(units->columnViewportPosition(name) + units->columnWidth(name) / 2, units->viewport()->width());
}

// A bureau opens the lists with itself highlighted and nothing clicked (its pick of another day
// left elsewhere): what waits for its decision, its schools' documents, is listed at once.
TEST_F(DeclarationListForms, ALevelSeesWhatWaitsForItWithoutClicking)
{
    ScratchRun otherWindow;
    SaveCheckedUnits(db(), session, {u"U9"_s}, otherWindow);
    ASSERT_EQ(session.CurUnitCode, u"U1"_s);
    TfrmShSelect form(context());
    EXPECT_EQ(form.PageControl2->currentIndex(), 0);
    EXPECT_EQ(shown(form.DBGridEh1, u"yl1"_s), QStringList{u"R1"_s});
    EXPECT_EQ(shown(form.DBGridEh1, u"dwname"_s), QStringList{u"第二中学"_s});
}

// The editor opened by "新    增" is the main window's, as every command's form: once it closes,
// the keyboard is the lists' again, and Escape closes them without a click into the list first.
TEST_F(DeclarationListForms, EscapeClosesTheListsOnceTheEditorClosed)
{
    ui::Command editor;
    editor.name = TfrmShenHe::commandName();
    editor.caption = editor.name;
    editor.action = [](QWidget *parent) {
        // the editor, the main window's, takes the keyboard and is closed after its save
        QDialog shown(parent);
        shown.show();
        QApplication::setActiveWindow(&shown);
        shown.close();
    };
    registry.add(editor);
    window.show();
    TfrmShSelect form(context());
    form.show();
    QApplication::setActiveWindow(&form);
    form.findChild<QPushButton *>(u"btnAdd"_s)->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// A change of page lists it, the annual report's columns on the approved page only; a click on a
// row's link opens the editor on its document through the command registry, and "新    增" opens it
// for the unit chosen in the unit pane.
TEST_F(DeclarationListForms, PagesAndLinksOpenTheEditor)
{
    TfrmShSelect form(context());
    form.PageControl2->setCurrentIndex(2);
    EXPECT_EQ(shown(form.DBGridEh1, u"yl1"_s), QStringList{u"P1"_s});
    EXPECT_TRUE(form.DBGridEh1->isColumnVisible(u"nprice"_s));
    EXPECT_EQ(shown(form.DBGridEh1, u"sh"_s), QStringList{u"反审"_s});

    form.PageControl2->setCurrentIndex(0);
    auto *model = form.DBGridEh1->gridModel();
    form.gridClicked(model->index(0, model->fieldIndex(u"code"_s)));
    EXPECT_EQ(form.rememberedNumber(), u"R1"_s);
    EXPECT_TRUE(opened.isEmpty());
    form.gridClicked(model->index(0, model->fieldIndex(u"xxc"_s)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(u"yl1"_s).toString(), u"R1"_s);
    EXPECT_EQ(opened[0].value(u"dwbm"_s).toString(), u"U2"_s);
    // the editor's side list holds the chosen document of the other unit, not the operator's own
    EXPECT_EQ(sideLists.value(0), QStringList{u"R1"_s});

    QTest::mouseClick(form.btnAdd, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].value(u"mode"_s).toString(), u"new"_s);
    EXPECT_EQ(opened[1].value(u"dwbm"_s).toString(), u"U1"_s);
}

// A click on a unit picks it with the units below it: U2 alone leaves U1's own documents out.
TEST_F(DeclarationListForms, AClickedUnitIsPicked)
{
    assets::test::InsertRow(db(), u"dfixlose"_s, {{u"yl1"_s, u"O1"_s}, {u"yl3"_s, u"待审批"_s}, {u"dwbm"_s, u"U1"_s},
                                                  {u"dwname"_s, u"第一中学"_s}, {u"code"_s, u"通用设备"_s}});
    Tfrm_zcgz_spcx form(context());
    EXPECT_EQ(form.windowTitle(), u"资产报废审批查询"_s);
    const ui::UnitListModel *units = form.PageControl1->units->model();
    EXPECT_EQ(units->caption(units->fieldIndex(u"a1"_s)), u"单位名称"_s);
    ASSERT_TRUE(form.statistics());
    EXPECT_EQ(shown(form.DBGridEh1, u"yl1"_s).size(), 3);
    ASSERT_TRUE(form.PageControl1->units->drillDown());
    EXPECT_EQ(form.PageControl1->currentUnitCode(), u"U2"_s);
    ASSERT_TRUE(form.PageControl1->pickCurrentUnit());
    QTest::mouseClick(form.tbStat, Qt::LeftButton);
    QStringList numbers = shown(form.DBGridEh1, u"yl1"_s);
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{u"P1"_s, u"R1"_s}));
    EXPECT_EQ(form.DBGridEh1->footerText(u"price"_s).toDouble(), 40000);
    EXPECT_FALSE(form.DBGridEh1->isColumnVisible(u"czspyj"_s));
}

// Both forms open from their commands, on the disposal menu of the approvals' side-panel group.
TEST_F(DeclarationListForms, TheCommandsOpenTheForms)
{
    ui::CommandRegistry commands;
    workflowModule().registerCommands(commands);
    for (const auto &[name, objectName] : {std::pair{TfrmShSelect::commandName(), u"TfrmShSelect"_s},
                                           std::pair{Tfrm_zcgz_spcx::commandName(), u"Tfrm_zcgz_spcx"_s}}) {
        const ui::Command *command = commands.find(name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->group, u"审批管理"_s);
        EXPECT_EQ(ui::RightsCaption(*command), u"资产基础管理 / 固定资产管理 / 资产报废 / "_s + name);
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), objectName);
    }
}

// Escape closes the lists as it closes every list window: pressed in the lists, and when it still
// reaches the window they were opened over (no window manager handed the lists the keyboard), which
// stays open. Nothing was typed, so nothing is asked.
TEST_F(DeclarationListForms, EscapeClosesTheListsAndNotTheWindowUnderThem)
{
    window.show();
    TfrmShSelect form(context(), &window);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &form);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(window.isVisible());

    form.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.isVisible());
    QWidget *keys = QApplication::focusWidget();
    ASSERT_TRUE(keys && keys->window() == &form);
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

}  // namespace quorin::workflow::test
