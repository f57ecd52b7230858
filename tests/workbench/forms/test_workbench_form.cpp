// The quick-report workbench driven offscreen as a clerk drives it: the two commands, the unit
// list walked down and clicked, the summary and detail views of a ledger, the sheet list, the
// contact sheet edited and saved, a sheet previewed, a quarter deleted, and a tracking page laid in.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../ReceivedReports.h"
#include "FormDriver.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"
#include "workbench/forms/DepartmentStatusPages.h"
#include "workbench/forms/InventoryUnitsPage.h"
#include "workbench/forms/QuickReportSummaryWindow.h"
#include "workbench/forms/Tfrm_gzkb.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;

class WorkbenchForm : public ReceivedReports, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        ReceivedReports::SetUp();
        startForms(db, session);
    }
    void TearDown() override
    {
        stopForms();
        ReceivedReports::TearDown();
    }

    std::unique_ptr<Tfrm_gzkb> openIn(const QString &mode)
    {
        arguments.insert(Tfrm_gzkb::modeArgument(), mode);
        return open<Tfrm_gzkb>();
    }
    static void clickUnit(Tfrm_gzkb &form, int row)
    {
        QTableWidget *grid = form.DBGrid3;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void chooseFromList(Tfrm_gzkb &form, int item)
    {
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
        QListWidget *list = form.ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(item)).center());
    }
    // A toolbar button is shown through its action (it may sit in the toolbar's overflow menu).
    static bool shown(QToolButton *button) { return button->property("toolAction").value<QAction *>()->isVisible(); }
    static QWidget *shownSheet(Tfrm_gzkb &form) { return form.findChild<QStackedWidget *>()->currentWidget(); }
};

TEST_F(WorkbenchForm, BothCommandsOpenTheWorkbenchInTheirModes)
{
    assets::test::ExpectCommands(db, workbenchModule(), u"国有资产快报"_s,
                                 {{"N426", u"国资快报数据分析", "frm_gzkb", u"国有资产快报数据分析（2008版）"}});
    auto simple = openIn(u"简单查询"_s);
    EXPECT_EQ(simple->TabControl1->count(), 12);
    EXPECT_TRUE(simple->RadioButton2->isChecked());
    EXPECT_FALSE(simple->Panel12->isVisible());
    // it opens on the current quarter and on the own unit
    EXPECT_EQ(simple->ndnow->currentText(), u"2008年"_s);
    EXPECT_EQ(simple->state().periodYear, u"2008"_s);
    EXPECT_EQ(simple->dwname->text(), u"主管局"_s);
    EXPECT_EQ(simple->sheetRows(SheetCover).value(9).value(1), u"2008年第一季度  (该单位数据未采集)"_s);

    auto analysis = openIn(u"分析查询"_s);
    EXPECT_EQ(analysis->TabControl1->count(), 15);
    EXPECT_EQ(analysis->TabControl1->tabText(14), u"省直116个主管厅局报送情况"_s);
    EXPECT_EQ(analysis->ListBox1->count(), 15);
    EXPECT_TRUE(analysis->RadioButton1->isChecked());
    EXPECT_TRUE(analysis->Panel12->isVisible());
    EXPECT_TRUE(analysis->findChild<QWidget *>(u"adv_qcfmb"_s));
    EXPECT_TRUE(analysis->findChild<QWidget *>(u"Panel15"_s));
}

// A subordinate unit's clerk: the database holds the bureau's cover first and the school's after
// it; the window opens on the school, the clerk's current unit.
TEST_F(WorkbenchForm, ItOpensOnTheClerksCurrentUnit)
{
    insert(u"fmb"_s, {{"a7", "A1"}, {"dwdm", "A1"}, {"a1", "一中"}, {"updwdm", "A"}});
    session.CurUnitCode = u"A1"_s;
    for (const QString &mode : {u"简单查询"_s, u"分析查询"_s}) {
        SCOPED_TRACE(mode.toStdString());
        auto form = openIn(mode);
        ASSERT_EQ(form->DBGrid3->rowCount(), 1);
        EXPECT_EQ(form->DBGrid3->item(0, 1)->text(), u"一中"_s);
        EXPECT_EQ(form->dwname->text(), u"一中"_s);
        EXPECT_EQ(form->state().shownUnitList.value(0), u"A1"_s);
    }
}

TEST_F(WorkbenchForm, TheTrackingSheetsAndTheSummaryCommandArePluggedIn)
{
    auto form = openIn(u"分析查询"_s);
    // the analysis mode's three tracking sheets are the pages that list and count
    EXPECT_TRUE(qobject_cast<InventoryUnitsPage *>(form->trackingPage(SheetUnreportedUnits)));
    EXPECT_TRUE(qobject_cast<ReportingStatusPage *>(form->trackingPage(SheetInventoryUnits)));
    EXPECT_TRUE(qobject_cast<DepartmentStatusPage *>(form->trackingPage(SheetDepartments)));
    // "数据汇总" opens the summary window on the clicked unit, and it follows the next click
    QTest::mouseClick(form->btDown, Qt::LeftButton);
    clickUnit(*form, 1);
    QTest::mouseClick(form->ToolButton14, Qt::LeftButton);
    auto *summary = form->findChild<QuickReportSummaryWindow *>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->hzdwname->currentText(), u"A&教育局"_s);
    clickUnit(*form, 0);
    EXPECT_EQ(summary->hzdwname->currentText(), form->hzdwname->text());
    QTest::mouseClick(summary->BitBtn8, Qt::LeftButton);
    EXPECT_FALSE(summary->isVisible());

    // the simple mode keeps the placeholders
    auto simple = openIn(u"简单查询"_s);
    EXPECT_FALSE(qobject_cast<InventoryUnitsPage *>(simple->trackingPage(SheetUnreportedUnits)));
}

TEST_F(WorkbenchForm, AClerkWalksDownClicksUnitsAndSwitchesViews)
{
    auto form = openIn(u"分析查询"_s);
    QTest::mouseClick(form->btDown, Qt::LeftButton);
    ASSERT_EQ(form->DBGrid3->rowCount(), 2);
    EXPECT_EQ(form->DBGrid3->item(1, 1)->text(), u"教育局"_s);
    EXPECT_EQ(form->DBGrid3->item(1, 1)->foreground().color(), QColor(Qt::red));

    clickUnit(*form, 1);   // 教育局, a summary unit
    EXPECT_EQ(form->dwdm->text(), u"A"_s);
    EXPECT_EQ(form->hzdwname->text(), u"A&教育局"_s);
    EXPECT_EQ(form->Label206->text(), u"直属厅局单位：2  家"_s);
    EXPECT_EQ(form->Label207->text(), u"主管全部单位：2  家"_s);
    EXPECT_EQ(form->state().shownUnitList, (QStringList{u"A"_s, u"A1"_s, u"A2"_s}));

    // the additions ledger from the sheet list: one line per child in the summary view
    chooseFromList(*form, SheetAdditions);
    EXPECT_EQ(form->TabControl1->currentIndex(), SheetAdditions);
    EXPECT_FALSE(form->Panel9->isVisible());
    EXPECT_EQ(shownSheet(*form), form->DBBMC);
    EXPECT_EQ(form->sheetRows(-1).size(), 2);
    // "明细" lists the rows of the units below
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    EXPECT_EQ(shownSheet(*form), form->advaddmx);
    EXPECT_EQ(form->sheetRows(SheetAdditions).value(0).value(5), u"50.5"_s);

    // down again, and a click on 一中 with "时时统计" off changes the unit but not the sheets
    QTest::mouseClick(form->btDown, Qt::LeftButton);
    form->CheckBox1->setChecked(false);
    clickUnit(*form, 0);
    EXPECT_EQ(form->dwname->text(), u"一中"_s);
    EXPECT_EQ(form->sheetRows(SheetElevenClass).value(0).value(9), u"0"_s);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(form->sheetRows(SheetElevenClass).value(0).value(9), u"80.50"_s);
    EXPECT_EQ(form->sheetRows(SheetCover).value(0).value(1), u"一中"_s);
    EXPECT_EQ(form->basicSituationBox(u"bd2"_s), u"1000"_s);

    // "上  级" goes back to the siblings of 教育局
    QTest::mouseClick(form->btUp, Qt::LeftButton);
    EXPECT_EQ(form->DBGrid3->item(form->DBGrid3->currentRow(), 2)->text(), u"A"_s);
    // a name typed and Enter
    form->cx_dwname->setFocus();
    type(form->cx_dwname, u"二"_s);
    QTest::keyClick(form->cx_dwname, Qt::Key_Return);
    EXPECT_EQ(form->BitBtn1->text(), u"修改"_s);   // Enter searches; it presses no button of the window
    ASSERT_EQ(form->DBGrid3->rowCount(), 1);
    EXPECT_EQ(form->DBGrid3->item(0, 1)->text(), u"二中"_s);
}

// The workbench's current unit is the unit its list highlights: 下级 and the arrow keys make the
// unit they highlight the current one (its sheets computed at once with 时时统计, else taken away
// until 统计), and a contact typed is asked about first, "否" keeping the unit and what was typed.
TEST_F(WorkbenchForm, TheCurrentUnitIsTheUnitTheListHighlights)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    auto form = openIn(u"简单查询"_s);
    QTest::mouseClick(form->btDown, Qt::LeftButton);
    ASSERT_EQ(form->DBGrid3->rowCount(), 2);
    EXPECT_EQ(form->dwname->text(), form->DBGrid3->item(0, 1)->text());
    clickUnit(*form, 1);   // 教育局
    QTest::mouseClick(form->btDown, Qt::LeftButton);   // 一中 and 二中, 一中 highlighted
    EXPECT_EQ(form->dwname->text(), u"一中"_s);
    EXPECT_EQ(form->sheetRows(SheetElevenClass).value(0).value(9), u"80.50"_s);

    // a contact typed, then the key down: asked, and "否" keeps 一中 and the contact
    form->TabControl1->setCurrentIndex(SheetContacts);
    QTest::mouseClick(form->ToolButton6, Qt::LeftButton);   // a row to type in
    QTableWidget *contacts = form->advuser;
    typeTableCell(contacts, 1, 5, u"555"_s);
    QCoreApplication::processEvents();   // the editor gives its text to the cell after the Enter
    op.answers = {false};
    form->DBGrid3->setFocus();
    QTest::keyClick(form->DBGrid3, Qt::Key_Down);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->dwname->text(), u"一中"_s);
    EXPECT_EQ(form->DBGrid3->currentRow(), 0);
    EXPECT_EQ(contacts->item(1, 5)->text(), u"555"_s);

    // "是" with 时时统计 off: 二中 is the current unit, and 一中's figures leave the sheets
    form->CheckBox1->setChecked(false);
    op.clear();
    op.answers = {true};
    QTest::keyClick(form->DBGrid3, Qt::Key_Down);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->dwname->text(), u"二中"_s);
    EXPECT_NE(form->sheetRows(SheetElevenClass).value(0).value(9), u"80.50"_s);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);   // 统计: 二中's own
    EXPECT_EQ(form->dwname->text(), u"二中"_s);
}

TEST_F(WorkbenchForm, TheContactSheetIsEditedSavedPrintedAndTheQuarterDeleted)
{
    auto form = openIn(u"简单查询"_s);
    QTest::mouseClick(form->btDown, Qt::LeftButton);
    QTest::mouseClick(form->btDown, Qt::LeftButton);   // on 卫生局, which has nothing below: nothing changes
    EXPECT_EQ(form->DBGrid3->rowCount(), 2);
    clickUnit(*form, 1);
    QTest::mouseClick(form->btDown, Qt::LeftButton);
    clickUnit(*form, 0);   // 一中

    form->TabControl1->setCurrentIndex(SheetContacts);
    EXPECT_TRUE(shown(form->ToolButton4));
    ASSERT_EQ(form->advuser->rowCount(), 2);   // its contact and a row to type in
    QTest::mouseClick(form->ToolButton6, Qt::LeftButton);
    EXPECT_EQ(form->advuser->rowCount(), 3);
    // each cell typed as a clerk does: a double click on it, the text, Enter
    const QStringList typed = {u"一中"_s, u"002"_s, u"资产科"_s, u"王五"_s, u"赵六"_s, u"555"_s};
    for (int c = 0; c < typed.size(); ++c) {
        QTableWidget *grid = form->advuser;
        const QPoint at = grid->visualRect(grid->model()->index(1, c)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr) << c;
        type(editor, typed.at(c));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    EXPECT_EQ(form->advuser->item(1, 2)->text(), u"资产科"_s);
    EXPECT_TRUE(form->hasUnsavedTypedData());
    // Escape on the typed sheet asks first; "否" keeps it
    op.answer = false;
    QTest::keyClick(form->advuser, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form->isVisible());
    op.clear();
    QTest::mouseClick(form->ToolButton4, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"保存完成！"_s});
    EXPECT_EQ(count(u"select count(*) from kb_tgzgluser where comid='A1' and nd='2008'"_s), 2);

    // the chosen sheet previewed under its title
    QTest::mouseClick(form->ToolButton17, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed[0].allTexts().contains(u"工作联系一览表"_s));
    EXPECT_TRUE(documents.previewed[0].allTexts().contains(u"资产科"_s));
    form->TabControl1->setCurrentIndex(SheetCover);
    QTest::mouseClick(form->ToolButton18, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed[1].allTexts().contains(u"单位信息基本情况表"_s));

    // "删除单位": asked first, naming the unit and the quarter; "否" keeps everything
    op.clear();
    op.answers = {false, true};
    QTest::mouseClick(form->ToolButton5, Qt::LeftButton);
    EXPECT_EQ(op.questions, QStringList{u"确定要删除 一中 的2008年第一季度数据吗？"_s});
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
    EXPECT_EQ(count(u"select count(*) from kb_gz11zj where dwbm='A1'"_s), 2);
    QTest::mouseClick(form->ToolButton5, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"初始化完成！"_s});
    EXPECT_EQ(count(u"select count(*) from kb_gz11zj where dwbm='A1'"_s), 0);
    EXPECT_EQ(form->sheetRows(SheetElevenClass).value(0).value(9), u"0"_s);
}

TEST_F(WorkbenchForm, TrackingPagesAndToolCommandsAreLaidInByTheirParts)
{
    auto form = openIn(u"分析查询"_s);
    auto *page = new QLabel(u"省直厅局"_s);
    bool exported = false;
    form->addTrackingPage(u"省直116个主管厅局报送情况"_s, page,
                          {{}, [&exported](const QString &) { return exported = true; }});
    int steps = 0;
    form->addStatisticsStep([&steps] { ++steps; });
    int received = 0;
    form->setToolCommand(u"ToolButton2"_s, [&received] { ++received; });

    form->TabControl1->setCurrentIndex(SheetDepartments);
    EXPECT_EQ(shownSheet(*form), page);
    EXPECT_TRUE(form->exportTo(u"x.xlsx"_s));
    EXPECT_TRUE(exported);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(steps, 1);
    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(received, 1);
    // the inventory-unit sheet's grid, as its part shows it, is exported with its heading row
    auto *unreported = new ui::DataGrid;
    unreported->setObjectName(u"adv_qcfmb"_s);
    auto *rows = new ui::RowsGridModel(unreported);
    rows->setRows({u"a1"_s, u"dwdm"_s}, {{u"三中"_s, u"003"_s}});
    rows->setCaption(u"a1"_s, u"单位名称"_s);
    rows->setCaption(u"dwdm"_s, u"单位代码"_s);
    unreported->setModel(rows);
    form->addTrackingPage(u"12"_s, unreported);
    form->TabControl1->setCurrentIndex(SheetUnreportedUnits);
    EXPECT_TRUE(shown(form->Button8));
    const QString path = t.dir() + u"/未报.xlsx"_s;
    EXPECT_TRUE(form->exportTo(path));
    const office::SheetData read = office::XlsxReader(path).sheet(0);
    ASSERT_EQ(read.rowCount(), 2);
    EXPECT_EQ(read.cell(0, 0).toString(), u"单位名称"_s);
    EXPECT_EQ(read.cell(1, 1).toString(), u"003"_s);
    // its preview lists the units under the title of the unit list's row and the quarter
    QTest::mouseClick(form->ToolButton18, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList texts = documents.previewed[0].allTexts();
    EXPECT_TRUE(texts.contains(u"主管局  第一季度 下属未报单位名单"_s)) << qPrintable(texts.join(u'/'));
    EXPECT_TRUE(texts.contains(u"三中"_s));
    EXPECT_TRUE(texts.contains(u"共 1 家"_s));
    // other sheets export nothing
    form->TabControl1->setCurrentIndex(SheetCover);
    EXPECT_FALSE(form->exportTo(path));

    // sheet 13 chosen from the list shows "编辑清查单位"
    chooseFromList(*form, SheetInventoryUnits);
    EXPECT_TRUE(shown(form->Button8));
}

}  // namespace

}  // namespace quorin::workbench::test
