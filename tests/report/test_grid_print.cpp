// Grid printing: page orientation and paper, captions of multi-title grids, columns that do not
// fit, and the refusal while the grid has no open result.
#include <gtest/gtest.h>

#include <optional>

#include "QtPrint.h"
#include "report/GridPrint.h"

using namespace quorin::report;

namespace {

// Builds small grids with predictable captions and cell texts, prints them through a callback that
// keeps the laid-out document, and checks pages, texts and positions without a printer. A grid
// made without data stands for one that has no open result, which is how the refusal is provoked.
// Rows are built from the finished column list and attached by pointer, so the table has to
// outlive the print call. Column i is captioned "组i|列i", which tells a full caption from one cut
// to its last part.
PrintableGrid gridOf(const QList<int> &widths, const ReportData *data = nullptr)
{
    PrintableGrid grid;
    grid.data = data;
    grid.unitName = QStringLiteral("测试大学");
    for (int i = 0; i < widths.size(); ++i)
        grid.columns.append(GridColumn{QStringLiteral("组%1|列%1").arg(i), QStringLiteral("c%1").arg(i), widths.at(i)});
    return grid;
}

// Fills a column for each grid column, hidden ones included, with "v<row>_<column>" counted from
// 0; a text found on the page therefore names the cell it came from, as v2_3 does for the third
// row and fourth column.
ReportTable rowsFor(const PrintableGrid &grid, int count)
{
    QStringList names;
    for (const GridColumn &c : grid.columns)
        names.append(c.field);
    ReportTable table(names);
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        for (int c = 0; c < names.size(); ++c)
            row.append(QStringLiteral("v%1_%2").arg(r).arg(c));
        table.appendRow(row);
    }
    return table;
}

}  // namespace

// Each column counts its width plus 10, and the page turns to landscape once the sum exceeds 728;
// one pixel more in the last column separates the first two cases.
TEST(GridPrint, OrientationFollowsTheSumOfWidthsPlusTen)
{
    struct Case {
        QList<int> widths;
        bool landscape;
    };
    const QList<Case> cases{{{100, 100, 100, 100, 100, 100, 58}, false},   // 7 * 10 + 658 = 728
                            {{100, 100, 100, 100, 100, 100, 59}, true},    // 729
                            {{400, 400}, true},
                            {{}, false}};
    for (const Case &c : cases)
        EXPECT_EQ(gridNeedsLandscape(gridOf(c.widths).columns), c.landscape) << c.widths.size();

    // hidden columns count too
    PrintableGrid grid = gridOf({300, 300, 200});
    // The three columns give 800 + 30 = 830. Without the hidden one the sum would be 620 and the
    // page would stay portrait.
    grid.columns[2].visible = false;
    EXPECT_TRUE(gridNeedsLandscape(grid.columns));
}

TEST(GridPrint, PlainGridPrintsVisibleColumnsWithTitleUnitAndFooter)
{
    PrintableGrid grid = gridOf({80, 100, 60, 70});
    grid.columns[1].visible = false;
    const ReportTable rows = rowsFor(grid, 3);
    grid.data = &rows;
    // The callback copies the document out, so it can be examined after the print call has
    // returned; it stays empty if no preview was made.
    std::optional<LaidOutDocument> shown;
    QString message;
    ASSERT_TRUE(PrintDBGrid(grid, QStringLiteral("家具财产账"), QStringLiteral("截止日期：2024-12-31"),
                            [&](const LaidOutDocument &doc) { shown = doc; }, &message));
    ASSERT_TRUE(shown.has_value());
    // The widths 80, 100, 60 and 70 with 10 added to each come to 350, well under the limit of
    // 728.
    EXPECT_EQ(shown->orientation, QPageLayout::Portrait);
    const QStringList texts = shown->texts(0);
    for (const QString &text : {QStringLiteral("家具财产账"), QStringLiteral("测试大学"), QStringLiteral("组0|列0"),
                                QStringLiteral("组2|列2"), QStringLiteral("v2_3"), QStringLiteral("第 1 页"),
                                QStringLiteral("截止日期：2024-12-31")})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    // Caption and data of the hidden column are both looked for, as either could be left behind
    // alone.
    EXPECT_FALSE(texts.contains(QStringLiteral("组1|列1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("v0_1")));

    // the first column is as wide as the grid's plus 5 pixels
    for (const LaidOutItem &item : shown->pages.at(0).items) {
        if (item.text == QStringLiteral("v0_0")) {
            EXPECT_NEAR(item.rect.width(), pixelsToMm(85), 1e-9);
        }
    }
}

TEST(GridPrint, ExVariantsTakePaperOrientationMarginsAndCutCaptions)
{
    PrintableGrid grid = gridOf({80, 80});
    const ReportTable rows = rowsFor(grid, 1);
    grid.data = &rows;
    std::optional<LaidOutDocument> shown;
    // Each print overwrites the document kept before, so the checks after a call concern that call
    // alone.
    auto keep = [&](const LaidOutDocument &doc) { shown = doc; };

    // By width the grid needs only 2 * 10 + 160 = 180 and would be portrait; the word 横打 overrides
    // that.
    ASSERT_TRUE(PrintDBGridEx(grid, QStringLiteral("图书资产一览表"), QString(), 15, 10, QStringLiteral("1"),
                              QStringLiteral("横打"), QStringLiteral("A3"), keep));
    EXPECT_EQ(shown->orientation, QPageLayout::Landscape);
    // A3 turned to landscape is 420 mm wide; the size kept in the document is already that of the
    // turned page.
    EXPECT_NEAR(shown->pageSizeMm.width(), 420, 0.5);
    QStringList texts = shown->texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("列0")));
    EXPECT_FALSE(texts.contains(QStringLiteral("组0|列0")));
    for (const LaidOutItem &item : shown->pages.at(0).items) {
        if (item.text == QStringLiteral("列0")) {
            // The first column starts at the left margin passed in, 15 mm.
            EXPECT_DOUBLE_EQ(item.rect.left(), 15);
        }
    }

    ASSERT_TRUE(PrintDBGridEhEx(grid, QStringLiteral("土地资产一览表"), QString(), 10, 10, QStringLiteral("1"),
                                QStringLiteral("竖打"), QStringLiteral("A4"), keep));
    EXPECT_EQ(shown->orientation, QPageLayout::Portrait);
    EXPECT_NEAR(shown->pageSizeMm.width(), 210, 0.5);

    // This variant takes no paper or margins but cuts the captions like the two before it.
    ASSERT_TRUE(PrintDBGridEh(grid, QStringLiteral("土地一览表"), QString(), keep));
    texts = shown->texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("列1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("组1|列1")));
}

TEST(GridPrint, ColumnsAreAddedOnlyWhileTheNextOneFits)
{
    // (200 + 5) px = 54.2 mm; 190 mm of an A4 portrait page hold three, the fourth and later stay out
    PrintableGrid grid = gridOf({200, 200, 200, 200, 10});
    const ReportLayout layout = gridReportLayout(grid, GridPrintOptions{});
    EXPECT_EQ(layout.detail.elements.size(), 3);
}

TEST(GridPrint, RefusesWithoutAnOpenResult)
{
    bool previewed = false;
    QString message;
    // gridOf leaves data null here. The refusal is a false result with a message, and the preview
    // callback must not run.
    EXPECT_FALSE(PrintDBGrid(gridOf({80}), QStringLiteral("房屋组合查询"), QString(),
                             [&](const LaidOutDocument &) { previewed = true; }, &message));
    EXPECT_FALSE(previewed);
    EXPECT_EQ(message, QStringLiteral("无记录，请先查询!"));
    EXPECT_FALSE(PrintDBGridEx(gridOf({80}), QString(), QString(), 10, 10, QStringLiteral("1"), QStringLiteral("横打"),
                               QStringLiteral("A3"), [&](const LaidOutDocument &) { previewed = true; }, &message));
    EXPECT_FALSE(previewed);
}
