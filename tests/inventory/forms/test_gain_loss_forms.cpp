// The gain and loss lists driven offscreen: the own unit is listed first; a query lists the chosen
// category's cards of the unit (with those below it when the box is ticked); another category
// empties the list; "打印" before a query says so; the detail table is rebuilt and previewed.

#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "inventory/InventoryModule.h"
#include "inventory/forms/GainLossForms.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

class GainLossForms : public CheckTablesDb {
protected:
    void SetUp() override
    {
        CheckTablesDb::SetUp();
        add(u"apparatus"_s, {{"fixtureno", "E1"}, {"name", "电脑"}, {"num", 1}, {"price", 100}, {"sign", "2"}});
        add(u"apparatus"_s, {{"fixtureno", "E2"}, {"name", "打印机"}, {"num", 1}, {"price", 20}, {"sign", "2"}, {"dwbm", "U3"}});
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"name", "桌子"}, {"num", 2}, {"price", 80}, {"sign", "3"}});
    }
};

TEST_F(GainLossForms, TheMenuCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), inventoryModule(), u"资产清查"_s,
                                 {{"查询有帐无物(盘亏)数", u"查询有帐无物(盘亏)数", "Frm_yzww", u"查询有帐无物(盘亏)设备"},
                                  {"查询有物无帐(盘盈)数", u"查询有物无帐(盘盈)数", "Frm_ywwz", u"查询有物无帐(盘盈)设备"},
                                  {"固定资产盘盈盘亏明细表", u"固定资产盘盈盘亏明细表", "frm_pypk", u"固定资产盘盈盘亏明细表"}});
}

TEST_F(GainLossForms, AQueryListsTheChosenCategoryOfTheUnitsCovered)
{
    auto form = open<TFrm_yzww>();
    EXPECT_EQ(form->units->currentUnitCode(), u"U1"_s);
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{u"请先查询！"_s});
    documents.previewed.clear();

    QTest::mouseClick(form->categories.at(0), Qt::LeftButton);
    click(form.get(), "SpeedButton1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"E1"_s});
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    click(form.get(), "SpeedButton1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"E1"_s, u"E2"_s}));
    click(form.get(), "SpeedButton3");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(u"合计：   数量:2  合计金额:120.00"_s));

    // another category empties the list until the next query
    QTest::mouseClick(form->categories.at(2), Qt::LeftButton);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    click(form.get(), "SpeedButton1");
    EXPECT_TRUE(column(form->DBGrid1, u"code"_s).isEmpty());   // no furniture lost

    auto gains = open<TFrm_ywwz>();
    QTest::mouseClick(gains->categories.at(2), Qt::LeftButton);
    click(gains.get(), "SpeedButton1");
    EXPECT_EQ(column(gains->DBGrid1, u"code"_s), QStringList{u"F1"_s});
}

TEST_F(GainLossForms, TheDetailTableIsRebuiltAndPreviewed)
{
    auto form = open<Tfrm_pypk>();
    click(form.get(), "SpeedButton1");
    EXPECT_EQ(column(form->DBGrid1, u"name"_s), (QStringList{u"电脑"_s, u"桌子"_s, u"合 计："_s}));
    click(form.get(), "SpeedButton3");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(u"填报单位：第一中学"_s));
}

}  // namespace

}  // namespace quorin::inventory::test
