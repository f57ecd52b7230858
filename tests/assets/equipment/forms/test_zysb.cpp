// TFrm_zysb, the dedicated-equipment card editor: the opening on the opener's card (firearms page
// or basic page), new cards, modifications and deletion with the basic and the firearms field
// sets, the field set following the card rather than the page in front, searches, the name
// catalogue, the depreciation page and the printed cards.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "FormsFixture.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/equipment/forms/Frm_zysb.h"
#include "core/data/Session.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

// Holds one editor form at a time and offers the ways into it: opened plainly for new cards, or on
// a stored card passed as an argument. Cards are written straight into the table, so a test can
// begin from a saved state without using the form's own save; the typing helpers fill one page
// each and leave saving to the test.
class DedicatedEquipment : public EquipmentForms {
protected:
    std::unique_ptr<TFrm_zysb> form;

    // Assigning the new form destroys the one held before, so a test may open several in turn.
    // Pointers to widgets of the earlier form must not be used afterwards.
    void openForm() { form = open<TFrm_zysb>(); }

    // A card as an earlier save left it: a firearms card (class 47...) with its bullet data, or a
    // medical card with a second-level department.
    static void storeDedicated(const QString &number, const QString &classifyno, const QString &unit = QString())
    {
        // The class number decides the kind: beginning with 47 it is a pistol with a passed
        // ballistic check, otherwise a scalpel with a second-level department. The bullet columns
        // zd2 and zd3 are filled for both kinds, so a medical card starts with data that the basic
        // field set has to empty when it is saved.
        db().execute(QStringLiteral("insert into apparatus (classifyno, name, fixtureno, office, num, price, state, sign, "
                                    "optiondate, buydate, accountdate, class11, class6, dwbm, specify, units, field1, "
                                    "field2, zd1, zd2, zd3, invoice) values (?, ?, ?, '00001、办公室', 1, 800, '在用', '0', "
                                    "'2024-01-05', '2024-01-05', '2024-01-05', '04', '02', ?, ?, ?, ?, '枪柜', ?, ?, ?, 'QH1')"),
                     {classifyno, classifyno.startsWith(QStringLiteral("47")) ? QStringLiteral("手枪") : QStringLiteral("手术刀"),
                      number, unit, QStringLiteral("六四式手枪"), QStringLiteral("支"),
                      classifyno.startsWith(QStringLiteral("47")) ? QString() : QStringLiteral("一分部"),
                      classifyno.startsWith(QStringLiteral("47")) ? QStringLiteral("是") : QString(),
                      QStringLiteral("20"), QStringLiteral("六四弹")});
    }
    // Opens the form as the integrated-management form's "修改" does, on the card of that number.
    void openOnCard(const QString &number)
    {
        // The argument must be in place before the form is created, because the form chooses its
        // mode, card and page while opening.
        arguments = {{QStringLiteral("card"), number}};
        openForm();
    }
    void typeBasicCard(const QString &number)
    {
        // Fills the fields of the basic page that a save needs here. The department is typed as a
        // bare code; the stored card then holds code and name, 00001.办公室.
        type(form->classifyno, QStringLiteral("451001"));
        type(form->edname, QStringLiteral("手术刀"));
        type(form->code, number);
        type(form->price, QStringLiteral("800"));
        type(form->edlydw, QStringLiteral("00001"));
    }
    void typeFirearmsCard(const QString &number)
    {
        // The same for the firearms page, whose fields are separate widgets with the prefix cz_.
        // The ballistic check is left alone, so a test that expects a value in zd1 has to set it
        // after this call.
        type(form->cz_classify, QStringLiteral("470101"));
        type(form->cz_name, QStringLiteral("手枪"));
        type(form->cz_code, number);
        type(form->cz_price, QStringLiteral("2500"));
        type(form->cz_office, QStringLiteral("00002"));
        form->cz_yqxz->setCurrentText(QStringLiteral("在用"));
        form->cz_zdname->setCurrentText(QStringLiteral("五四弹"));
        type(form->cz_zdnum, QStringLiteral("30"));
    }
    // Gives the page shown at the moment, which is not the same as the field set used for saving:
    // with the depreciation page in front the set still follows the card.
    QWidget *pageInFront() const { return form->PageControl2->currentWidget(); }
};

}  // namespace

TEST_F(DedicatedEquipment, ModeTwoShowsTheFirearmsPageForAFirearmsCardAndTheBasicPageOtherwise)
{
    const struct {
        const char *classifyno;
        bool firearms;
    } cases[] = {{"470101", true}, {"451001", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.classifyno);
        // Both cases use the number S0001, so the card of the previous case has to go before the
        // next one is stored.
        db().execute(QStringLiteral("delete from apparatus"));
        // The card belongs to U2, while new cards are stored under U1, so the opening must find it
        // by number across units.
        storeDedicated(QStringLiteral("S0001"), QString::fromLatin1(c.classifyno), QStringLiteral("U2"));
        openOnCard(QStringLiteral("S0001"));

        EXPECT_EQ(form->mode(), assets::CardEditorBase::Mode::Modify);
        EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("RadioButton3"))->isChecked());
        EXPECT_EQ(pageInFront(), c.firearms ? form->TabSheet5 : form->TabSheet4);
        // The page is put in front as the current widget although its tab is hidden. A user cannot
        // switch to it by a tab; it appears through the card that is opened or chosen.
        EXPECT_FALSE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheet5)))
            << "the firearms page has no tab";
        EXPECT_EQ(form->fieldSet(), c.firearms ? DedicatedFieldSet::Firearms : DedicatedFieldSet::Basic);
        // The number reaches the basic page, the depreciation page and the firearms page alike,
        // whichever of them is in front.
        EXPECT_EQ(form->code->text(), QStringLiteral("S0001"));
        EXPECT_EQ(form->depreciation->code1->text(), QStringLiteral("S0001")) << "the depreciation page shows the card";
        EXPECT_EQ(form->cz_code->text(), QStringLiteral("S0001"));
        // The quantity counts how many cards a save creates, so it is locked while an existing
        // card is modified.
        EXPECT_FALSE(form->cz_num->isEnabled());
        if (c.firearms) {
            EXPECT_EQ(form->cz_specify->currentText(), QStringLiteral("六四式手枪"));
            EXPECT_EQ(form->cz_zdname->currentText(), QStringLiteral("六四弹"));
            EXPECT_EQ(form->cz_zdnum->text(), QStringLiteral("20"));
            EXPECT_EQ(form->cz_invoice->text(), QStringLiteral("QH1"));
            // The column zd1 holds 是 for a passed check and 否 for a failed one, shown as two
            // separate buttons. The medical card has it empty, and then neither may be checked.
            EXPECT_TRUE(form->check_ok->isChecked());
        } else {
            EXPECT_EQ(form->edit1->currentText(), QStringLiteral("一分部"));
            EXPECT_FALSE(form->check_ok->isChecked() || form->check_no->isChecked())
                << "a card without a ballistic check shows neither";
        }
    }
}

TEST_F(DedicatedEquipment, FirearmsCardModifiedWithItsOwnSetAndNoChangeRecord)
{
    storeDedicated(QStringLiteral("Q0001"), QStringLiteral("470101"), QStringLiteral("U1"));
    // The card gets values in glclass and code so that the checks after the save can show that the
    // firearms set empties both columns.
    db().execute(QStringLiteral("update apparatus set glclass='A', code='N1', office='00001、办公室' where fixtureno='Q0001'"));
    // A second card is needed only to own the number Q0002, which the first attempt below tries to
    // take.
    storeDedicated(QStringLiteral("Q0002"), QStringLiteral("470101"));
    openOnCard(QStringLiteral("Q0001"));
    // the number of another card is refused, before the question
    type(form->cz_code, QStringLiteral("Q0002"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{msg::duplicateNumber()});
    // The number is checked before the operator is asked to confirm, so a refused save leaves no
    // question behind.
    EXPECT_TRUE(op.questions.isEmpty());
    // Messages and questions collect over the test; resetting them lets the next checks see only
    // what the second save causes.
    op = {};
    type(form->cz_code, QStringLiteral("Q0001"));
    type(form->cz_zdnum, QStringLiteral("15"));
    form->check_no->setChecked(true);
    // a save made with the depreciation page in front still writes the firearms set
    form->PageControl2->setCurrentWidget(form->PageControl2->widget(form->PageControl2->count() - 1));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改该记录吗？")});
    const QVariantMap stored = storedCard(QStringLiteral("Q0001"));
    // The save must carry the changed quantity 15 and the check 否 while leaving the type 六四弹,
    // which was loaded but not touched. A save that followed the page in front would have used the
    // basic set, which empties these columns.
    EXPECT_EQ(stored.value(QStringLiteral("zd2")).toString(), QStringLiteral("15"));
    EXPECT_EQ(stored.value(QStringLiteral("zd1")).toString(), QStringLiteral("否"));
    EXPECT_EQ(stored.value(QStringLiteral("zd3")).toString(), QStringLiteral("六四弹"));
    EXPECT_TRUE(stored.value(QStringLiteral("glclass")).toString().isEmpty());
    EXPECT_TRUE(stored.value(QStringLiteral("code")).toString().isEmpty());
    // Modifying keeps the unit the card was stored with.
    EXPECT_EQ(stored.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
    EXPECT_EQ(count(QStringLiteral("bdk")), 0) << "the firearms page keeps no change record";
    EXPECT_TRUE(form->cz_code->text().isEmpty()) << "a successful write clears the fields";
}

TEST_F(DedicatedEquipment, MedicalCardModifiedWhileTheDepreciationPageIsInFrontKeepsItsBasicColumns)
{
    storeDedicated(QStringLiteral("Y0001"), QStringLiteral("451001"));
    openForm();
    // This is the other way onto a card: chosen from the form's own list and not handed over by
    // the opener. The page in front has to follow the card here too.
    loadFromList(*form, QStringLiteral("Y0001"));
    EXPECT_EQ(pageInFront(), form->TabSheet4);
    type(form->edname, QStringLiteral("手术剪"));
    form->PageControl2->setCurrentWidget(form->PageControl2->widget(form->PageControl2->count() - 1));
    // The last page is in front now, yet the set stays Basic, since it belongs to the card. The
    // save below depends on this.
    EXPECT_EQ(form->fieldSet(), DedicatedFieldSet::Basic);
    click(form.get(), "SpeedButton3");
    const QVariantMap stored = storedCard(QStringLiteral("Y0001"));
    EXPECT_EQ(stored.value(QStringLiteral("name")).toString(), QStringLiteral("手术剪"));
    EXPECT_EQ(stored.value(QStringLiteral("field1")).toString(), QStringLiteral("一分部"));
    // The stored card had 20 in this column, so an empty value proves that the save cleared it and
    // not that it was empty before.
    EXPECT_TRUE(stored.value(QStringLiteral("zd2")).toString().isEmpty()) << "the basic set empties the bullet data";
    EXPECT_EQ(stored.value(QStringLiteral("class11")).toString(), QStringLiteral("04"));
    // Unlike the firearms page, the basic page writes a change record. Its text numbers the
    // changed fields and gives the old and the new value, here only for the name, followed by the
    // kind of asset and the kind of change.
    const QString memo = db().row(QStringLiteral("select memo from bdk")).value(QStringLiteral("memo")).toString();
    EXPECT_TRUE(memo.contains(QStringLiteral("1.原名称：手术刀 新名称：手术剪"))) << memo;
    EXPECT_TRUE(memo.contains(QStringLiteral("类型：设备，方式：修改。"))) << memo;
}

TEST_F(DedicatedEquipment, NewMedicalCardsWithTheBasicSet)
{
    openForm();
    EXPECT_EQ(pageInFront(), form->TabSheet4);
    EXPECT_EQ(form->units->currentText(), QStringLiteral("台"));
    typeBasicCard(QStringLiteral("Y0008"));
    // A quantity of 3 creates three cards with a quantity of 1 each and consecutive numbers:
    // Y0008, Y0009 and Y0010. The digits keep their width when the count passes from 9 to 10.
    form->num->setValue(3);
    // The chooser shows code and name, while the column takes only the code before the dot, so
    // 2.自筹 is stored as 2.
    form->outlay->setCurrentText(QStringLiteral("2.自筹"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    const QList<QVariantMap> rows =
        db().rows(QStringLiteral("select fixtureno, num, zd1, outlay, class11, class6, dwbm, office from apparatus "
                                 "order by fixtureno"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2).value(QStringLiteral("fixtureno")).toString(), QStringLiteral("Y0010"));
    // The three cards must agree in everything but the number, so each row is checked against the
    // same values.
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(QStringLiteral("num")).toInt(), 1);
        EXPECT_TRUE(row.value(QStringLiteral("zd1")).toString().isEmpty());
        EXPECT_EQ(row.value(QStringLiteral("outlay")).toString(), QStringLiteral("2"));
        EXPECT_EQ(row.value(QStringLiteral("class11")).toString(), QStringLiteral("04"));
        EXPECT_EQ(row.value(QStringLiteral("class6")).toString(), QStringLiteral("02"));
        EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
        EXPECT_EQ(row.value(QStringLiteral("office")).toString(), QStringLiteral("00001.办公室"));
    }
    EXPECT_EQ(form->code->text(), QStringLiteral("Y0011")) << "a successful write proposes the next number";
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Lab_max"))->text(), QStringLiteral("当前设备库中最大编号为：Y0010"));

    // a new form proposes the next free number, under which the save goes through
    op = {};
    // The second form is opened after the cards exist, so its proposal comes from the table and
    // not from what the first form remembered. The number is deliberately not typed below; the
    // save has to work with the proposed one.
    openForm();
    EXPECT_EQ(form->code->text(), QStringLiteral("Y0011"));
    type(form->classifyno, QStringLiteral("451001"));
    type(form->edname, QStringLiteral("手术刀"));
    type(form->price, QStringLiteral("800"));
    type(form->edlydw, QStringLiteral("00001"));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
    EXPECT_EQ(storedCard(QStringLiteral("Y0011")).value(QStringLiteral("name")).toString(), QStringLiteral("手术刀"));
}

TEST_F(DedicatedEquipment, NewFirearmsCardsOnTheFirearmsPage)
{
    storeDedicated(QStringLiteral("Q0001"), QStringLiteral("470101"));
    // The firearms page cannot be reached by a tab, so the test opens a firearms card first and
    // then changes to new cards, which must leave that page and its field set in place.
    openOnCard(QStringLiteral("Q0001"));
    click(form.get(), "RadioButton1");
    EXPECT_EQ(pageInFront(), form->TabSheet5) << "the firearms page stays for further cards";
    EXPECT_EQ(form->fieldSet(), DedicatedFieldSet::Firearms);
    EXPECT_EQ(form->cz_units->currentText(), QStringLiteral("支"));
    EXPECT_TRUE(form->cz_num->isEnabled());

    // The number Q0001 belongs to the card just opened, so the first save must be refused with the
    // cursor back in the number field.
    typeFirearmsCard(QStringLiteral("Q0001"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("该编号已经存在，请重新输入！")});
    EXPECT_EQ(form->focusWidget(), form->cz_code);

    op = {};
    // Only the number, the quantity and the check are entered again. The class, name, price,
    // department and bullet data typed before the refusal must still be in the fields, or the
    // second save could not succeed.
    type(form->cz_code, QStringLiteral("Q0002"));
    form->cz_num->setValue(2);
    form->check_no->setChecked(true);
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
    // The condition leaves out the card stored at the start. The quantity of 2 from Q0002 on gives
    // Q0002 and Q0003.
    const QList<QVariantMap> rows = db().rows(
        QStringLiteral("select fixtureno, zd1, zd2, zd3, units, office, class11 from apparatus where fixtureno>'Q0001' "
                       "order by fixtureno"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).value(QStringLiteral("fixtureno")).toString(), QStringLiteral("Q0003"));
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(QStringLiteral("zd1")).toString(), QStringLiteral("否"));
        EXPECT_EQ(row.value(QStringLiteral("zd2")).toString(), QStringLiteral("30"));
        EXPECT_EQ(row.value(QStringLiteral("zd3")).toString(), QStringLiteral("五四弹"));
        EXPECT_EQ(row.value(QStringLiteral("units")).toString(), QStringLiteral("支"));
        EXPECT_EQ(row.value(QStringLiteral("office")).toString(), QStringLiteral("00002.财务处"));
        EXPECT_EQ(row.value(QStringLiteral("class11")).toString(), QStringLiteral("04"));
    }
    // After a successful write the firearms page leaves its number empty, while the basic page
    // proposes the next one.
    EXPECT_TRUE(form->cz_code->text().isEmpty());
}

TEST_F(DedicatedEquipment, FirearmsPageRefusalsFocusTheFirearmsFields)
{
    storeDedicated(QStringLiteral("Q0001"), QStringLiteral("470101"));
    openOnCard(QStringLiteral("Q0001"));
    click(form.get(), "RadioButton1");
    // Each case spoils exactly one field of an otherwise complete card and names the message and
    // the field that must take the focus. Q000A is refused because new numbers are counted upwards
    // from their final digits.
    const struct {
        const char *label;
        QString number;
        QString price;
        QString office;
        QString message;
        const char *focused;
    } cases[] = {
        {"no number", QString(), QStringLiteral("10"), QStringLiteral("00001"), msg::enterNumber(), "cz_code"},
        {"no price", QStringLiteral("Q0005"), QString(), QStringLiteral("00001"), QStringLiteral("请输入单价！"), "cz_price"},
        {"unknown department", QStringLiteral("Q0005"), QStringLiteral("10"), QStringLiteral("99999"),
         msg::unknownDepartment(), "cz_office"},
        {"letters at the end", QStringLiteral("Q000A"), QStringLiteral("10"), QStringLiteral("00001"),
         msg::numericNumbersOnly(), "cz_code"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        op = {};
        // The helper fills the whole page first, and the case's price and department are then
        // typed over its values. In the opposite order the helper would overwrite the faulty
        // entries.
        typeFirearmsCard(c.number);
        type(form->cz_price, c.price);
        type(form->cz_office, c.office);
        click(form.get(), "SpeedButton3");
        EXPECT_EQ(op.messages, QStringList{c.message});
        // The form remembers the child that was last given the focus, so this also works when the
        // test window is not the active one.
        QWidget *focus = form->focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();   // a chooser's line edit stands for the chooser
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.focused));
        // Only the card stored at the start may be there, so no refused save has written anything.
        EXPECT_EQ(count(QStringLiteral("apparatus")), 1);
    }
}

TEST_F(DedicatedEquipment, DeleteTakesTheCardAndItsDepreciationBase)
{
    storeDedicated(QStringLiteral("Q0001"), QStringLiteral("470101"));
    // The depreciation row is tied to the card by the kind 设备 and the number in drinum. It has to
    // disappear together with the card.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, driname, source, mould, zjns, zjstate) "
                                "values ('设备', 'Q0001', '手枪', 800, '平均年限法', 5, '在提')"));
    openForm();
    // Switches to the deletion mode. A card has to be searched for and chosen from the list before
    // the command has something to delete.
    click(form.get(), "RadioButton2");
    assets::test::Search(form->code, QStringLiteral("0001"));
    chooseListRow(*form, 0);
    EXPECT_EQ(pageInFront(), form->TabSheet5);
    // Only the first question is answered with no. The second click finds no prepared answer left
    // and counts as confirmed, so both questions appear in the list below but only one deletion
    // takes place.
    op.answers = {false};
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("apparatus")), 1) << "Cancel deletes nothing";
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList(2, QStringLiteral("要删除该记录吗？")));
    EXPECT_EQ(count(QStringLiteral("apparatus")), 0);
    EXPECT_EQ(count(QStringLiteral("zjbase")), 0);
    EXPECT_TRUE(listedNumbers(*form).isEmpty());
}

TEST_F(DedicatedEquipment, SearchesCoverEveryUnitAndLeaveDisposedCardsOut)
{
    // The four cards belong to U2, to no unit, to U1 and again to no unit. Two of them being found
    // together shows that the unit does not limit a search.
    storeDedicated(QStringLiteral("A4701"), QStringLiteral("470101"), QStringLiteral("U2"));
    storeDedicated(QStringLiteral("B4702"), QStringLiteral("470102"));
    storeDedicated(QStringLiteral("C0001"), QStringLiteral("451001"), QStringLiteral("U1"));
    storeDedicated(QStringLiteral("D4703"), QStringLiteral("470103"));
    // D4703 would match the searches for 470 and 47, so its absence from their results comes from
    // the status alone.
    db().execute(QStringLiteral("update apparatus set sign='1' where fixtureno='D4703'"));
    openForm();
    click(form.get(), "RadioButton3");
    // The field is given as a pointer to a member, so one table can drive searches from several
    // fields of the form. The text 470 finds A4701 and B4702 from the basic number but nothing
    // from the firearms number, where a match must start at the first character.
    const struct {
        QLineEdit *TFrm_zysb::*field;
        const char *text;
        QStringList found;
    } cases[] = {
        {&TFrm_zysb::code, "470", {QStringLiteral("A4701"), QStringLiteral("B4702")}},   // anywhere in the number
        {&TFrm_zysb::cz_code, "470", {}},                                                  // the firearms page: the beginning
        {&TFrm_zysb::cz_code, "B47", {QStringLiteral("B4702")}},
        {&TFrm_zysb::classifyno, "47", {QStringLiteral("A4701"), QStringLiteral("B4702")}},
        {&TFrm_zysb::cz_classify, "4510", {QStringLiteral("C0001")}},
        {&TFrm_zysb::edname, "术", {QStringLiteral("C0001")}},                              // name: anywhere
        {&TFrm_zysb::cz_name, "术", {}},                                                    // firearms name: the beginning
    };
    for (const auto &c : cases) {
        assets::test::Search((*form).*(c.field), QString::fromUtf8(c.text));
        EXPECT_EQ(listedNumbers(*form), c.found) << c.text;
    }
    // the depreciation page's number searches with the basic number
    type(form->code, QStringLiteral("0001"));
    QTest::keyClick(form->depreciation->code1, Qt::Key_Return);
    EXPECT_EQ(listedNumbers(*form), QStringList{QStringLiteral("C0001")});
}

TEST_F(DedicatedEquipment, NameCatalogueFillsANewCardOnEnterInTheName)
{
    db().execute(QStringLiteral("delete from yyclassname"));
    const QString insert = QStringLiteral("insert into yyclassname (pm_mc, classify, pm_dw, pm_l1) values (?, ?, ?, ?)");
    // The class number is stored with five digits, and the form has to show it with six, 45210
    // becoming 045210. The last two columns give the unit of measure and the years of use.
    db().execute(insert, {QStringLiteral("心电图机"), QStringLiteral("45210"), QStringLiteral("套"), QStringLiteral("8")});
    openForm();
    // Part of the name is enough to find the entry 心电图机. The typed text itself is not replaced, as
    // the name on the depreciation page shows.
    type(form->edname, QStringLiteral("电图"));
    QTest::keyClick(form->edname, Qt::Key_Return);
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("045210"));
    EXPECT_EQ(form->units->currentText(), QStringLiteral("套"));
    EXPECT_EQ(form->depreciation->yjsynf_spinedit->value(), 8);
    EXPECT_EQ(form->depreciation->name1->text(), QStringLiteral("电图"));

    // nothing found: nothing changes
    type(form->edname, QStringLiteral("呼吸机"));
    QTest::keyClick(form->edname, Qt::Key_Return);
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("045210"));

    // outside the new-card mode Enter searches instead
    click(form.get(), "RadioButton3");
    type(form->edname, QStringLiteral("电图"));
    QTest::keyClick(form->edname, Qt::Key_Return);
    // The number filled in earlier was emptied by the change of mode, and Enter must not bring it
    // back from the catalogue.
    EXPECT_TRUE(form->classifyno->text().isEmpty());
}

TEST_F(DedicatedEquipment, MedicalCatalogueTree)
{
    // Only classes beginning with 45 are replaced. One entry under 451 and one under 452 make sure
    // that choosing the first group lists a single row and not the whole catalogue.
    db().execute(QStringLiteral("delete from classname where classifyno like '45%'"));
    db().execute(QStringLiteral("insert into classname (classifyno, name) values ('451001', '手术刀'), ('452001', '听诊器')"));
    openForm();
    QTreeWidgetItem *root = form->TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("医疗卫生设备"));
    ASSERT_EQ(root->childCount(), 9);
    EXPECT_EQ(root->child(8)->text(0), QStringLiteral("459其他医疗器械"));
    form->TreeView1->setCurrentItem(root->child(0));
    ASSERT_EQ(form->DBGrid3->model()->rowCount(), 1);
    // Item views receive mouse events on their viewport, so the click goes there, to the centre of
    // the first cell. It must fill class number and name, and pass the name on to the depreciation
    // page.
    QTest::mouseClick(form->DBGrid3->viewport(), Qt::LeftButton, {},
                      form->DBGrid3->visualRect(form->DBGrid3->model()->index(0, 0)).center());
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("451001"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("手术刀"));
    EXPECT_EQ(form->depreciation->name1->text(), QStringLiteral("手术刀"));
}

TEST_F(DedicatedEquipment, DepreciationPageExampleAndAResidualValueChange)
{
    openForm();
    typeBasicCard(QStringLiteral("Z0001"));
    DepreciationPage *page = form->depreciation;
    EXPECT_EQ(page->code1->text(), QStringLiteral("Z0001"));
    EXPECT_EQ(page->rzyz_edit->text(), QStringLiteral("800"));
    type(page->yjjczl_edit, QStringLiteral("5"));
    // QLineEdit raises this signal on Enter or when it loses the focus. The test raises it itself
    // to make the page work out the residual value: 5 percent of 800 is 40.00.
    emit page->yjjczl_edit->editingFinished();
    EXPECT_EQ(page->yjjcz_edit->text(), QStringLiteral("40.00"));
    page->yjsynf_spinedit->setValue(10);
    // The annual rate is (100 - 5) / 10 years = 9.500 percent, and the monthly amount is 800 x 9.5
    // percent / 12 = 6.333.
    EXPECT_EQ(page->nzjl_edit->text(), QStringLiteral("9.500"));
    EXPECT_EQ(page->yzje_edit->text(), QStringLiteral("6.333"));
    page->ytyf_SpinEdit->setValue(12);
    // The accumulated amount uses the monthly amount already rounded: 12 x 6.333 = 75.996, not 76.
    // The net value follows from it as 800 - 75.996 = 724.004.
    EXPECT_EQ(page->ytzj_Edit->text(), QStringLiteral("75.996"));
    EXPECT_EQ(page->jz_edit->text(), QStringLiteral("724.004"));

    // a residual value typed also gives the annual rate and the monthly amount
    type(page->yjjcz_edit, QStringLiteral("80"));
    EXPECT_EQ(page->yjjczl_edit->text(), QStringLiteral("10.00"));
    EXPECT_EQ(page->nzjl_edit->text(), QStringLiteral("9.000"));
    EXPECT_EQ(page->yzje_edit->text(), QStringLiteral("6.000"));

    // typing into the page's number is not possible: it shows the basic number
    QTest::keyClicks(page->code1, QStringLiteral("X"));
    EXPECT_EQ(page->code1->text(), QStringLiteral("Z0001"));

    // The depreciation base is saved on its own here; the card Z0001 has only been typed in and
    // not stored. The row takes the residual value 80 entered last.
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成数据保存!")});
    const QVariantMap base = db().row(QStringLiteral("select * from zjbase where classify='设备' and drinum='Z0001'"));
    EXPECT_EQ(base.value(QStringLiteral("cz")).toDouble(), 80);
    EXPECT_EQ(base.value(QStringLiteral("zjstate")).toString(), QStringLiteral("在提"));
    EXPECT_EQ(base.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.last().allTexts().join(QLatin1Char('|')).contains(QStringLiteral("专用设备折旧卡")));
}

TEST_F(DedicatedEquipment, PrintedCardsFromTheirPages)
{
    db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    storeDedicated(QStringLiteral("Q0001"), QStringLiteral("470101"));
    openForm();
    loadFromList(*form, QStringLiteral("Q0001"));
    // The same firearms card goes through all four print commands. N1 to N3 are menu actions and
    // ToolButton1 is a button, which is why they are started in two different ways below.
    const struct {
        const char *command;
        QString title;
        QString shown;
    } cases[] = {
        {"ToolButton1", QStringLiteral("专用设备管理卡"), QStringLiteral("设备名称")},
        {"N1", QStringLiteral("专用设备管理卡"), QStringLiteral("设备编号")},
        {"N2", QStringLiteral("枪支弹药管理卡"), QStringLiteral("弹迹检验")},
        {"N3", QStringLiteral("非杀伤性武器、警械具管理卡"), QStringLiteral("名    称")},
    };
    for (const auto &c : cases) {
        documents.previewed.clear();
        // Wrapping the name in a QByteArray compares the characters; comparing two plain character
        // pointers would compare addresses.
        if (QByteArray(c.command) == "ToolButton1")
            click(form.get(), c.command);
        else
            form->findChild<QAction *>(QString::fromLatin1(c.command))->trigger();
        ASSERT_EQ(documents.previewed.size(), 1) << c.command;
        const QString text = documents.previewed.last().allTexts().join(QLatin1Char('|'));
        // Whatever its title, every printout must also name the card, the unit and the person who
        // prepared it.
        for (const QString &expected : {c.title, c.shown, QStringLiteral("Q0001"), QStringLiteral("单位：第一中学"),
                                        QStringLiteral("制表：张三")})
            EXPECT_TRUE(text.contains(expected)) << c.command << ": " << expected << " in " << text;
    }
}
TEST_F(DedicatedEquipment, AKeyboardMoveInTheCatalogueFillsThePageInFront)
{
    db().execute(QStringLiteral("delete from classname where classifyno like '45%'"));
    db().execute(QStringLiteral("insert into classname (classifyno, name) values ('451001', '手术刀'), ('451002', '止血钳')"));
    storeDedicated(QStringLiteral("Q0001"), QStringLiteral("470101"));
    openOnCard(QStringLiteral("Q0001"));
    // Changing to new cards keeps the firearms page in front, which is the starting point this
    // test needs before the catalogue is used.
    click(form.get(), "RadioButton1");
    ASSERT_EQ(pageInFront(), form->TabSheet5);
    form->TreeView1->setCurrentItem(form->TreeView1->topLevelItem(0)->child(0));
    ASSERT_EQ(form->DBGrid3->model()->rowCount(), 2);
    // Moving the current cell without a mouse click stands for the arrow keys. Row 1 is 451002,
    // the second of the two classes listed under the first group.
    form->DBGrid3->setCurrentIndex(form->DBGrid3->model()->index(1, 0));
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("451002"));
    EXPECT_EQ(form->cz_classify->text(), QStringLiteral("451002"));
    EXPECT_EQ(form->cz_name->text(), QStringLiteral("止血钳"));
    // The chosen class begins with 45 and not 47, yet the firearms page must stay: in this mode
    // choosing from the catalogue fills the fields but does not change the page.
    EXPECT_EQ(pageInFront(), form->TabSheet5);
}
