// The repair records of an asset, the equipment usage entries and the commands that open them.
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>

#include "FormsFixture.h"
#include "assets/equipment/forms/Frm_fix.h"
#include "assets/equipment/forms/Frm_sbsylr.h"
#include "ui/commands/CommandRegistry.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

// Both tables are emptied before each test, so the tests can count rows over a whole table. The
// usage entry tests run on the same fixture under the alias UsageEntries.
class RepairForms : public EquipmentForms {
protected:
    void SetUp() override
    {
        EquipmentForms::SetUp();
        db().execute(QStringLiteral("delete from czxl"));
        db().execute(QStringLiteral("delete from sbsylr"));
    }

    // A repair of the form's asset as the operator types it (kind 1 = "中").
    void fillRepair(Tfrm_fix &form, const QString &number, const QString &cost)
    {
        // Filling does not save, so a test can blank one entry before it presses the button.
        type(form.fixid, number);
        form.fixfig->setCurrentIndex(1);
        type(form.fixm, cost);
        type(form.account, QStringLiteral("A1"));
        type(form.lic1, QStringLiteral("V1"));
        type(form.sendad, QStringLiteral("修理厂"));
        type(form.sendman, QStringLiteral("李四"));
    }

    // A mode must have been chosen by its radio button beforehand, otherwise the save is refused.
    // The outcome is not checked here; callers look at the messages or the table.
    void addRepair(Tfrm_fix &form, const QString &number, const QString &cost)
    {
        fillRepair(form, number, cost);
        click(&form, "Button_save");
    }

    // No card is stored for the asset: the form takes its class, number and name from the caller.
    // Assets opened this way differ only in their number.
    std::unique_ptr<Tfrm_fix> openAsset(const QString &code)
    {
        auto form = open<Tfrm_fix>();
        form->setAsset(QStringLiteral("5"), code, QStringLiteral("小轿车"));
        return form;
    }

    // The repair number alone is enough to find a record, because no two assets may share one.
    QVariantMap record(const QString &number)
    {
        return db().row(QStringLiteral("select * from czxl where fixid=?"), {number});
    }
};

using UsageEntries = RepairForms;

// The click goes to the viewport, which is the widget that receives a table's mouse events, and to
// the middle of column 1. The row has to be scrolled into view for the position to hit it.
void clickCell(QTableWidget *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
}

}  // namespace

TEST_F(RepairForms, EveryRecordOfTheAssetCarriesItsCountAndTotal)
{
    auto form = openAsset(QStringLiteral("E1"));
    EXPECT_EQ(form->Label_sum->text(), QStringLiteral("共修理了0次  修理总金额为0元"));
    click(form.get(), "RadioButton_add");
    addRepair(*form, QStringLiteral("1"), QStringLiteral("100.5"));
    addRepair(*form, QStringLiteral("2"), QStringLiteral("20"));
    // The cost is rounded to two decimals before it is stored, 0.456 becoming 0.46, so the total
    // is 100.5 + 20 + 0.46 = 120.96.
    addRepair(*form, QStringLiteral("3"), QStringLiteral("0.456"));
    EXPECT_EQ(op.messages.filter(QStringLiteral("保存成功!")).size(), 3) << op.messages.join(QLatin1Char('|'));

    EXPECT_DOUBLE_EQ(record(QStringLiteral("3")).value("fixm").toDouble(), 0.46);
    // All three rows carry the same count and total, so a save has to rewrite the asset's earlier
    // rows as well as add its own. The sum is compared within a tolerance because it is a
    // floating-point value.
    EXPECT_EQ(count(QStringLiteral("czxl"), QStringLiteral("csh=3 and abs(total-120.96)<0.001")), 3);
    EXPECT_EQ(form->Label_sum->text(), QStringLiteral("共修理了3次  修理总金额为120.96元"));
    EXPECT_EQ(record(QStringLiteral("1")).value("fixfig").toString(), QStringLiteral("1"));
    EXPECT_EQ(record(QStringLiteral("1")).value("code").toString(), QStringLiteral("E1"));
    EXPECT_EQ(form->mode(), Tfrm_fix::Mode::Add);   // the mode outlives the message boxes
    // A save clears the entries but keeps the mode, so the next repair can be typed at once.
    EXPECT_TRUE(form->fixid->text().isEmpty());

    // the card lists the three repairs under the asset's texts; previewed without waiting, and printed
    click(form.get(), "Button_preview");
    click(form.get(), "Button_print");
    ASSERT_EQ(documents.previewed.size(), 1);
    ASSERT_EQ(documents.printed.size(), 1);
    // Only the preview leaves a modal flag; printing adds none.
    EXPECT_EQ(documents.modal, QList<bool>{false});
    const QString card = documents.previewed.first().toPlainText();
    EXPECT_EQ(documents.printed.first().toPlainText(), card);
    for (const char *text : {"资产修理情况记录卡", "E1", "小轿车", "100.50", "修理厂"})
        EXPECT_TRUE(card.contains(QString::fromUtf8(text))) << text;

    // a repair number is unique over the whole table
    auto other = openAsset(QStringLiteral("E2"));
    // Number 2 belongs to E1, yet E2 cannot use it either, and the table stays at three rows.
    click(other.get(), "RadioButton_add");
    addRepair(*other, QStringLiteral("2"), QStringLiteral("5"));
    EXPECT_EQ(op.messages.last(), QStringLiteral("修理次号己存在，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("czxl")), 3);
}

TEST_F(RepairForms, ASaveStopsAtTheFirstMissingEntry)
{
    struct Case {
        const char *field;
        const char *message;
    };
    // Each case blanks a single entry of an otherwise complete repair, so the message and the
    // focus can only come from that entry. A missing cost has no message of its own and is
    // answered with the general storage error.
    const Case cases[] = {
        {"fixid", "修理次号不能为空，请输入修理次号！"},      {"fixfig", "修理性质不能为空，请选择修理次号！"},
        {"account", "列支帐目不能为空，请输入列支帐目！"},     {"lic1", "列支凭帐号不能为空，请输入列支凭帐号！"},
        {"sendad", "送修地点号不能为空，请输入送修地点！"},    {"sendman", "送修人号不能为空，请输入送修人！"},
        {"fixm", "数据存储错误，请重试"},
    };
    auto form = openAsset(QStringLiteral("E1"));
    click(form.get(), "Button_save");
    // The missing mode is reported first, although all the entries are still empty too.
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请选择新增、删除或修理中的一项！"));
    click(form.get(), "RadioButton_add");
    for (const Case &c : cases) {
        // Everything is filled again in each round, which restores the entry blanked in the round
        // before. Number 7 can be used each time because no round stores it.
        fillRepair(*form, QStringLiteral("7"), QStringLiteral("10"));
        // The kind is a combo box, so the search for a line edit would not find it; it is emptied
        // by choosing no item.
        if (QString::fromLatin1(c.field) == QStringLiteral("fixfig"))
            form->fixfig->setCurrentIndex(-1);
        else
            form->findChild<QLineEdit *>(QString::fromLatin1(c.field))->clear();
        click(form.get(), "Button_save");
        EXPECT_EQ(op.messages.last(), QString::fromUtf8(c.message)) << c.field;
        // The pointer is tested before the next line uses it.
        ASSERT_NE(form->focusWidget(), nullptr) << c.field;
        EXPECT_EQ(form->focusWidget()->objectName(), QString::fromLatin1(c.field));   // the refused entry takes the focus
    }
    EXPECT_EQ(count(QStringLiteral("czxl")), 0);
}

TEST_F(RepairForms, ModifyingACostChangesTheTotalAndKeepsTheCount)
{
    auto form = openAsset(QStringLiteral("E1"));
    click(form.get(), "RadioButton_add");
    addRepair(*form, QStringLiteral("1"), QStringLiteral("100"));
    addRepair(*form, QStringLiteral("2"), QStringLiteral("50"));

    click(form.get(), "RadioButton_modify");
    // The number identifies the record being modified, so it cannot be edited and the record is
    // chosen from the grid.
    EXPECT_FALSE(form->fixid->isEnabled());
    ASSERT_EQ(form->DBGrid1->rowCount(), 2);
    // Picking a row copies the record into the entries, the cost with two decimals: 50 is shown as
    // "50.00".
    form->pickRow(1);
    EXPECT_EQ(form->fixid->text(), QStringLiteral("2"));
    EXPECT_EQ(form->fixm->text(), QStringLiteral("50.00"));
    type(form->fixm, QStringLiteral("70"));
    click(form.get(), "Button_save");
    EXPECT_EQ(op.messages.last(), QStringLiteral("修改成功!"));
    // The new total is 100 + 70 = 170, and it reaches the first repair's row too, though only the
    // second was changed.
    EXPECT_EQ(count(QStringLiteral("czxl"), QStringLiteral("csh=2 and total=170")), 2);
    EXPECT_EQ(form->Label_sum->text(), QStringLiteral("共修理了2次  修理总金额为170元"));

    // a repair number of another asset is neither modified nor deleted from this one
    auto other = openAsset(QStringLiteral("E2"));
    // The number can be typed in the delete mode. Repair 1 exists but belongs to E1, so for E2 it
    // counts as no choice and both rows stay.
    click(other.get(), "RadioButton_delete");
    type(other->fixid, QStringLiteral("1"));
    click(other.get(), "Button_save");
    EXPECT_EQ(op.messages.last(), QStringLiteral("请选择要删除的修理记录次号！"));
    EXPECT_EQ(count(QStringLiteral("czxl")), 2);
}

TEST_F(RepairForms, DeletingTheLastRepairLeavesAnEmptySummary)
{
    auto form = openAsset(QStringLiteral("E1"));
    click(form.get(), "RadioButton_add");
    addRepair(*form, QStringLiteral("1"), QStringLiteral("100"));
    click(form.get(), "RadioButton_delete");
    ASSERT_EQ(form->DBGrid1->rowCount(), 1);

    // cancelling still lists the records again and clears the fields
    form->pickRow(0);
    // One refusal is queued for the question that the delete asks; the next delete finds none and
    // goes ahead.
    op.answers = {false};
    click(form.get(), "Button_save");
    EXPECT_EQ(count(QStringLiteral("czxl")), 1);
    EXPECT_TRUE(form->fixid->text().isEmpty());
    EXPECT_EQ(form->DBGrid1->rowCount(), 1);

    // The record has to be picked again, since the cancelled delete cleared the entries.
    form->pickRow(0);
    click(form.get(), "Button_save");
    EXPECT_EQ(op.messages.last(), QStringLiteral("删除完毕!"));
    EXPECT_EQ(count(QStringLiteral("czxl")), 0);
    EXPECT_EQ(form->DBGrid1->rowCount(), 0);
    // Loading reads the asset anew and leaves the form without a mode. The count and total are
    // kept in the repair rows, so with the last row gone the summary must fall back to zero.
    form->load();
    EXPECT_EQ(form->Label_sum->text(), QStringLiteral("共修理了0次  修理总金额为0元"));
    EXPECT_EQ(form->mode(), Tfrm_fix::Mode::None);
}

TEST_F(RepairForms, TheCommandFormNamesItsAssetByAnEquipmentNumber)
{
    storeCard(QStringLiteral("E0001"), QStringLiteral("U1"));
    auto form = open<Tfrm_fix>();
    // Until an asset is set the form holds the number "1" and locks the field; setAssetChoosable
    // opens it for typing. Return then looks up the card and fills in its class and name.
    EXPECT_EQ(form->edtcode->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->edtcode->isReadOnly());
    form->setAssetChoosable(true);
    type(form->edtcode, QStringLiteral("E0001"));
    QTest::keyClick(form->edtcode, Qt::Key_Return);
    EXPECT_EQ(form->Edtclassify->text(), QStringLiteral("531101"));
    EXPECT_EQ(form->edtname->text(), QStringLiteral("小轿车"));
}

TEST_F(UsageEntries, AnEntryIsAddedForALiveCardOnce)
{
    // Two cards share the prefix E000: E0001 is live but of unit U2, and E0002 is of U1 but
    // disposed of. The search below must tell them apart by the mark and not by the unit.
    storeCard(QStringLiteral("E0001"), QStringLiteral("U2"));
    storeCard(QStringLiteral("E0002"), QStringLiteral("U1"), QStringLiteral("1"));
    addCodeListEntry(QStringLiteral("使用方向"), QStringLiteral("01"), QStringLiteral("教学"));
    auto form = open<TForm4>();
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("正在新增数据"));
    EXPECT_GE(form->office->findText(QStringLiteral("00003.教务处")), 0);
    EXPECT_GE(form->usedirection->findText(QStringLiteral("教学")), 0);

    type(form->fixtureno, QStringLiteral("E000"));
    QTest::keyClick(form->fixtureno, Qt::Key_Return);
    ASSERT_EQ(form->DBGrid1->rowCount(), 1);   // the disposed card is not found; other units' are
    clickCell(form->DBGrid1, 0);
    EXPECT_EQ(form->name->text(), QStringLiteral("小轿车"));
    // Once a card is picked its number is locked, so the entry stays tied to that card.
    EXPECT_TRUE(form->fixtureno->isReadOnly());

    // The missing entries are reported one at a time, the department before the amount.
    click(form.get(), "Button_save");
    EXPECT_EQ(op.messages.last(), QStringLiteral("请输入使用部门！"));
    form->office->setCurrentText(QStringLiteral("00001、办公室"));
    click(form.get(), "Button_save");
    EXPECT_EQ(op.messages.last(), QStringLiteral("请输入收益金额时间！"));
    type(form->syje, QStringLiteral("300"));
    op.answers = {false};
    click(form.get(), "Button_save");
    EXPECT_EQ(count(QStringLiteral("sbsylr")), 0);
    EXPECT_EQ(form->syje->text(), QStringLiteral("300"));   // cancelling keeps the fields
    // No answer is queued any more, so this save is agreed to and stores the fields that the
    // refusal kept.
    click(form.get(), "Button_save");
    EXPECT_EQ(op.questions.last(), QStringLiteral("要增加该记录吗？"));
    const QVariantMap row = db().row(QStringLiteral("select * from sbsylr"));
    EXPECT_EQ(row.value("fixtureno").toString(), QStringLiteral("E0001"));
    EXPECT_EQ(row.value("classifyno").toString(), QStringLiteral("531101"));
    EXPECT_EQ(row.value("syje").toString(), QStringLiteral("300"));
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001、办公室"));
    // The test never enters a date, so the stored one is the current day.
    EXPECT_EQ(row.value("startdate").toString(), QDate::currentDate().toString(Qt::ISODate));

    // A card may have one entry only: saving the same one again is refused and the count stays at
    // 1.
    click(form.get(), "Button_save");
    EXPECT_EQ(op.messages.last(), QStringLiteral("该设备以存在"));
    EXPECT_EQ(count(QStringLiteral("sbsylr")), 1);

    // typed by hand, without picking a card, an entry is kept under whatever number is there
    click(form.get(), "RadioButton1");
    type(form->classifyno, QStringLiteral("1"));
    type(form->name, QStringLiteral("X"));
    type(form->syje, QStringLiteral("1"));
    click(form.get(), "Button_save");
    // isnull makes a NULL number and an empty one count alike, so the check holds whichever of the
    // two is stored.
    EXPECT_EQ(count(QStringLiteral("sbsylr"), QStringLiteral("isnull(fixtureno,'')=''")), 1);
}

TEST_F(UsageEntries, DeleteAndModifySearchTheEntriesNotTheCards)
{
    storeCard(QStringLiteral("E0001"), QStringLiteral("U1"));
    const QString insert = QStringLiteral("insert into sbsylr (classifyno, fixtureno, name, startdate, syje, office) "
                                          "values ('531101', ?, ?, '2024-01-02', '10', '00001、办公室')");
    // E0001 has two entries under different names, which the delete below needs. E0009 has an
    // entry but no card, so finding it shows that the search reads the entries.
    db().execute(insert, {QStringLiteral("E0001"), QStringLiteral("小轿车")});
    db().execute(insert, {QStringLiteral("E0001"), QStringLiteral("旧记录")});
    db().execute(insert, {QStringLiteral("E0009"), QStringLiteral("投影仪")});
    auto form = open<TForm4>();

    click(form.get(), "RadioButton3");
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("正在修改数据"));
    // Entries are listed in DBGrid2; the grid that lists cards when adding is hidden.
    EXPECT_FALSE(form->DBGrid1->isVisible());
    for (QLineEdit *field : {form->classifyno, form->fixtureno, form->name}) {
        // Each field is searched by a text that fits it: "5" begins every class here, while "投"
        // begins only 投影仪. That is why the check below asks for at least one row and not for an
        // exact number.
        const QString prefix = field == form->name ? QStringLiteral("投") : field == form->fixtureno ? QStringLiteral("E0009") : QStringLiteral("5");
        type(field, prefix);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_GE(form->DBGrid2->rowCount(), 1) << field->objectName();
        // Emptied so that the next field is searched on its own.
        field->clear();
    }
    type(form->fixtureno, QStringLiteral("E0009"));
    QTest::keyClick(form->fixtureno, Qt::Key_Return);
    ASSERT_EQ(form->DBGrid2->rowCount(), 1);
    clickCell(form->DBGrid2, 0);
    // A click on the row fills the form from the stored entry, here with its date of 2 January
    // 2024.
    EXPECT_EQ(form->startdate->date(), QDate(2024, 1, 2));
    type(form->syje, QStringLiteral("99"));
    click(form.get(), "Button_save");
    EXPECT_EQ(op.questions.last(), QStringLiteral("要修改该记录吗？"));
    EXPECT_EQ(count(QStringLiteral("sbsylr"), QStringLiteral("fixtureno='E0009' and syje='99'")), 1);

    click(form.get(), "RadioButton2");
    type(form->fixtureno, QStringLiteral("E0001"));
    QTest::keyClick(form->fixtureno, Qt::Key_Return);
    ASSERT_EQ(form->DBGrid2->rowCount(), 2);
    clickCell(form->DBGrid2, 0);
    // Changing a field before the delete shows that the entries are found by their number and not
    // by comparing the form's contents with the stored row.
    type(form->abstract1, QStringLiteral("changed"));
    click(form.get(), "Button_save");
    EXPECT_EQ(count(QStringLiteral("sbsylr")), 1);   // every entry of the number goes

    // Only the entry of E0009 is left to report, and the preview opens without waiting for it to
    // be closed.
    click(form.get(), "Button_preview");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(documents.modal, QList<bool>{false});
    const QString report = documents.previewed.first().toPlainText();
    for (const char *text : {"设备使用登记报表", "收益金额", "E0009", "投影仪"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text;
}
