// The blank-table form driven offscreen: it opens on the first table and previews the one chosen.

#include <QRadioButton>
#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "inventory/InventoryModule.h"
#include "inventory/forms/Frm_kb.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

class BlankTablesForm : public CheckTablesDb {};

TEST_F(BlankTablesForm, TheChosenTableIsPreviewed)
{
    assets::test::ExpectCommands(db(), inventoryModule(), u"资产清查"_s,
                                 {{"打印资产清查基础表", u"打印资产清查基础表", "Frm_kb", u"资产清查空表打印"}});
    auto form = open<TFrm_kb>();
    EXPECT_TRUE(form->tables.first()->isChecked());
    click(form.get(), "BitBtn2");
    QTest::mouseClick(form->tables.at(1), Qt::LeftButton);
    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_EQ(documents.previewed.at(0).texts(0).first(), u"资产清查基础数据登记表"_s);
    EXPECT_EQ(documents.previewed.at(1).texts(0).first(), u"资产清查数据登记表"_s);
}

}  // namespace

}  // namespace quorin::inventory::test
