// The eleven-class detail lists, the summary by state and their chooser driven offscreen: 统计 on
// the unit list's unit, a unit clicked and one child checked for 查 询, the export of a tab, the
// summary's grid after 统计(&T), and the chooser opening the summary by state.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AllAssetsWorld.h"
#include "AnalysesQueryDb.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/StateSummaryForms.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

class StateSummaryForms : public AnalysesQueryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        SeedAllAssetsWorld(db());
        session.CurUnitCode = u"U1"_s;
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
    static void clickRow(ui::DataGrid *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, grid->columnOf(u"a1"_s))).center());
    }
};

TEST_F(StateSummaryForms, TheCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), analysesModule(), u"资产汇总分析"_s,
                                 {{"固定资产十一类明细查询", u"固定资产十一类明细查询", "frm_gz11mx", u"国有资产十一类分类明细"},
                                  {"其他各项汇总表", u"其他各项汇总表", "tool_hzqt", u"其他各项汇总表"}});
    assets::test::ExpectCommands(db(), analysesModule(), QString(),
                                 {{"按现状汇总", u"按现状汇总", "frm_hztj_xz", u"按资产现状汇总统计"}});
}

TEST_F(StateSummaryForms, AClerkListsTheClassesOfABranchOrOfCheckedUnits)
{
    auto form = open<Tfrm_gz11mx>();
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(column(form->grids.at(6), u"资产编号"_s), (QStringList{u"A1"_s, u"A2"_s}));
    EXPECT_EQ(column(form->grids.at(0), u"code"_s), QStringList{u"E1"_s});
    EXPECT_FALSE(form->grids.at(6)->isColumnVisible(u"现状标志"_s));

    // the own unit's children in the check list; U2 alone checked
    clickRow(form->side->units->grid(), 0);
    ASSERT_EQ(form->side->CheckListBox1->count(), 1);
    EXPECT_EQ(form->side->CheckListBox1->item(0)->text(), u"U2.第二中学"_s);
    form->side->CheckBox1->setChecked(true);
    QTest::mouseClick(form->side->BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(column(form->grids.at(0), u"code"_s).isEmpty());
    EXPECT_EQ(column(form->grids.at(10), u"资产编号"_s), (QStringList{u"C1"_s, u"F1"_s, u"T1"_s}));

    // the tab's export from its first row, whatever row is current
    form->PageControl1->setCurrentIndex(10);
    form->grids.at(10)->setCurrentRow(2);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"家具.xlsx"_s);
    ASSERT_TRUE(form->exportToExcel(path));
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.cell(0, 0).toString(), u"单位名称"_s);
    EXPECT_EQ(sheet.cell(1, 2).toString(), u"C1"_s);
}

TEST_F(StateSummaryForms, TheSummaryByStateShowsEveryStatesRow)
{
    auto form = open<Tfrm_hztj_xz>();
    // nothing computed in this window yet
    EXPECT_TRUE(column(form->DBGridEh1, u"classname"_s).isEmpty());
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(column(form->DBGridEh1, u"classname"_s),
              (QStringList{u"在用"_s, u"已处置"_s, u"盘亏"_s, u"盘盈"_s, u"未验收"_s, u"闲置"_s}));
    EXPECT_EQ(column(form->DBGridEh1, u"ts_total"_s), (QStringList{u"0"_s, u"0"_s, u"3000"_s, u"0"_s, u"0"_s, u"0"_s}));
    // the unit with the units below it: the heading names it and says they are in
    EXPECT_EQ(form->LabelEffect1->text(), u"固定资产状况分布统计表（第一中学，含下级单位）"_s);
    // the window's run goes with it
    form.reset();
    EXPECT_EQ(db().scalar(u"select count(*) from class_hzfx_tj"_s).toInt(), 0);
}

// The summary shown is of the unit the list highlights: another unit highlighted takes it off the
// screen, and a list that highlights none has "统计" ask for a unit.
TEST_F(StateSummaryForms, AnotherUnitHighlightedTakesTheSummaryOffAndNoneIsAskedFor)
{
    auto form = open<Tfrm_hztj_xz>();
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    ASSERT_EQ(column(form->DBGridEh1, u"classname"_s).size(), 6);
    QTest::mouseClick(form->side->units->downButton(), Qt::LeftButton);
    ASSERT_EQ(form->side->currentUnit(), u"U2"_s);
    EXPECT_TRUE(column(form->DBGridEh1, u"classname"_s).isEmpty());
    EXPECT_EQ(form->LabelEffect1->text(), u"固定资产状况分布统计表"_s);

    type(form->side->Edit2, u"没有这个单位"_s);
    QTest::mouseClick(form->side->Button7, Qt::LeftButton);
    ASSERT_EQ(form->side->units->grid()->model()->rowCount(), 0);
    op.messages.clear();
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"请先选择单位"_s});
    EXPECT_TRUE(column(form->DBGridEh1, u"classname"_s).isEmpty());
}

TEST_F(StateSummaryForms, TheSummaryByStateStartsOnTheOperatorsUnitWithEveryColumnInSight)
{
    // an operator working in his school, below the own unit U1
    session.CurUnitCode = u"U2"_s;
    auto form = open<Tfrm_hztj_xz>();
    form->show();
    ui::DataGrid *units = form->side->units->grid();
    ASSERT_GT(units->model()->rowCount(), 0);
    EXPECT_EQ(units->model()->index(0, units->columnOf(u"a1"_s)).data().toString(), u"第二中学"_s);
    clickRow(units, 0);
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(column(form->DBGridEh1, u"classname"_s).size(), 6);
    // the states and all eight amounts without scrolling sideways
    QApplication::processEvents();
    EXPECT_EQ(form->DBGridEh1->horizontalScrollBar()->maximum(), 0);
}

TEST_F(StateSummaryForms, TheChooserOpensTheSummaryByState)
{
    commands.add(Tfrm_hztj_xz::commandName(), Tfrm_hztj_xz::commandName(),
                 [this](QWidget *parent) -> QDialog * { return new Tfrm_hztj_xz(context(), parent); });
    QWidget window;
    commands.setHost(&window, &db(), &session);
    auto chooser = open<Tool_hzqt>();
    QString opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != chooser.get()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    closer.start(10);
    QTest::mouseClick(chooser->Button1, Qt::LeftButton);
    EXPECT_EQ(opened, u"frm_hztj_xz"_s) << op.messages.join(u" "_s).toStdString();
    chooser->RadioButton2->setChecked(true);
    EXPECT_FALSE(chooser->openChosenSummary());
    commands.setHost(nullptr, nullptr, nullptr);
}

}  // namespace

}  // namespace quorin::analyses::test
