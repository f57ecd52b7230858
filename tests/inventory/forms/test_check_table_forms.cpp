// The final-account entry and the inventory check table driven offscreen: the menu commands open
// them; the amounts typed are stored, a table without its row included; the check table computes
// the unit chosen in its unit list, shows it in its grid and previews what is stored.

#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>

#include "CheckTablesDb.h"
#include "inventory/InventoryModule.h"
#include "inventory/forms/Frm_cwzs.h"
#include "inventory/forms/Frm_zcqc.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

class CheckTableForms : public CheckTablesDb {};

TEST_F(CheckTableForms, TheMenuCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), inventoryModule(), {},
                                 {{"财务决算录入", u"财务决算录入", "Frm_cwzs", u"财务决算数据"},
                                  {"资产清查统计表", u"资产清查统计表", "Frm_zcqc", u"固定资产清查统计"},
                                  {"资产清查", u"资产清查", "Frm_zcqc", u"固定资产清查统计"},
                                  {"与决算数据对比二", u"与决算数据对比二", "Frm_zcqc", u"固定资产清查统计"}});
}

TEST_F(CheckTableForms, AmountsTypedIntoAnEmptyTableAreKept)
{
    auto form = open<TFrm_cwzs>();
    ASSERT_EQ(form->edits.size(), 11);
    EXPECT_TRUE(form->edits.first()->text().isEmpty());
    for (int i = 0; i < 11; ++i)
        type(form->edits.at(i), QString::number((i + 1) * 100));
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.questions, QStringList{u"要完成数据录入吗？"_s});
    EXPECT_EQ(count(u"cwzs"_s), 1);
    EXPECT_DOUBLE_EQ(db().scalar(u"select code11 from cwzs"_s).toDouble(), 1100);
    EXPECT_TRUE(form->edits.last()->text().isEmpty());
    auto again = open<TFrm_cwzs>();
    EXPECT_EQ(again->edits.at(2)->text(), u"300"_s);
}

TEST_F(CheckTableForms, TheCheckOfTheChosenUnitFillsTheGridAndPreviews)
{
    add(u"apparatus"_s, {{"fixtureno", "E1"}, {"class11", "03"}, {"num", 1}, {"price", 1000}, {"sign", "0"},
                         {"optiondate", "2020-01-01"}});
    add(u"apparatus"_s, {{"fixtureno", "E2"}, {"class11", "03"}, {"num", 1}, {"price", 250}, {"sign", "2"},
                         {"optiondate", "2020-01-01"}});
    auto form = open<TFrm_zcqc>();
    EXPECT_EQ(form->Ed_user->text(), u"张三"_s);
    EXPECT_EQ(form->units->currentUnitCode(), u"U1"_s);
    // nothing stored yet: nothing to preview
    click(form.get(), "SpeedButton15");
    EXPECT_TRUE(documents.previewed.isEmpty());

    form->startdate->setDateText(u"2024-06-30"_s);
    click(form.get(), "SpeedButton1");
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();
    // general equipment: found 1 / 1000, on the books 2 / 1250, of which 1 / 250 lost
    EXPECT_EQ(form->SGrid1->item(2, 1)->text(), u"1000"_s);
    EXPECT_EQ(form->SGrid1->item(2, 3)->text(), u"1250"_s);
    EXPECT_EQ(form->SGrid1->item(2, 7)->text(), u"250"_s);
    EXPECT_EQ(form->SGrid1->item(11, 3)->text(), u"1250"_s);
    EXPECT_EQ(count(u"zcqc"_s, u"dwbm='U1'"_s), 12);

    click(form.get(), "SpeedButton15");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString printed = documents.previewed.first().toPlainText();
    EXPECT_TRUE(printed.contains(u"清查时间：2024-06-30"_s));
    // quantities print as counted, amounts in yuan and fen
    const QStringList lines = printed.split(u'\n');
    const auto general = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(u"通用设备"_s); });
    ASSERT_NE(general, lines.end());
    const QStringList cells = general->split(u' ', Qt::SkipEmptyParts);
    for (const QString &cell : {u"1"_s, u"2"_s, u"1,000.00"_s, u"1,250.00"_s, u"250.00"_s})
        EXPECT_TRUE(cells.contains(cell)) << cell.toStdString() << " in " << general->toStdString();
    EXPECT_FALSE(cells.contains(u"1.00"_s) || cells.contains(u"2.00"_s)) << general->toStdString();
    click(form.get(), "SpeedButton2");
    EXPECT_EQ(documents.printed.size(), 1);

    click(form.get(), "SpeedButton21");
    EXPECT_TRUE(form->SGrid1->item(2, 1)->text().isEmpty());
    // the table stays stored: 清屏 empties the screen only
    click(form.get(), "SpeedButton15");
    EXPECT_EQ(documents.previewed.size(), 2);
}

}  // namespace

}  // namespace quorin::inventory::test
