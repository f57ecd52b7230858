// A grid loaded from a template: its figures go into value cells only, and clearing puts the
// template's texts back so no figure of the last unit stays.
#include <gtest/gtest.h>

#include <QBrush>

#include "report/GridTemplate.h"
#include "ui/sheet/TemplateGrid.h"

using namespace quorin;

TEST(TemplateGrid, FiguresGoIntoValueCellsAndClearingRestoresTheLayout)
{
    const report::GridTemplate layout = report::ParseGridTemplate("size 4 3\n"
                                                                  "fixed 0 1\n"
                                                                  "colour silver 0,1 0,2\n"
                                                                  "colour silver 3,2 3,2\n"
                                                                  "span 0,0 3,0\n"
                                                                  "cell 0,0 表头\n"
                                                                  "row 1 0 现金|1|0.00|\n",
                                                                  QStringLiteral("t.grd"));
    ui::TemplateGrid grid("adv_test");
    grid.loadTemplate(layout);
    EXPECT_EQ(grid.objectName(), QStringLiteral("adv_test"));
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.columnSpan(0, 0), 4);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("现金"));

    EXPECT_TRUE(grid.setValue(2, 1, QStringLiteral("12.50")));
    EXPECT_TRUE(grid.setValue(3, 1, QStringLiteral("7.00")));
    EXPECT_FALSE(grid.setValue(0, 1, QStringLiteral("99")));    // a label
    EXPECT_FALSE(grid.setValue(3, 2, QStringLiteral("99")));    // a label
    EXPECT_FALSE(grid.setValue(9, 9, QStringLiteral("99")));    // outside
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("现金"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("12.50"));

    grid.clearValues();
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("0.00"));
    EXPECT_TRUE(grid.cell(3, 1).isEmpty());
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("现金"));
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("表头"));
    EXPECT_EQ(grid.texts().value(1).value(0), QStringLiteral("现金"));
}

TEST(TemplateGrid, TheShownLayoutHoldsTheCellsAsTypedAndTheRowsItHasNow)
{
    const report::GridTemplate layout = report::ParseGridTemplate("size 3 2\n"
                                                                  "fixed 1 0\n"
                                                                  "cell 0,0 项目\n"
                                                                  "row 1 0 现金|0.00|\n",
                                                                  QStringLiteral("t.grd"));
    ui::TemplateGrid grid("adv_test");
    grid.loadTemplate(layout);
    grid.setCell(1, 1, QStringLiteral("5"));
    grid.setCell(0, 0, QString());   // emptied: left out, not the template's text
    grid.insertRow(2);
    grid.setCell(1, 2, QStringLiteral("6"));   // a line inserted since it was loaded

    const report::GridTemplate shown = grid.shownLayout();
    EXPECT_EQ(shown.rows, 3);
    EXPECT_EQ(shown.columns, 3);
    EXPECT_EQ(shown.fixedRows, layout.fixedRows);
    EXPECT_EQ(shown.texts,
              (QHash<QPoint, QString>{{QPoint(0, 1), QStringLiteral("现金")}, {QPoint(1, 1), QStringLiteral("5")},
                                      {QPoint(1, 2), QStringLiteral("6")}}));
}

// The layout's green marks the cells to fill: it shows where the grid takes typing in the cell, and
// a grid only shown draws the same cells plain.
TEST(TemplateGrid, TheGreenOfTheCellsToFillShowsOnlyWhereTheyTakeTyping)
{
    const report::GridTemplate layout =
        report::ParseGridTemplate("size 3 2\ncolour green 1,0 2,1\n", QStringLiteral("t.grd"));
    ui::TemplateGrid grid("adv_test");
    grid.loadTemplate(layout);
    const auto shown = [&grid](int column, int row) {
        return grid.model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_NE(shown(1, 0), report::kValueCellColour);
    grid.setEditTriggers(QAbstractItemView::DoubleClicked);
    EXPECT_EQ(shown(1, 0), report::kValueCellColour);
    grid.item(1, 2)->setFlags(grid.item(1, 2)->flags() & ~Qt::ItemIsEditable);
    EXPECT_NE(shown(2, 1), report::kValueCellColour);
}
