// The tracking sheets and the department list driven as a clerk does: rows clicked, notes typed,
// buttons pressed, questions answered; the rows written and the grids' contents checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "FormTestContext.h"
#include "TrackingDb.h"
#include "workbench/forms/DepartmentStatusPages.h"
#include "workbench/forms/InventoryUnitsPage.h"
#include "workbench/forms/Tfrm_gljkbqk.h"
#include "workbench/logic/DepartmentList.h"
#include "workbench/logic/DepartmentStatus.h"
#include "workbench/logic/InventoryUnits.h"

namespace quorin::workbench::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the tracking pages with mouse and key events, then checks both what the grids show and
// what the tables hold. Each page is built from a form context, made of the data module, the
// session and a prompt recorder, and most also take the shared workbench state that fixes unit D1
// and the second quarter of 2008. The recorder supplies the answers to questions and keeps the
// questions and messages for checking. A test must therefore set its answers before it presses a
// button that asks.
class TrackingPages : public TrackingDb {
protected:
    void SetUp() override
    {
        // The base goes first because the data module and the tidying below both work on db().
        TrackingDb::SetUp();
        data = std::make_unique<TDataM1>(db());
        state.currentUnit = u"D1"_s;
        state.periodYear = u"2008"_s;
        state.periodQuarter = u"第二季度"_s;
        state.mode = WorkbenchMode::Analysis;
        TidyQuickReportFlags(db(), scope(), u"2008"_s);
    }
    void TearDown() override
    {
        // The data module was built on db(), so it is released before the base takes the database
        // down.
        data.reset();
        TrackingDb::TearDown();
    }
    ui::FormContext context(ui::CommandRegistry *commands = nullptr)
    {
        return quorin::test::FormContextOf(*data, session, prompts, nullptr, commands);
    }
    static void clickCell(QTableWidget *grid, int row, int column)
    {
        // Scrolling comes first because the click position is taken in viewport coordinates, and a
        // cell scrolled out of sight would lie outside the viewport.
        grid->scrollToItem(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
    }
    // Both type and object name must match: a widget of another class under the same name is not
    // found, and the result is null.
    template <class T> static T *child(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromLatin1(name)); }

    std::unique_ptr<TDataM1> data;
    WorkbenchState state;
    quorin::test::PromptRecorder prompts;
};

TEST_F(TrackingPages, TheInventoryListKeepsTheClickedUnitsNoteAndDeletesOnlyAfterAsking)
{
    InventoryUnitsPage page(context(), state);
    page.resize(1000, 500);
    page.show();
    page.reload();
    QTableWidget *grid = page.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 1)->text(), u"D1C"_s);
    EXPECT_EQ(grid->item(2, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(grid->horizontalHeaderItem(10)->text(), u"张三"_s);

    // This click chooses D1C, the row that the note box and later the unit editor work on.
    clickCell(grid, 2, 2);
    QTest::mouseClick(child<QPushButton>(&page, "Button3"), Qt::LeftButton);
    QGroupBox *noteBox = child<QGroupBox>(&page, "GroupBox1");
    ASSERT_TRUE(noteBox->isVisible());
    // dragged by its frame
    const QPoint before = noteBox->pos();
    QTest::mousePress(noteBox, Qt::LeftButton, {}, QPoint(5, 5));
    // The move event is built by hand to state that the left button is held: no button causes a
    // move, so the first button argument is NoButton and the held one stands in the second. From
    // (5,5) to (35,25) the box must travel by (30,20).
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), noteBox->mapToGlobal(QPointF(35, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(noteBox, &move);
    QTest::mouseRelease(noteBox, Qt::LeftButton, {}, QPoint(35, 25));
    EXPECT_EQ(noteBox->pos(), before + QPoint(30, 20));
    QPlainTextEdit *memo = child<QPlainTextEdit>(&page, "Memo1");
    memo->setFocus();
    QTest::keyClicks(memo, "call again");
    // Button4 has three effects checked here: the note is stored in the unit's own hzfmbqc row,
    // column 9 shows it, and the box closes.
    QTest::mouseClick(child<QPushButton>(&page, "Button4"), Qt::LeftButton);
    EXPECT_EQ(text(u"select memo from hzfmbqc where dwdm='D1C'"_s), u"call again"_s);
    EXPECT_EQ(grid->item(2, 9)->text(), u"call again"_s);
    EXPECT_FALSE(child<QGroupBox>(&page, "GroupBox1")->isVisible());

    // the unit editor, preset from the row clicked; 删  除 names the unit and "否" keeps it
    page.showUnitEditor();
    EXPECT_EQ(child<QLineEdit>(&page, "xg2")->text(), u"D1C"_s);
    EXPECT_EQ(child<QLineEdit>(&page, "xg4")->text(), u"D1"_s);
    // With "否" the question is recorded but the row must still be counted; the same button with
    // "是" then removes it.
    prompts.answers = {false};
    QTest::mouseClick(child<QPushButton>(&page, "Button11"), Qt::LeftButton);
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions.first(), u"确定要删除清查单位“单位一C”（D1C）吗？"_s);
    EXPECT_EQ(prompts.kinds.first(), ui::Question::Remove);
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmbqc where dwdm='D1C'"_s).toInt(), 1);
    prompts.answers = {true};
    QTest::mouseClick(child<QPushButton>(&page, "Button11"), Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmbqc where dwdm='D1C'"_s).toInt(), 0);

    // the user flag is picked from its list and written at once
    clickCell(grid, 1, 8);
    // The editor exists only while the cell is being edited, so F2 has to open it before the combo
    // box can be looked up under the grid.
    QTest::keyClick(grid, Qt::Key_F2);
    auto *flag = grid->findChild<QComboBox *>(u"usetypeEditor"_s);
    ASSERT_NE(flag, nullptr);
    flag->setCurrentText(u"否"_s);
    QTest::keyClick(flag, Qt::Key_Return);
    QApplication::processEvents();   // the view commits the editor's value queued
    EXPECT_EQ(text(u"select usetype from hzfmbqc where dwdm='D1B'"_s), u"否"_s);

    // 下  级 on a row without units below changes nothing; the own note typed and saved
    clickCell(grid, 0, 1);
    QTest::mouseClick(child<QPushButton>(&page, "Button7"), Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 3);
    // Column 10 is the signed-in user's own note. It is stored in hzfmbqc_note under unit and
    // user, apart from the memo in hzfmbqc that Button4 wrote.
    grid->item(0, 10)->setText(u"mine"_s);
    QTest::mouseClick(child<QPushButton>(&page, "Button12"), Qt::LeftButton);
    EXPECT_EQ(prompts.messages.last(), u"保存完成！"_s);
    EXPECT_EQ(text(u"select memo from hzfmbqc_note where dwdm='D1A' and userid='00001'"_s), u"mine"_s);
    // the list keeps what it saved as loaded: a second save goes over its own first one
    grid->item(0, 10)->setText(u"mine again"_s);
    QTest::mouseClick(child<QPushButton>(&page, "Button12"), Qt::LeftButton);
    EXPECT_EQ(prompts.messages.last(), u"保存完成！"_s);
    EXPECT_EQ(text(u"select memo from hzfmbqc_note where dwdm='D1A' and userid='00001'"_s), u"mine again"_s);
}

TEST_F(TrackingPages, ACountOfTheStatusPanelOpensTheDepartmentListBehindIt)
{
    ui::CommandRegistry registry;
    QWidget window;
    registry.setHost(&window, &db(), &session);
    QStringList opened;
    // This command stands where the department list would open and only collects names. The page
    // passes a list id in the arguments, and the rows are read from the database by that id, so
    // the names show what the page had written before it ran the command.
    registry.add(ui::Command{u"省直厅局单位"_s, u"省直厅局单位"_s, {}, {}, {}, {}, false, {}, [&](QWidget *) {
                                 const QString list = registry.arguments().value(Tfrm_gljkbqk::listArgument()).toString();
                                 for (const QVariantMap &r : DepartmentListRows(db(), list))
                                     opened << r.value(u"name"_s).toString();
                             }});
    DepartmentStatusPage page(context(&registry), state);
    page.show();
    page.reload();
    // second quarter: D1 none of five reported, D2 one of two
    EXPECT_EQ(child<QPushButton>(&page, "qbyb")->text(), u"1"_s);
    EXPECT_EQ(child<QPushButton>(&page, "bsbwz")->text(), u"1"_s);
    EXPECT_EQ(child<QPushButton>(&page, "qbwb")->text(), u"1"_s);
    EXPECT_EQ(child<QPushButton>(&page, "qtwb")->text(), u"1"_s);
    // The department with none reported is D1, so the list behind this count must hold 厅局一 alone.
    QTest::mouseClick(child<QPushButton>(&page, "qbwb"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{u"厅局一"_s});
    // the table: the pair with none reported in red, the partly reported one in lime
    QTableWidget *grid = page.grid();
    const auto colourOf = [grid](int column) { return grid->item(0, column)->foreground().color(); };
    EXPECT_EQ(colourOf(4), QColor(Qt::red));       // 一组 第二季度 已报
    EXPECT_EQ(colourOf(19), QColor(0, 255, 0));    // 二组 第二季度 已报
    EXPECT_EQ(grid->item(1, 1)->text(), u"合  计："_s);
    // Masking the flags with ItemIsEditable and comparing with empty flags tests that one bit,
    // whatever other flags the cell has.
    EXPECT_EQ(grid->item(0, 4)->flags() & Qt::ItemIsEditable, Qt::ItemFlags());   // not the administrator
}

TEST_F(TrackingPages, TheDepartmentListSavesTheOperatorsSlotAndShowsTheUnitsBehindACount)
{
    // Declared before the form, so it outlives it: the form is given only the id of this run, not
    // the rows.
    ScratchRun list;
    // WithReported leaves out D1, which has nothing reported in this quarter, so 厅局二 is the only
    // department row below.
    FillDepartmentList(db(), session, u"第二季度"_s, StatusList::WithReported, list);
    ui::FormContext opened = context();
    // The id has to be in the arguments before the form is constructed from this context.
    opened.args.insert(Tfrm_gljkbqk::listArgument(), list.id);
    Tfrm_gljkbqk form(opened);
    form.show();
    QTableWidget *grid = form.grid();
    ASSERT_EQ(grid->rowCount(), 2);   // 厅局二 and the footer
    EXPECT_EQ(grid->item(0, 1)->text(), u"厅局二"_s);
    EXPECT_EQ(grid->item(1, 2)->text(), u"1"_s);
    const int remark3 = 18, remark1 = 16, memo = 14;
    // The two backgrounds tell the slots apart: remark3, the operator's own, has the plain base
    // colour, and remark1, which the save must leave alone, is cyan.
    EXPECT_EQ(grid->item(0, remark3)->background().color(), form.palette().base().color());
    EXPECT_EQ(grid->item(0, remark1)->background().color(), QColor(0, 255, 255));
    grid->item(0, memo)->setText(u"已催"_s);
    grid->item(0, remark3)->setText(u"三号"_s);
    // Setting the text in code gets past any limit on typing in the cell, so the empty remark1b_2
    // checked below shows that the save itself skips the slot.
    grid->item(0, remark1)->setText(u"一号"_s);
    QTest::mouseClick(child<QPushButton>(&form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(prompts.questions.last(), u"确定要保存该数据吗？如果别人也在操作此信息将被替代！"_s);
    EXPECT_EQ(prompts.messages.last(), u"保存完成！"_s);
    const QVariantMap row = db().row(u"select memo2_2, remark3b_2, remark1b_2 from glj_hz116"_s);
    EXPECT_EQ(row.value(u"memo2_2"_s).toString(), u"已催"_s);
    EXPECT_EQ(row.value(u"remark3b_2"_s).toString(), u"三号"_s);
    EXPECT_TRUE(row.value(u"remark1b_2"_s).toString().isEmpty());

    // a count of 0 opens nothing; the second quarter's reported count shows D2A
    clickCell(grid, 0, 4);   // eyb1 of 厅局二 is 1
    ASSERT_TRUE(form.detailWindow()->isVisible());
    EXPECT_EQ(form.detailGrid()->rowCount(), 1);
    EXPECT_EQ(form.detailGrid()->item(0, 0)->text(), u"单位二A"_s);
    EXPECT_TRUE(form.detailGrid()->isColumnHidden(5));
    EXPECT_FALSE(form.detailGrid()->isColumnHidden(9));
    // Hidden first, so that the check after the next click can tell a window that stayed shut from
    // one left open by the click before.
    form.detailWindow()->hide();
    clickCell(grid, 0, 2);   // yyb1 is 0
    EXPECT_FALSE(form.detailWindow()->isVisible());
}

}  // namespace
}  // namespace quorin::workbench::test
