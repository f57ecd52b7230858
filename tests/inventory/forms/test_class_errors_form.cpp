// The common-class error finder's window offscreen: the clerk searches the unit current in the
// list, sees the suspect cards in the grid, unticks "不含报废" and exports the list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "InventoryFormTest.h"

#include "inventory/forms/Frm_clfldb.h"
#include "office/SpreadsheetReader.h"
#include "ui/units/UnitListPanel.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;

namespace {

// Drives the search window by its buttons over two equipment cards of unit U2, both filed under
// class 6321. SetUp stores the cards before the form is built, the search brings the matching ones
// into the grid, and the export writes them to a workbook that is read back. The steps build on
// each other: the export follows the second search and carries its rows.
class ClassErrorForm : public inventory::test::InventoryFormTest {
protected:
    void SetUp() override
    {
        InventoryFormTest::SetUp();
        // The cards differ only in number and sign (A2 has 0, A3 has 1), so the tick box alone
        // decides whether A3 is found.
        for (const auto &[number, sign] : {std::pair{u"A2"_s, u"0"_s}, std::pair{u"A3"_s, u"1"_s}})
            insert(db(), u"apparatus"_s,
                   {{u"dwbm"_s, u"U2"_s}, {u"dwname"_s, u"第二中学"_s}, {u"fixtureno"_s, number}, {u"name"_s, u"格力空调"_s},
                    {u"classifyno"_s, u"6321"_s}, {u"sign"_s, sign}, {u"price"_s, 3000.0}, {u"optiondate"_s, u"2023-05-06"_s}});
    }
};

TEST_F(ClassErrorForm, TheClerkSearchesTheUnitAndExportsWhatWasFound)
{
    ASSERT_NE(command(u"常用分类查错"_s), nullptr);

    Tfrm_clfldb form(context());
    form.show();
    auto *grid = form.findChild<QTableWidget *>(u"AdvStringGrid1"_s);
    auto *search = form.findChild<QPushButton *>(u"BitBtn1"_s);
    ASSERT_TRUE(grid && search);
    EXPECT_TRUE(form.findChild<QCheckBox *>(u"CheckBox1"_s)->isChecked());
    EXPECT_EQ(form.units->currentUnitCode(), u"U1"_s);

    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_EQ(grid->rowCount(), 1);
    // The list stands on U1 but the card belongs to U2: the search takes in units below the chosen
    // one.
    EXPECT_EQ(grid->item(0, 0)->text(), u"第二中学"_s);
    EXPECT_EQ(grid->item(0, 1)->text(), u"A2"_s);
    EXPECT_EQ(grid->item(0, 4)->text(), u"6322"_s);
    EXPECT_EQ(grid->item(0, 5)->text(), u"空调器"_s);
    EXPECT_EQ(grid->item(0, 6)->text(), u"3000.00"_s);
    EXPECT_EQ(grid->item(0, 7)->text(), u"2023-05-06"_s);
    EXPECT_FALSE(form.Panel5->isVisible());
    // The hidden label keeps its last text, so the finished count can still be read.
    EXPECT_EQ(form.Panel5->text(), u"正在处理分类序号77/77"_s);

    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 2);

    QTemporaryDir dir;
    // Answers in place of a file dialog, so it has to be set before BitBtn3 is clicked.
    form.askSaveFile = [&] { return dir.filePath(u"查错.xlsx"_s); };
    QTest::mouseClick(form.findChild<QPushButton *>(u"BitBtn3"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"数据导出完成！"_s});
    // Two cards found give three rows, one more than the grid holds.
    EXPECT_EQ(office::SpreadsheetReader::open(dir.filePath(u"查错.xlsx"_s))->sheet(0).rowCount(), 3);
}

}  // namespace
