// The sheet import window offscreen: the clerk picks the department and the kind, opens the
// workbook and is told what was imported; without a department nothing is asked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "InventoryFormTest.h"

#include "inventory/forms/Frm_dl.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;

namespace {

// A real furniture workbook is imported through the window, and the result is read back from the
// messages, the label and the fitment table. One form serves the whole test, so each step builds
// on the last: a press without a department, a first import, then the same sheet again. The
// messages are cleared between the steps, so each check sees just its own.
class SheetImportForm : public inventory::test::InventoryFormTest {
protected:
    void SetUp() override
    {
        InventoryFormTest::SetUp();
        db().execute(u"delete from classify where classify='领/管员'"_s);
    }
};

TEST_F(SheetImportForm, TheCommandOpensItAndTheClerkImportsAFurnitureSheet)
{
    const ui::Command *import = command(u"Excel数据导入"_s);
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->factory);
    EXPECT_EQ(import->group, u"资产清查基础表录入"_s);

    TFrm_dl form(context());
    form.show();
    auto *department = form.findChild<QComboBox *>(u"ComboBox3"_s);
    auto *button = form.findChild<QPushButton *>(u"Button1"_s);
    ASSERT_TRUE(department && button);
    // Departments are listed but none is preselected, so the first press finds no choice.
    EXPECT_EQ(department->currentText(), QString());
    EXPECT_EQ(department->itemText(0), u"00001.办公室"_s);
    EXPECT_TRUE(form.findChild<QRadioButton *>(u"RadioButton1"_s)->isChecked());

    // The counter shows whether the file dialog was reached; it must stay 0 while no department is
    // chosen.
    int asked = 0;
    form.askOpenFile = [&] {
        ++asked;
        return QStringLiteral(QUORIN_INVENTORY_FIXTURES "/furniture.xls");
    };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(prompts.messages, QStringList{u"请选择单位！"_s});
    // The focus goes to the box that has to be filled in.
    EXPECT_EQ(form.focusWidget(), department);

    prompts.clear();
    department->setCurrentIndex(0);
    QTest::mouseClick(form.findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(prompts.messages, QStringList{u"完成！共导入2条数据，生成2张卡片。"_s});
    EXPECT_EQ(form.findChild<QLabel *>(u"Label1"_s)->text(), u"已完成2条数据的导入"_s);
    // The chosen department is 00001.办公室, yet the cards are stored under the unit code U1.
    EXPECT_EQ(count(u"fitment"_s, u"dwbm='U1'"_s), 2);

    // the same sheet again is refused; the label says nothing came in
    prompts.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.at(0).startsWith(u"第2行："_s));
    EXPECT_EQ(form.findChild<QLabel *>(u"Label1"_s)->text(), u"未导入任何数据"_s);
    // Still the two cards of the first import: the refused sheet added none.
    EXPECT_EQ(count(u"fitment"_s), 2);
}

}  // namespace
