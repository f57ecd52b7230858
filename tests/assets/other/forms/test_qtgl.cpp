// TFrm_qtgl, the other-asset register, driven offscreen as a clerk drives it: the tab it opens
// on, a class chosen in a tree, three animals under consecutive numbers and the run that meets a
// number in use, a batch of clothing, a relic and its copy, the numbers proposed per table, a
// card loaded from the list and changed, and an activation that leaves the typed dates alone.

#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "FormDriver.h"
#include "OtherDb.h"
#include "assets/other/OtherModule.h"
#include "assets/other/forms/Frm_qtgl.h"
#include "assets/other/forms/OtherItemTab.h"
#include "core/data/DataModule.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::other::test {

namespace {

// Drives the register against a test database prepared with one known class. Its helpers find a
// tab's fields by column name and its buttons by object name, so the same steps serve animals,
// clothing and relics. Tests open the form themselves, after storing the cards it should find.
class OtherRegisterForm : public OtherDb, public assets::test::FormDriver {
protected:
    // Held by the fixture so that TearDown can destroy the form even when a test leaves early on a
    // failed ASSERT.
    std::unique_ptr<TFrm_qtgl> form;
    // Proposed numbers are the current year and four digits, so 20240001 would be the first one in
    // 2024. The expected values are built from this to hold in whatever year the tests run.
    QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));

    void SetUp() override
    {
        OtherDb::SetUp();
        // With no entry in this code list the form stays open after a save. The relic test adds
        // one to see the form close.
        db().execute(QStringLiteral("delete from classify where classify='录入完成窗体状态'"));
        // The table is emptied first, so 观赏动物 with code 9213 is its one row and the class tests
        // know what to expect.
        db().execute(QStringLiteral("delete from classname_dk"));
        db().execute(QStringLiteral("insert into classname_dk (classifyno, name) values ('9213', '观赏动物')"));
        startForms(db(), session);
    }
    void TearDown() override
    {
        // The form goes before stopForms, so it does not outlive the driver it was opened under.
        form.reset();
        stopForms();
    }

    void openForm()
    {
        form = open<TFrm_qtgl>();
        // A widget reports keyboard focus only inside the active window, and the tests below check
        // focus and rely on fields reacting to it.
        QApplication::setActiveWindow(form.get());
    }
    OtherItemTab *showTab(OtherItemTab *tab)
    {
        // The page has to be in front before its widgets are used, because a widget on a hidden
        // page cannot take the focus.
        form->PageControl1->setCurrentWidget(tab);
        return tab;
    }
    static QLineEdit *line(OtherItemTab *tab, const char *column)
    {
        // The cast gives null when the column's editor is not a line edit, so callers must know
        // which columns are text and which are combo boxes.
        return qobject_cast<QLineEdit *>(tab->field(QString::fromLatin1(column)));
    }
    static QComboBox *chooser(OtherItemTab *tab, const char *column)
    {
        return qobject_cast<QComboBox *>(tab->field(QString::fromLatin1(column)));
    }
    static void clickOn(OtherItemTab *tab, const QString &name)
    {
        // Button names end in the tab's key, which keeps the same button on different tabs apart.
        // QAbstractButton covers both the push buttons and the radio buttons looked up this way.
        auto *button = tab->findChild<QAbstractButton *>(name + QLatin1Char('_') + tab->key());
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void chooseNode(OtherItemTab *tab, const QString &caption)
    {
        QTreeWidget *tree = tab->classTree();
        const QList<QTreeWidgetItem *> items = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty());
        // The click lands on the item's rectangle, so the item must first be scrolled into the
        // viewport.
        tree->scrollToItem(items.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
    }
    static void clickRow(OtherItemTab *tab, int row)
    {
        ui::DataGrid *grid = tab->cardList();
        // The row is counted in the order the list shows, which need not be the order of the
        // table.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // Three animals from the number, typed as a clerk types them.
    static void typeAnimals(OtherItemTab *tab, const QString &number)
    {
        type(tab->code, number);
        type(line(tab, "name"), QStringLiteral("孔雀"));
        // The quantity of 3 is what turns one save into a run of three cards.
        tab->num->setValue(3);
        type(line(tab, "total"), QStringLiteral("500"));
        type(chooser(tab, "account"), QStringLiteral("在用"));
        clickOn(tab, QStringLiteral("Btn_save"));
    }
    static QStringList listed(OtherItemTab *tab)
    {
        return column(tab->cardList(), QStringLiteral("code"));
    }
    QList<QVariantMap> rows(const QString &table) const
    {
        // Rows come back for all units, so a test that stores cards for U2 has to filter on dwbm.
        // The order by code is what lets tests pick rows by position.
        return db().rows(QStringLiteral("select * from %1 order by code").arg(table));
    }
};

TEST_F(OtherRegisterForm, CommandsOpenTheRegisterOnTheirTab)
{
    // The command factory receives nothing but a parent, so the data module is installed around
    // these calls. Each dialog is destroyed at the end of its loop turn, before the module is
    // released.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    otherModule().registerCommands(registry);
    for (const char *name : {"N46", "N31"}) {
        const ui::Command *command = registry.find(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        EXPECT_FALSE(command->needsDefaultUnit) << name;
        std::unique_ptr<QDialog> opened(command->factory(nullptr));
        EXPECT_EQ(opened->objectName(), QStringLiteral("Frm_qtgl"));
        EXPECT_EQ(opened->windowTitle(), QStringLiteral("其他资产管理"));
    }
    EXPECT_EQ(registry.find(QStringLiteral("N46"))->caption, QStringLiteral("其他资产登记"));
    EXPECT_EQ(registry.find(QStringLiteral("N31"))->menu, QStringLiteral("弹出菜单"));
    ReleaseDataM1();

    openForm();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_TRUE(form->TabSheet2->modeButton(OtherTab::Mode::New)->isChecked());
    // The old form is closed and the argument set before the next one opens, since the marker
    // decides which tab a form opens on: none gives TabSheet2, td gives TabSheet1.
    form.reset();
    arguments = {{QString::fromLatin1(TFrm_qtgl::kMarkerArgument), QStringLiteral("td")}};
    openForm();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
}

TEST_F(OtherRegisterForm, ThreeAnimalsTakeConsecutiveNumbers)
{
    // A card of another unit, there to show that it neither blocks this unit's numbers nor appears
    // in its list.
    storeCard(QStringLiteral("things"), QStringLiteral("Y0001"), QStringLiteral("U2"));
    openForm();
    OtherItemTab *tab = form->TabSheet2;
    EXPECT_TRUE(tab->code->text().isEmpty());   // animals and plants get no proposal
    chooseNode(tab, QStringLiteral("观赏动物"));
    // The class code 9213 goes into one field with 00 added, 921300, and into the other unchanged.
    EXPECT_EQ(line(tab, "classifyno")->text(), QStringLiteral("921300"));
    EXPECT_EQ(line(tab, "classifyno_qt")->text(), QStringLiteral("9213"));
    // Enter moves on to the next field
    tab->code->setFocus();
    QTest::keyClick(tab->code, Qt::Key_Return);
    EXPECT_TRUE(line(tab, "name")->hasFocus());
    typeAnimals(tab, QStringLiteral("Y0007"));

    // One question covers the whole run of three cards.
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    const QList<QVariantMap> stored = rows(QStringLiteral("things"));
    QStringList numbers;
    for (const QVariantMap &row : stored) {
        // The U2 card is in the same table and would otherwise be counted among the new numbers.
        if (row.value("dwbm").toString() != QLatin1String("U1"))
            continue;
        numbers << row.value("code").toString();
        // A quantity of 3 becomes three cards of one animal. The 500 typed is the amount of one
        // animal and is not divided among them.
        EXPECT_EQ(row.value("num").toInt(), 1);
        EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 500.0);
        EXPECT_EQ(row.value("state").toString(), QStringLiteral("0"));
        EXPECT_EQ(row.value("classifyno").toString(), QStringLiteral("921300"));
        EXPECT_EQ(row.value("optioner").toString(), session.CurUserName);
    }
    // The run starts at the typed number and counts up by one: Y0007, Y0008, Y0009.
    EXPECT_EQ(numbers, QStringList({QStringLiteral("Y0007"), QStringLiteral("Y0008"), QStringLiteral("Y0009")}));
    // cleared, the quantity back to 1, and the unit's live animals listed
    EXPECT_TRUE(tab->code->text().isEmpty());
    EXPECT_EQ(tab->num->value(), 1);
    EXPECT_EQ(listed(tab), numbers);
}

TEST_F(OtherRegisterForm, ARunOfAnimalsStopsAtANumberInUse)
{
    // This card sits in the middle of the run Y0007 to Y0009. With state 1 it is not among the
    // listed cards, yet its number still counts as taken.
    storeCard(QStringLiteral("things"), QStringLiteral("Y0008"), QStringLiteral("U1"), {{"state", "1"}});
    openForm();
    OtherItemTab *tab = form->TabSheet2;
    typeAnimals(tab, QStringLiteral("Y0007"));

    EXPECT_EQ(op.messages, QStringList{QStringLiteral("该编号已经存在，请重新输入！")});
    // The field shows the number that clashed, not the Y0007 that was typed, and the other entries
    // are kept so the clerk can go on from there.
    EXPECT_EQ(tab->code->text(), QStringLiteral("Y0008"));
    EXPECT_EQ(line(tab, "name")->text(), QStringLiteral("孔雀"));
    // the run is written whole or not at all
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from things where dwbm='U1' and state='0'")).toInt(), 0);
}

TEST_F(OtherRegisterForm, ABatchOfClothingIsOneCard)
{
    openForm();
    OtherItemTab *tab = showTab(form->TabSheet3);
    // The unit has no clothing yet, so the first number of the year is proposed.
    EXPECT_EQ(tab->code->text(), year + QStringLiteral("0001"));
    EXPECT_TRUE(tab->RB_batch->isChecked());
    // the tree's focus chooses no class; moving down by the keyboard does
    tab->classTree()->setFocus();
    EXPECT_TRUE(line(tab, "classifyno")->text().isEmpty());
    QTest::keyClick(tab->classTree(), Qt::Key_Down);
    EXPECT_EQ(line(tab, "classifyno")->text(), QStringLiteral("911000"));
    type(line(tab, "name"), QStringLiteral("棉被"));
    tab->num->setValue(5);
    type(line(tab, "price"), QStringLiteral("20"));
    // 5 × 20 = 100.
    line(tab, "total")->setFocus();   // entering the amount fills it
    EXPECT_EQ(line(tab, "total")->text(), QStringLiteral("100"));
    // The typed 7 does not last: the card is stored with quantity times price, 100.
    type(line(tab, "total"), QStringLiteral("7"));
    type(chooser(tab, "account"), QStringLiteral("闲置"));
    clickOn(tab, QStringLiteral("Btn_save"));

    const QList<QVariantMap> stored = rows(QStringLiteral("clothing"));
    ASSERT_EQ(stored.size(), 1);
    const QVariantMap &card = stored.first();
    EXPECT_EQ(card.value("code").toString(), year + QStringLiteral("0001"));
    EXPECT_EQ(card.value("num").toInt(), 5);
    // The kc_ columns start out equal to the card's own quantity and amount.
    EXPECT_EQ(card.value("kc_num").toInt(), 5);
    EXPECT_DOUBLE_EQ(card.value("price").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(card.value("total").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(card.value("kc_total").toDouble(), 100.0);
    EXPECT_EQ(card.value("state").toString(), QStringLiteral("8"));
    EXPECT_EQ(card.value("classifyno").toString(), QStringLiteral("911000"));
    // the add mode again, with the next number
    EXPECT_EQ(tab->code->text(), year + QStringLiteral("0002"));
    EXPECT_EQ(listed(tab), QStringList{year + QStringLiteral("0001")});

    // one card a piece: two pieces under the next two numbers
    QTest::mouseClick(tab->RB_single, Qt::LeftButton);
    // The save above cleared the entry, so the second card is typed from the start.
    type(line(tab, "name"), QStringLiteral("毛毯"));
    tab->num->setValue(2);
    type(line(tab, "price"), QStringLiteral("15"));
    type(line(tab, "total"), QStringLiteral("30"));
    type(chooser(tab, "account"), QStringLiteral("在用"));
    clickOn(tab, QStringLiteral("Btn_save"));
    const QList<QVariantMap> pieces = rows(QStringLiteral("clothing"));
    ASSERT_EQ(pieces.size(), 3);
    for (int i = 1; i < 3; ++i) {
        // Index 0 is the batch saved before, so i = 1 stands for 0002 and i = 2 for 0003.
        EXPECT_EQ(pieces.at(i).value("code").toString(), year + QStringLiteral("000%1").arg(i + 1));
        EXPECT_EQ(pieces.at(i).value("num").toInt(), 1);
        // Two pieces at 15 make the 30 typed, and one card carries 15 of it. This differs from the
        // animals, where the typed amount goes whole onto each card.
        EXPECT_DOUBLE_EQ(pieces.at(i).value("total").toDouble(), 15.0);
    }
    EXPECT_TRUE(tab->RB_single->isChecked());   // the management type stays
}

// A batch of 5 at 20 typed without entering the amount: the amount follows quantity × unit price
// and the card is saved; a loaded card shows the amount it holds.
TEST_F(OtherRegisterForm, TheClothingAmountFollowsQuantityTimesUnitPrice)
{
    openForm();
    OtherItemTab *tab = showTab(form->TabSheet3);
    tab->classTree()->setFocus();
    // One step down by keyboard chooses the first class, so the card has a class when it is saved.
    QTest::keyClick(tab->classTree(), Qt::Key_Down);
    type(line(tab, "name"), QStringLiteral("棉被"));
    tab->num->setValue(5);
    type(line(tab, "price"), QStringLiteral("20"));
    // The amount is there as soon as the price is typed, without the field having been entered.
    EXPECT_EQ(line(tab, "total")->text(), QStringLiteral("100"));
    tab->num->setValue(4);
    // Changing the quantity works the amount out again, 4 × 20 = 80.
    EXPECT_EQ(line(tab, "total")->text(), QStringLiteral("80"));
    type(chooser(tab, "account"), QStringLiteral("在用"));
    clickOn(tab, QStringLiteral("Btn_save"));
    // The collected messages are joined into the failure text, so a refused save says why.
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char(' ')).toStdString();
    const QList<QVariantMap> stored = rows(QStringLiteral("clothing"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_DOUBLE_EQ(stored.first().value("total").toDouble(), 80.0);
    EXPECT_TRUE(line(tab, "total")->text().isEmpty());

    // 70 is set directly in the table because it differs from 4 × 20 = 80. A load that
    // recalculated the amount would show 80 and be caught.
    db().execute(QStringLiteral("update clothing set total=70"));
    clickOn(tab, QStringLiteral("RB_mod"));
    clickRow(tab, 0);
    EXPECT_EQ(line(tab, "price")->text(), QStringLiteral("20"));
    EXPECT_EQ(line(tab, "total")->text(), QStringLiteral("70"));
}

TEST_F(OtherRegisterForm, ARelicAndItsCopyTakeQuantityTimesPrice)
{
    openForm();
    OtherItemTab *tab = showTab(form->TabSheet4);
    // The amount is left untouched in this test, so the stored 30 must come from 3 × 10.
    type(line(tab, "name"), QStringLiteral("青铜鼎"));
    tab->num->setValue(3);
    type(line(tab, "price"), QStringLiteral("10"));
    type(chooser(tab, "account"), QStringLiteral("有帐无物(盘亏)"));
    type(line(tab, "zldd"), QStringLiteral("东馆"));
    clickOn(tab, QStringLiteral("Btn_save"));
    ASSERT_EQ(rows(QStringLiteral("relic")).size(), 1);
    EXPECT_DOUBLE_EQ(rows(QStringLiteral("relic")).first().value("total").toDouble(), 30.0);
    EXPECT_EQ(rows(QStringLiteral("relic")).first().value("state").toString(), QStringLiteral("2"));
    EXPECT_EQ(tab->num->value(), 3);   // the relic quantity stays

    clickOn(tab, QStringLiteral("RB_mod"));
    EXPECT_TRUE(tab->saveAsButton()->isEnabled());
    ASSERT_EQ(listed(tab), QStringList{year + QStringLiteral("0001")});
    clickRow(tab, 0);
    EXPECT_EQ(line(tab, "name")->text(), QStringLiteral("青铜鼎"));
    EXPECT_EQ(line(tab, "zldd")->text(), QStringLiteral("东馆"));
    // The copy needs a number of its own, typed over the loaded one before Btn_saveas is clicked.
    // A second card is then added with the loaded values, and the first one stays.
    type(tab->code, year + QStringLiteral("0002"));
    clickOn(tab, QStringLiteral("Btn_saveas"));
    const QList<QVariantMap> stored = rows(QStringLiteral("relic"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1).value("code").toString(), year + QStringLiteral("0002"));
    EXPECT_DOUBLE_EQ(stored.at(1).value("total").toDouble(), 30.0);
    EXPECT_EQ(stored.at(1).value("kc_num").toInt(), 3);
    // Saving a copy leaves the tab in the modify mode with the form open, as the code list is
    // still empty at this point.
    EXPECT_TRUE(tab->modeButton(OtherTab::Mode::Modify)->isChecked());
    EXPECT_TRUE(form->isVisible());

    // the register closes after a save when the code list "录入完成窗体状态" says so
    db().execute(QStringLiteral("insert into classify (classify, code, name) values ('录入完成窗体状态', '1', '关闭')"));
    // The entry was added while the form was open and the next save obeys it, so the setting is
    // not fixed when the form opens.
    clickRow(tab, 0);
    clickOn(tab, QStringLiteral("Btn_save"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(OtherRegisterForm, NumbersAreProposedPerTableAndCheckedWithinTheUnit)
{
    // With these cards the relic tab proposes 0100, one after this year's 0099. The 2019 number is
    // higher in its last four digits but belongs to another year, and the clothing of U2 does not
    // count for U1, whose first number remains 0001.
    storeCard(QStringLiteral("relic"), year + QStringLiteral("0099"));
    storeCard(QStringLiteral("relic"), QStringLiteral("20190500"));
    storeCard(QStringLiteral("clothing"), year + QStringLiteral("0100"), QStringLiteral("U2"));
    openForm();
    EXPECT_EQ(showTab(form->TabSheet4)->code->text(), year + QStringLiteral("0100"));
    OtherItemTab *clothing = showTab(form->TabSheet3);
    EXPECT_EQ(clothing->code->text(), year + QStringLiteral("0001"));

    // Replaces the proposal with the very number U2 already holds in this table.
    type(clothing->code, year + QStringLiteral("0100"));
    type(line(clothing, "name"), QStringLiteral("帐篷"));
    type(line(clothing, "price"), QStringLiteral("20"));
    type(line(clothing, "total"), QStringLiteral("20"));
    type(chooser(clothing, "account"), QStringLiteral("在用"));
    clickOn(clothing, QStringLiteral("Btn_save"));
    // another unit's number is this unit's to give
    EXPECT_FALSE(op.messages.contains(QStringLiteral("该编号已经存在，请重新输入！")));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from clothing where dwbm='U1'")).toInt(), 1);
}

TEST_F(OtherRegisterForm, ACardIsLoadedOnlyOutsideTheAddModeAndChanged)
{
    storeCard(QStringLiteral("things"), QStringLiteral("Y0001"), QStringLiteral("U1"),
              {{"account", QStringLiteral("在用")}, {"num", 1}, {"units", QStringLiteral("头")}});
    // State 1 keeps this card out of the list, so row 0 can be nothing but Y0001.
    storeCard(QStringLiteral("things"), QStringLiteral("Y0002"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    openForm();
    OtherItemTab *tab = form->TabSheet2;
    ASSERT_EQ(listed(tab), QStringList{QStringLiteral("Y0001")});
    clickRow(tab, 0);
    EXPECT_TRUE(tab->code->text().isEmpty());   // the add mode loads nothing

    clickOn(tab, QStringLiteral("RB_mod"));
    // An animal's card stands for one animal, and its quantity is locked while the card is being
    // changed.
    EXPECT_FALSE(tab->num->isEnabled());
    ui::DataGrid *grid = tab->cardList();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // Here a key press in the list loads the card, where the other tests click a row.
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(tab->code->text(), QStringLiteral("Y0001"));
    EXPECT_EQ(chooser(tab, "units")->currentText(), QStringLiteral("头"));
    type(line(tab, "name"), QStringLiteral("黄牛"));
    type(line(tab, "total"), QStringLiteral("3000"));
    clickOn(tab, QStringLiteral("Btn_save"));
    // value(0) yields an empty string when no question was asked, so the check fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(op.questions.value(0), QStringLiteral("要修改该记录吗？"));
    const QVariantMap card = db().row(QStringLiteral("select * from things where code='Y0001'"));
    EXPECT_EQ(card.value("name").toString(), QStringLiteral("黄牛"));
    EXPECT_DOUBLE_EQ(card.value("total").toDouble(), 3000.0);
    // After a change the tab keeps its mode but empties its fields, ready for another card to be
    // loaded.
    EXPECT_TRUE(tab->modeButton(OtherTab::Mode::Modify)->isChecked());
    EXPECT_TRUE(tab->code->text().isEmpty());
}

TEST_F(OtherRegisterForm, WithoutADefaultUnitTheListsHoldEveryUnitsLiveCards)
{
    storeCard(QStringLiteral("relic"), QStringLiteral("W1"));
    storeCard(QStringLiteral("relic"), QStringLiteral("W2"), QStringLiteral("U2"));
    for (const bool chosen : {true, false}) {
        // Set before the form opens, and the form is dropped at the end of the turn so that the
        // next one starts under the other setting. With a unit chosen the list holds W1 alone,
        // without one it holds W2 of U2 as well.
        session.DefaultUnitChosen = chosen;
        openForm();
        EXPECT_EQ(listed(form->TabSheet4), chosen ? QStringList{QStringLiteral("W1")}
                                                  : QStringList({QStringLiteral("W1"), QStringLiteral("W2")}));
        form.reset();
    }
}

TEST_F(OtherRegisterForm, ActivationReloadsTheListsAndKeepsTheTypedDates)
{
    openForm();
    OtherItemTab *tab = form->TabSheet2;
    type(tab->optiondate, QStringLiteral("2023-05-06"));
    type(tab->accountdate, QStringLiteral("2023-05-07"));
    type(line(tab, "name"), QStringLiteral("孔雀"));
    // The failed save must leave the typed entries standing, as they are compared again after the
    // activation.
    clickOn(tab, QStringLiteral("Btn_save"));   // refused: no number
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请输入编号！")});
    // Stored behind the open form's back, so the card can appear in the list only if the form
    // reloads it.
    storeCard(QStringLiteral("things"), QStringLiteral("Y0001"));

    // a message box came and went: the form is the active window again
    QDialog box;
    box.show();
    // The activation has to move to another window and back, because making the window that is
    // already active active again would raise no event.
    QApplication::setActiveWindow(&box);
    box.close();
    QApplication::setActiveWindow(form.get());
    // The dates and the name are still the typed ones, while the list below has picked up the new
    // card: the reload touches the list and leaves the entry alone.
    EXPECT_EQ(ui::DateText(tab->optiondate), QStringLiteral("2023-05-06"));
    EXPECT_EQ(ui::DateText(tab->accountdate), QStringLiteral("2023-05-07"));
    EXPECT_EQ(line(tab, "name")->text(), QStringLiteral("孔雀"));
    EXPECT_EQ(listed(tab), QStringList{QStringLiteral("Y0001")});
    EXPECT_EQ(tab->optioner->text(), session.CurUserName);
}

}  // namespace

}  // namespace quorin::other::test
