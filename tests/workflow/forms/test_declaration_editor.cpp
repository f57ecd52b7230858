// The declaration editor driven offscreen by object name: its command, a new document entered and
// saved, a document loaded from the side list with its totals over every row and its commands'
// enabled state.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

#include "../WorkflowDb.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "ui/forms/DateInput.h"
#include "ui/sheet/TemplateGrid.h"
#include "workflow/forms/TfrmShenHe.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

class DeclarationEditor : public WorkflowDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // A stored document of `rows` assets, each with a disposal amount of 1 and a book value of 2.
    void storeDocument(const QString &number, int rows, const QString &state)
    {
        db::Transaction tx(db());
        db::BatchInsert batch = db().batchInsert(
            u"dfixlose"_s, {u"yl1"_s, u"yl2"_s, u"yl3"_s, u"dwbm"_s, u"dwname"_s, u"fixtureno"_s, u"name"_s, u"price"_s,
                            u"czje"_s});
        for (int row = 0; row < rows; ++row)
            batch.add({number, u"2026-12-01"_s, state, u"U1"_s, u"第一中学"_s, u"A%1"_s.arg(row, 3, 10, QChar(u'0')),
                       u"电脑"_s, 2.0, 1.0});
        batch.finish();
        tx.commit();
    }
};

// The lists open the editor by name: it has no side-panel item of its own.
TEST_F(DeclarationEditor, OpensFromItsCommand)
{
    assets::test::ExpectCommands(db(), workflowModule(), {},
                                 {{"处置审核", u"处置审核", "TfrmShenHe", u"处置审核", true,
                                   u"资产基础管理 / 固定资产管理 / 资产报废"}});
    ui::CommandRegistry registry;
    workflowModule().registerCommands(registry);
    EXPECT_TRUE(registry.find(TfrmShenHe::commandName())->group.isEmpty());
}

// "新增" from the lists: the number and state shown, the rows typed, "保  存" stores the document
// with its category and shows it in the side list.
TEST_F(DeclarationEditor, ANewDocumentIsEnteredAndSaved)
{
    arguments = {{u"mode"_s, u"new"_s}, {u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}};
    auto form = open<TfrmShenHe>();
    EXPECT_FALSE(form->btnReview->isVisible());
    EXPECT_TRUE(form->btnSave->isEnabled());
    EXPECT_EQ(form->advHead->cell(5, 3), u"待审批"_s);
    // the number is the moment, its day and its time apart
    const QString number = form->advHead->cell(1, 2);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s).match(number).hasMatch())
        << number.toStdString();
    // the declaration date is typed in the date input
    form->advHead->editItem(form->advHead->item(2, 5));
    auto *date = form->advHead->viewport()->findChild<ui::DateInput *>();
    ASSERT_NE(date, nullptr);
    QTest::keyClick(date, Qt::Key_Escape);
    auto *category = form->findChild<QComboBox *>(u"cbCategory"_s);
    ASSERT_NE(category, nullptr);
    category->setCurrentText(u"通用设备"_s);
    const QStringList cells{u"A001"_s, u"2010101"_s, u"电脑"_s, u"联想"_s, u"台"_s, u"1"_s, u"2020-05-01"_s,
                            u"6000"_s, u"100"_s,     u"50"_s,   u"40"_s,  u"报废"_s};
    for (int column = 0; column < cells.size(); ++column)
        form->advDetail->setCell(column, TfrmShenHe::kFirstRow, cells.at(column));
    EXPECT_EQ(form->advHead->cell(5, 6), u"40.00"_s);
    // a second asset typed and taken out again by its delete marker
    form->advDetail->setCell(TfrmShenHe::Number, TfrmShenHe::kFirstRow + 1, u"A002"_s);
    form->advDetail->setCell(TfrmShenHe::DisposalAmount, TfrmShenHe::kFirstRow + 1, u"7"_s);
    EXPECT_EQ(form->advHead->cell(5, 6), u"47.00"_s);
    QTableWidget *detail = form->advDetail;
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {},
                      detail->visualItemRect(detail->item(TfrmShenHe::kFirstRow + 1, TfrmShenHe::Delete)).center());
    EXPECT_EQ(form->assetRowCount(), 1);
    EXPECT_EQ(form->advHead->cell(5, 6), u"40.00"_s);
    // Enter past the disposal kind of the last row opens a row with its delete marker
    const int rows = form->advDetail->rowCount();
    form->advDetail->setFocus();
    form->advDetail->setCurrentCell(rows - 1, TfrmShenHe::Kind);
    QTest::keyClick(form->advDetail, Qt::Key_Return);
    EXPECT_EQ(form->advDetail->rowCount(), rows + 1);
    EXPECT_EQ(form->advDetail->cell(TfrmShenHe::Delete, rows), u"删"_s);
    EXPECT_EQ(form->advDetail->currentRow(), rows);
    // the reason typed in its cell's editor, as the operator types it
    form->advApproval->editItem(form->advApproval->item(0, 1));
    auto *reason = form->advApproval->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(reason, nullptr);
    type(reason, u"broken"_s);
    QTest::keyClick(reason, Qt::Key_Return);
    QCoreApplication::processEvents();   // the grid takes the editor's text after the key
    ASSERT_EQ(form->advApproval->cell(1, 0), u"broken"_s);
    click(form.get(), "btnSave");
    EXPECT_EQ(op.messages.value(0), u"新增完成！"_s);
    EXPECT_EQ(count(u"dfixlose"_s, u"code='通用设备' and yl3='待审批' and czje=40 and yl4='broken'"_s), 1);
    EXPECT_EQ(form->gridDocuments->rowCount(), 1);
    EXPECT_EQ(form->gridDocuments->item(0, 0)->text(), number);
    EXPECT_EQ(form->lbState->text(), u"待审批"_s);
    EXPECT_FALSE(form->entering());
    EXPECT_TRUE(form->btnReview->isEnabled());
    EXPECT_FALSE(form->btnSend->isEnabled());
    // what was typed is saved: closing asks nothing
    click(form.get(), "btnExit");
    EXPECT_TRUE(op.questions.isEmpty()) << op.questions.join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible());
}

// A document picked in the side list: its rows and totals over every row (100 assets), "审核"
// closed once it is approved and "审核下发" open unless the bureau must still approve.
TEST_F(DeclarationEditor, APickedDocumentShowsEveryRowInItsTotals)
{
    storeDocument(u"2026-12-0109:00:00"_s, 100, u"审核通过"_s);
    auto form = open<TfrmShenHe>();
    ASSERT_EQ(form->gridDocuments->rowCount(), 1);
    QTableWidget *list = form->gridDocuments;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 0)).center());
    EXPECT_EQ(form->documentNumber(), u"2026-12-0109:00:00"_s);
    EXPECT_EQ(form->advHead->cell(2, 6), u"200.00"_s);
    EXPECT_EQ(form->advHead->cell(5, 6), u"100.00"_s);
    EXPECT_EQ(form->lbState->text(), u"审核通过"_s);
    EXPECT_FALSE(form->btnReview->isEnabled());
    EXPECT_TRUE(form->btnSend->isEnabled());
    click(form.get(), "btnPrint");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList printed = documents.previewed.first().texts(0);
    EXPECT_TRUE(printed.contains(u"资产处置申报表"_s));
    EXPECT_TRUE(printed.contains(u"A000"_s));
    // the figures read right-aligned (the book values' total 200), the texts from the left
    const auto alignmentOf = [&](const QString &text) {
        for (const report::LaidOutPage &page : documents.previewed.first().pages)
            for (const report::LaidOutItem &item : page.items)
                if (item.text == text)
                    return item.alignment & Qt::AlignHorizontal_Mask;
        return Qt::Alignment();
    };
    EXPECT_EQ(alignmentOf(u"200"_s), Qt::AlignRight);
    EXPECT_EQ(alignmentOf(u"A000"_s), Qt::AlignLeft);

    db().execute(u"update dfixlose set yl3='等待主管审核', yl5='待审批'"_s);
    form->loadDocument(form->documentNumber());
    EXPECT_TRUE(form->btnReview->isEnabled());
    EXPECT_FALSE(form->btnSend->isEnabled());
    EXPECT_FALSE(form->btnCancelReview->isEnabled());
}

// The lookup fills a row from the unit's equipment card of the category, in yuan; the same card a
// second time is refused.
TEST_F(DeclarationEditor, TheLookupFillsARowFromACard)
{
    assets::test::InsertRow(db(), u"apparatus"_s,
                            {{u"fixtureno"_s, u"S001"_s}, {u"classifyno"_s, u"2010105"_s}, {u"class11"_s, u"03"_s}, {u"name"_s, u"打印机"_s},
                             {u"specify"_s, u"HP"_s}, {u"units"_s, u"台"_s}, {u"num"_s, 1}, {u"price"_s, 3200.5},
                             {u"optiondate"_s, u"2019-03-01"_s}, {u"sign"_s, u"0"_s}, {u"dwbm"_s, u"U1"_s}});
    arguments = {{u"mode"_s, u"new"_s}, {u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}};
    auto form = open<TfrmShenHe>();
    // a double click on the row's asset number
    const auto doubleClick = [&](int row) { emit form->advDetail->cellDoubleClicked(row, TfrmShenHe::Number); };
    doubleClick(TfrmShenHe::kFirstRow);
    EXPECT_EQ(op.messages.value(0), u"请选择设备类别！"_s);
    form->findChild<QComboBox *>(u"cbCategory"_s)->setCurrentText(u"通用设备"_s);
    doubleClick(TfrmShenHe::kFirstRow);
    ASSERT_TRUE(form->pnlLookup->isVisible());
    type(form->edSearch, u"打印"_s);
    QTest::keyClick(form->edSearch, Qt::Key_Return);
    ASSERT_EQ(form->gridAssets->rowCount(), 1);
    click(form->pnlLookup, "btnLookupOk");
    EXPECT_FALSE(form->pnlLookup->isVisible());
    const QStringList filled{form->advDetail->cell(0, 2), form->advDetail->cell(3, 2), form->advDetail->cell(4, 2),
                             form->advDetail->cell(7, 2)};
    EXPECT_EQ(filled, (QStringList{u"S001"_s, u"HP"_s, u"台"_s, u"3200.5"_s}));

    doubleClick(TfrmShenHe::kFirstRow + 1);
    EXPECT_TRUE(form->pnlLookup->isVisible());
    form->pickAsset(0);
    click(form->pnlLookup, "btnLookupOk");
    EXPECT_EQ(op.messages.value(1), u"已经存在此资产编号"_s);
    EXPECT_TRUE(form->advDetail->cell(0, 3).isEmpty());
}

// A clerk picks a card in the lookup: every field the list shows (number, name, model, unit of
// measure, quantity, purchase date, value) comes into the row, and the document saves without
// asking for any of them again.
TEST_F(DeclarationEditor, APickedCardCarriesEveryFieldTheListShows)
{
    assets::test::InsertRow(db(), u"apparatus"_s,
                            {{u"fixtureno"_s, u"S001"_s}, {u"classifyno"_s, u"2010105"_s}, {u"class11"_s, u"03"_s}, {u"name"_s, u"打印机"_s},
                             {u"specify"_s, u"HP"_s}, {u"units"_s, u"台"_s}, {u"num"_s, 1}, {u"price"_s, 3200.5},
                             {u"optiondate"_s, u"2019-03-01"_s}, {u"sign"_s, u"0"_s}, {u"dwbm"_s, u"U1"_s}});
    arguments = {{u"mode"_s, u"new"_s}, {u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}};
    auto form = open<TfrmShenHe>();
    form->findChild<QComboBox *>(u"cbCategory"_s)->setCurrentText(u"通用设备"_s);
    emit form->advDetail->cellDoubleClicked(TfrmShenHe::kFirstRow, TfrmShenHe::Number);
    ASSERT_TRUE(form->pnlLookup->isVisible());
    QTableWidget *list = form->gridAssets;
    ASSERT_EQ(list->rowCount(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 1)).center());
    click(form->pnlLookup, "btnLookupOk");
    // the list's columns in the row's columns
    const QList<std::pair<int, int>> carried{{0, TfrmShenHe::Number},   {1, TfrmShenHe::Name},   {2, TfrmShenHe::Model},
                                             {3, TfrmShenHe::Measure},  {4, TfrmShenHe::Quantity}, {5, TfrmShenHe::Bought},
                                             {6, TfrmShenHe::Price}};
    for (const auto &[shown, column] : carried)
        EXPECT_EQ(form->advDetail->cell(column, TfrmShenHe::kFirstRow), list->item(0, shown)->text())
            << list->horizontalHeaderItem(shown)->text().toStdString();
    EXPECT_EQ(form->advDetail->cell(TfrmShenHe::Bought, TfrmShenHe::kFirstRow), u"2019-03-01"_s);
    form->advApproval->editItem(form->advApproval->item(0, 1));
    auto *reason = form->advApproval->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(reason, nullptr);
    type(reason, u"损坏"_s);
    QTest::keyClick(reason, Qt::Key_Return);
    QCoreApplication::processEvents();
    click(form.get(), "btnSave");
    EXPECT_EQ(op.messages.value(0), u"新增完成！"_s) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(count(u"dfixlose"_s, u"fixtureno='S001' and zd3='2019-03-01'"_s), 1);
}

// The lookup lists the cards the unit holds: an idle card is the unit's (and may be declared), a card
// disposed of, lost at a stocktaking or not yet accepted is not offered.
TEST_F(DeclarationEditor, TheLookupListsTheCardsHeldIdleOnesIncluded)
{
    for (const auto &[code, sign] : {std::pair{u"S001"_s, u"0"_s}, std::pair{u"S002"_s, u"8"_s},
                                     std::pair{u"S003"_s, u"1"_s}, std::pair{u"S004"_s, u"4"_s},
                                     std::pair{u"S005"_s, u"2"_s}})
        assets::test::InsertRow(db(), u"apparatus"_s,
                                {{u"fixtureno"_s, code}, {u"classifyno"_s, u"2010105"_s}, {u"class11"_s, u"03"_s}, {u"name"_s, u"打印机"_s},
                                 {u"num"_s, 1}, {u"price"_s, 100}, {u"sign"_s, sign}, {u"optiondate"_s, u"2019-03-01"_s},
                                 {u"dwbm"_s, u"U1"_s}});
    arguments = {{u"mode"_s, u"new"_s}, {u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}};
    auto form = open<TfrmShenHe>();
    form->findChild<QComboBox *>(u"cbCategory"_s)->setCurrentText(u"通用设备"_s);
    emit form->advDetail->cellDoubleClicked(TfrmShenHe::kFirstRow, TfrmShenHe::Number);
    ASSERT_TRUE(form->pnlLookup->isVisible());
    QStringList listed;
    for (int row = 0; row < form->gridAssets->rowCount(); ++row)
        listed << form->gridAssets->item(row, 0)->text();
    EXPECT_EQ(listed, (QStringList{u"S001"_s, u"S002"_s}));
}

// The lookup lists the cards of the category chosen, each a class of the eleven: the car under
// 交通运输设备, the printer under 通用设备, neither under another equipment category.
TEST_F(DeclarationEditor, TheLookupListsTheCardsOfTheCategoryChosen)
{
    for (const auto &[code, classifyno, class11, name] :
         {std::tuple{u"S001"_s, u"2010105"_s, u"03"_s, u"打印机"_s}, std::tuple{u"C001"_s, u"531101"_s, u"05"_s, u"小轿车"_s}})
        assets::test::InsertRow(db(), u"apparatus"_s,
                                {{u"fixtureno"_s, code}, {u"classifyno"_s, classifyno}, {u"class11"_s, class11},
                                 {u"name"_s, name}, {u"num"_s, 1}, {u"price"_s, 100}, {u"sign"_s, u"0"_s},
                                 {u"optiondate"_s, u"2019-03-01"_s}, {u"dwbm"_s, u"U1"_s}});
    arguments = {{u"mode"_s, u"new"_s}, {u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}};
    auto form = open<TfrmShenHe>();
    const struct {
        QString category;
        QStringList listed;
    } cases[] = {{u"通用设备"_s, {u"S001"_s}}, {u"交通运输设备"_s, {u"C001"_s}}, {u"专用设备"_s, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        auto *category = form->findChild<QComboBox *>(u"cbCategory"_s);
        category->setCurrentIndex(category->findText(c.category));
        QTableWidget *detail = form->advDetail;
        const QPoint number = detail->visualRect(detail->model()->index(TfrmShenHe::kFirstRow, TfrmShenHe::Number)).center();
        QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, number);
        QTest::mouseDClick(detail->viewport(), Qt::LeftButton, {}, number);
        ASSERT_TRUE(form->pnlLookup->isVisible());
        QStringList listed;
        for (int row = 0; row < form->gridAssets->rowCount(); ++row)
            listed << form->gridAssets->item(row, 0)->text();
        EXPECT_EQ(listed, c.listed);
        click(form->pnlLookup, "btnLookupCancel");
    }
}

// The classification beside the program: a class with classes below it is no choice; a leaf
// writes its code and name into the row.
TEST_F(DeclarationEditor, TheClassificationWritesALeafsCodeAndName)
{
    QTemporaryDir home;
    const QString previous = ProgramDir();
    SetProgramDir(home.path());
    QFile tree(home.filePath(u"zcfl_tree.txt"_s));
    ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
    tree.write(u"2.设备\n\t201.通用设备\n\t\t2010105.打印机\n"_s.toUtf8());
    tree.close();
    arguments = {{u"mode"_s, u"new"_s}, {u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}};
    auto form = open<TfrmShenHe>();
    emit form->advDetail->cellDoubleClicked(TfrmShenHe::kFirstRow, TfrmShenHe::Class);
    SetProgramDir(previous);
    ASSERT_TRUE(form->pnlClass->isVisible()) << op.messages.join(u'|').toStdString();
    QTreeWidgetItem *devices = form->treeClass->topLevelItem(0);
    ASSERT_NE(devices, nullptr);
    form->pickClass(devices);
    EXPECT_TRUE(form->pnlClass->isVisible());
    form->pickClass(devices->child(0)->child(0));
    EXPECT_FALSE(form->pnlClass->isVisible());
    EXPECT_EQ(form->advDetail->cell(TfrmShenHe::Class, TfrmShenHe::kFirstRow), u"2010105"_s);
    EXPECT_EQ(form->advDetail->cell(TfrmShenHe::Name, TfrmShenHe::kFirstRow), u"打印机"_s);
}

}  // namespace quorin::workflow::test
