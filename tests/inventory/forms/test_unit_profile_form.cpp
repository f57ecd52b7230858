// The unit-profile form driven offscreen: its opening checks of the default unit, an addition in two
// presses that moving the list abandons, the asset pages that disable the buttons, and the preview
// of a blank form only after 确定.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "CheckTablesDb.h"
#include "inventory/InventoryModule.h"
#include "inventory/forms/Frm_dwfdc.h"
#include "ui/grid/DataGrid.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

// The form is opened on a unit table that each test fills for itself, and is then worked through
// its edits, list, pages and buttons. SetUp empties dwgkb because the opening checks depend on how
// many rows carry mrdw '1': none, one or several. Messages, questions and previews are recorded by
// the fixture's helpers, so each outcome is read from them, from the widgets or from the table.
class UnitProfileForm : public CheckTablesDb {
protected:
    void SetUp() override
    {
        CheckTablesDb::SetUp();
        db().execute(u"delete from dwgkb"_s);
    }
    // Writes one unit straight into the table, past the form's own checks. Twelve columns, from
    // index 11 of ProfileColumns(), all get 10; bzrs is one of them, which the first test reads
    // back.
    void profile(const char *code, const char *name, const char *isDefault)
    {
        QVariantMap row{{"dwbm", code}, {"dwmc", name}, {"dwlb", "事业"}, {"mrdw", isDefault}};
        for (const QString &column : ProfileColumns().mid(11, 12))
            row.insert(column, 10);
        assets::test::InsertRow(db(), u"dwgkb"_s, row);
    }
};

TEST_F(UnitProfileForm, TheCommandOpensTheFormAndItWarnsOfTheDefaultUnit)
{
    assets::test::ExpectCommands(db(), inventoryModule(), u"资产清查"_s,
                                 {{"单位各资产一览表", u"单位各资产一览表", "Frm_dwfdc", u"单位各类资产一览表"}});
    profile("U1", "第一中学", "0");
    auto form = open<TFrm_dwfdc>();
    // U1 is there but its flag is '0'. The warning does not stop the form, which goes on to show
    // U1.
    EXPECT_EQ(op.messages, QStringList{u"还没有设置缺省单位！"_s});
    EXPECT_EQ(form->edits.value(u"dwbm"_s)->text(), u"U1"_s);
    EXPECT_EQ(form->edits.value(u"bzrs"_s)->text(), u"10"_s);

    profile("U2", "第二中学", "1");
    profile("U3", "第三小学", "1");
    op.clear();
    auto twice = open<TFrm_dwfdc>();
    // Whatever the opening left in the event queue has to run before visibility is checked. With
    // two units flagged '1' the form must not stay open.
    QCoreApplication::processEvents();
    EXPECT_EQ(op.messages, QStringList{SeveralDefaultUnitsText()});
    EXPECT_FALSE(twice->isVisible());
}

TEST_F(UnitProfileForm, AnAdditionTakesTwoPressesAndMovingTheListAbandonsIt)
{
    profile("U1", "第一中学", "1");
    profile("U2", "第二中学", "0");
    auto form = open<TFrm_dwfdc>();
    EXPECT_TRUE(op.messages.isEmpty());
    // The first press only prepares the addition: the button turns into 保 存, changing is disabled
    // and the edits are emptied. Nothing is written yet.
    click(form.get(), "BitBtn_add");
    EXPECT_EQ(form->BitBtn_add->text(), u"保 存"_s);
    EXPECT_FALSE(form->BitBtn_change->isEnabled());
    EXPECT_TRUE(form->edits.value(u"dwbm"_s)->text().isEmpty());
    // Moving to row 1 drops the unsaved addition: the button has its first caption again and the
    // edits show U2.
    form->DBGrid1->setCurrentRow(1);
    EXPECT_EQ(form->BitBtn_add->text(), u"增 加"_s);
    EXPECT_EQ(form->edits.value(u"dwbm"_s)->text(), u"U2"_s);

    // The abandoned addition has to be started afresh; this is again a first press, and the one
    // after the typing saves.
    click(form.get(), "BitBtn_add");
    type(form->edits.value(u"dwbm"_s), u"U3"_s);
    form->cmbbox_lb->setCurrentIndex(2);
    for (const char *column : {"dwmc", "dz", "fl", "fgld", "bgsfg"})
        type(form->edits.value(QString::fromLatin1(column)), u"某某"_s);
    for (const QString &column : ProfileColumns().mid(11, 12))
        type(form->edits.value(column), u"1"_s);
    click(form.get(), "BitBtn_add");
    EXPECT_EQ(op.messages.last(), u"增加完毕!"_s);
    // Index 2 of the category box is stored as 事业. The new unit gets mrdw '0', so U1 remains the
    // one default unit.
    EXPECT_EQ(count(u"dwgkb"_s, u"dwbm='U3' and dwlb='事业' and mrdw='0'"_s), 1);
    EXPECT_EQ(form->BitBtn_add->text(), u"增 加"_s);
    EXPECT_EQ(column(form->DBGrid1, u"dwbm"_s), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));

    // a change of the row shown
    form->DBGrid1->setCurrentRow(1);
    type(form->edits.value(u"lxr"_s), u"小王"_s);
    click(form.get(), "BitBtn_change");
    EXPECT_EQ(op.messages.last(), u"修改保存完毕!"_s);
    EXPECT_EQ(db().scalar(u"select lxr from dwgkb where dwbm='U2'"_s).toString(), u"小王"_s);
}

TEST_F(UnitProfileForm, TheAssetPagesDisableTheButtonsAndABlankPreviewIsAskedFirst)
{
    profile("U1", "第一中学", "1");
    // One equipment card gives the first asset page a row to show.
    add(u"apparatus"_s, {{"fixtureno", "E1"}, {"name", "电脑"}});
    auto form = open<TFrm_dwfdc>();
    form->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(form->BitBtn_add->isEnabled());
    EXPECT_FALSE(form->BitBtn_print->isEnabled());
    EXPECT_EQ(column(form->sheets.first(), u"fixtureno"_s), QStringList{u"E1"_s});
    form->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(form->BitBtn_add->isEnabled());

    form->edits.value(u"dwbm"_s)->clear();
    // The answer supplied is no, so the first press asks its question and previews nothing. The
    // second press goes through to the preview.
    op.answers = {false};
    click(form.get(), "BitBtn_preview");
    EXPECT_EQ(op.questions, QStringList{u"你没有输入或选择要打印的单位，要打印空表吗？"_s});
    EXPECT_TRUE(documents.previewed.isEmpty());
    click(form.get(), "BitBtn_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    // Just the unit code was cleared, yet the name of U1 must not appear on the blank form either.
    EXPECT_FALSE(documents.previewed.first().toPlainText().contains(u"第一中学"_s));
}

}  // namespace

}  // namespace quorin::inventory::test
