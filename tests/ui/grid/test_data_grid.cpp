// The list grid: headings of several rows, columns by field name that survive a reopen, the
// current row, the sums footer, reading further pages on scrolling, frozen columns, and a shared
// query kept in step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "TestDb.h"
#include "UiTestSupport.h"
#include "core/data/SharedQuery.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/grid/GridTools.h"
#include "ui/grid/SharedQueryModel.h"
#include "ui/grid/SqlGridModel.h"

using namespace quorin;
using ui::DataGrid;
using ui::SqlGridModel;

namespace {

class DataGridTest : public ::testing::Test {
protected:
    test::TestDatabase t;
    SqlGridModel model;
    DataGrid grid;

    void SetUp() override
    {
        test::makeCardList(t.db(), 600);
        model.setCaptions({{QStringLiteral("zcbh"), QStringLiteral("资产编号")},
                           {QStringLiteral("mc"), QStringLiteral("资产名称")},
                           {QStringLiteral("price"), QStringLiteral("原值|金额")},
                           {QStringLiteral("id"), QStringLiteral("原值|序号")}});
        model.setQuery(t.db(), QStringLiteral("select zcbh, mc, id, price, memo from gridcards order by id"));
        grid.setModel(&model);
        grid.resize(800, 400);
    }
    QStringList shownFields() const
    {
        QStringList out;
        for (int logical : grid.header()->shownSections())
            out << model.field(logical);
        return out;
    }
};

}  // namespace

TEST_F(DataGridTest, CaptionsWithBarsMakeAHeadingOfTwoRows)
{
    int depth = 0;
    const QList<report::HeaderCell> cells = grid.header()->cells(&depth);
    EXPECT_EQ(depth, 2);
    QStringList texts;
    for (const report::HeaderCell &c : cells)
        texts << QStringLiteral("%1@%2,%3 %4x%5").arg(c.text).arg(c.row).arg(c.column).arg(c.rowSpan).arg(c.columnSpan);
    EXPECT_EQ(texts, QStringList({QStringLiteral("资产编号@0,0 2x1"), QStringLiteral("资产名称@0,1 2x1"),
                                  QStringLiteral("原值@0,2 1x2"), QStringLiteral("memo@0,4 2x1"),
                                  QStringLiteral("序号@1,2 1x1"), QStringLiteral("金额@1,3 1x1")}));
    grid.show();
    EXPECT_GE(grid.header()->height(), 2 * grid.fontMetrics().height());
    EXPECT_FALSE(grid.grab().isNull());

    grid.setColumnVisible(QStringLiteral("id"), false);
    grid.setColumnVisible(QStringLiteral("price"), false);
    EXPECT_EQ(grid.header()->depth(), 1);   // no shown caption holds a bar any more
}

TEST_F(DataGridTest, AGroupCaptionWiderThanTheListStaysInView)
{
    grid.setColumnVisible(QStringLiteral("memo"), false);
    for (int c = 0; c < model.columnCount(); ++c)
        grid.setColumnWidth(c, 2000);   // the group 原值 spans 4000 pixels of an 800-pixel list
    grid.show();
    const int band = grid.header()->height() / 2;
    // dark pixels of the top row of the heading
    const auto captionInk = [&] {
        const QImage image = grid.header()->grab().toImage();
        int ink = 0;
        for (int y = 2; y < band - 2; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100;
        return ink;
    };
    // the view at the group's first column: 原值 fills it, its middle lies far beyond
    const int first = grid.header()->shownSections().at(2);
    grid.horizontalScrollBar()->setValue(grid.header()->visualIndex(first));
    QApplication::processEvents();
    ASSERT_EQ(grid.header()->sectionViewportPosition(first), 0);
    EXPECT_GT(captionInk(), 0);
}

TEST_F(DataGridTest, HiddenColumnsAndTheOrderOutliveAReopen)
{
    grid.showOnlyFields({QStringLiteral("mc"), QStringLiteral("zcbh")});
    EXPECT_EQ(shownFields(), QStringList({QStringLiteral("mc"), QStringLiteral("zcbh")}));
    grid.setColumnVisible(QStringLiteral("price"), true);
    grid.setColumnWidth(QStringLiteral("mc"), 222);
    model.close();
    model.setQuery(t.db(), QStringLiteral("select zcbh, mc, id, price, memo from gridcards where id > 5 order by id"));
    EXPECT_EQ(shownFields(), QStringList({QStringLiteral("mc"), QStringLiteral("zcbh"), QStringLiteral("price")}));
    EXPECT_TRUE(grid.isColumnVisible(QStringLiteral("price")));
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("memo")));
    EXPECT_EQ(grid.columnWidth(grid.columnOf(QStringLiteral("mc"))), 222);
}

// A column given a narrow width, or kept at the default one, is still as wide as its own caption,
// the lowest cell of a grouped one and each line of one on two lines; a reopen keeps that.
TEST_F(DataGridTest, AColumnIsNeverNarrowerThanItsCaption)
{
    model.setCaptions({{QStringLiteral("zcbh"), QStringLiteral("资产编号")},
                       {QStringLiteral("mc"), QStringLiteral("科学研究、技术服务和地质勘查业")},
                       {QStringLiteral("price"), QStringLiteral("资金来源|其中：预算外收入")},
                       {QStringLiteral("id"), QStringLiteral("数量\n（或面积）")}});
    grid.setColumnWidth(QStringLiteral("zcbh"), 20);
    grid.setColumnWidth(QStringLiteral("price"), 40);
    const auto fits = [&](const char *field, const QString &caption) {
        const int width = grid.columnWidth(grid.columnOf(QString::fromLatin1(field)));
        EXPECT_LE(grid.header()->fontMetrics().horizontalAdvance(caption), width) << field;
    };
    for (int pass = 0; pass < 2; ++pass) {
        fits("zcbh", QStringLiteral("资产编号"));
        fits("mc", QStringLiteral("科学研究、技术服务和地质勘查业"));
        fits("price", QStringLiteral("其中：预算外收入"));
        fits("id", QStringLiteral("（或面积）"));
        model.close();
        model.setQuery(t.db(), QStringLiteral("select zcbh, mc, id, price, memo from gridcards order by id"));
    }
    // a column hidden stays hidden
    grid.setColumnVisible(QStringLiteral("memo"), false);
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("memo")));
}

TEST_F(DataGridTest, GivesTheCurrentRowByFieldName)
{
    EXPECT_EQ(grid.currentRow(), 0);   // an opened result starts on its first row
    grid.setCurrentRow(4);
    EXPECT_EQ(grid.currentValue(QStringLiteral("ZCBH")).toString(), QStringLiteral("ZC5"));
    EXPECT_EQ(grid.value(9, QStringLiteral("id")).toInt(), 10);
    EXPECT_FALSE(grid.currentValue(QStringLiteral("no_such_field")).isValid());
}

TEST_F(DataGridTest, TheFooterSumsTheWholeResult)
{
    grid.setSumFields({QStringLiteral("price"), QStringLiteral("id")});
    model.setDecimals(QStringLiteral("price"), 2);
    grid.refreshSums();
    EXPECT_EQ(grid.footerText(QStringLiteral("price")), QStringLiteral("270450.00"));   // 1.5 * (1 + ... + 600)
    EXPECT_EQ(grid.footerText(QStringLiteral("id")), QStringLiteral("180300"));
    EXPECT_EQ(grid.footerText(QStringLiteral("zcbh")), QStringLiteral("合计"));
    EXPECT_EQ(grid.footerText(QStringLiteral("mc")), QString());
    model.setQuery(t.db(), QStringLiteral("select zcbh, mc, id, price, memo from gridcards where id <= 2"));
    EXPECT_EQ(grid.footerText(QStringLiteral("price")), QStringLiteral("4.50"));
    grid.show();
    EXPECT_FALSE(grid.grab().isNull());
}

// A footer of no sums, the caption and the number of rows of the whole result (not only the page
// read).
TEST_F(DataGridTest, TheFooterCountsTheWholeResultWithoutSums)
{
    EXPECT_EQ(grid.footerText(QStringLiteral("mc")), QString());
    grid.setFooterCaption(QStringLiteral("zcbh"), QStringLiteral("合计记录:"));
    grid.setCountField(QStringLiteral("mc"));
    grid.show();
    EXPECT_TRUE(grid.findChild<QWidget *>(QStringLiteral("GridFooter"))->isVisible());
    EXPECT_EQ(model.rowCount(), SqlGridModel::kDefaultPageSize);
    EXPECT_EQ(grid.footerText(QStringLiteral("zcbh")), QStringLiteral("合计记录:"));
    EXPECT_EQ(grid.footerText(QStringLiteral("mc")), QStringLiteral("600"));
    EXPECT_EQ(grid.footerText(QStringLiteral("price")), QString());
    model.setQuery(t.db(), QStringLiteral("select zcbh, mc, id, price, memo from gridcards where id <= 2"));
    EXPECT_EQ(grid.footerText(QStringLiteral("mc")), QStringLiteral("2"));
}

TEST_F(DataGridTest, ScrollingToTheEndReadsTheNextPage)
{
    grid.setSumFields({QStringLiteral("price")});
    grid.show();
    QApplication::processEvents();
    ASSERT_EQ(model.rowCount(), SqlGridModel::kDefaultPageSize);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(model.rowCount(), SqlGridModel::kDefaultPageSize);
}

// The first two shown columns of a grid wider than its window, every column 300 wide.
class FrozenColumnsTest : public DataGridTest {
protected:
    QTableView *frozen = nullptr;

    void SetUp() override
    {
        DataGridTest::SetUp();
        for (const QString &f : model.fields())
            grid.setColumnWidth(f, 300);
        grid.setFrozenColumns(2);
        grid.show();
        QApplication::processEvents();
        frozen = grid.frozenView();
        ASSERT_NE(frozen, nullptr);
    }
    QStringList frozenFields() const
    {
        QStringList out;
        for (int visual = 0; visual < frozen->horizontalHeader()->count(); ++visual) {
            const int logical = frozen->horizontalHeader()->logicalIndex(visual);
            if (!frozen->isColumnHidden(logical))
                out << model.field(logical);
        }
        return out;
    }
    int column(const char *field) const { return grid.columnOf(QString::fromLatin1(field)); }
    // The left edge of a column where the clerk sees it: over the frozen ones when frozen.
    int seenAt(const char *field) const
    {
        const int c = column(field);
        return frozen->isVisible() && !frozen->isColumnHidden(c) ? frozen->columnViewportPosition(c)
                                                                  : grid.columnViewportPosition(c);
    }
};

TEST_F(FrozenColumnsTest, TheFirstShownColumnsStayWhileTheOthersScrollSideways)
{
    EXPECT_EQ(frozenFields(), (QStringList{QStringLiteral("zcbh"), QStringLiteral("mc")}));
    EXPECT_EQ(frozen->geometry(), QRect(grid.viewport()->x(), grid.header()->y(), 600,
                                        grid.header()->height() + grid.viewport()->height()));
    // the heading has two rows (原值|...): the frozen heading is as tall, so the rows line up
    EXPECT_EQ(frozen->horizontalHeader()->height(), grid.header()->height());
    EXPECT_EQ(frozen->viewport()->mapTo(&grid, QPoint(0, frozen->rowViewportPosition(3))),
              grid.viewport()->mapTo(&grid, QPoint(0, grid.rowViewportPosition(3))));

    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(seenAt("zcbh"), 0);
    EXPECT_EQ(seenAt("mc"), 300);
    EXPECT_LT(grid.columnViewportPosition(column("zcbh")), 0);   // the grid's own column scrolled away beneath
    // a scrolled column brought back into view comes out beside the frozen ones, not beneath them
    grid.scrollTo(model.index(0, column("id")));
    EXPECT_EQ(grid.columnViewportPosition(column("id")), 600);
    // a frozen column never moves the columns
    const int sideways = grid.horizontalScrollBar()->value();
    grid.scrollTo(model.index(0, column("zcbh")));
    EXPECT_EQ(grid.horizontalScrollBar()->value(), sideways);

    // hidden columns do not count; widths and a reopen follow
    grid.setColumnVisible(QStringLiteral("zcbh"), false);
    grid.setColumnWidth(QStringLiteral("id"), 120);
    model.close();
    QApplication::processEvents();
    model.setQuery(t.db(), QStringLiteral("select zcbh, mc, id, price, memo from gridcards where id > 5 order by id"));
    QApplication::processEvents();
    EXPECT_EQ(frozenFields(), (QStringList{QStringLiteral("mc"), QStringLiteral("id")}));
    EXPECT_EQ(frozen->columnWidth(column("id")), 120);
    EXPECT_EQ(frozen->width(), 420);
    grid.setFrozenColumns(0);
    QApplication::processEvents();
    EXPECT_FALSE(frozen->isVisible());
}

TEST_F(FrozenColumnsTest, TheFrozenColumnsFollowTheRowsAndTheSelection)
{
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(frozen->verticalScrollBar()->value(), grid.verticalScrollBar()->value());
    const int top = grid.rowAt(0);
    EXPECT_GT(top, 100);
    EXPECT_EQ(frozen->rowAt(0), top);

    // a click on a frozen cell makes its row current in the grid, and is the grid's click
    const int row = top + 2;
    QSignalSpy clicks(&grid, &QAbstractItemView::clicked);
    QSignalSpy doubleClicks(&grid, &QAbstractItemView::doubleClicked);
    const QPoint cell = frozen->visualRect(model.index(row, column("mc"))).center();
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(grid.currentRow(), row);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toModelIndex(), model.index(row, column("mc")));
    QTest::mouseDClick(frozen->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(grid.currentValue(QStringLiteral("zcbh")).toString(), QStringLiteral("ZC%1").arg(row + 1));
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(row, {}));
    EXPECT_EQ(frozen->selectionModel(), grid.selectionModel());
    // and the grid's rows move the frozen ones
    grid.verticalScrollBar()->setValue(0);
    EXPECT_EQ(frozen->rowAt(0), 0);
    // the selection survives a new model (the grid tools put theirs between)
    ui::GridTools *tools = ui::GridTools::attach(&grid);
    EXPECT_EQ(frozen->model(), tools->model());
    EXPECT_EQ(frozen->selectionModel(), grid.selectionModel());
}

TEST_F(FrozenColumnsTest, ARightClickOnAFrozenCellIsTheGridsMenu)
{
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menus(&grid, &QWidget::customContextMenuRequested);
    const QPoint cell = frozen->visualRect(model.index(1, column("mc"))).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell, frozen->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(frozen->viewport(), &event);
    ASSERT_EQ(menus.count(), 1);
    EXPECT_EQ(menus.at(0).at(0).toPoint(), grid.viewport()->mapFromGlobal(frozen->viewport()->mapToGlobal(cell)));
}

TEST_F(FrozenColumnsTest, ARightClickOnAFrozenTitleOpensTheToolsOnThatColumn)
{
    ui::GridTools *tools = ui::GridTools::attach(&grid);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QHeaderView *heading = frozen->horizontalHeader();
    const int mc = column("mc");
    QTest::mouseClick(heading->viewport(), Qt::RightButton, {},
                      QPoint(heading->sectionViewportPosition(mc) + 10, heading->height() / 2));
    EXPECT_EQ(tools->contextField(), QStringLiteral("mc"));
    EXPECT_TRUE(tools->titleMenu()->isVisible());
    tools->titleMenu()->hide();
}

TEST(SharedQueryGrid, TheGridAndTheQueryKeepOneCurrentRow)
{
    test::TestDatabase t;
    test::makeCardList(t.db(), 20);
    SharedQuery query(QStringLiteral("Q_s_sb"), QStringLiteral("zcgl"), t.db(),
                      QStringLiteral("select id, zcbh, price from gridcards order by id"));
    ui::SharedQueryModel model(query);
    DataGrid grid;
    grid.setModel(&model);
    query.open();
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_EQ(grid.currentRow(), 0);
    grid.setCurrentRow(7);
    EXPECT_EQ(query.currentIndex(), 7);
    EXPECT_EQ(query.value(QStringLiteral("zcbh")).toString(), QStringLiteral("ZC8"));
    query.setCurrentIndex(3);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_TRUE(model.isNumericColumn(model.fieldIndex(QStringLiteral("price"))));
    query.setSql(QStringLiteral("select id, zcbh, price from gridcards where id > 15 order by id"));
    query.open();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(grid.currentValue(QStringLiteral("id")).toInt(), 16);
}
