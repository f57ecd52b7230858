// TFrm_jggl, the furniture register, driven by its fields' names as a clerk drives it: the class
// tree, a batch card and single items with their numbers, the value and the funding cells, a
// modification found by name with its change record and log, the education mark that goes with
// the loaded card only, the custodian search, the three printed cards, the pictures, and the
// commands that open the register and the query.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include "CardEditorDriver.h"
#include "FormDriver.h"
#include "FurnitureDb.h"
#include "PrintedCells.h"
#include "RegisterFormFixture.h"
#include "assets/common/forms/CardFields.h"
#include "assets/common/forms/PicturePanel.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/furniture/forms/Frm_jggl.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::furniture::test {

namespace {

using assets::test::ExpectCells;

// Joins the furniture database to the register form. The two overrides supply code lists the tests
// pick from, while chooseClass and typeCard enter a card through the widgets, so the form's own
// handlers do the work. Rows that the form must know of when it opens, such as the highest number
// so far, have to be stored before openForm is called.
class FurnitureRegisterForm : public assets::test::RegisterFormFixture<FurnitureDb, TFrm_jggl> {
protected:
    // codeListEntries gives rows for the last three of these lists; 录入完成窗体状态 is named here without
    // an entry.
    QStringList replacedLists() const override
    {
        return {QStringLiteral("录入完成窗体状态"), QStringLiteral("领/管员"), QStringLiteral("仪器现状"),
                QStringLiteral("使用方向")};
    }
    // Each entry is the list, the code and the text. Tests select by the text, such as 自用 in
    // typeCard and 闲置 in the modification test, so a renamed entry has to be renamed there as
    // well.
    QList<assets::test::CodeListEntry> codeListEntries() const override
    {
        return {{u"领/管员", u"01", u"王五"}, {u"领/管员", u"02", u"赵六"}, {u"仪器现状", u"01", u"在用"},
                {u"仪器现状", u"02", u"闲置"}, {u"使用方向", u"01", u"自用"}};
    }

    // The caption has to match exactly one top-level item: without Qt::MatchRecursive, findItems
    // does not look at nested ones. A failed assertion leaves only this helper, and the calling
    // test goes on with no class chosen.
    void chooseClass(const QString &caption)
    {
        const QList<QTreeWidgetItem *> items = form->TreeView1->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // visualItemRect is in viewport coordinates, so the click is sent to the viewport and not
        // to the tree widget itself.
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(items.first()).center());
    }

    // A card typed as a clerk types it: class 台、桌类, unit price, quantity, department, then the
    // value field entered (which works the value out and fills the funding cells).
    void typeCard(const QString &unitPrice, int quantity)
    {
        chooseClass(QStringLiteral("台、桌类"));
        // Unit price and quantity have to be in place before the value field is entered, because
        // the value is their product: 120 with 5 gives 600.
        type(form->dj, unitPrice);
        form->num->setValue(quantity);
        form->office->setCurrentText(QStringLiteral("00001.办公室"));
        form->usedirection->setCurrentText(QStringLiteral("自用"));
        // the clerk clicks into the value field
        QTest::mouseClick(form->price, Qt::LeftButton);
        // Lets events still queued by the click run, so that the caller can read the value and the
        // funding cells straight away.
        QApplication::processEvents();
    }
};

// One click on a class fills three fields: its own number, the name and the industry code.
TEST_F(FurnitureRegisterForm, TheClassTreeGivesTheClassTheNameAndTheIndustryCode)
{
    openForm();
    chooseClass(QStringLiteral("椅凳类"));
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("903000"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("椅凳类"));
    EXPECT_EQ(form->classifyno_qt->text(), QStringLiteral("12025104"));
    // The class caption is only a proposal for the name. Text typed over it has to stay, and the
    // form must not put the caption back.
    type(form->edname, QStringLiteral("靠背椅"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("靠背椅"));
}

// A batch is one row that carries the whole quantity and the total value, in contrast to single
// items, which get a row each.
TEST_F(FurnitureRegisterForm, ABatchCardIsStoredAndTheNextNumberProposed)
{
    // Stored before the form opens, because the proposal is the highest number plus one: 0123 in
    // the table gives 0124 in the field.
    storeFurniture(year + QStringLiteral("0123"));
    openForm();
    EXPECT_EQ(form->fitmentno->text(), year + QStringLiteral("0124"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Lab_max"))->text(),
              QStringLiteral("当前家具库中最大编号为：") + year + QStringLiteral("0123"));
    typeCard(QStringLiteral("120"), 5);
    EXPECT_EQ(form->price->text(), QStringLiteral("600"));
    // cell takes the column first and then the row. On leaving typeCard the whole 600 stands in
    // column 1, row 2 and in column 3, row 0.
    EXPECT_EQ(form->cell(1, 2), QStringLiteral("600"));
    EXPECT_EQ(form->cell(3, 0), QStringLiteral("600"));
    click(form.get(), "SpeedButton3");
    // Comparing the whole list also proves that the save asked one question and no more.
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    const QVariantMap row = storedFurniture(year + QStringLiteral("0124"));
    EXPECT_EQ(row.value("num").toInt(), 5);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 600);
    EXPECT_EQ(row.value("name").toString(), QStringLiteral("台、桌类"));
    EXPECT_EQ(row.value("classifyno_qt").toString(), QStringLiteral("12025103"));
    EXPECT_EQ(row.value("units").toString(), QStringLiteral("台"));
    // cleared for the next card, which takes the next number
    EXPECT_TRUE(form->classifyno->text().isEmpty());
    // Clearing puts some fields back to a starting value instead of emptying them: the state
    // returns to 在用 and the quantity to 1.
    EXPECT_EQ(form->state->currentText(), QStringLiteral("在用"));
    EXPECT_EQ(form->num->value(), 1);
    EXPECT_EQ(form->fitmentno->text(), year + QStringLiteral("0125"));
}

// In this mode a quantity of 3 becomes three rows of quantity 1, numbered upwards from the number
// on the card.
TEST_F(FurnitureRegisterForm, ThreeSingleItemsStepTheirNumbersAndTheNextIsTheHighestPlusOne)
{
    openForm();
    click(form.get(), "RadioButton4");
    typeCard(QStringLiteral("80"), 3);
    // Typed after typeCard and over the form's own proposal, so the numbering has to start from
    // 0007.
    type(form->fitmentno, year + QStringLiteral("0007"));
    click(form.get(), "SpeedButton3");
    // Each row holds the unit price as its value, 80 and not 3 × 80 = 240, since each stands for
    // one item.
    for (const char *suffix : {"0007", "0008", "0009"}) {
        const QVariantMap row = storedFurniture(year + QString::fromLatin1(suffix));
        EXPECT_EQ(row.value("num").toInt(), 1) << suffix;
        EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 80) << suffix;
    }
    // The highest stored number is now 0009, so the proposal is 0010, still four digits wide.
    EXPECT_EQ(form->fitmentno->text(), year + QStringLiteral("0010"));
}

// "清 屏" keeps brand, unit of measure, way of acquisition and dates for the next card of a series,
// but a start-of-use date that is no date goes back to today; a purchase date that is one stays.
TEST_F(FurnitureRegisterForm, ClearingTheScreenKeepsTheKeptFieldsButNotAnImpossibleDate)
{
    openForm();
    type(form->Brand_name, QStringLiteral("Lenovo"));
    form->units->setCurrentText(QStringLiteral("套"));
    form->src->setCurrentText(QStringLiteral("捐赠"));
    type(form->buydate, QStringLiteral("2020-03-04"));
    // February 2020 had 29 days, so this text looks like a date but names none. The assertion
    // below makes sure that the field holds an invalid date before the screen is cleared;
    // otherwise the later check on today's date would test nothing.
    type(form->accountdate, QStringLiteral("2020-02-30"));
    ASSERT_FALSE(form->accountdate->isValidDate());
    type(form->edname, QStringLiteral("Desk"));
    click(form.get(), "SpeedButton2");
    // The emptied name shows that clearing took place; without it the kept fields below would pass
    // even if the button did nothing.
    EXPECT_TRUE(form->edname->text().isEmpty());
    EXPECT_EQ(form->Brand_name->text(), QStringLiteral("Lenovo"));
    EXPECT_EQ(form->units->currentText(), QStringLiteral("套"));
    EXPECT_EQ(form->src->currentText(), QStringLiteral("捐赠"));
    EXPECT_EQ(form->accountdate->date(), QDate::currentDate());
    // Unlike the start-of-use date, this one is a real day and is therefore left alone.
    EXPECT_EQ(form->buydate->dateText(), QStringLiteral("2020-03-04"));
}

// Tabbing into 原值 works it out and selects it, so that a value typed replaces it.
TEST_F(FurnitureRegisterForm, AValueTypedOverTheOneWorkedOutReplacesIt)
{
    openForm();
    chooseClass(QStringLiteral("台、桌类"));
    type(form->dj, QStringLiteral("120"));
    form->num->setValue(5);
    // QLineEdit selects its text on tab focus, but here the text is also worked out on entry. The
    // selection has to cover the new 600 and not whatever stood there before.
    form->price->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(form->price->text(), QStringLiteral("600"));
    EXPECT_EQ(form->price->selectedText(), QStringLiteral("600"));
    // Typed without clearing the field first. Were 600 not selected, the digits would be added to
    // it instead of replacing it.
    QTest::keyClicks(form->price, QStringLiteral("590"));
    // The clerk's figure holds although 120 × 5 is 600: typing in the value field does not set off
    // the calculation again.
    EXPECT_EQ(form->price->text(), QStringLiteral("590"));
}

// The clerk types the unit price and then changes the quantity without entering the 原值 field:
// the 原值 and the funding cells that took it follow, and the card is saved at the new figures.
TEST_F(FurnitureRegisterForm, TheValueFollowsTheUnitPriceAndTheQuantityAsTheyAreTyped)
{
    openForm();
    chooseClass(QStringLiteral("台、桌类"));
    form->office->setCurrentText(QStringLiteral("00001.办公室"));
    form->usedirection->setCurrentText(QStringLiteral("自用"));
    // The quantity still stands at its starting 1, so the value after this step is 120 × 1.
    type(form->dj, QStringLiteral("120"));
    EXPECT_EQ(form->price->text(), QStringLiteral("120"));
    // The digits are typed into the spin box and the value field is never entered, so only the
    // change of quantity can bring the value to 5 × 120 = 600.
    typeCount(form->num, "5");
    EXPECT_EQ(form->price->text(), QStringLiteral("600"));
    EXPECT_EQ(form->cell(1, 2), QStringLiteral("600"));
    typeCount(form->num, "6");
    EXPECT_EQ(form->price->text(), QStringLiteral("720"));
    // The cells have to move with the value from 600 to 720. Left at 600 they would no longer add
    // up to it, and the save would be refused as in ARefusedSaveWritesNothingAndFocusesItsField.
    EXPECT_EQ(form->cell(1, 2), QStringLiteral("720"));
    EXPECT_EQ(form->cell(3, 0), QStringLiteral("720"));
    click(form.get(), "SpeedButton3");
    // On failure the messages are printed, so the log tells why the form refused the card.
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    // The table was empty, so the card was saved under the first number of the year, 0001.
    EXPECT_DOUBLE_EQ(storedFurniture(year + QStringLiteral("0001")).value("price").toDouble(), 720);
}

// The 原值 typed in the funding window comes back to the card's 原值 field.
TEST_F(FurnitureRegisterForm, TheValueTypedInTheFundingWindowIsTheCardsValue)
{
    openForm();
    typeCard(QStringLiteral("100"), 1);
    click(form.get(), "priceButton");
    QTableWidget *grid = form->StringGrid1;
    // The window must be open before the captions are measured. The loop looks at cells that
    // cannot be edited and compares the width of their text with that of their column.
    ASSERT_TRUE(grid->isVisible());
    // its captions ("其中：预算外收入") are shown whole
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem *item = grid->item(r, c); item && !(item->flags() & Qt::ItemIsEditable))
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(item->text()), grid->columnWidth(c)) << item->text().toStdString();
    // The model takes the row first, the reverse of form->cell: this is the cell that cell(1, 0)
    // reads.
    const QModelIndex value = grid->model()->index(0, 1);
    // F2 opens the editor of the current cell, so the cell has to be made current by a click
    // first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(value).center());
    ASSERT_EQ(grid->currentIndex(), value);
    QTest::keyClick(grid, Qt::Key_F2);
    // The editor is a line edit that the grid creates when editing starts. It is found as the
    // visible one among the grid's children, and the test stops here if editing did not begin.
    QLineEdit *editor = nullptr;
    for (QLineEdit *open : grid->findChildren<QLineEdit *>())
        if (open->isVisible())
            editor = open;
    ASSERT_NE(editor, nullptr);
    // With the old 100 selected, the typed 150 replaces it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("150"));
    // Return commits the editor's text to the cell; it has to come before the OK button, which
    // takes the value over to the card.
    QTest::keyClick(editor, Qt::Key_Return);
    click(form.get(), "Button_fundok");
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(form->price->text(), QStringLiteral("150"));
    // Only column 1, row 0 was typed in, yet the funding cell in row 2 follows to 150 too.
    EXPECT_EQ(form->cell(1, 2), QStringLiteral("150"));
}

// Single items at 25, then a batch of 100: the funding cells start empty for every card, so the
// batch's value fills them and it is saved.
TEST_F(FurnitureRegisterForm, TheFundingCellsStartEmptyForEveryCard)
{
    // Two saves run in one open form, so anything the first card leaves in the cells would meet
    // the second.
    openForm();
    click(form.get(), "RadioButton4");
    typeCard(QStringLiteral("25"), 2);
    type(form->fitmentno, year + QStringLiteral("0001"));
    click(form.get(), "SpeedButton3");
    ASSERT_EQ(count(QStringLiteral("fitment")), 2);
    // The three cells are the value itself and the two that typeCard is seen to fill; all have to
    // be empty once the single items are saved.
    for (const auto &[column, row] : {std::pair{1, 0}, std::pair{1, 2}, std::pair{3, 0}})
        EXPECT_EQ(form->cell(column, row), QString()) << column << ',' << row;
    // Drops what the first save asked and reported, so the check for messages below concerns the
    // batch alone.
    op.clear();
    click(form.get(), "RadioButton5");
    typeCard(QStringLiteral("100"), 1);
    // Had 25 stayed in the cell, it would not match the batch's 100 and the save would be refused.
    EXPECT_EQ(form->cell(1, 2), QStringLiteral("100"));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    // Two single items and one batch row make three.
    EXPECT_EQ(count(QStringLiteral("fitment")), 3);
}

TEST_F(FurnitureRegisterForm, ARefusedSaveWritesNothingAndFocusesItsField)
{
    openForm();
    // Leaves a card that would be accepted, with value and funds both at 600, so the changed cell
    // below is the one reason for the refusal.
    typeCard(QStringLiteral("120"), 5);
    // the funds no longer make up 5 × 120
    form->setCell(1, 2, QStringLiteral("650"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("原值应等于财政性资金+其他资金之和！")});
    // The sum is checked before the clerk is asked: 650 against 600 gives the message, and the
    // question about adding the record never comes.
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("fitment")), 0);
    // a unit price that is no number is caught on entering the value
    op.clear();
    form->dj->clear();
    // Focus goes to the unit price first, so that the click really enters the value field and
    // starts the calculation.
    form->dj->setFocus();
    QTest::mouseClick(form->price, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("单价输入错误，请重新输入！")});
}

// Follows one card through a change: found by part of its name, saved, recorded in bdk, then found
// again to read its log.
TEST_F(FurnitureRegisterForm, AModificationFoundByNameIsRecordedAndItsLogShown)
{
    storeFurniture(year + QStringLiteral("0001"), QStringLiteral("U1"), {{"name", QStringLiteral("会议桌")}});
    storeFurniture(year + QStringLiteral("0002"), QStringLiteral("U1"), {{"name", QStringLiteral("椅子")}});
    openForm();
    // 桌 is contained in 会议桌 but not in 椅子, so the list can only lead to card 0001.
    assets::test::LoadFromList(*form, form->edname, QStringLiteral("桌"), QStringLiteral("fitmentno"));
    ASSERT_EQ(form->loadedCard().code(), year + QStringLiteral("0001"));
    EXPECT_EQ(form->price->text(), QStringLiteral("600"));
    EXPECT_EQ(form->Service_nx->value(), 10);
    form->state->setCurrentText(QStringLiteral("闲置"));
    click(form.get(), "SpeedButton3");
    // With a card loaded, the same button asks about modifying and not about adding. value(0)
    // gives an empty text if nothing was asked, so the check fails without an invalid index.
    EXPECT_EQ(op.questions.value(0), QStringLiteral("要修改该记录吗？"));
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where type='家具' and classify='修改'"));
    EXPECT_EQ(record.value("newstate").toString(), QStringLiteral("闲置"));
    // The memo numbers its changes. The state is the one field altered here, so it stands under 1
    // with the old and the new text.
    EXPECT_TRUE(record.value("memo").toString().contains(QStringLiteral("1.原现状：在用 新现状：闲置")));
    EXPECT_EQ(storedFurniture(year + QStringLiteral("0001")).value("sign").toString(), QStringLiteral("8"));
    // the list is emptied; the card is found again and its log shows the record
    EXPECT_TRUE(assets::test::ListedValues(*form, QStringLiteral("fitmentno")).isEmpty());
    // Saving emptied the list, so the card has to be searched for and chosen again before its log
    // can be shown.
    assets::test::Search(form->fitmentno, year + QStringLiteral("0001"));
    assets::test::ChooseListRow(*form, 0, QStringLiteral("fitmentno"));
    click(form.get(), "SpeedButton4");
    // The log repeats the wording that was written to the memo of the bdk record.
    EXPECT_TRUE(form->changeLogText().contains(QStringLiteral("原现状：在用 新现状：闲置")));
}

TEST_F(FurnitureRegisterForm, TheEducationMarkGoesWithTheLoadedCardOnly)
{
    storeFurniture(year + QStringLiteral("0001"), QStringLiteral("U1"),
                   {{"zb_true", QStringLiteral("1")}, {"zb_classifyno", QStringLiteral("JY01")}});
    openForm();
    assets::test::LoadFromList(*form, form->fitmentno, year + QStringLiteral("0001"), QStringLiteral("fitmentno"));
    EXPECT_EQ(form->zb_true->text(), QStringLiteral("1"));
    EXPECT_EQ(form->zb_classifyno->text(), QStringLiteral("JY01"));
    // Switches to a new card while the loaded one is still on screen; the mark and its class
    // number have to go, or the new card would inherit them.
    click(form.get(), "RadioButton1");
    EXPECT_EQ(form->zb_true->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->zb_classifyno->text().isEmpty());
    // the funding cells keep the loaded card's breakdown until the clerk gives the new one
    typeCard(QStringLiteral("600"), 1);
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char(' ')).toStdString();
    // 0001 is taken by the loaded card, so the new one is stored as 0002, with the mark at 0.
    EXPECT_EQ(storedFurniture(year + QStringLiteral("0002")).value("zb_true").toString(), QStringLiteral("0"));
}

TEST_F(FurnitureRegisterForm, TheCustodianSearchListsTheCurrentUnitsCards)
{
    // The two cards share the custodian and differ in number and unit, so A2 can only be left out
    // because it belongs to U2.
    storeFurniture(QStringLiteral("A1"), QStringLiteral("U1"), {{"dutyman", QStringLiteral("赵六")}});
    storeFurniture(QStringLiteral("A2"), QStringLiteral("U2"), {{"dutyman", QStringLiteral("赵六")}});
    openForm();
    click(form.get(), "RadioButton3");
    // Chosen before the custodian is typed, because typing starts the search and the search is
    // made within a department.
    form->office->setCurrentText(QStringLiteral("00001.办公室"));
    // Part of the name is enough: 赵 finds 赵六.
    type(form->dutyman, QStringLiteral("赵"));
    EXPECT_EQ(assets::test::ListedValues(*form, QStringLiteral("fitmentno")), QStringList{QStringLiteral("A1")});
}

// The save button is never pressed here. Number 20240007 exists only on the form, so the printed
// cards have to take their contents from the fields.
TEST_F(FurnitureRegisterForm, ThePrintedCardsShowTheFieldsOnScreen)
{
    // The unit line of the printed cards is expected to show this name.
    db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    openForm();
    typeCard(QStringLiteral("120"), 5);
    type(form->fitmentno, QStringLiteral("20240007"));
    type(form->Brand_name, QStringLiteral("华美"));
    type(form->specs, QStringLiteral("1.2米"));
    type(form->specify, QStringLiteral("HM-1"));
    form->dutyman->setCurrentText(QStringLiteral("王五"));
    form->zd1->setCurrentText(QStringLiteral("自筹"));
    // The two cards share their cells and differ in the title, so one set of checks serves both.
    for (const auto &[item, title] : {std::pair{"N2", u"家具管理卡"}, std::pair{"N3", u"家具增加单"}}) {
        const report::LaidOutDocument card = print(item);
        const QStringList texts = card.texts(0);
        EXPECT_EQ(texts.value(0), QString::fromUtf16(title));
        EXPECT_TRUE(texts.contains(QStringLiteral("单位：第一中学")));
        // The captions are matched with their inner spaces as printed. The amount is the
        // worked-out 120 × 5.
        ExpectCells(card, {{u"家具编号", u"20240007"}, {u"分 类 号", u"902000"}, {u"规 格", u"1.2米"}, {u"数  量", u"5"},
                           {u"金    额", u"600"}, {u"保 管 人", u"王五"}, {u"领用部门", u"00001.办公室"}});
        EXPECT_TRUE(texts.contains(QStringLiteral("制表：") + session.CurUserName));
        // contains compares whole entries, so this rules out a bare 保管： with no name after it.
        EXPECT_FALSE(texts.contains(QStringLiteral("保管：")));
    }
    const report::LaidOutDocument inventory = print("N1");
    EXPECT_EQ(inventory.texts(0).value(0), QStringLiteral("家具用具及其他类"));
    // With 自筹 chosen in zd1, the tick belongs under 非财政性资金 and the other column stays blank. The
    // way of acquisition was not set by the test; 购买 is what the form starts with.
    ExpectCells(inventory, {{u"固定资产编号", u"20240007"}, {u"品        牌", u"华美"}, {u"规格型号", u"HM-1"},
                            {u"价值(元)", u"600"}, {u"财政性资金", u""}, {u"非财政性资金", u"√"}, {u"取得方式", u"购买"},
                            {u"折旧方式", u"不提折旧"}, {u"使  用  人", u"王五"}});
}

TEST_F(FurnitureRegisterForm, PicturesAreStoredByTheirKindAndTheGifIsShownFirst)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString jpg = programDir.filePath(QStringLiteral("photo.jpg"));
    // The ending is in capitals, while the stored file is expected to end in lower-case .gif.
    const QString gif = programDir.filePath(QStringLiteral("photo.GIF"));
    ASSERT_TRUE(image.save(jpg, "JPG"));
    ASSERT_TRUE(QFile::copy(jpg, gif));   // named .gif: stored under .gif whatever it holds
    openForm();
    for (const auto &[file, number, stored] : {std::tuple{jpg, QStringLiteral("20240001"), QStringLiteral("20240001.jpg")},
                                               std::tuple{gif, QStringLiteral("20240002"), QStringLiteral("20240002.gif")}}) {
        // The card is typed afresh in each round, since the save before it cleared the form.
        typeCard(QStringLiteral("100"), 1);
        type(form->fitmentno, number);
        form->Edit_picture->setText(file);
        click(form.get(), "SpeedButton3");
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QFile::exists(ProgramPath(QStringLiteral("jjtx/") + stored))) << stored.toStdString();
        // The path has to be emptied with the card, or the next one would be stored with the same
        // picture.
        EXPECT_TRUE(form->Edit_picture->text().isEmpty());
    }
    // both pictures under one number: the .gif is shown
    QFile::copy(ProgramPath(QStringLiteral("jjtx/20240002.gif")), ProgramPath(QStringLiteral("jjtx/20240001.gif")));
    // The .jpg is overwritten in blue while the .gif copied beside it is still red, so the colour
    // on screen tells which file was loaded.
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(ProgramPath(QStringLiteral("jjtx/20240001.jpg")), "JPG");
    // Typing the number is enough to make the form look for the card's picture.
    type(form->fitmentno, QStringLiteral("20240001"));
    const QImage shown = form->Pan_image->Ima_picture->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // JPEG does not keep colours exactly, so the middle pixel is held to a limit and not to 255.
    // The blue picture would give a red part near 0.
    EXPECT_GT(qRed(shown.pixel(shown.width() / 2, shown.height() / 2)), 200);
}

TEST_F(FurnitureRegisterForm, TheCustodianAndTheDatesFollowWhatTheClerkChoseFirst)
{
    openForm();
    // The name typed as user is carried over to the custodian, which has not been filled yet.
    type(form->username, QStringLiteral("王五"));
    EXPECT_EQ(form->dutyman->currentText(), QStringLiteral("王五"));
    form->buydate->setFocus(Qt::MouseFocusReason);
    // Selects the date already shown, so that the typed one replaces it. The Tab below leaves the
    // field, and after that the two other dates have taken the same day.
    QTest::keyClick(form->buydate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->buydate, QStringLiteral("2024-02-03"));
    QTest::keyClick(form->buydate, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(form->accountdate->text(), QStringLiteral("2024-02-03"));
    EXPECT_EQ(form->optiondate->text(), QStringLiteral("2024-02-03"));
    // Enter moves on in the new-card mode
    form->voucher->setFocus();
    QTest::keyClick(form->voucher, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->invoice);
}

TEST_F(FurnitureRegisterForm, TheManufacturerWindowFindsAndAddsContacts)
{
    // One known company, so the first half of the test takes the path without a question and the
    // second half the path that adds a row.
    db().execute(QStringLiteral("insert into zlk (dw, name, phone) values ('华美家具', '李经理', '123')"));
    openForm();
    click(form.get(), "factoryButton");
    ASSERT_TRUE(form->Panel_factory->isVisible());
    // Typing the full company name looks it up and fills the contact fields from its row.
    type(form->Edit_dw, QStringLiteral("华美家具"));
    EXPECT_EQ(assets::FieldText(form->contactFields.value(QStringLiteral("name"))), QStringLiteral("李经理"));
    click(form.get(), "Button_factoryok");
    // A company that is already there is taken over to the card without asking.
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(form->factory->text(), QStringLiteral("华美家具"));
    EXPECT_FALSE(form->Panel_factory->isVisible());
    // a company not there yet is added when the clerk agrees
    click(form.get(), "factoryButton");
    type(form->Edit_dw, QStringLiteral("新华木器"));
    // The cast gives null if the phone field is not a line edit, so this step depends on the kind
    // of widget used for it.
    type(qobject_cast<QLineEdit *>(form->contactFields.value(QStringLiteral("phone"))), QStringLiteral("456"));
    click(form.get(), "Button_factoryok");
    // No question was asked for the first company, so the list holds this one alone.
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("数据库中找不到对应厂家信息。是否新增？")});
    EXPECT_EQ(db().scalar(QStringLiteral("select phone from zlk where dw='新华木器'")).toString(), QStringLiteral("456"));
    EXPECT_EQ(form->factory->text(), QStringLiteral("新华木器"));
}

TEST_F(FurnitureRegisterForm, TheNumberSettingsComeFromTheSettingsFileAndTheDigitCountIsSaved)
{
    // Written before the form opens, because the form reads its settings then; the unticked box
    // below shows that this one was taken up.
    WriteIniStr(QString(), QStringLiteral("设置"), QStringLiteral("最大编号"), QStringLiteral("其他"));
    // The order of storing matters. 7 is stored last and is also the greater text, while 15 is the
    // greater number; the proposal follows 7, giving 8, padded to 0008.
    storeFurniture(QStringLiteral("15"));
    storeFurniture(QStringLiteral("7"));
    openForm();
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->fitmentno->text(), QStringLiteral("0008"));
    type(form->ComboBox1, QStringLiteral("2"));
    // Saves the digit count to the settings file. The number on screen is renewed only by the
    // clearing below, which turns 0008 into 08.
    click(form.get(), "Button1");
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("设置"), QStringLiteral("数字位数")), QStringLiteral("2"));
    click(form.get(), "SpeedButton2");
    EXPECT_EQ(form->fitmentno->text(), QStringLiteral("08"));
}

TEST_F(FurnitureRegisterForm, TheMenuItemNeedsTheDefaultUnitAndThePopupItemDoesNot)
{
    // The commands are tried with a data module installed for the whole program, so the test has
    // to release it again at the end.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    furnitureModule().registerCommands(registry);
    const ui::Command *menuItem = registry.find(QStringLiteral("N21"));
    const ui::Command *popupItem = registry.find(QStringLiteral("N215"));
    // Both pointers are used below, so the test stops here if either command is not registered.
    ASSERT_TRUE(menuItem && popupItem);
    EXPECT_EQ(menuItem->caption, QStringLiteral("家具登记"));
    EXPECT_TRUE(menuItem->needsDefaultUnit);
    EXPECT_EQ(popupItem->caption, QStringLiteral("家具"));
    EXPECT_FALSE(popupItem->needsDefaultUnit);
    // The factory hands over a dialog without a parent, so the test owns it and has to destroy it.
    std::unique_ptr<QDialog> opened(popupItem->factory(nullptr));
    EXPECT_EQ(opened->objectName(), QStringLiteral("Frm_jggl"));
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("家具登记"));
    // The dialog goes before the data module is released, so it never outlives the module it was
    // opened with.
    opened.reset();
    ReleaseDataM1();
}

TEST_F(FurnitureRegisterForm, TheQueryButtonOpensTheSingleItemQueryThroughItsCommand)
{
    QStringList opened;
    ui::Command query;
    query.name = QStringLiteral("N39");
    // Replaces the real query with an action that only notes its call, so the test shows which
    // command the button runs without opening another window.
    query.action = [&opened](QWidget *) { opened << QStringLiteral("N39"); };
    commands.add(query);
    // The registry gets its database and session before the button is clicked.
    commands.setHost(nullptr, &db(), &session);
    openForm();
    click(form.get(), "SpeedButton10");
    EXPECT_EQ(opened, QStringList{QStringLiteral("N39")});
    // Opening the query leaves the register open behind it.
    EXPECT_TRUE(form->isVisible());
}

}  // namespace

}  // namespace quorin::furniture::test
