// The grid of lines entered one at a time: always one empty last line, a line appended fills it,
// a removed line lets the lines below move up, and the empty line cannot be removed.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "QtPrint.h"
#include "ui/grid/EntryLinesGrid.h"

using namespace quorin;
using namespace Qt::StringLiterals;

namespace {

// Three lines: a date, an amount and a hidden note.
ui::EntryLinesGrid *ThreeLines(QWidget *parent)
{
    // The window passed as parent owns the grid under Qt's parent rule, so no test deletes it.
    auto *grid = new ui::EntryLinesGrid({u"缴款期限"_s, u"缴款金额"_s, u"备注"_s}, parent);
    grid->setColumnHidden(2, true);
    // The note is built from the amount, 注一 beside 一, so a mix-up of cells between lines would
    // show in the hidden column as well.
    for (const QString &name : {u"一"_s, u"二"_s, u"三"_s})
        grid->appendLine({u"2010-01-01"_s, name, u"注"_s + name});
    return grid;
}

QStringList Amounts(const ui::EntryLinesGrid &grid)
{
    // Only the amount and the note are joined, as "一/注一"; the date is the same in the three lines
    // and would prove nothing. value() gives an empty text for a cell the line does not have, so a
    // short line is still readable.
    QStringList texts;
    for (const QStringList &line : grid.lines())
        texts << line.value(1) + u"/"_s + line.value(2);
    return texts;
}

TEST(EntryLinesGrid, StartsWithTheHeaderAndOneEmptyLine)
{
    ui::EntryLinesGrid grid({u"缴款期限"_s, u" 缴款金额 "_s});
    // rowCount() counts the empty line while lines() leaves it out, so a new grid has one row and
    // no lines.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_TRUE(grid.lines().isEmpty());
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), u" 缴款金额 "_s);
    EXPECT_TRUE(grid.onEmptyLine());
}

TEST(EntryLinesGrid, AnAppendedLineFillsTheEmptyLineAndANewOneFollows)
{
    QWidget window;
    ui::EntryLinesGrid *grid = ThreeLines(&window);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(Amounts(*grid), QStringList({u"一/注一"_s, u"二/注二"_s, u"三/注三"_s}));
    // The cells of the empty line must exist as items, since text() is called on them without a
    // null check.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid->item(3, column)->text(), QString());
    EXPECT_TRUE(grid->onEmptyLine());
}

TEST(EntryLinesGrid, RemovingTheCurrentLineMovesTheLinesBelowUp)
{
    struct Case {
        const char *name;
        int current;
        bool removed;
        QStringList left;
    };
    const QList<Case> cases{
        {"the middle line", 1, true, {u"一/注一"_s, u"三/注三"_s}},
        {"the first line", 0, true, {u"二/注二"_s, u"三/注三"_s}},
        {"the empty line", 3, false, {u"一/注一"_s, u"二/注二"_s, u"三/注三"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window and grid for each case, so that one removal does not change the rows the
        // next case clicks.
        QWidget window;
        ui::EntryLinesGrid *grid = ThreeLines(&window);
        window.show();
        // The spy is made after the three lines are appended, so it counts only what the removal
        // emits.
        QSignalSpy changed(grid, &ui::EntryLinesGrid::linesChanged);
        // the operator clicks the line
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(c.current, 0)).center());
        EXPECT_EQ(grid->removeCurrent(), c.removed);
        EXPECT_EQ(Amounts(*grid), c.left);
        EXPECT_EQ(grid->rowCount(), int(c.left.size()) + 1);
        EXPECT_EQ(grid->item(grid->rowCount() - 1, 1)->text(), QString());
        // A refused removal must stay silent: the empty line gives false, the same three lines and
        // no signal.
        EXPECT_EQ(changed.count(), c.removed ? 1 : 0);
    }
}

TEST(EntryLinesGrid, SetLinesReplacesEveryLine)
{
    QWidget window;
    ui::EntryLinesGrid *grid = ThreeLines(&window);
    // The new line has two cells for three columns; the missing note reads as empty, which gives
    // "四/".
    grid->setLines({{u"2011-01-01"_s, u"四"_s}});
    EXPECT_EQ(Amounts(*grid), QStringList{u"四/"_s});
    grid->clearLines();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(grid->lines().isEmpty());
}

}  // namespace
