// The new purchase application offscreen: typing items as a clerk does, the picker, the delete
// cell and the save with its confirmation.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "FormTestContext.h"
#include "WorkflowDb.h"
#include "core/data/DataModule.h"
#include "ui/sheet/TemplateGrid.h"
#include "workflow/forms/TfrmInsertSh.h"
#include "workflow/logic/NewPurchaseEntry.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

QUORIN_AT_START(assets::test::ProgramTables() << u"pzlcsp"_s << u"cz_class_total"_s);

class NewPurchaseForm : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        data = std::make_unique<TDataM1>(db());
        form = std::make_unique<TfrmInsertSh>(quorin::test::FormContextOf(*data, session, prompts));
        QFile tree(dir.filePath(u"zcfl_tree.txt"_s));
        ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
        tree.write(u"2.设备\n\t201.计算机设备\n\t\t2010101.台式计算机\n\t202.办公设备\n"_s.toUtf8());
        tree.close();
        form->classificationFile = tree.fileName();
        form->show();
        form->start(u"第一中学"_s, u"U1"_s);
        grid = form->AdvStringGrid1;
    }
    // Types a cell's text as the clerk does: the cell made current, the text typed, Enter.
    void typeCell(int row, int column, const QString &text)
    {
        grid->setCurrentCell(row, column);
        grid->editItem(grid->item(row, column));
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(row, column)));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
    std::unique_ptr<TfrmInsertSh> form;
    ui::TemplateGrid *grid = nullptr;
    QTemporaryDir dir;
};

// Quantity 3 and price 2.5: Enter past the price gives 7.5; funds 100 and 50 of 1000 leave 850 once
// the cell is left; the running total follows.
TEST_F(NewPurchaseForm, TheGridComputesAsTheClerkTypes)
{
    EXPECT_EQ(grid->cell(18, 0), u"待审批"_s);
    EXPECT_EQ(grid->cell(1, 0).size(), 14);
    EXPECT_EQ(grid->cell(kPurchaseDeleteColumn, kPurchaseFirstItemRow), u"删 除"_s);
    typeCell(5, 6, u"3"_s);
    EXPECT_EQ(grid->cell(kPurchaseDeleteColumn, 5), u"删  除"_s);
    typeCell(5, 7, u"2.5"_s);
    EXPECT_EQ(grid->currentColumn(), 8);
    EXPECT_EQ(grid->cell(8, 5), u"7.5"_s);

    form->addRow();
    typeCell(6, 6, u"10"_s);
    typeCell(6, 7, u"100"_s);
    EXPECT_EQ(grid->cell(8, 6), u"1000"_s);
    typeCell(6, 10, u"100"_s);
    typeCell(6, 12, u"50"_s);
    grid->setCurrentCell(5, 0);
    EXPECT_EQ(grid->cell(16, 6), u"850"_s);
    EXPECT_EQ(grid->cell(11, 0), u"1007.5"_s);
    EXPECT_EQ(grid->cell(0, 6), u"2"_s);
    EXPECT_EQ(grid->cell(kPurchaseDeleteColumn, 6), u"删  除"_s);

    // Enter past the last item column of a row above the last: the new row is appended at the
    // end and the cursor goes there
    typeCell(5, 18, u"x1"_s);
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->currentRow(), 7);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(grid->cell(kPurchaseDeleteColumn, 7), u"删  除"_s);
}

// The picker fills code and name from a leaf (a node with children does nothing) and appends a
// row after the last; the delete cell asks, and a single row stays.
TEST_F(NewPurchaseForm, PickerAndDeleteCell)
{
    form->pickClassification(5);
    ASSERT_TRUE(form->Panel_fl->isVisible());
    QTreeWidgetItem *inner = form->TreeView1->topLevelItem(0)->child(0);
    form->chooseClassification(inner);
    EXPECT_EQ(grid->cell(1, 5), QString());
    form->chooseClassification(inner->child(0));
    EXPECT_EQ(grid->cell(1, 5), u"2010101"_s);
    EXPECT_EQ(grid->cell(2, 5), u"台式计算机"_s);
    EXPECT_FALSE(form->Panel_fl->isVisible());
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->cell(kPurchaseDeleteColumn, 5), u"删"_s);
    EXPECT_EQ(grid->cell(kPurchaseDeleteColumn, 6), u"删 除"_s);

    prompts.answers = {false};
    form->deleteItemRow(6);
    EXPECT_EQ(grid->rowCount(), 7);
    form->deleteItemRow(6);
    EXPECT_EQ(prompts.questions.last(), u"要删除该记录吗？"_s);
    EXPECT_EQ(grid->rowCount(), 6);
    form->deleteItemRow(5);
    EXPECT_EQ(grid->rowCount(), 6);
}

// The save: the header first, then an item's missing cells named by its row, all at once, before
// the total is confirmed (No writes nothing), then saved.
TEST_F(NewPurchaseForm, SaveConfirmsTheTotalAndRefusesIncompleteItems)
{
    form->Edit_jbr->setText(u"王五"_s);
    EXPECT_FALSE(form->save());
    EXPECT_EQ(prompts.messages.last(), u"负责人不能为空！"_s);
    form->Edit_fzr->setText(u"赵六"_s);

    grid->setCell(2, 5, u"台式计算机"_s);
    grid->setCell(6, 5, u"3"_s);
    grid->setCell(8, 5, u"1500"_s);
    // the missing cells are named, all of them, before the total is put to the clerk
    EXPECT_FALSE(form->save());
    EXPECT_TRUE(prompts.questions.isEmpty()) << prompts.questions.join(u'|').toStdString();
    EXPECT_EQ(prompts.messages.last(), u"第1行缺少分类号，请填写后再保存！\n第1行缺少计划单价，请填写后再保存！"_s);
    EXPECT_EQ(count(u"pzlcsp"_s), 0);

    grid->setCell(1, 5, u"2010101"_s);
    grid->setCell(7, 5, u"500"_s);
    prompts.answers = {false};
    EXPECT_FALSE(form->save());
    EXPECT_EQ(prompts.questions.last(), u"总金额为：1500是否正确！"_s);
    EXPECT_EQ(count(u"pzlcsp"_s), 0);
    ASSERT_TRUE(form->save());
    EXPECT_EQ(prompts.messages.last(), u"购置申报数据保存完成！"_s);
    EXPECT_EQ(count(u"pzlcsp"_s, u"code=? and fzr='赵六' and czspqk='待审批'"_s, {form->savedCode()}), 1);
}

}  // namespace quorin::workflow::test
