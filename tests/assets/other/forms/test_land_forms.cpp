// The other-asset property account and the land integrated query driven offscreen as the clerk
// does: a unit clicked, units chosen, a kind switched, criteria typed; the accounts previewed and
// printed, the lists exported and read back, the land grid's columns chosen and kept.

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "FormDriver.h"
#include "OtherDb.h"
#include "assets/common/forms/UnitPicker.h"
#include "assets/other/OtherModule.h"
#include "assets/other/forms/Frm_qtcx.h"
#include "assets/other/forms/Frm_tdzhcx.h"
#include "assets/other/logic/LandQuery.h"
#include "core/data/DataModule.h"
#include "office/XlsxReader.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::other::test {

using namespace Qt::StringLiterals;

namespace {

class LandForms : public OtherDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        for (const char *table : {"ptsz", "lsh"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        seedUnitLibrary();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // A click on the first row of the picker's unit list.
    static void clickFirstUnit(assets::UnitPicker *picker)
    {
        ui::DataGrid *grid = picker->units->grid();
        const int nameColumn = grid->gridModel()->fieldIndex(u"a1"_s);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, nameColumn)).center());
    }

    // The sheet's cells: every row, each cell a text (an empty cell holds nothing).
    static void expectTextCells(const office::SheetData &sheet)
    {
        for (int row = 0; row < sheet.rowCount(); ++row)
            for (int c = 0; c < sheet.columnCount(); ++c) {
                const QVariant cell = sheet.cell(row, c);
                if (!cell.toString().isEmpty()) {
                    EXPECT_EQ(cell.typeId(), QMetaType::QString) << row << "," << c;
                }
            }
    }
};

}  // namespace

TEST_F(LandForms, MainWindowCommandsOpenTheAccountAndTheLandQuery)
{
    assets::test::ExpectCommands(db(), otherModule(), u"其他资产管理"_s,
                                 {{"N49", u"其他资产财产账", "Frm_qtcx", u"其他资产查询统计"},
                                  {"N531", u"土地综合管理", "frm_tdzhcx", u"土地综合管理"}});
}

TEST_F(LandForms, TheAccountListsAKindPrintsItAndExportsItAsText)
{
    storeCard(u"earth"_s, u"0012"_s, u"U1"_s, {{"classifyno", u"020100"_s}, {"area", 100.0}, {"total", 1000.0}, {"address", u"东路1号"_s}});
    storeCard(u"earth"_s, u"0013"_s, u"U2"_s, {{"area", 20.0}, {"total", 20.0}});
    storeCard(u"clothing"_s, u"20230001"_s, u"U1"_s, {{"num", 2}, {"total", 40.0}});
    storeCard(u"clothing"_s, u"20230002"_s, u"U2"_s, {{"num", 5}, {"total", 50.0}});
    auto form = open<TFrm_qtcx>();
    EXPECT_TRUE(form->RadioButton1->isChecked());
    // nothing to print or export yet, and nothing said
    EXPECT_FALSE(form->previewAccount());
    const QTemporaryDir dir;
    EXPECT_FALSE(form->exportTo(dir.filePath(u"none.xlsx"_s)));
    EXPECT_TRUE(op.messages.isEmpty());

    clickFirstUnit(form->PageControl1);
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"0012"_s});
    EXPECT_EQ(form->StatusBar1->text(), u" 总数量： 1  总金额：1000.00元"_s);
    EXPECT_EQ(form->DBGrid1->columnWidth(form->DBGrid1->columnOf(u"name"_s)), 120);
    EXPECT_EQ(form->DBGrid1->columnWidth(form->DBGrid1->columnOf(u"code"_s)), 60);

    // the export: the headings, then each card's values as text cells (the number keeps its zeros)
    const QString path = dir.filePath(u"land.xlsx"_s);
    ASSERT_TRUE(form->exportTo(path));
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(sheet.rowCount(), 2);
    QStringList headings;
    for (int c = 0; c < sheet.columnCount(); ++c)
        headings << sheet.cell(0, c).toString();
    EXPECT_EQ(headings, u"分类号,编号,名称,面积,金额,土地证号,位置,登记日期"_s.split(u','));
    EXPECT_EQ(sheet.cell(1, 1).toString(), u"0012"_s);
    EXPECT_EQ(sheet.cell(1, 4).toString(), u"1000.00"_s);
    expectTextCells(sheet);

    // another kind empties the list; " 查 询 " lists the unit with the unit below it, by unit name
    form->RadioButton3->click();
    EXPECT_FALSE(form->isListOpen());
    click(form.get(), "btnQuery");
    EXPECT_EQ(column(form->DBGrid1, u"dwname"_s), (QStringList{u"第一中学"_s, u"第二中学"_s}));
    EXPECT_EQ(form->StatusBar1->text(), u" 总数量： 7  总金额：90.00元"_s);
    EXPECT_EQ(form->DBGrid1->columnWidth(form->DBGrid1->columnOf(u"dwname"_s)), 140);

    // previewed, then printed at once, under the kind's title with the status line's text
    ASSERT_TRUE(form->previewAccount());
    ASSERT_TRUE(form->printAccount());
    ASSERT_EQ(documents.previewed.size(), 1);
    ASSERT_EQ(documents.printed.size(), 1);
    const QString printed = documents.printed.first().toPlainText();
    for (const QString &expected : {u"被服装具财产账"_s, u"20230002"_s, u"总数量： 7  总金额：90.00元"_s, u"单位："_s})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    form->RadioButton4->click();
    click(form.get(), "btnQuery");
    ASSERT_TRUE(form->printAccount());
    EXPECT_TRUE(documents.printed.last().toPlainText().contains(u"文物及陈列品财产账"_s));

    // the tree's "查询" with no unit checked
    form->PageControl1->setCurrentIndex(1);
    click(form.get(), "btnChecked");
    EXPECT_EQ(op.messages.last(), u"请至少选中一个查询单位"_s);

    // a unit search that finds none leaves no unit highlighted: " 查 询 " asks for one, and the
    // current unit is not queried in its place
    form->PageControl1->setCurrentIndex(0);
    type(form->PageControl1->edSearch, u"没有这个单位"_s);
    click(form.get(), "btnSearch");
    ASSERT_EQ(form->PageControl1->units->grid()->model()->rowCount(), 0);
    op.messages.clear();
    click(form.get(), "btnQuery");
    EXPECT_EQ(op.messages, QStringList{u"请先选择单位"_s});
}

TEST_F(LandForms, TheLandQuerySearchesSumsKeepsItsColumnsAndExportsAsText)
{
    storeCard(u"earth"_s, u"0001"_s, u"U1"_s,
              {{"name", u"东校区"_s}, {"area", 100.0}, {"total", 1000.0}, {"caizxjfly", 600.0}, {"syjfly", 400.0},
               {"optiondate", u"2023-01-10"_s}});
    // no area recorded
    storeCard(u"earth"_s, u"0002"_s, u"U1"_s, {{"name", u"西校区"_s}, {"total", 500.0}, {"caizxjfly", 500.0}, {"optiondate", u"2023-06-01"_s}});
    storeCard(u"earth"_s, u"0003"_s, u"U2"_s, {{"area", 50.0}, {"total", 200.0}, {"optiondate", u"2024-02-01"_s}});
    storeCard(u"earth"_s, u"0004"_s, u"U1"_s, {{"state", u"8"_s}, {"area", 7.0}});
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"land.xlsx"_s);
    {
        auto form = open<Tfrm_tdzhcx>();
        EXPECT_FALSE(form->pnlSearch->isVisible());
        click(form.get(), "btnPreview");
        EXPECT_EQ(op.messages.last(), u"无记录，请先查询!"_s);

        // a click on the own unit: its plots and those of the unit below it
        clickFirstUnit(form->PageControl1);
        EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"0001"_s, u"0002"_s, u"0003"_s}));
        EXPECT_EQ(form->StatusBar1->text(), u"  合计记录数: 3  合计占地面积: 150.00  合计金额: 1700.00"_s);

        // the search with nothing typed lists the plot of no area too
        click(form.get(), "btnQuery");
        ASSERT_TRUE(form->pnlSearch->isVisible());
        EXPECT_EQ(form->cboArea->currentText(), u">="_s);
        click(form.get(), "btnStart");
        EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"0001"_s, u"0002"_s, u"0003"_s}));
        EXPECT_TRUE(form->pnlSearch->isVisible());
        // the footer: "合计：" under the name, the sums under the figures
        ui::DataGrid *grid = form->DBGrid1;
        EXPECT_EQ(grid->footerText(u"name"_s), u"合计："_s);
        EXPECT_EQ(grid->footerText(u"dwname"_s), QString());
        EXPECT_EQ(grid->footerText(u"area"_s), u"150.00"_s);
        EXPECT_EQ(grid->footerText(u"total"_s), u"1700.00"_s);
        EXPECT_EQ(grid->footerText(u"caizxjfly"_s), u"1100.00"_s);
        EXPECT_EQ(grid->footerText(u"syjfly"_s), u"400.00"_s);

        // a from date alone leaves the range open upwards
        type(form->edFrom, u"2023-05-01"_s);
        click(form.get(), "btnStart");
        EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"0002"_s, u"0003"_s}));
        EXPECT_EQ(form->StatusBar1->text(), u"  合计记录数: 2  合计占地面积: 50.00  合计金额: 700.00"_s);
        // an area that is no number: refused, the list closed, the status kept
        type(form->edArea, u"5O"_s);
        click(form.get(), "btnStart");
        EXPECT_EQ(op.messages.last(), u"查询表达式错误，请重试!"_s);
        EXPECT_FALSE(form->isListOpen());
        EXPECT_TRUE(form->StatusBar1->text().contains(u"合计记录数: 2"_s));
        // "新搜索" empties the criteria and keeps the comparison
        form->cboArea->setCurrentText(u">"_s);
        click(form.get(), "btnNew");
        EXPECT_TRUE(form->edArea->text().isEmpty());
        EXPECT_TRUE(form->edFrom->dateText().isEmpty());
        EXPECT_EQ(form->cboArea->currentText(), u">"_s);
        type(form->edArea, u"60"_s);
        click(form.get(), "btnStart");
        EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"0001"_s});
        click(form.get(), "btnNew");
        click(form.get(), "btnStart");

        // the hidden columns until a setting shows them; 共有分摊 is checked and saved
        EXPECT_FALSE(grid->isColumnVisible(u"gyft"_s));
        EXPECT_FALSE(grid->isColumnVisible(u"zd1"_s));
        click(form.get(), "btnSetup");
        ASSERT_EQ(form->chkFields->count(), LandQueryFields().size());
        const int gyft = LandQueryFields().indexOf(u"gyft"_s);
        EXPECT_EQ(form->chkFields->item(4)->text(), u"经费来源|财政拨款"_s);
        EXPECT_EQ(form->chkFields->item(gyft)->checkState(), Qt::Unchecked);
        form->chkFields->item(gyft)->setCheckState(Qt::Checked);
        click(form.get(), "btnSaveFields");
        EXPECT_FALSE(form->pnlFields->isVisible());
        EXPECT_TRUE(grid->isColumnVisible(u"gyft"_s));

        // the export: every column, hidden ones too, under its heading, every value a text
        ASSERT_TRUE(form->exportTo(path));
        const office::SheetData sheet = office::XlsxReader(path).sheet(0);
        ASSERT_EQ(sheet.rowCount(), 4);
        QStringList headings;
        for (int c = 0; c < sheet.columnCount(); ++c)
            headings << sheet.cell(0, c).toString();
        EXPECT_EQ(headings.size(), LandQueryFields().size());
        EXPECT_TRUE(headings.contains(u"经费来源|财政拨款"_s));
        EXPECT_TRUE(headings.contains(u"使用状况"_s));
        EXPECT_EQ(sheet.cell(1, headings.indexOf(u"编号"_s)).toString(), u"0001"_s);
        EXPECT_EQ(sheet.cell(1, headings.indexOf(u"总价"_s)).toString(), u"1000.00"_s);
        expectTextCells(sheet);

        // the two previews: the shown columns, the second landscape on A3
        click(form.get(), "btnPreview");
        click(form.get(), "btnWidePreview");
        ASSERT_EQ(documents.previewed.size(), 2);
        EXPECT_TRUE(documents.previewed.at(0).toPlainText().contains(u"土地一览表"_s));
        EXPECT_TRUE(documents.previewed.at(0).toPlainText().contains(u"财政拨款"_s));
        EXPECT_EQ(documents.previewed.at(1).orientation, QPageLayout::Landscape);
        EXPECT_TRUE(documents.previewed.at(1).toPlainText().contains(u"土地资产一览表"_s));
    }
    EXPECT_EQ(count(u"ptsz"_s, u"tname='土地综合管理'"_s), LandQueryFields().size());
    EXPECT_EQ(count(u"ptsz"_s, u"tname='土地综合管理' and pname='共有分摊' and islist=1"_s), 1);
    // the saved setting applies at the next opening
    auto again = open<Tfrm_tdzhcx>();
    clickFirstUnit(again->PageControl1);
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(u"gyft"_s));
    EXPECT_FALSE(again->DBGrid1->isColumnVisible(u"zd1"_s));
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(u"name"_s));
}

}  // namespace quorin::other::test
