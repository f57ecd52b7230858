// The furniture disposal form and the disposal query form, driven offscreen as the operator
// does, and the main-window commands that open them.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "FormDriver.h"
#include "FurnitureDb.h"
#include "SchoolOperator.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/furniture/forms/Frm_jgbs.h"
#include "assets/furniture/forms/Frm_jgbscx.h"
#include "core/data/DataModule.h"
#include "office/XlsxReader.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::furniture::test {

class FurnitureDisposalForms : public FurnitureDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FurnitureDb::SetUp();
        db().execute(QStringLiteral("delete from lsh where djh=?"), {session.CurUserID});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Finds the card by its number (Enter in 家具编号) and picks the first row with the keyboard.
    static void findAndPick(TFrm_jgbs &form, const QString &number) { FormDriver::findAndPick(form, form.fitmentno, number); }
};

TEST_F(FurnitureDisposalForms, MainWindowCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), furnitureModule(), QStringLiteral("家具管理"),
                                 {{"N66", u"家具处置登记", "Frm_jgbs", u"家具设备处置", true},
                                  {"N50", u"家具处置查询", "Frm_jgbscx", u"家具报损查询", false}});
}

// Part of a batch is disposed of: the count typed above the stock goes back to it with the
// message, the amount follows the count, and the save writes the row and lowers the card.
TEST_F(FurnitureDisposalForms, APartOfABatchIsDisposedOf)
{
    storeFurniture(QStringLiteral("20230001"), QStringLiteral("U1"), {{"num", 5}, {"dj", 12.5}, {"price", 62.5}});
    auto form = open<TFrm_jgbs>();
    EXPECT_TRUE(form->radiobutton1->isChecked());
    EXPECT_TRUE(form->StB_jgbs->text().endsWith(QStringLiteral("当前状态：报损")));
    EXPECT_FALSE(form->num->isEnabled());
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位要处置的家具！")});

    findAndPick(*form, QStringLiteral("2023"));
    EXPECT_FALSE(form->fitmentno->isEnabled());
    EXPECT_EQ(form->kcnum->text(), QStringLiteral("5"));
    EXPECT_EQ(form->price->text(), QStringLiteral("12.50"));
    EXPECT_EQ(form->Eabstract->text(), QStringLiteral("家具处置"));
    op.clear();
    typeCount(form->num, "7");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("报损数量不能大于库存数量")});
    EXPECT_EQ(form->num->value(), 5);
    typeCount(form->num, "3");
    EXPECT_EQ(form->price->text(), QStringLiteral("37.50"));

    type(form->account, QStringLiteral("办公室"));
    type(form->fileno, QStringLiteral("F1"));
    op.clear();
    op.answers = {false};   // Cancel writes nothing
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要处置该家具吗？")});
    EXPECT_EQ(count(QStringLiteral("fitlose")), 0);
    click(form.get(), "SpeedButton3");
    const QVariantMap row = db().row(QStringLiteral("select * from fitlose"));
    EXPECT_EQ(row.value("num").toInt(), 3);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 37.5);
    EXPECT_EQ(row.value("account").toString(), QStringLiteral("办公室"));
    const QVariantMap card = storedFurniture(QStringLiteral("20230001"));
    EXPECT_EQ(card.value("num").toInt(), 2);
    EXPECT_EQ(card.value("sign").toString(), QStringLiteral("0"));
    EXPECT_FALSE(form->cardPicked());
    EXPECT_EQ(form->listedCount(), 0);
}

// In mode 调整 the picked card stays picked; each tab records its own change.
TEST_F(FurnitureDisposalForms, TheAdjustmentPage)
{
    storeFurniture(QStringLiteral("20200001"), QStringLiteral("U1"),
                   {{"num", 1}, {"dj", 1000.0}, {"price", 1000.0}, {"optiondate", QStringLiteral("2020-05-01")}});
    storeFurniture(QStringLiteral("20200002"), QStringLiteral("U1"), {{"num", 10}, {"dj", 100.0}, {"price", 1000.0}});
    auto form = open<TFrm_jgbs>();
    findAndPick(*form, QStringLiteral("20200001"));
    QTest::mouseClick(form->RadioButton5, Qt::LeftButton, {}, QPoint(5, form->RadioButton5->height() / 2));
    ASSERT_TRUE(form->RadioButton5->isChecked());
    ASSERT_TRUE(form->cardPicked());
    EXPECT_TRUE(form->adjustPanel->isVisible());
    EXPECT_TRUE(form->StB_jgbs->text().endsWith(QStringLiteral("当前状态：调整")));
    EXPECT_EQ(form->tz_oldtotal->text(), QStringLiteral("1000"));
    form->DateTimePicker1->setDate(QDate(2024, 6, 30));
    type(form->tz_newtotal, QStringLiteral("1200"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成调整")});
    EXPECT_DOUBLE_EQ(storedFurniture(QStringLiteral("20200001")).value("price").toDouble(), 1200);
    EXPECT_TRUE(form->tz_newtotal->text().isEmpty());

    form->PageControl2->setCurrentIndex(1);   // 使用单位调整
    EXPECT_EQ(form->bd_oldoffice->text(), QStringLiteral("00001.办公室"));
    form->bd_newoffice->setCurrentText(QStringLiteral("00002.财务处"));
    type(form->bd_newman, QStringLiteral("赵六"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成变更!")});
    EXPECT_EQ(form->bd_oldoffice->text(), QStringLiteral("00002.财务处"));

    // 领用 from the batch: the store and the reference price come from the card
    form->radiobutton1->setChecked(true);
    form->RadioButton5->setChecked(true);
    form->DateTimePicker1->setDate(QDate(2024, 6, 30));
    findAndPick(*form, QStringLiteral("20200002"));
    form->PageControl2->setCurrentIndex(2);
    EXPECT_EQ(form->ly_price->text(), QStringLiteral("100"));
    EXPECT_EQ(form->ly_store->text(), QStringLiteral("00001.办公室"));
    type(form->ly_num, QStringLiteral("2"));
    type(form->ly_fitmentno, QStringLiteral("20200009"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成领用!")});
    EXPECT_EQ(storedFurniture(QStringLiteral("20200002")).value("num").toInt(), 8);
    EXPECT_EQ(storedFurniture(QStringLiteral("20200009")).value("num").toInt(), 2);
}

TEST_F(FurnitureDisposalForms, QueryExportUndoAndApprovalNumber)
{
    const int card = storeFurniture(QStringLiteral("20230001"), QStringLiteral("U1"), {{"num", 8}, {"price", 2400.0}});
    for (int i = 0; i < 2; ++i)
        insertRow(QStringLiteral("fitlose"), {{"id", card}, {"fitmentno", QStringLiteral("20230001")}, {"classifyno", QStringLiteral("902000")},
                                              {"name", QStringLiteral("办公桌")}, {"num", 1}, {"price", 300.0},
                                              {"state", QStringLiteral("报损")}, {"fileno", QStringLiteral("F-1")},
                                              {"optiondate", QStringLiteral("2024-06-30")}, {"dwbm", QStringLiteral("U1")}});
    auto form = open<TFrm_jgbscx>();
    click(form.get(), "SpeedButton6");
    ASSERT_EQ(form->rowCount(), 2);
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("合计数量：2   合计金额：600"));
    click(form.get(), "SpeedButton1");
    click(form.get(), "SpeedButton5");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed.at(0).toPlainText().contains(QStringLiteral("行政事业单位国有资产处置情况明细表")));
    EXPECT_TRUE(documents.previewed.at(1).toPlainText().contains(QStringLiteral("报废固定资产核销单")));

    // the spreadsheet holds the list's seventeen columns under their captions
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家具报损查询.xlsx"));
    ASSERT_TRUE(form->exportTo(path));
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(sheet.rowCount(), 3);
    QStringList captions;
    for (const QVariant &cell : sheet.rows.at(0))
        captions << cell.toString();
    EXPECT_EQ(captions, (QStringList{"分类号", "家具编号", "家具名称", "凭证号", "回收", "数量", "原值", "管理级别", "责任者", "批文号",
                                     "摘要", "录入员", "录入日期", "状况", "顺序号", "使用单位", "使用方向"}));
    EXPECT_EQ(sheet.rows.at(1).value(1).toString(), QStringLiteral("20230001"));
    EXPECT_EQ(sheet.rows.at(1).value(9).toString(), QStringLiteral("F-1"));
    EXPECT_EQ(sheet.rows.at(1).value(14).toString(), QString::number(card));

    // a new approval number for the chosen row only
    form->DBGrid1->setCurrentRow(1);
    const int chosen = form->DBGrid1->currentValue(QStringLiteral("loseid")).toInt();
    op.clear();
    op.texts = {QStringLiteral("F-2")};
    form->DBGrid1->actions().first()->trigger();
    EXPECT_EQ(op.questions, (QStringList{QStringLiteral("请输入新批文号："), QStringLiteral("确定修改吗？")}));
    EXPECT_EQ(count(QStringLiteral("fitlose"), QStringLiteral("fileno='F-2'")), 1);
    EXPECT_EQ(count(QStringLiteral("fitlose"), QStringLiteral("fileno='F-2' and loseid=?"), {chosen}), 1);
    EXPECT_EQ(form->rowCount(), 0);   // emptied: a new search shows the result
    EXPECT_TRUE(form->StatusBar1->text().isEmpty());   // and its totals with it

    // the undo gives the chosen row's item back
    click(form.get(), "SpeedButton6");
    form->DBGrid1->setCurrentRow(0);
    op.clear();
    op.answers = {false};
    click(form.get(), "SpeedButton4");
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_TRUE(op.questions.first().startsWith(QStringLiteral("要删除该报损记录吗？")));
    EXPECT_EQ(count(QStringLiteral("fitlose")), 2);
    EXPECT_FALSE(form->StatusBar1->text().isEmpty());   // declined: the list and its totals stand
    click(form.get(), "SpeedButton4");
    EXPECT_EQ(count(QStringLiteral("fitlose")), 1);
    EXPECT_EQ(storedFurniture(QStringLiteral("20230001")).value("num").toInt(), 9);
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_TRUE(form->StatusBar1->text().isEmpty());   // no totals of the rows gone
}

// The school's operator walks up from his school to the bureau he may not see: the list highlights
// no unit, and 查找 asks for one instead of listing his school's disposals under a list that names
// none. The window opened again on his school lists them.
TEST_F(FurnitureDisposalForms, TheQueryAsksForAUnitWhileTheListHighlightsNone)
{
    seedUnitLibrary();
    const int card = storeFurniture(QStringLiteral("20230002"), QStringLiteral("U2"));
    insertRow(QStringLiteral("fitlose"), {{"id", card}, {"fitmentno", QStringLiteral("20230002")}, {"classifyno", QStringLiteral("902000")},
                                          {"name", QStringLiteral("办公桌")}, {"num", 1}, {"price", 300.0},
                                          {"state", QStringLiteral("报损")}, {"optiondate", QStringLiteral("2024-06-30")},
                                          {"dwbm", QStringLiteral("U2")}});
    const assets::test::SchoolOperator school(db(), session);
    auto form = open<TFrm_jgbscx>();
    ASSERT_EQ(form->units->currentUnitCode(), QStringLiteral("U2"));
    QTest::mouseClick(form->units->upButton(), Qt::LeftButton);
    ASSERT_EQ(form->units->model()->rowCount(), 0);
    op.clear();
    click(form.get(), "SpeedButton6");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先选择单位")});
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_TRUE(form->StatusBar1->text().isEmpty());

    form = open<TFrm_jgbscx>();   // opened again, on his school
    op.clear();
    click(form.get(), "SpeedButton6");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(form->rowCount(), 1);
}

}  // namespace quorin::furniture::test
