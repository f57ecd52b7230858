// The project list driven offscreen as the clerk does: a click on a unit, "统计", a search through
// the dialog, "删除" of the current row, "修改" and "新增" opening the record form through the
// command registry, and the printed list.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ConstructionRows.h"
#include "FormDriver.h"
#include "IntangibleDb.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/intangible/forms/Frm_gc.h"
#include "assets/intangible/forms/Frm_searchgc.h"
#include "assets/intangible/forms/Frm_zjgc.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::intangible::test {

namespace {

// Drives the project list against a seeded database and checks grid, status bar and printed page
// after each step. SetUp stores four projects before a test opens the form, and the two click
// helpers choose a unit or a list row by position, so the tests rely on row order. Steps that open
// a modal dialog queue a zero timer beforehand, because the opening call returns only once the
// dialog is closed. Questions and messages of the form are gathered in op, and previewed pages in
// documents.
class ConstructionListForm : public IntangibleDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        seedUnitLibrary();
        startForms(db(), session);
        // The dates lie one month apart so that a single bound can split the projects. P1 and P2
        // belong to U1, P3 to U2, and P4 to no unit, so P4 counts in the table but stays out of a
        // list made by unit. Each project adds 100.00 of area and 1000.00 of amount to the totals
        // checked later.
        StoreProject(db(), QStringLiteral("P1"), QStringLiteral("U1"), {{"optiondate", QStringLiteral("2024-01-10")}});
        StoreProject(db(), QStringLiteral("P2"), QStringLiteral("U1"), {{"optiondate", QStringLiteral("2024-02-10")}});
        StoreProject(db(), QStringLiteral("P3"), QStringLiteral("U2"), {{"optiondate", QStringLiteral("2024-03-10")}});
        StoreProject(db(), QStringLiteral("P4"), QString(), {{"optiondate", QStringLiteral("2024-04-10")}});
    }
    void TearDown() override { stopForms(); }

    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // grid itself. The column is looked up by its field name, which keeps the helper working if
    // the columns are reordered.
    static void clickUnitRow(TFrm_gc &form, int row)
    {
        ui::DataGrid *units = form.units->grid();
        const QModelIndex index = units->model()->index(row, units->columnOf(QStringLiteral("a1")));
        QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->visualRect(index).center());
    }
    static void clickListRow(TFrm_gc &form, int row)
    {
        const QModelIndex index = form.DBGrid1->model()->index(row, 1);
        QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, form.DBGrid1->visualRect(index).center());
    }
};

TEST_F(ConstructionListForm, AUnitClickStatisticsAndTheSearchListProjectsWithTheirTotals)
{
    auto form = open<TFrm_gc>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("在建工程管理--(房屋及构筑物)"));
    EXPECT_FALSE(form->isListOpen());

    // Row 0 is U1. A plain click lists the unit's own projects only: P3 of U2 is missing until the
    // statistics button below brings it in.
    clickUnitRow(*form, 0);
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemcode")), QStringList({QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("  合计记录数: 2  合计建筑面积: 200.00  合计金额: 2000.00"));

    click(form.get(), "ToolButton5");   // 统计: with the units below
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemcode")),
              QStringList({QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));

    // the search dialog: only the first date filled finds what was registered from it on,
    // the project of no unit yet included
    QTimer::singleShot(0, [&] {
        // This runs inside the event loop of the dialog that showSearch() opens, so the dialog is
        // already the active modal widget here.
        auto *dialog = qobject_cast<Tfrm_searchgc *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda; the test body goes on after it.
        ASSERT_NE(dialog, nullptr);
        type(dialog->startdate, QStringLiteral("2024-02-30"));
        click(dialog, "BitBtn1");   // a date that is no day keeps the dialog open
        EXPECT_TRUE(dialog->isVisible());
        // P1 of 2024-01-10 falls before this bound; P2, P3 and P4 fall after it.
        type(dialog->startdate, QStringLiteral("2024-02-01"));
        dialog->RadioButton1->setChecked(true);
        click(dialog, "BitBtn1");
    });
    form->showSearch();
    // The refusal of the impossible date quoted what was typed. It is read here, after the dialog
    // has closed, as the messages stay in op.
    EXPECT_TRUE(op.messages.last().contains(QStringLiteral("2024-02-30")));
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemcode")),
              QStringList({QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")}));
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("  合计记录数: 3  合计建筑面积: 300.00  合计金额: 3000.00"));

    // the printed list of what is listed
    click(form.get(), "ToolButton6");
    // An ASSERT, since first() on an empty list is not allowed.
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().pageText(0);
    EXPECT_TRUE(page.contains(QStringLiteral("在建工程一览表")));
    EXPECT_TRUE(page.contains(QStringLiteral("P4")));
    // P1 is still in the table but was filtered out by the search, so its absence shows that the
    // page follows the grid.
    EXPECT_FALSE(page.contains(QStringLiteral("P1")));
}

TEST_F(ConstructionListForm, DeletingTheCurrentRowLeavesTheCursorOnTheRowThatFollowed)
{
    auto form = open<TFrm_gc>();
    click(form.get(), "ToolButton5");
    // Three of the four stored projects: P4 has no unit and is not listed.
    ASSERT_EQ(form->rowCount(), 3);
    clickListRow(*form, 0);

    // The prepared answer serves the first question only. With none left a question counts as
    // answered yes, which is why the second deleteProject() goes through.
    op.answers = {false};
    form->deleteProject();
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要删除该记录吗？")});
    EXPECT_EQ(count("zjgc"), 4);

    form->deleteProject();
    EXPECT_EQ(count("zjgc", QStringLiteral("itemcode='P1'")), 0);
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemcode")), QStringList({QStringLiteral("P2"), QStringLiteral("P3")}));
    // P2 has moved up into row 0, the place of the deleted P1.
    EXPECT_EQ(form->DBGrid1->currentValue(QStringLiteral("itemcode")).toString(), QStringLiteral("P2"));

    clickListRow(*form, 1);   // the last row: the new last row becomes current
    form->deleteProject();
    EXPECT_EQ(form->DBGrid1->currentValue(QStringLiteral("itemcode")).toString(), QStringLiteral("P2"));
}

TEST_F(ConstructionListForm, ModifyAndAddOpenTheRecordFormThroughTheRegistry)
{
    intangibleModule().registerCommands(commands);
    for (const char *name : {"在建工程登记", "在建工程数据查询统计"})
        ASSERT_NE(commands.find(QString::fromUtf8(name)), nullptr) << name;
    // the registry's record form takes the test's context
    ui::Command record = *commands.find(QStringLiteral("在建工程登记"));
    // Only the factory of the copied command is changed, so its name and remaining settings stay
    // as registered.
    record.factory = [this](QWidget *parent) -> QDialog * { return new TFrm_zjgc(context(), parent); };
    commands.add(record);
    QWidget window;
    commands.setHost(&window, &db(), &session);

    auto form = open<TFrm_gc>();
    clickUnitRow(*form, 0);
    clickListRow(*form, 1);
    // Filled from within the modal dialog and checked after it closes. If the editor never opens
    // they stay empty and the checks fail.
    QString opened, shownNumber;
    QTimer::singleShot(0, [&] {
        if (auto *editor = qobject_cast<TFrm_zjgc *>(QApplication::activeModalWidget())) {
            opened = editor->objectName();
            shownNumber = editor->itemcode->text();
            type(editor->itemcode, QStringLiteral("P2-1"));
            editor->save();
            // A save that leaves the window open would keep the modal loop running and the test
            // would hang.
            if (editor->isVisible())
                editor->close();
        }
    });
    QTest::mouseDClick(form->DBGrid1->viewport(), Qt::LeftButton, {},
                       form->DBGrid1->visualRect(form->DBGrid1->model()->index(1, 1)).center());
    EXPECT_EQ(opened, QStringLiteral("Frm_zjgc"));
    EXPECT_EQ(shownNumber, QStringLiteral("P2"));
    // The renamed project keeps its place, and the cursor stays on row 1 with it.
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("itemcode")), QStringList({QStringLiteral("P1"), QStringLiteral("P2-1")}));
    EXPECT_EQ(form->DBGrid1->currentRow(), 1);

    // Starts with a text the field cannot show by itself: an editor that never opened leaves
    // "none", while an empty number proves that it opened with a blank field.
    QString newNumber = QStringLiteral("none");
    QTimer::singleShot(0, [&] {
        if (auto *editor = qobject_cast<TFrm_zjgc *>(QApplication::activeModalWidget())) {
            newNumber = editor->itemcode->text();
            editor->close();
        }
    });
    form->addProject();
    EXPECT_EQ(newNumber, QString());
}

}  // namespace

}  // namespace quorin::intangible::test
