// The list grid: headings of several rows, columns by field name that survive a reopen, the
// current row, the sums footer, reading further pages on scrolling, and a shared query kept in step.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "TestDb.h"
#include "UiTestSupport.h"
#include "core/data/SharedQuery.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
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
