// Grid templates: a layout's statements give the grid's size, texts, colours and merged blocks;
// a damaged layout is refused with the file and line named.
#include <gtest/gtest.h>

#include "core/data/Refusal.h"
#include "report/GridTemplate.h"

using namespace quorin;
using namespace quorin::report;

// Parses small layouts given as text and checks the grid they produce, then the cutting of rows
// and the refusals. Positions are written column first and counted from 0, both in the statements
// and in text(column, row), while a row statement names the row first and then the column its
// texts start from. Statements apply in the order they stand, so size has to come before anything
// placed on the grid and a later colour covers an earlier one.
TEST(GridTemplate, StatementsGiveSizeTextsColoursAndSpans)
{
    // The first line ends in CR LF and the others in LF, so both endings are read, and the line
    // starting with # adds nothing to the grid.
    const QByteArray text = "# 资产负债表\r\n"
                            "size 6 4\n"
                            "fixed 1 1\n"
                            "width 1 160\n"
                            "colour green 2,1 5,3\n"
                            "colour silver 1,1 1,3\n"
                            "colour silver 3,2 3,2\n"
                            "span 1,0 5,0\n"
                            "cell 1,0 资 产 负 债 表 (单位：元)\n"
                            "row 1 1 流动资产|1||A|B\n"
                            "row 2 1 现金|2\n";
    const GridTemplate grid = ParseGridTemplate(text, QStringLiteral("t.grd"));
    EXPECT_EQ(grid.columns, 6);
    EXPECT_EQ(grid.rows, 4);
    EXPECT_EQ(grid.fixedColumns, 1);
    EXPECT_EQ(grid.fixedRows, 1);
    EXPECT_EQ(grid.widths.value(1), 160);
    // A cell's text runs to the end of its line, blanks included.
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("资 产 负 债 表 (单位：元)"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("流动资产"));
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("1"));
    // Two bars in a row leave a column empty without shifting the next: the texts start at column
    // 1, so the blank falls on 3, A on 4 and B on 5.
    EXPECT_TRUE(grid.text(3, 1).isEmpty());
    EXPECT_EQ(grid.text(5, 1), QStringLiteral("B"));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("2"));
    // the later block paints over the earlier
    EXPECT_TRUE(grid.isLabelCell(3, 2));
    // Silver marks label cells and green value cells. Cell 4,2 lies in the green block beside the
    // single silver cell 3,2, so it stays a value cell.
    EXPECT_FALSE(grid.isLabelCell(4, 2));
    EXPECT_EQ(grid.background(4, 2), kValueCellColour);
    EXPECT_TRUE(grid.isLabelCell(1, 3));
    // No colour block covers the corner, and an invalid colour tells that apart from a painted
    // cell.
    EXPECT_FALSE(grid.background(0, 0).isValid());
    ASSERT_EQ(grid.spans.size(), 1);
    EXPECT_EQ(grid.spans[0], QRect(QPoint(1, 0), QPoint(5, 0)));
}

TEST(GridTemplate, KeepingRowsDropsWhatLiesBelowTheLastRow)
{
    const QByteArray text = "size 4 6\n"
                            "colour green 1,1 3,4\n"
                            "colour silver 0,4 3,5\n"
                            "span 1,0 3,0\n"
                            "span 1,2 1,3\n"
                            "row 2 0 一|1\n"
                            "row 4 0 二|2\n"
                            "cell 0,5 合计\n";
    GridTemplate grid = ParseGridTemplate(text, QStringLiteral("t.grd"));
    // Keeps rows 0 to 2; the argument is a number of rows, not the index of the last one.
    KeepRows(grid, 3);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("1"));
    EXPECT_FALSE(grid.texts.contains(QPoint(1, 4)));
    EXPECT_FALSE(grid.texts.contains(QPoint(0, 5)));
    // The block from 1,2 to 1,3 crosses the cut and is dropped whole, unlike a colour block, which
    // is shortened.
    EXPECT_EQ(grid.spans, QList<QRect>{QRect(QPoint(1, 0), QPoint(3, 0))});
    // the green block is cut to the rows kept, the silver one, wholly below, is gone
    ASSERT_EQ(grid.colours.size(), 1);
    EXPECT_EQ(grid.colours.at(0).first, QRect(QPoint(1, 1), QPoint(3, 2)));

    // a layout given more rows keeps all it had
    KeepRows(grid, 8);
    // Growing back adds bare rows: the silver block and the span cut away before do not return.
    EXPECT_EQ(grid.rows, 8);
    EXPECT_EQ(grid.colours.size(), 1);
    EXPECT_EQ(grid.spans.size(), 1);
}

TEST(GridTemplate, DamagedLayoutsAreRefusedNamingFileAndLine)
{
    const struct {
        const char *text;
        const char *line;
    } cases[] = {
        {"size 2 2\nbogus 1\n", "第2行"},
        {"size 2 2\ncell 2,0 x\n", "第2行"},          // outside the grid
        {"cell 0,0 x\n", "第1行"},                      // before any size
        {"size 2 2\nspan 1,1 0,0\n", "第2行"},          // reversed block
        {"size 2 2\ncolour pink 0,0 1,1\n", "第2行"},
        {"size 2 2\nrow 0 1 a|b\n", "第2行"},           // more texts than columns
        {"size 2 2\nfixed 3 0\n", "第2行"},
        {"size 99999 2\n", "第1行"},
        {"size 2 2\nwidth 5 10\n", "第2行"},
    };
    // Lines count from 1, so a fault after the size statement is reported on 第2行. The name is
    // checked as well, since the message must lead to the damaged file.
    for (const auto &c : cases) {
        try {
            ParseGridTemplate(c.text, QStringLiteral("坏表样.grd"));
            ADD_FAILURE() << c.text;
        } catch (const Refusal &refusal) {
            // The parser gets the name only for its messages; the text comes from the case, and no
            // file of that name is read.
            EXPECT_TRUE(refusal.message().contains(QStringLiteral("坏表样.grd"))) << c.text;
            EXPECT_TRUE(refusal.message().contains(QString::fromUtf8(c.line))) << c.text;
        }
    }
}

TEST(GridTemplate, AMissingTemplateIsRefusedByName)
{
    EXPECT_FALSE(GridTemplateExists(QStringLiteral("lsexcel\\grd\\没有.grd")));
    try {
        LoadGridTemplate(QStringLiteral("lsexcel\\grd\\没有.grd"));
        ADD_FAILURE();
    } catch (const Refusal &refusal) {
        // The name is given with backslashes but reported with forward slashes, so the separators
        // are converted before the message is built.
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("lsexcel/grd/没有.grd")));
    }
}
