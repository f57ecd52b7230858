// The cover form driven offscreen: it opens on the stored cover, keeps what is typed across a
// preview, saves (naming a missing choice first), and its pick lists copy the codes double-clicked.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "inventory/forms/Frm_fm.h"
#include "ui/grid/DataGrid.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

class CoverForm : public CheckTablesDb {};

TEST_F(CoverForm, WhatIsTypedSurvivesAPreviewAndIsSaved)
{
    assets::test::InsertRow(db(), u"fm"_s, {{"dwmc", "旧名称"}, {"officestate", "9"}, {"officelevel", "2"}, {"type", "差额表"}});
    auto form = open<TFrm_fm>();
    EXPECT_EQ(form->edits.value(u"dwmc"_s)->text(), u"旧名称"_s);
    // a stored nature outside 1 .. 5 checks nothing
    for (QRadioButton *rb : form->natures)
        EXPECT_FALSE(rb->isChecked());
    EXPECT_TRUE(form->levels.at(1)->isChecked());
    EXPECT_EQ(form->reporttype->currentText(), u"差额表"_s);

    type(form->edits.value(u"dwmc"_s), u"新名称"_s);
    click(form.get(), "Button4");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(u"新名称"_s));
    form->activateWindow();
    EXPECT_EQ(form->edits.value(u"dwmc"_s)->text(), u"新名称"_s);

    click(form.get(), "Button1");
    EXPECT_EQ(op.messages.last(), u"请选择单位(性质)分类！"_s);
    QTest::mouseClick(form->natures.at(1), Qt::LeftButton);
    click(form.get(), "Button1");
    EXPECT_EQ(op.messages.last(), u"完成数据保存!"_s);
    EXPECT_EQ(db().scalar(u"select dwmc from fm"_s).toString(), u"新名称"_s);
    EXPECT_EQ(db().scalar(u"select officestate from fm"_s).toString(), u"2"_s);
    EXPECT_EQ(count(u"fm"_s), 1);
}

TEST_F(CoverForm, APickListCopiesTheCodeDoubleClicked)
{
    auto form = open<TFrm_fm>();
    click(form.get(), "Button8");
    ASSERT_TRUE(form->Tv_xzls1->isVisible());
    QTreeWidgetItem *district = form->Tv_xzls1->topLevelItem(0)->child(0)->child(0);
    emit form->Tv_xzls1->itemDoubleClicked(district, 0);
    EXPECT_EQ(form->edits.value(u"officezip"_s)->text(), district->text(0).left(6));
    EXPECT_TRUE(form->edits.value(u"xzls"_s)->text().isEmpty());
    EXPECT_FALSE(form->Tv_xzls1->isVisible());

    click(form.get(), "Button6");
    ASSERT_TRUE(form->Panel3->isVisible());
    form->DBGrid1->setCurrentRow(1);
    emit form->DBGrid1->doubleClicked(form->DBGrid1->model()->index(1, 0));
    EXPECT_EQ(form->edits.value(u"bmbz"_s)->text(), u"102"_s);
    EXPECT_FALSE(form->Panel3->isVisible());

    // Escape closes an open list and leaves the form open; a second one closes the form
    click(form.get(), "Button6");
    ASSERT_TRUE(form->Panel3->isVisible());
    QTest::keyClick(form->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

}  // namespace quorin::inventory::test
