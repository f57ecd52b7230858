// The all-assets query forms driven offscreen: the units chosen, the query panel's name condition
// typed and added, 查询, the lists read, a failing value shown, the export read back; the total
// fixed assets per unit on a click.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "AllAssetsWorld.h"
#include "AnalysesQueryDb.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/AllAssetsForms.h"
#include "assets/common/forms/UnitPicker.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

class AllAssetsForms : public AnalysesQueryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        SeedAllAssetsWorld(db());
        session.CurUnitCode = u"U1"_s;
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(AllAssetsForms, TheCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), analysesModule(), u"资产汇总分析"_s,
                                 {{"固定资产明细汇总分析", u"固定资产明细汇总分析", "frm_hzgdzc", u"全部固定资产数据汇总分析"},
                                  {"固定资产总额汇总", u"固定资产总额汇总", "frm_gdzchzb", u"固定资产总额汇总表"}});
    ui::CommandRegistry registry;
    analysesModule().registerCommands(registry);
    EXPECT_EQ(registry.find(Tfrm_hzgdzc::commandName())->logText, u"固定资产明细汇总查询"_s);
}

// Both windows of the family open maximised.
TEST_F(AllAssetsForms, BothWindowsOpenMaximised)
{
    const auto query = open<Tfrm_hzgdzc>();
    const auto totals = open<Tfrm_gdzchzb>();
    QCoreApplication::processEvents();
    EXPECT_TRUE(query->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(totals->windowState() & Qt::WindowMaximized);
}

TEST_F(AllAssetsForms, AClerkQueriesTheUnitsAssetsByNameAndExportsThem)
{
    auto form = open<Tfrm_hzgdzc>();
    EXPECT_FALSE(form->GroupBox1->isVisible());
    // the unit list's unit (U1) with every unit below it
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_TRUE(form->GroupBox1->isVisible());
    QTest::mouseClick(form->CheckBox9, Qt::LeftButton);
    type(form->Edit3, u"%"_s);
    click(form.get(), "Button4");
    EXPECT_EQ(form->listname->count(), 1);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(column(form->DBGridEh1, u"资产编号"_s), QStringList{u"A2"_s});
    EXPECT_EQ(column(form->DBGridEh2, u"column2"_s), QStringList{u"800"_s});
    EXPECT_FALSE(form->DBGridEh1->isColumnVisible(u"现状标志"_s));

    // the export: every title, hidden ones too, then every row as text
    QTemporaryDir dir;
    const QString path = dir.filePath(u"明细.xlsx"_s);
    ASSERT_TRUE(form->exportToExcel(path));
    EXPECT_EQ(op.messages.last(), u"数据导出完成！"_s);
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(sheet.rowCount(), 2);
    QStringList titles;
    for (const QVariant &v : sheet.rows.first())
        titles << v.toString();
    EXPECT_TRUE(titles.contains(u"现状标志"_s));
    EXPECT_TRUE(titles.contains(u"资产编号"_s));
    EXPECT_EQ(sheet.cell(1, int(titles.indexOf(u"资产编号"_s))).toString(), u"A2"_s);
    EXPECT_EQ(sheet.cell(1, int(titles.indexOf(u"国标分类号"_s))).toString(), u"07020101"_s);

    // a value that is no number is told, and the lists show nothing of an earlier run
    op.messages.clear();
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    type(form->Edit2, u"abc"_s);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().contains(u"原值"_s));
    EXPECT_EQ(form->DBGridEh1->model()->rowCount(), 0);
}

TEST_F(AllAssetsForms, AClickOnAUnitShowsItAndItsChildrensTotals)
{
    db().execute(u"update hzfmb set alltotal=10 where dwdm='U1'"_s);
    db().execute(u"update hzfmb set alltotal=20 where dwdm='U2'"_s);
    auto form = open<Tfrm_gdzchzb>();
    type(form->Edit2, u"第二"_s);
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    ui::DataGrid *units = form->units->grid();
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->visualRect(units->model()->index(0, units->columnOf(u"a1"_s))).center());
    EXPECT_EQ(column(form->DBGridEh1, u"a1"_s), (QStringList{u"第二中学"_s, u"第三中学"_s}));
    EXPECT_EQ(form->DBGridEh1->footerText(u"alltotal"_s), u"20.00"_s);
    // the heading says the total takes in the units below
    EXPECT_EQ(form->LabelEffect1->text(), u"固定资产总额汇总表（含下级单位）"_s);
    db().execute(u"update hzfmb set alltotal=3841000 where dwdm='U3'"_s);
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->visualRect(units->model()->index(0, units->columnOf(u"a1"_s))).center());
    // the amounts are shown whole, the sum too
    const int amounts = form->DBGridEh1->columnOf(u"alltotal"_s);
    EXPECT_GE(form->DBGridEh1->columnWidth(amounts),
              form->DBGridEh1->fontMetrics().horizontalAdvance(form->DBGridEh1->footerText(u"alltotal"_s)));
    EXPECT_EQ(form->DBGridEh1->footerText(u"alltotal"_s).remove(u','), u"3841020.00"_s);
}

// The totals window opens maximised with its buttons; its heading, long once the units below are
// in, wraps on its own side and takes no room from the unit list; 导Excel writes the totals shown
// and 退出 closes it.
TEST_F(AllAssetsForms, TheTotalsWindowHasItsButtonsAndItsHeadingStaysOnItsSide)
{
    db().execute(u"update hzfmb set alltotal=10 where dwdm='U1'"_s);
    auto form = open<Tfrm_gdzchzb>();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    // a narrow window, where the heading is longest against its room
    form->setWindowState(Qt::WindowNoState);
    form->resize(560, 480);
    QCoreApplication::processEvents();
    const int unitList = form->units->width();
    ui::DataGrid *units = form->units->grid();
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {},
                      units->visualRect(units->model()->index(0, units->columnOf(u"a1"_s))).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->LabelEffect1->text(), u"固定资产总额汇总表（含下级单位）"_s);
    EXPECT_EQ(form->units->width(), unitList);
    EXPECT_LE(form->LabelEffect1->heightForWidth(form->LabelEffect1->width()), form->LabelEffect1->height());

    QTemporaryDir dir;
    const QString path = dir.filePath(u"总额.xlsx"_s);
    ASSERT_TRUE(form->exportToExcel(path));
    EXPECT_EQ(office::XlsxReader(path).sheet(0).rowCount(), 1 + form->DBGridEh1->model()->rowCount());
    EXPECT_EQ(form->ToolButton5->text(), u"导Excel"_s);
    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

}  // namespace quorin::analyses::test
