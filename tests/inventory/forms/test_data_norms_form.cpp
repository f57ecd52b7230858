// The data-norm editor offscreen: "查询统计" fills the three pages for the unit of the list, the
// clerk types a use area and the remainder follows when the row is left; vehicles get drop-downs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "InventoryFormTest.h"

#include "inventory/forms/Frm_jqyq.h"
#include "inventory/logic/DataNorms.h"
#include "ui/units/UnitListPanel.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;

namespace {

class DataNormForm : public inventory::test::InventoryFormTest {
protected:
    void SetUp() override
    {
        InventoryFormTest::SetUp();
        for (const char *code : {"F1", "F2"})
            insert(db(), u"house"_s, {{u"dwbm"_s, u"U1"_s}, {u"code"_s, QString::fromLatin1(code)}, {u"name"_s, u"楼"_s},
                                      {u"state"_s, u"0"_s}, {u"buildarea"_s, 100.0}, {u"usecz"_s, 20.0}, {u"usecj"_s, 10.0},
                                      {u"useqt"_s, u"5"_s}, {u"total"_s, 1000.0}});
        insert(db(), u"apparatus"_s, {{u"dwbm"_s, u"U1"_s}, {u"fixtureno"_s, u"C1"_s}, {u"name"_s, u"轿车"_s},
                                      {u"classifyno"_s, u"531601"_s}, {u"sign"_s, u"0"_s}});
    }
};

TEST_F(DataNormForm, TheRemainderFollowsATypedUseAndVehiclesOfferTheirChoices)
{
    ASSERT_NE(command(u"专项数据浏览"_s), nullptr);

    Tfrm_jqyq form(context());
    form.show();
    QTest::mouseClick(form.findChild<QPushButton *>(u"ToolButton3"_s), Qt::LeftButton);
    ASSERT_EQ(form.adv_cl->rowCount(), 1);
    ASSERT_EQ(form.adv_fw->rowCount(), 2);
    EXPECT_EQ(form.adv_td->rowCount(), 0);
    EXPECT_EQ(form.adv_fw->item(0, kAreaRemainderColumn)->text(), u"65"_s);
    EXPECT_FALSE(form.adv_fw->item(0, 1)->flags() & Qt::ItemIsEditable);   // the fixed columns

    // the clerk types 30 in place of 20 and moves to the next row
    form.RzPageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    form.adv_fw->setCurrentCell(0, 7);
    form.adv_fw->scrollToItem(form.adv_fw->item(0, 7));
    const QPoint cell = form.adv_fw->visualItemRect(form.adv_fw->item(0, 7)).center();
    QTest::mouseClick(form.adv_fw->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(form.adv_fw->viewport(), Qt::LeftButton, {}, cell);
    auto *editor = form.adv_fw->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"30"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the grid takes the typed text after the key
    EXPECT_EQ(form.adv_fw->item(0, 7)->text(), u"30"_s);
    form.adv_fw->setCurrentCell(1, 7);
    EXPECT_EQ(form.adv_fw->item(0, kAreaRemainderColumn)->text(), u"55"_s);
    EXPECT_EQ(form.adv_fw->item(1, kAreaRemainderColumn)->text(), u"65"_s);

    // the vehicle's use column offers only its six choices
    form.RzPageControl1->setCurrentIndex(0);
    form.adv_cl->setCurrentCell(0, kVehicleUseColumn);
    form.adv_cl->editItem(form.adv_cl->item(0, kVehicleUseColumn));
    auto *box = form.adv_cl->findChild<QComboBox *>(u"ChoiceEditor"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 6);
    EXPECT_EQ(box->itemText(1), u"公务用车"_s);
    // nothing went back to the cards
    EXPECT_EQ(db().scalar(u"select usecz from house where code='F1'"_s).toDouble(), 20.0);
}

}  // namespace
