// The book queries, the property account and the acceptance prints as the operator drives them:
// the commands that open them, units chosen and clicked, criteria ticked and typed, the export read
// back, saved columns, composed conditions and the laid-out prints.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "BooksDb.h"
#include "FormDriver.h"
#include "assets/books/BooksModule.h"
#include "assets/books/forms/Frm_tscx.h"
#include "assets/books/forms/Frm_tsdxcx.h"
#include "assets/books/forms/Frm_tsk.h"
#include "assets/books/forms/Frm_tsmx.h"
#include "assets/books/logic/BookQueries.h"
#include "assets/common/forms/QueryConditionPanel.h"
#include "core/data/DataModule.h"
#include "office/XlsxReader.h"
#include "report/LaidOutDocument.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::books::test {

using namespace Qt::StringLiterals;

namespace {

// Joins the book database with the form driver. The database is made ready first and the forms are
// started last, so a form opened by a test finds the unit library and the book kinds in place;
// TearDown stops the forms again.
class BookFormsDb : public BooksDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BooksDb::SetUp();
        // These two tables are not among the names BooksDb adds for emptying. Column settings that
        // one test saves in ptsz would otherwise change the grids of the next.
        for (const char *table : {"ptsz", "lsh"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        seedUnitLibrary();
        // Only the book kinds are replaced; the other classify entries stay. The code of each kind
        // is the first two characters of its name, so 中文图书 gets 中文.
        db().execute(u"delete from classify where classify='图书类型'"_s);
        for (const char16_t *type : {u"中文图书", u"外文图书"})
            db().execute(u"insert into classify (classify, code, name) values ('图书类型', ?, ?)"_s,
                         {QString::fromUtf16(type).left(2), QString::fromUtf16(type)});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(BookFormsDb, CommandsOpenTheQueriesTheAccountAndThePrints)
{
    // The data module is handed over with its ownership and works on this test's database, so it
    // is released at the end of the test.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    booksModule().registerCommands(registry);
    assets::test::ExpectCommands(registry, u"图书管理"_s,
                                 {{"N111", nullptr, "Frm_tsdxcx", u"图书资料综合查询", false},
                                  {"N112", nullptr, "frm_tscx", u"图书资料组合查询", false},
                                  {"N107", nullptr, "Frm_tsmx", u"图书资料财产账", false},
                                  {"N131", nullptr, "Frm_tsk", u"图书验收清单和卡片", false}});
    ReleaseDataM1();
}

TEST_F(BookFormsDb, IntegratedQueryListsAClickedUnitAndTheChosenUnitsCriteria)
{
    // The values lie below, on and above the bound of 300 used later. The third card has state 1
    // and must not appear, and the fourth belongs to U2, so it shows up only when that unit is
    // included.
    storeBook(u"20230001"_s, u"U1"_s, {{"total", 30.0}});
    storeBook(u"20230002"_s, u"U1"_s, {{"total", 300.0}});
    storeBook(u"20230003"_s, u"U1"_s, {{"state", u"1"_s}});
    storeBook(u"20230004"_s, u"U2"_s, {{"total", 3000.0}});
    auto form = open<TFrm_tsdxcx>();
    EXPECT_FALSE(form->pnlCriteria->isVisible());

    // a click on the own unit lists its live cards at once
    ui::DataGrid *unitGrid = form->units->grid();
    // The column is looked up by field name, so the click still lands on the right cell when
    // columns are moved. The mouse event goes to the viewport, where the grid receives its clicks.
    const int nameColumn = unitGrid->gridModel()->fieldIndex(u"a1"_s);
    QTest::mouseClick(unitGrid->viewport(), Qt::LeftButton, {},
                      unitGrid->visualRect(unitGrid->model()->index(0, nameColumn)).center());
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"20230001"_s, u"20230002"_s}));
    // Two live cards of 2 copies give 4.00, and 30 + 300 gives 330.00; the card with state 1 adds
    // nothing to either sum.
    EXPECT_EQ(form->StatusBar1->text(), u"  合计记录数: 2  合计数量: 4.00  合计金额: 330.00"_s);

    // the unit with the units below it, then the value criterion compared as a number
    click(form.get(), "btnQuery");
    ASSERT_TRUE(form->pnlCriteria->isVisible());
    form->CheckBox4->click();
    form->cboOperator->setCurrentText(u">="_s);
    type(form->edValue, u"300"_s);
    click(form.get(), "btnRun");
    // 300 meets the bound exactly and is kept, 30 falls below it, and the 3000 of U2 comes in
    // because the units below are now included. A run that succeeds also closes the criteria
    // panel.
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"20230002"_s, u"20230004"_s}));
    EXPECT_FALSE(form->pnlCriteria->isVisible());

    // a value that is no number is refused naming the field; the list and the status stay
    click(form.get(), "btnQuery");
    // The middle character is the letter O. The criterion is still ticked from the run before, so
    // its value is checked again.
    type(form->edValue, u"3O0"_s);
    click(form.get(), "btnRun");
    EXPECT_TRUE(op.messages.last().startsWith(u"资产价值"_s)) << op.messages.last().toStdString();
    EXPECT_TRUE(form->pnlCriteria->isVisible());
    EXPECT_TRUE(form->StatusBar1->text().contains(u"合计记录数: 2"_s));

    // the classification chooser writes the code of the node double-clicked
    form->findChild<QPushButton *>(u"btnClasses"_s)->click();
    ASSERT_TRUE(form->tvClasses->isVisible());
    QTreeWidgetItem *books = form->tvClasses->topLevelItem(0)->child(0);
    // The signal is emitted directly, so the test need not expand the tree or find the node's
    // place on the screen.
    emit form->tvClasses->itemDoubleClicked(books, 0);
    EXPECT_EQ(form->edClassifyno->text(), u"851000"_s);
    EXPECT_FALSE(form->tvClasses->isVisible());

    // the name search lists the units whose names hold the words typed
    type(form->edSearch, u"第二"_s);
    click(form.get(), "btnSearch");
    EXPECT_EQ(form->units->currentUnitCode(), u"U2"_s);
    type(form->edSearch, u",第二"_s);
    click(form.get(), "btnSearch");
    EXPECT_EQ(op.messages.last(), u"查询数据第一位不能为\",\"号"_s);

    // the unit tree: nothing checked
    form->PageControl1->setCurrentIndex(1);
    // The tree is filled by hand with U1 above U2 and U3, so the first child of the top item is
    // U2.
    form->TreeView1->setUnits(
        {{u"U1"_s, u"U1.第一中学"_s, {{u"U2"_s, u"U2.第二中学[1U2"_s, {}}, {u"U3"_s, u"U3.第三中学[1U3"_s, {}}}}});
    click(form.get(), "btnChecked");
    EXPECT_EQ(op.messages.last(), u"请至少选中一个查询单位"_s);
    form->TreeView1->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    click(form.get(), "btnChecked");
    // The box was ticked earlier and this click clears it. The value field still holds 3O0, which
    // would have the run refused again if the criterion stayed on.
    form->CheckBox4->click();   // no value criterion
    click(form.get(), "btnRun");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"20230004"_s});
}

TEST_F(BookFormsDb, IntegratedQueryExportsTheGridsCellsAsTextAndKeepsItsColumns)
{
    // 30.5 is 2 copies at 15.25; the single decimal lets the export show whether the grid's
    // two-decimal text is written. The second title carries quotation marks to see that they come
    // through unchanged.
    storeBook(u"20230001"_s, u"U1"_s, {{"total", 30.5}, {"price", 15.25}});
    storeBook(u"20230002"_s, u"U1"_s, {{"name", u"'引号'"_s}});
    db().execute(u"insert into ptsz (tname,pname,islist,indx,wscore) values ('图书综合管理','编号',1,1,3)"_s);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"books.xlsx"_s);
    {
        // The form lives in this inner block, so it is gone before the second one opens. What the
        // second form shows must therefore come from the database and not from the first window.
        auto form = open<TFrm_tsdxcx>();
        // saving the columns while no result is shown changes nothing
        click(form.get(), "btnSetup");
        // Without a result the field list is empty. Saving it must not wipe the stored setting, so
        // the one ptsz row is still counted afterwards.
        EXPECT_EQ(form->chkFields->count(), 0);
        click(form.get(), "btnSaveFields");
        EXPECT_EQ(count(u"ptsz"_s, u"tname='图书综合管理'"_s), 1);
        EXPECT_FALSE(form->exportTo(path));
        click(form.get(), "btnPreview");
        EXPECT_EQ(op.messages.last(), u"无记录，请先查询!"_s);

        click(form.get(), "btnQuery");
        click(form.get(), "btnRun");
        // An assertion, because the loops below read rows 0 and 1 of the model.
        ASSERT_EQ(form->rowCount(), 2);
        // a shown column saved narrower than 5 comes back 60 wide
        EXPECT_EQ(form->DBGrid1->fieldWidth(u"code"_s), 60);

        ASSERT_TRUE(form->exportTo(path));
        const office::SheetData sheet = office::XlsxReader(path).sheet(0);
        // One row of captions and two cards.
        ASSERT_EQ(sheet.rowCount(), 3);
        const QStringList fields = IntegratedFields();
        ui::GridModel *model = form->DBGrid1->gridModel();
        for (int c = 0; c < fields.size(); ++c) {
            // The sheet follows the order of IntegratedFields, while the grid may hold its columns
            // in another, so each field is looked up in the model. Sheet row 0 is the captions,
            // hence row + 1 for the cards.
            const int logical = model->fieldIndex(fields.at(c));
            EXPECT_EQ(sheet.cell(0, c).toString(), model->caption(logical));
            for (int row = 0; row < 2; ++row) {
                const QVariant cell = sheet.cell(row + 1, c);
                const QVariant held = model->rawValue(row, logical);
                // A null value is exported as an empty cell; any other value must read as the grid
                // displays it.
                EXPECT_EQ(cell.toString(), held.isNull() ? QString() : model->displayText(logical, held)) << row << "," << c;
                // The type is checked for filled cells alone: numbers and dates too must be stored
                // as text.
                if (!cell.toString().isEmpty()) {
                    EXPECT_EQ(cell.typeId(), QMetaType::QString) << row << "," << c;
                }
            }
        }
        EXPECT_EQ(sheet.cell(1, fields.indexOf(u"total"_s)).toString(), u"30.50"_s);

        click(form.get(), "btnPreview");
        ASSERT_EQ(documents.previewed.size(), 1);
        const report::LaidOutDocument &printed = documents.previewed.first();
        EXPECT_EQ(printed.orientation, QPageLayout::Landscape);
        EXPECT_TRUE(printed.toPlainText().contains(u"图书资产一览表"_s));
        EXPECT_TRUE(printed.toPlainText().contains(u"第一中学"_s));

        click(form.get(), "btnSetup");
        ASSERT_EQ(form->chkFields->count(), fields.size());
        // The position counts from 0 in the order of IntegratedFields. If that order changes,
        // another column is unticked here and the checks on classify and 类型 below fail.
        form->chkFields->item(3)->setCheckState(Qt::Unchecked);   // 类型
        click(form.get(), "btnSaveFields");
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"classify"_s));
    }
    // The setting is stored under the column's caption, not its field name, with islist=0 for a
    // hidden column.
    EXPECT_EQ(count(u"ptsz"_s, u"tname='图书综合管理' and pname='类型' and islist=0"_s), 1);
    auto again = open<TFrm_tsdxcx>();
    click(again.get(), "btnQuery");
    click(again.get(), "btnRun");
    EXPECT_FALSE(again->DBGrid1->isColumnVisible(u"classify"_s));
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(u"name"_s));
}

TEST_F(BookFormsDb, CombinedQueryListsTheLiveCardsOfOrConditionsAndPrintsThem)
{
    // The apostrophe tests that a typed value cannot end the quoted text of the condition early.
    // The third card has the same title but state 1: it would slip in if the OR were not kept
    // apart from the test for live cards.
    storeBook(u"20230001"_s, u"U1"_s, {{"name", u"红楼梦"_s}});
    storeBook(u"20230002"_s, u"U1"_s, {{"name", u"It's"_s}});
    storeBook(u"20230003"_s, u"U1"_s, {{"name", u"It's"_s}, {"state", u"1"_s}});
    auto form = open<Tfrm_tscx>();
    EXPECT_FALSE(form->previewList());
    click(form.get(), "btnConditions");
    assets::QueryConditionPanel *panel = form->conditionPanel;
    ASSERT_TRUE(panel->chooseField(u"name"_s));
    // no operator chosen yet
    type(panel->edValue, u"红楼梦"_s);
    // With a field and a value but no operator the condition is refused, and the panel stays
    // usable for the complete one that follows.
    click(form.get(), "btnAdd");
    EXPECT_EQ(op.messages.last(), u"条件表达式不正确,请重新定义！"_s);
    panel->cboOper->setCurrentText(u"="_s);
    type(panel->edValue, u"红楼梦"_s);
    click(form.get(), "btnAdd");
    click(form.get(), "btnAdd");   // the value box was emptied
    EXPECT_EQ(op.messages.last(), u"请输入查询值"_s);
    panel->rdoOr->setChecked(true);
    type(panel->edValue, u"It's"_s);
    click(form.get(), "btnAdd");
    // The second condition carries its connector in front, and the apostrophe is shown once, as
    // typed.
    EXPECT_EQ(panel->lstConditions->item(1)->text(), u".或者. 名称 =  'It's'"_s);
    click(form.get(), "btnRun");
    ASSERT_TRUE(form->isListOpen()) << op.messages.join(u"; "_s).toStdString();
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"20230001"_s, u"20230002"_s}));
    // Two cards of 2 copies worth 60 each: 4 copies and 120 in all.
    EXPECT_EQ(form->StatusBar1->text(), u"合计数量(册):4  合计金额(元):120"_s);

    ASSERT_TRUE(form->previewList());
    ASSERT_TRUE(form->printList());
    ASSERT_EQ(documents.previewed.size(), 1);
    ASSERT_EQ(documents.printed.size(), 1);
    // Preview and print are held to the same texts. The two conditions appear on one line, joined
    // by the connector of the second.
    for (const report::LaidOutDocument *document : {&documents.previewed.first(), &documents.printed.first()}) {
        const QString text = document->toPlainText();
        for (const QString &t : {u"图书资料组合查询"_s, u"条件：名称 =  '红楼梦'.或者. 名称 =  'It's'"_s, u"单位：第一中学"_s,
                                 u"编号"_s, u"登记日期"_s, u"红楼梦"_s, u"总计数量："_s, u"总计金额："_s, u"打印时间："_s})
            EXPECT_TRUE(text.contains(t)) << t.toStdString();
    }
}

TEST_F(BookFormsDb, AccountListsTheCardsWithTheTotalRowAndPrintsThem)
{
    // The higher number is stored first, so the ascending order expected below must come from the
    // query and not from the order of insertion.
    storeBook(u"20230002"_s, u"U1"_s, {{"classify", u"外文图书"_s}, {"field1", u"曹雪芹"_s}});
    storeBook(u"20230001"_s, u"U1"_s);
    auto form = open<TFrm_tsmx>();
    EXPECT_FALSE(form->ComboBox2->isEnabled());
    // Ticking the box turns the kind filter on with nothing chosen yet; the run is then refused
    // and no list is opened.
    form->CheckBox2->click();
    click(form.get(), "btnRun");
    EXPECT_EQ(op.messages.last(), u"请选择类别！"_s);
    EXPECT_FALSE(form->isListOpen());
    form->ComboBox2->setCurrentText(u"外文图书"_s);
    click(form.get(), "btnRun");
    // The total row has four blanks as its code and stands last, although blanks would sort before
    // the digits.
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"20230002"_s, u"    "_s}));
    form->CheckBox2->click();
    click(form.get(), "btnRun");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"20230001"_s, u"20230002"_s, u"    "_s}));
    EXPECT_EQ(column(form->DBGrid1, u"name"_s).last(), u"合计："_s);
    // The sums cover the two cards, 2 + 2 copies and 60 + 60. Had the total row been counted as
    // well, they would be 8 and 240.
    EXPECT_EQ(form->StatusBar1->text(), u"总计数量：  4 ;  总计金额： 120元."_s);
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(u"accountdate"_s));

    click(form.get(), "btnPreview");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    for (const QString &t : {u"图书资料财产账"_s, u"第一中学"_s, u"图书编号"_s, u"著者"_s, u"曹雪芹"_s, u"合计："_s})
        EXPECT_TRUE(text.contains(t)) << t.toStdString();
    EXPECT_FALSE(text.contains(u"报帐时间"_s));
}

TEST_F(BookFormsDb, AcceptanceFormPrintsTheListAndOneCardPerBook)
{
    // The first date equals the start the form proposes, so the card shows that the bound is
    // inclusive. The second must lie after the day the test runs, to keep that card out of the
    // query by date.
    storeBook(u"20230001"_s, u"U1"_s, {{"optiondate", u"1999-12-25"_s}, {"zd2", u"二楼"_s}});
    storeBook(u"20230002"_s, u"U1"_s, {{"optiondate", u"2030-01-01"_s}});
    auto form = open<TFrm_tsk>();
    EXPECT_FALSE(form->printCards());
    // before any query the list prints its headings alone
    click(form.get(), "Button_list");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.at(0).toPlainText().contains(u"固定资产验收清单"_s));
    EXPECT_FALSE(documents.previewed.at(0).toPlainText().contains(u"红楼梦"_s));

    click(form.get(), "Button_query");   // from 1999-12-25 to today
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"20230001"_s});
    click(form.get(), "Button_list");
    click(form.get(), "Button_card");
    // The previews are kept in the order of the clicks: the headings alone, then the filled list,
    // then the cards.
    ASSERT_EQ(documents.previewed.size(), 3);
    const QString list = documents.previewed.at(1).toPlainText();
    for (const QString &t : {u"单位：第一中学"_s, u"20230001"_s, u"红楼梦"_s, u"二楼"_s, u"合计数量："_s})
        EXPECT_TRUE(list.contains(t)) << t.toStdString();
    const QString card = documents.previewed.at(2).toPlainText();
    for (const QString &t : {u"图书管理卡"_s, u"单位：第一中学"_s, u"领用部门"_s, u"办公室"_s, u"王五"_s})
        EXPECT_TRUE(card.contains(t)) << t.toStdString();

    // The second choice queries by number range. The card dated after today is now found, so the
    // dates no longer count, and a number equal to the start is included.
    form->RadioButton2->setChecked(true);
    type(form->startcode, u"20230002"_s);
    type(form->endcode, u"20239999"_s);
    click(form.get(), "Button_query");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"20230002"_s});
}

}  // namespace

}  // namespace quorin::books::test
