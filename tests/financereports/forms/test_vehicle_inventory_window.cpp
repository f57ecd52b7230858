// The vehicle inventory window driven offscreen by object name over VehicleWorld.h: it opens from
// its command; a summary unit shows its department table with the data buttons off; a unit chosen
// below, its lines rebuilt, a line inserted and left empty stops the save naming the cell, the line
// removed, a pick changed through its editor fails the check, and the save stores the set that a
// new window shows again; the print previews the page showing and the workbook is written. The
// buttons work on the unit and date shown wherever the list's row moves, and a save takes what an
// open cell editor holds.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../FinanceReportsDb.h"
#include "../VehicleWorld.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "financereports/FinanceReportsModule.h"
#include "financereports/forms/Tfrm_gwycqcb.h"
#include "office/XlsxReader.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class VehicleInventoryWindow : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        test::SeedVehicleWorld(db());
        session.CurUnitCode = u"D1"_s;
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(m_previous);
    }

    // The window on the report date, its unit list on D1's children, S1 chosen.
    std::unique_ptr<Tfrm_gwycqcb> openOnS1()
    {
        auto form = open<Tfrm_gwycqcb>();
        form->startdate->setFocus();
        form->startdate->selectAll();
        QTest::keyClicks(form->startdate, u"2013-12-31"_s);
        QTest::keyClick(form->startdate, Qt::Key_Return);
        QTest::mouseClick(form->units->downButton(), Qt::LeftButton);
        clickGridRow(form->units->grid(), 0, u"a1"_s);
        return form;
    }
    // A click on a cell of a grid, as the clerk clicks a line button.
    static void clickCell(ui::TemplateGrid *grid, int column, int row)
    {
        grid->scrollToItem(grid->item(row, column));
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    int storedLines(const QString &unit = u"S1"_s) const
    {
        return db().scalar(u"select count(*) from n_czb_gzbb where biaoshi='公务用车清查表二' and dwbm=?"_s, {unit}).toInt();
    }

    QTemporaryDir home;

private:
    QString m_previous;
};

TEST_F(VehicleInventoryWindow, OpensFromItsCommand)
{
    assets::test::ExpectCommands(db(), financereportsModule(), u"相关报表"_s,
                                 {{"RzGroup1Items22", u"公车清查表", "Tfrm_gwycqcb", u"事业单位公务用车清查报表", false}});
}

TEST_F(VehicleInventoryWindow, ASummaryUnitShowsItsDepartmentTableWithTheDataButtonsOff)
{
    auto form = open<Tfrm_gwycqcb>();
    EXPECT_EQ(form->reportDate(), u"2011-12-31"_s);
    EXPECT_EQ(form->RzPageControl1->count(), 5);
    EXPECT_EQ(form->RzPageControl1->tabText(4), u"报表说明"_s);
    clickGridRow(form->units->grid(), 0, u"a1"_s);   // D1, a summary unit
    EXPECT_EQ(form->RzPageControl1->currentIndex(), 3);
    for (QToolButton *button : {form->ToolButton1, form->ToolButton4, form->ToolButton2})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();

    QTest::mouseClick(form->units->downButton(), Qt::LeftButton);
    clickGridRow(form->units->grid(), 0, u"a1"_s);   // S1
    EXPECT_TRUE(form->ToolButton2->isEnabled());
    EXPECT_EQ(form->adv_fmb->cell(1, 2), u"编制单位：疾控中心"_s);
    EXPECT_TRUE(form->adv_bb2->isRowHidden(2));
}

TEST_F(VehicleInventoryWindow, TheClerksLinesAreCheckedThenSavedAndShownAgain)
{
    auto form = openOnS1();
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);   // 重新统计
    ASSERT_EQ(form->adv_bb2->rowCount(), kFirstVehicleLine + 3);
    EXPECT_EQ(form->adv_bb2->cell(8, 8), u"3 接受捐赠"_s);
    EXPECT_FALSE(form->adv_bb2->item(8, 4)->flags() & Qt::ItemIsEditable) << "the sequence cell";
    EXPECT_EQ(form->adv_bb3->cell(2, 2), u"疾控中心"_s) << "the summary table starts again under the unit's name";

    // an empty line inserted below line 1 stops the save on its card number
    clickCell(form->adv_bb2, 0, 8);
    ASSERT_EQ(form->adv_bb2->rowCount(), kFirstVehicleLine + 4);
    EXPECT_EQ(form->adv_bb2->cell(3, 9), QString());
    EXPECT_EQ(form->adv_bb2->cell(3, 10), u"2号越野车"_s);
    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    ASSERT_FALSE(op.messages.isEmpty());
    EXPECT_EQ(op.messages.last(), u"第 2行,“车辆编号”列不能为空，如果该行没用的话请直接删除！"_s);
    EXPECT_EQ(form->adv_bb2->currentRow(), 9);
    EXPECT_EQ(form->adv_bb2->currentColumn(), 2);
    EXPECT_EQ(storedLines(), 0);

    // removed again, after the question
    op.answers = {true};
    clickCell(form->adv_bb2, 1, 9);
    EXPECT_EQ(op.questions.last(), u"要删除该行记录吗？"_s);
    ASSERT_EQ(form->adv_bb2->rowCount(), kFirstVehicleLine + 3);

    // the donated car made idle through its pick list: in use no longer matches its own use
    form->adv_bb2->setCurrentCell(8, 15);
    form->adv_bb2->editItem(form->adv_bb2->item(8, 15));
    auto *pick = qobject_cast<QComboBox *>(form->adv_bb2->indexWidget(form->adv_bb2->model()->index(8, 15)));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->itemText(0), QString()) << "a line's pick list starts empty";
    pick->setCurrentIndex(pick->findText(u"2 闲置"_s));
    QTest::keyClick(pick, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->adv_bb2->cell(15, 8), u"2 闲置"_s);
    QTest::mouseClick(form->ToolButton4, Qt::LeftButton);   // 审核计算
    EXPECT_EQ(op.messages.last(), u"在用车辆必须等于自用+出租出借数量！"_s);
    EXPECT_EQ(form->adv_bb3->cell(25, 8), u"2"_s) << "the summary line is written all the same";
    form->adv_bb2->setCurrentCell(8, 16);
    form->adv_bb2->editItem(form->adv_bb2->item(8, 16));
    auto *rented = qobject_cast<QLineEdit *>(form->adv_bb2->indexWidget(form->adv_bb2->model()->index(8, 16)));
    ASSERT_NE(rented, nullptr);
    rented->selectAll();
    QTest::keyClicks(rented, u"0"_s);
    QTest::keyClick(rented, Qt::Key_Return);
    QCoreApplication::processEvents();

    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(op.messages.last(), u"数据保存完成！"_s);
    EXPECT_EQ(storedLines(), 3);
    EXPECT_EQ(form->adv_bb3->cell(5, 8), u"3"_s);

    // a new window shows what was saved
    auto again = openOnS1();
    ASSERT_EQ(again->adv_bb2->rowCount(), kFirstVehicleLine + 3);
    EXPECT_EQ(again->adv_bb2->cell(15, 8), u"2 闲置"_s);
    EXPECT_EQ(again->adv_bb3->cell(1, 8), u"疾控中心"_s);
    EXPECT_EQ(again->adv_bb3->cell(25, 8), u"2"_s);

    // the print of the page showing, and the workbook
    again->RzPageControl1->setCurrentIndex(1);
    QTest::mouseClick(again->ToolButton7, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList printed = documents.previewed.last().allTexts();
    EXPECT_TRUE(printed.contains(u"1号轿车"_s));
    EXPECT_TRUE(printed.contains(u"车辆编号"_s));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"公车.xlsx"_s);
    ASSERT_TRUE(again->exportWorkbookTo(path)) << op.errors.join(u" | "_s).toStdString();
    EXPECT_EQ(office::XlsxReader(path).sheet(u"表2单位车辆明细表"_s).cell(7, 0).toString(), u"1号轿车"_s);
}

// The buttons work on the unit shown, which is the unit the list highlights: the list moved away
// (a key, a click) would show another unit's report in place of what was typed, so the window asks
// first; "否" keeps the unit shown, highlighted, whose report a save then stores; with nothing typed
// unsaved the report of the unit highlighted shows, and a date typed whole loads its report.
TEST_F(VehicleInventoryWindow, TheButtonsWorkOnTheUnitShownWhichTheListHighlights)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    auto form = openOnS1();
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);   // 重新统计: S1's three vehicles
    ASSERT_EQ(form->adv_bb2->rowCount(), kFirstVehicleLine + 3);

    // the authorised staff typed, then the list's row moved by the keyboard
    form->RzPageControl1->setCurrentIndex(0);
    form->adv_fmb->setCurrentCell(11, 3);
    form->adv_fmb->editItem(form->adv_fmb->item(11, 3));
    auto *editor = qobject_cast<QLineEdit *>(form->adv_fmb->indexWidget(form->adv_fmb->model()->index(11, 3)));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"35"_s);
    op.answers = {false};
    // the list takes the focus from the open editor, which gives its text to the cell
    QApplication::setActiveWindow(form.get());
    form->units->grid()->setFocus();
    QTest::keyClick(form->units->grid(), Qt::Key_Down);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->units->currentUnitCode(), u"S1"_s);
    EXPECT_EQ(form->shownUnit().code, u"S1"_s);
    EXPECT_EQ(form->adv_fmb->cell(1, 2), u"编制单位：疾控中心"_s);
    EXPECT_EQ(form->adv_fmb->cell(3, 11), u"35"_s);
    // a date typed but not finished is not the date shown
    form->startdate->setText(u"2012-12-31"_s);

    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(op.messages.last(), u"数据保存完成！"_s);
    EXPECT_EQ(storedLines(u"S1"_s), 3);
    EXPECT_EQ(storedLines(u"S2"_s), 0);
    EXPECT_EQ(db().scalar(u"select a3 from n_czb_gzbb where biaoshi='公务用车清查表三' and dwbm='S1' and times='2013-12-31'"_s)
                  .toString(),
              u"35"_s);

    // nothing typed is unsaved: the key shows the report of the unit it highlights, unasked
    op.questions.clear();
    QTest::keyClick(form->units->grid(), Qt::Key_Down);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(form->units->currentUnitCode(), u"S2"_s);
    EXPECT_EQ(form->shownUnit().code, u"S2"_s);
    EXPECT_EQ(form->adv_fmb->cell(1, 2), u"编制单位：妇幼保健院"_s);
    // a click too: 重新统计 rebuilds the unit highlighted
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(form->shownUnit().code, u"S1"_s);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(form->adv_bb2->rowCount(), kFirstVehicleLine + 3);
    EXPECT_EQ(form->adv_bb2->cell(3, 3), u"疾控中心"_s);

    // a date typed whole loads the list's row then
    form->startdate->setFocus();
    form->startdate->selectAll();
    QTest::keyClicks(form->startdate, u"2014-12-31"_s);
    QTest::keyClick(form->startdate, Qt::Key_Return);
    EXPECT_EQ(form->shownUnit().code, form->units->currentUnitCode().trimmed());
    EXPECT_EQ(form->shownDate(), u"2014-12-31"_s);

    // a load of a summary unit (the window opening on D1) turns the data buttons off
    auto fresh = open<Tfrm_gwycqcb>();
    EXPECT_EQ(fresh->shownUnit().code, u"D1"_s);
    EXPECT_FALSE(fresh->ToolButton2->isEnabled());
}

TEST_F(VehicleInventoryWindow, TheNotesAcceptNoTypingAndTheUnopenedCommandsSaySo)
{
    auto form = openOnS1();
    EXPECT_TRUE(form->Memo1->isReadOnly());
    EXPECT_TRUE(form->Memo1->toPlainText().startsWith(u"说明："_s));
    for (QPlainTextEdit *memo : {form->Memo2, form->Memo3, form->Memo4})
        EXPECT_TRUE(memo->isReadOnly()) << memo->objectName().toStdString();
    EXPECT_EQ(form->Memo4->objectName(), u"Memo4"_s);
    QStringList headings;
    for (int c = 0; c < form->units->model()->columnCount(); ++c)
        if (!form->units->grid()->isColumnHidden(c))
            headings << form->units->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(headings.contains(u"编号"_s)) << headings.join(u","_s).toStdString();
    EXPECT_FALSE(headings.contains(u"序号"_s));
    QTest::mouseClick(form->ToolButton9, Qt::LeftButton);
    EXPECT_EQ(op.messages.last(), u"该版本功能未开放！"_s);
}

}  // namespace
}  // namespace quorin::financereports
