// The category query driven offscreen: 统计 on the unit list's unit, the children of two clicked
// units collected in the check list, 查 询 opening the panel, a code picked from the national tree,
// 开始查询, the summary tab and the export.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "AllAssetsWorld.h"
#include "AnalysesQueryDb.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/Frm_hzsbmxb.h"
#include "analyses/forms/StateSummaryForms.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

class CategoryForm : public AnalysesQueryDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        SeedAllAssetsWorld(db());
        db().execute(u"update apparatus set dwname=(select a1 from hzfmb where hzfmb.dwdm=apparatus.dwbm)"_s);
        session.CurUnitCode = u"U1"_s;
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
    static void clickRow(ui::DataGrid *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, grid->columnOf(u"a1"_s))).center());
    }
};

TEST_F(CategoryForm, TheCommandOpensTheForm)
{
    assets::test::ExpectCommands(db(), analysesModule(), u"资产汇总分析"_s,
                                 {{"固定资产汇总分类查询", u"固定资产汇总分类查询", "frm_hzsbmxb", u"固定资产汇总明细表"}});
}

TEST_F(CategoryForm, AClerkQueriesACategoryOfCheckedUnitsWithAPickedCode)
{
    auto form = open<Tfrm_hzsbmxb>();
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    QStringList all = column(form->pages.first().detail, u"fixtureno"_s);
    all.sort();
    EXPECT_EQ(all, (QStringList{u"A1"_s, u"A2"_s, u"A4"_s}));
    EXPECT_FALSE(form->pages.first().detail->isColumnVisible(u"dwbm"_s));
    // U1 with the units below it: the page's heading says they are in
    EXPECT_EQ(form->pages.first().label->text(), u"设备类查询分析（含下级单位）"_s);

    // the children of U1, then of U2, collected
    clickRow(form->side->units->grid(), 0);
    QTest::mouseClick(form->side->units->downButton(), Qt::LeftButton);
    clickRow(form->side->units->grid(), 0);
    ASSERT_EQ(form->side->CheckListBox1->count(), 2);
    form->side->CheckListBox1->item(1)->setCheckState(Qt::Checked);   // U3 alone
    QTest::mouseClick(form->side->BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(form->Panel3->isVisible());

    // 08 picked from the national tree
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(form->tree2->isVisible());
    QTreeWidgetItem *instruments = form->tree2->topLevelItem(8)->child(0);
    ASSERT_EQ(instruments->text(0), u"74仪器仪表"_s);
    emit form->tree2->itemDoubleClicked(instruments, 0);
    EXPECT_EQ(form->classifyno->text(), u"74"_s);
    EXPECT_FALSE(form->tree2->isVisible());
    type(form->classifyno, u"0801"_s);
    QTest::mouseClick(form->CheckBox2, Qt::LeftButton);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(column(form->pages.first().detail, u"fixtureno"_s), QStringList{u"A4"_s});
    // U3 alone checked: the unit alone
    EXPECT_EQ(form->pages.first().label->text(), u"设备类查询分析（本单位）"_s);

    form->pages.first().subTabs->setCurrentIndex(1);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(column(form->pages.first().summary, u"dwname"_s), QStringList{u"第三中学"_s});

    QTemporaryDir dir;
    const QString path = dir.filePath(u"汇总.xlsx"_s);
    ASSERT_TRUE(form->exportToExcel(path));
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.cell(0, 0).toString(), u"单位名称"_s);
    EXPECT_EQ(sheet.cell(1, 0).toString(), u"第三中学"_s);
}

}  // namespace

}  // namespace quorin::analyses::test
