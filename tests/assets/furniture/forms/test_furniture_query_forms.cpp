// The furniture queries, the property ledger and the acceptance prints as the operator drives
// them: the commands that open them, criteria checked and typed, lists with their total rows,
// saved columns coming back, the export read back, batch commands and the laid-out prints.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "FormDriver.h"
#include "FurnitureDb.h"
#include "assets/common/forms/QueryConditionPanel.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/furniture/forms/Frm_fitmx.h"
#include "assets/furniture/forms/Frm_jgcx.h"
#include "assets/furniture/forms/Frm_jgdxcx.h"
#include "assets/furniture/forms/Frm_jgk.h"
#include "assets/furniture/logic/FurnitureLists.h"
#include "ui/units/UnitListPanel.h"
#include "core/data/DataModule.h"
#include "office/XlsxReader.h"
#include "report/LaidOutDocument.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"

namespace quorin::furniture::test {

using namespace Qt::StringLiterals;

namespace {

// Joins the furniture database with the form driver: SetUp fills the lookup data first and starts
// the forms last, so a form opened by a test finds units, keepers and conditions in place.
class FurnitureFormsDb : public FurnitureDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FurnitureDb::SetUp();
        // The column choices that forms save go to ptsz. Rows left by one test would hide columns
        // in the next and upset the row counts checked below.
        db().execute(u"delete from ptsz"_s);
        seedUnitLibrary();
        // The two lookup kinds are cleared before being filled, so they hold exactly the four
        // entries inserted here.
        db().execute(u"delete from classify where classify in ('领/管员', '仪器现状')"_s);
        const QString entry = u"insert into classify (classify, code, name) values (?, ?, ?)"_s;
        db().execute(entry, {u"领/管员"_s, u"01"_s, u"王五"_s});
        db().execute(entry, {u"领/管员"_s, u"02"_s, u"李四"_s});
        db().execute(entry, {u"仪器现状"_s, u"01"_s, u"在用"_s});
        db().execute(entry, {u"仪器现状"_s, u"02"_s, u"闲置"_s});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(FurnitureFormsDb, CommandsOpenTheQueriesTheLedgerAndThePrints)
{
    // The data module is installed over the test database for the length of this test and released
    // at its end, so that it does not outlive the test.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    furnitureModule().registerCommands(registry);
    assets::test::ExpectCommands(registry, u"家具管理"_s,
                                 {{"N39", u"家具单项查询", "Frm_jgdxcx", u"家具单项查询", false},
                                  {"N41", u"家具组合查询", "frm_jgcx", u"家具综合查询", false},
                                  {"N71", u"家具财产账", "Frm_fitmx", u"家具财产账", false},
                                  {"N129", u"入库验收清单和卡片", "Frm_jgk", u"家具验收清单和卡片", false}});
    EXPECT_EQ(registry.find(u"N41"_s)->logText, u"进入家具组合查询"_s);
    ReleaseDataM1();
}

TEST_F(FurnitureFormsDb, SingleQueryListsCheckedCriteriaAndItsColumnsComeBackFromPtsz)
{
    storeFurniture(u"20230001"_s);
    // The expected totals come from this card and the one before: 2 + 2 = 4 pieces and 600 + 900 =
    // 1500.00. The next card has sign 1, unlike the 0 of a live card, and must not be listed or
    // counted.
    storeFurniture(u"20230002"_s, u"U1"_s, {{"dutyman", u"李四"_s}, {"price", 900.0}});
    storeFurniture(u"20230003"_s, u"U1"_s, {{"sign", u"1"_s}});
    // another unit's card is that unit's list
    storeFurniture(u"20230004"_s, u"U2"_s, {{"dutyman", u"李四"_s}});
    {
        // The block ends this form's life before the second one is opened below, so what the
        // second shows must come from ptsz and not from a form still in memory.
        auto form = open<TFrm_jgdxcx>();
        click(form.get(), "btnPreview");   // nothing to print yet
        EXPECT_EQ(op.messages.value(0), u"无记录，请先查询!"_s);

        click(form.get(), "btnFind");
        // The last row is the total row. This list fills its number with four spaces, so the
        // expected column has one entry more than there are cards.
        EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), (QStringList{u"20230001"_s, u"20230002"_s, u"    "_s}));
        EXPECT_EQ(column(form->DBGrid1, u"name"_s).last(), u"合计："_s);
        EXPECT_EQ(form->StatusBar1->text(), u"合计数量：4   合计金额：1500.00"_s);

        // A click on a criterion toggles it: this one switches the keeper filter on, and it stays
        // on for the searches that follow.
        form->criteria.at(6)->click();   // 保管人
        // Focus can be checked only when the window is active, which an offscreen run may not
        // grant, so an inactive window passes too.
        EXPECT_TRUE(form->cbDutyman->hasFocus() || !form->isActiveWindow());
        form->cbDutyman->setCurrentText(u"李四"_s);
        click(form.get(), "btnFind");
        // 20230004 has the same keeper but belongs to U2, so one card and the total row remain.
        EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), (QStringList{u"20230002"_s, u"    "_s}));

        form->criteria.at(1)->click();   // 单价, not a number
        type(form->edDj, u"abc"_s);
        click(form.get(), "btnFind");
        // A price that is not a number leaves no list open, instead of a list that ignores the
        // criterion.
        EXPECT_FALSE(form->isListOpen());
        // The second click switches the price criterion off again. The search after it reopens the
        // list, which the print below needs.
        form->criteria.at(1)->click();
        click(form.get(), "btnFind");

        click(form.get(), "btnSetup");
        ASSERT_TRUE(form->pnlFields->isVisible());
        ASSERT_EQ(form->chkFields->count(), 20);
        EXPECT_EQ(form->chkFields->item(3)->text(), u"型号"_s);
        // Item 3 is the caption 型号, whose grid column is specify. The same choice is checked in
        // the grid, in the print and in ptsz.
        form->chkFields->item(3)->setCheckState(Qt::Unchecked);
        click(form.get(), "btnSaveFields");
        EXPECT_FALSE(form->pnlFields->isVisible());
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"specify"_s));

        click(form.get(), "btnPreview");
        // One document in all, which also shows that the first press of the button, before any
        // search, printed nothing.
        ASSERT_EQ(documents.previewed.size(), 1);
        const QString printed = documents.previewed.first().toPlainText();
        EXPECT_TRUE(printed.contains(u"家具设备一览表"_s));
        EXPECT_TRUE(printed.contains(u"第一中学"_s));
        EXPECT_TRUE(printed.contains(u"合计："_s));
        EXPECT_FALSE(printed.contains(u"型号"_s));
    }
    // one row per column of the list, the unit's hidden one too
    EXPECT_EQ(count(u"ptsz"_s, u"tname='家具单项查询'"_s), 21);
    // An unchecked column is kept as a row with islist 0 and not dropped, so the count of 21 (20
    // offered fields and the hidden unit) holds.
    EXPECT_EQ(count(u"ptsz"_s, u"tname='家具单项查询' and pname='型号' and islist=0"_s), 1);
    auto again = open<TFrm_jgdxcx>();
    click(again.get(), "btnFind");
    EXPECT_FALSE(again->DBGrid1->isColumnVisible(u"specify"_s));
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(u"name"_s));
}

TEST_F(FurnitureFormsDb, LedgerListsTheThresholdsCardsExportsItsCellsAndKeepsItsColumns)
{
    // Sets the price threshold of the ledger. The cards at 300 and 450.5 are listed and the one at
    // 299 is not, so a price equal to the threshold counts as reaching it.
    db().execute(u"update base set base1=300"_s);
    storeFurniture(u"20230002"_s, u"U1"_s, {{"classifyno", u"901000"_s}});
    storeFurniture(u"20230001"_s, u"U1"_s, {{"dj", 299.0}});
    storeFurniture(u"20230003"_s, u"U1"_s, {{"dj", 450.5}, {"num", 1}, {"price", 450.5}});
    // QTemporaryDir deletes its folder when it goes out of scope, so it is declared outside the
    // block that writes and reads the export.
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"ledger.xlsx"_s);
    {
        auto form = open<TFrm_fitmx>();
        // Filtering by keeper with none chosen ends in a message. The box is cleared again so that
        // the next run goes through.
        form->CheckBox2->setChecked(true);
        click(form.get(), "btnRun");
        EXPECT_EQ(op.messages.value(0), u"请选择保管人！"_s);
        form->CheckBox2->setChecked(false);
        form->RadioButton2->setChecked(true);   // 按编号排序
        click(form.get(), "btnRun");
        EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), (QStringList{u"20230002"_s, u"20230003"_s, QString()}));
        EXPECT_EQ(column(form->DBGrid1, u"name"_s).last(), u"合计："_s);
        // 2 + 1 = 3 pieces, and 600 + 450.5 = 1050.5.
        EXPECT_EQ(form->StatusBar1->text(), u"总计数量：  3 ;  总计金额： 1050.5元."_s);

        ASSERT_TRUE(form->exportTo(path));
        const office::SheetData sheet = office::XlsxReader(path).sheet(0);
        // One caption row, two cards and the total row. Grid row 0 is therefore sheet row 1, hence
        // the row + 1 in the loop.
        ASSERT_EQ(sheet.rowCount(), 4);
        // every cell as the grid holds it: figures as numbers, the rest as text
        const QStringList fields = LedgerFields();
        const QStringList figures{u"num"_s, u"dj"_s, u"price"_s};
        for (int row = 0; row < 3; ++row) {
            for (int c = 0; c < fields.size(); ++c) {
                const QVariant held = form->DBGrid1->value(row, fields.at(c));
                // Figures are compared as doubles, because their text form may differ between grid
                // and sheet while the value is the same.
                if (figures.contains(fields.at(c)))
                    EXPECT_DOUBLE_EQ(sheet.cell(row + 1, c).toDouble(), held.toDouble()) << row << "," << c;
                else
                    EXPECT_EQ(sheet.cell(row + 1, c).toString(), held.toString()) << row << "," << c;
            }
        }
        EXPECT_EQ(sheet.cell(0, 1).toString(), u"家具编号"_s);

        click(form.get(), "btnSetup");
        ASSERT_EQ(form->chkFields->count(), 18);
        // Item 16 stands for the column class6. Hiding it here must still hold in the form opened
        // after the block.
        form->chkFields->item(16)->setCheckState(Qt::Unchecked);   // 对应6类号
        click(form.get(), "btnSaveFields");
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"class6"_s));
    }
    auto again = open<TFrm_fitmx>();
    click(again.get(), "btnRun");
    EXPECT_FALSE(again->DBGrid1->isColumnVisible(u"class6"_s));
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(u"fitmentno"_s));
}

TEST_F(FurnitureFormsDb, CombinedQueryTransfersTheSelectedCardsAndPrintsTheApplications)
{
    // The id is kept to prove later that the transfer changed this very row.
    const int first = storeFurniture(u"20230001"_s);
    storeFurniture(u"20230002"_s, u"U1"_s, {{"name", u"书柜"_s}});
    // The same number in another unit: a transfer that matched on the number alone would move this
    // card too.
    storeFurniture(u"20230001"_s, u"U2"_s);
    auto form = open<Tfrm_jgcx>();
    EXPECT_FALSE(form->findChild<QPushButton *>(u"btnTransfer"_s)->isEnabled());
    click(form.get(), "btnQuery");
    assets::QueryConditionPanel *panel = form->conditionPanel;
    ASSERT_TRUE(panel->chooseField(u"classifyno"_s));
    panel->cboOper->setCurrentText(u"like"_s);
    // The pattern takes every class beginning with 902, so both U1 cards, of class 902000, match.
    type(panel->edValue, u"902%"_s);
    click(form.get(), "btnAdd");
    click(form.get(), "btnRun");
    ASSERT_TRUE(form->isListOpen()) << op.messages.join(u"; "_s).toStdString();
    ASSERT_EQ(form->units->currentUnitCode(), u"U1"_s) << op.messages.join(u"; "_s).toStdString()
                                                       << panel->conditions().entries().join(u";"_s).toStdString();
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), (QStringList{u"20230001"_s, u"20230002"_s}));
    // Two cards of 2 pieces and 600 each give 4 and 1200.00.
    EXPECT_EQ(form->StatusBar1->text(), u"合计数量(台/件):4  合计金额(元):1200.00"_s);

    // the application form over the first row alone, chosen in the grid
    form->DBGrid1->selectionModel()->select(form->DBGrid1->gridModel()->index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // No answer is queued, and the driver then takes the question as agreed. The print holds the
    // selected desk without the bookcase, and its totals are that one card's 2 pieces and 600.00.
    click(form.get(), "btnScrapping");
    EXPECT_EQ(op.questions.last(), u"系统检测到有一条或多条记录被选中！\n是否以多选记录做打印记录"_s);
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString printed = documents.previewed.first().toPlainText();
    EXPECT_TRUE(printed.contains(u"办公桌"_s));
    EXPECT_FALSE(printed.contains(u"书柜"_s));
    EXPECT_TRUE(printed.contains(u"数量：2    金额：600.00"_s));

    // the transfer of the selected card: the other unit's card of that number stays
    click(form.get(), "btnTransfer");
    ASSERT_TRUE(form->pnlTransfer->isVisible());
    // The row selected for the print is still selected, so the transfer works on it without a new
    // choice.
    EXPECT_TRUE(form->usesSelectedRows());
    form->ComboBox_office->setCurrentText(u"00002、财务处"_s);
    click(form.get(), "btnTransferOk");
    EXPECT_EQ(op.messages.last(), u"完成财产划转!"_s);
    // A finished transfer closes the list and empties the conditions, so the old result is not
    // left standing with departments that have changed.
    EXPECT_FALSE(form->isListOpen());
    EXPECT_TRUE(panel->conditions().isEmpty());
    EXPECT_EQ(storedFurniture(u"20230001"_s).value("office").toString(), u"00002、财务处"_s);
    // The moved card has its old id, so it was updated in place and not stored anew.
    EXPECT_EQ(db().scalar(u"select id from fitment where office='00002、财务处'"_s).toInt(), first);
    EXPECT_EQ(storedFurniture(u"20230002"_s).value("office").toString(), u"00001.办公室"_s);
    EXPECT_EQ(storedFurniture(u"20230001"_s, u"U2"_s).value("office").toString(), u"00001.办公室"_s);
}

TEST_F(FurnitureFormsDb, AcceptanceFormPrintsTheListCardsAndLabels)
{
    // Buyer and keeper get different names here, unlike the default card, so that the prints show
    // which of the two they put in which place.
    storeFurniture(u"20230001"_s, u"U1"_s,
                   {{"optiondate", u"1999-12-25"_s}, {"specify", u"A1"_s}, {"specs", u"120cm"_s}, {"field2", u"三楼"_s},
                    {"username", u"张采购"_s}, {"dutyman", u"王保管"_s}});
    storeFurniture(u"20230002"_s, u"U1"_s, {{"optiondate", u"2024-01-01"_s}});
    storeFurniture(u"20230003"_s, u"U1"_s, {{"optiondate", u"1999-12-25"_s}, {"sign", u"1"_s}});
    storeFurniture(u"20230004"_s, u"U2"_s, {{"optiondate", u"1999-12-25"_s}});
    auto form = open<TFrm_jgk>();
    // Before a search the print buttons are off, and a direct call to print the card reports
    // false.
    EXPECT_FALSE(form->Button_list->isEnabled());
    EXPECT_FALSE(form->Button_label->isEnabled());
    EXPECT_FALSE(form->printCard1());

    form->RadioButton3->setChecked(true);
    // The stored numbers all begin with 2023, so this range finds nothing. An empty result still
    // enables the labels but not the list.
    type(form->startfix, u"2024"_s);
    type(form->endfix, u"2025"_s);
    click(form.get(), "Button_query");
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_TRUE(form->Button_label->isEnabled());
    EXPECT_FALSE(form->Button_list->isEnabled());

    form->RadioButton2->setChecked(true);   // registered on 1999-12-25, as the dates start
    click(form.get(), "Button_query");
    // Three cards carry this date, but 20230003 has sign 1 and 20230004 belongs to U2, which
    // leaves one.
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), QStringList{u"20230001"_s});
    ASSERT_TRUE(form->Button_list->isEnabled());

    // The order of the buttons fixes the places of the documents read below: list 0, first card 1,
    // second card 2, labels 3.
    for (const char *button : {"Button_list", "Button_card1", "Button_card2", "Button_label"})
        click(form.get(), button);
    ASSERT_EQ(documents.previewed.size(), 4);
    const QString list = documents.previewed.at(0).toPlainText();
    // A1120cm is specify "A1" and specs "120cm" printed together with nothing between them.
    for (const QString &text : {u"固定资产验收清单"_s, u"财产编号"_s, u"A1120cm"_s, u"三楼"_s, u"合计数量："_s, u"填单："_s})
        EXPECT_TRUE(list.contains(text)) << text.toStdString();
    const QString card1 = documents.previewed.at(1).toPlainText();
    for (const QString &text : {u"家具管理卡"_s, u"办公室"_s, u"张采购"_s, u"王保管"_s, u"保管："_s})
        EXPECT_TRUE(card1.contains(text)) << text.toStdString();
    // The first card shows the department's name without its code, while the second card prints
    // the code. The card number 20230001 does not contain 00001, so it cannot upset either check.
    EXPECT_FALSE(card1.contains(u"00001"_s));
    const QString card2 = documents.previewed.at(2).toPlainText();
    for (const QString &text : {u"家具设备管理卡"_s, u"00001"_s, u"负责人:张采购"_s, u"保管人:王保管"_s, u"存"_s})
        EXPECT_TRUE(card2.contains(text)) << text.toStdString();
    const QString labels = documents.previewed.at(3).toPlainText();
    for (const QString &text : {u"家具编号：20230001"_s, u"家具名称：办公桌"_s, u"使用部门：00001.办公室"_s})
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();

    // a department coded as the unit itself selects every live card of the unit
    form->RadioButton1->setChecked(true);
    form->office->setCurrentText(u"00000.本单位"_s);
    click(form.get(), "Button_query");
    // 20230002 appears although its date differs, since the search now goes by department. The
    // card with sign 1 and the one of U2 stay out.
    EXPECT_EQ(column(form->DBGrid1, u"fitmentno"_s), (QStringList{u"20230001"_s, u"20230002"_s}));
}

}  // namespace

}  // namespace quorin::furniture::test
