// The grid of choosable rows as a clerk uses it: a click in column 0 ticks and unticks a row, keys
// typed into a cell are taken by the column's rule, a ticked row takes no edit (unless the grid
// lets it), and Enter ends an edit and reports it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/grid/TickGrid.h"

using namespace quorin;
using namespace Qt::StringLiterals;
using ui::TickColumnKeys;
using ui::TickGrid;

namespace {

class TickGridTest : public ::testing::Test {
protected:
    TickGrid grid{{u" 选 择"_s, u"无"_s, u"任意"_s, u"金额"_s, u"整数"_s}};

    void SetUp() override
    {
        grid.setColumnKeys(2, TickColumnKeys::any());
        grid.setColumnKeys(3, TickColumnKeys::amount());
        grid.setColumnKeys(4, TickColumnKeys::wholeAmount());
        grid.setRows({{u"7"_s, u"7"_s, u"7"_s, u"7"_s}, {u"8"_s, u"8"_s, u"8"_s, u"8"_s}});
        grid.resize(600, 300);
        grid.show();
        QApplication::setActiveWindow(&grid);
    }

    void click(int row, int column)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
    }
    // Types into the cell as a clerk does: the first key opens the cell, the rest go to its editor.
    void type(int row, int column, const QString &text)
    {
        grid.setCurrentCell(row, column);
        for (QChar c : text)
            QTest::keyClick(target(), c.toLatin1());
        QTest::keyClick(target(), Qt::Key_Return);
    }
    // The open cell editor, else the grid.
    QWidget *target()
    {
        for (QLineEdit *editor : grid.viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible())
                return editor;
        return &grid;
    }
};

TEST_F(TickGridTest, ClickInFirstColumnTogglesTheTick)
{
    QSignalSpy toggled(&grid, &TickGrid::tickToggled);
    click(1, 0);
    EXPECT_EQ(grid.text(1, 0), u"√"_s);
    EXPECT_EQ(grid.tickedRows(), QList<int>{1});
    click(0, 2);   // a click elsewhere ticks nothing
    click(1, 0);
    EXPECT_TRUE(grid.tickedRows().isEmpty());
    ASSERT_EQ(toggled.size(), 2);
    EXPECT_TRUE(toggled.at(0).at(1).toBool());
    EXPECT_FALSE(toggled.at(1).at(1).toBool());
}

TEST_F(TickGridTest, KeysAreTakenByTheColumnRule)
{
    struct Case {
        int column;
        QString typed;
        QString stored;
    };
    const QList<Case> cases{
        {1, u"12x"_s, u"7"_s},          // no key at all
        {2, u"1a-."_s, u"1a-."_s},      // every key
        {3, u"12.5a-"_s, u"12.5-"_s},   // digits, '-' and '.'
        {4, u"1.2-5"_s, u"12-5"_s},     // digits and '-'
    };
    for (const Case &c : cases) {
        QSignalSpy entered(&grid, &TickGrid::entered);
        type(0, c.column, c.typed);
        EXPECT_EQ(grid.text(0, c.column), c.stored) << c.column;
        EXPECT_EQ(entered.size(), c.column == 1 ? 0 : 1) << c.column;
    }
}

TEST_F(TickGridTest, TickedRowTakesNoEditUntilUnticked)
{
    click(0, 0);
    type(0, 3, u"55"_s);
    EXPECT_EQ(grid.text(0, 3), u"7"_s);
    click(0, 0);
    type(0, 3, u"55"_s);
    EXPECT_EQ(grid.text(0, 3), u"55"_s);
}

// Where the ticks only choose the rows to save, a ticked row takes its columns' keys as before.
TEST_F(TickGridTest, TickedRowTakesEditsWhereTheGridLetsIt)
{
    grid.setTickedRowsTakeEdits(true);
    click(0, 0);
    type(0, 3, u"55a"_s);
    type(0, 1, u"9"_s);
    EXPECT_EQ(QStringList({grid.text(0, 0), grid.text(0, 3), grid.text(0, 1)}), QStringList({u"√"_s, u"55"_s, u"7"_s}));
}

}  // namespace
