// Saved grid layouts (ptsz): what is written, and a layout restored on a new grid.
#include <gtest/gtest.h>

#include <QListWidget>

#include "TestDb.h"
#include "UiTestSupport.h"
#include "core/schema/CoreSchema.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/grid/GridLayouts.h"
#include "ui/grid/SqlGridModel.h"

using namespace quorin;
using ui::DataGrid;
using ui::SqlGridModel;

namespace {

QUORIN_AT_START(schema::registerCoreTables());
const QString kLayout = QStringLiteral("家具综合管理");
// The select order fixes the logical columns: 0 zcbh, 1 mc, 2 price, 3 memo. The section moves in
// the tests start from these positions.
const QString kSql = QStringLiteral("select zcbh, mc, price, memo from gridcards order by id");

// A model and its grid in one piece, so that a test can build a second, untouched grid over the
// same query. The model is declared first and therefore outlives the grid showing it.
struct Grid {
    SqlGridModel model;
    DataGrid grid;
    Grid(const db::Database &db)
    {
        // The caption of mc has eleven characters on purpose: the saved name is expected to hold
        // only its first eight.
        model.setCaptions({{QStringLiteral("zcbh"), QStringLiteral("资产编号")},
                           {QStringLiteral("mc"), QStringLiteral("资产名称（含规格型号）")},
                           {QStringLiteral("price"), QStringLiteral("原值")},
                           {QStringLiteral("memo"), QStringLiteral("备注")}});
        model.setQuery(db, kSql);
        grid.setModel(&model);
    }
    QStringList order() const
    {
        // Walks the screen positions and maps each back to its field. Hidden columns are included,
        // because the header counts hidden sections too.
        QStringList out;
        for (int v = 0; v < grid.horizontalHeader()->count(); ++v)
            out << model.field(grid.horizontalHeader()->logicalIndex(v));
        return out;
    }
};

}  // namespace

class GridLayouts : public ::testing::Test {
protected:
    test::TestDatabase t{true};
    void SetUp() override { test::makeCardList(t.db(), 5); }
    QList<QVariantMap> saved(const QString &name) const
    {
        // Sorting by indx makes the position in the list the saved screen position.
        return t.db().rows(QStringLiteral("select pname,islist,indx,wscore from ptsz where tname=? order by indx"), {name});
    }
};

TEST_F(GridLayouts, SavesOneRowPerColumnInScreenOrderReplacingTheOldOnes)
{
    // One old row under the same layout name must be replaced by the save; the row under another
    // name, inserted next, must survive it.
    t.db().execute(QStringLiteral("insert into ptsz(tname,pname,islist,indx,wscore) values(?,'旧',1,0,10)"), {kLayout});
    t.db().execute(QStringLiteral("insert into ptsz(tname,pname,islist,indx,wscore) values('其他','别的',1,0,10)"));
    Grid g(t.db());
    QHeaderView *header = g.grid.horizontalHeader();
    // The screen order is now price, zcbh, mc, memo, while the logical columns keep their numbers.
    header->moveSection(2, 0);   // 原值 first
    g.grid.setColumnWidth(QStringLiteral("mc"), 180);
    QListWidget checks;
    // The checks are read in screen order, not in column order: after the move the third one
    // belongs to mc, although logical column 2 is price.
    for (bool on : {true, true, false, true}) {
        // Each item joins the list through its parent argument and is owned by it. They share one
        // text, so the names saved below can only come from the grid's captions.
        auto *item = new QListWidgetItem(QStringLiteral("列"), &checks);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    ASSERT_TRUE(ui::SaveGridEhLayout(t.db(), &g.grid, &checks, kLayout));

    const QList<QVariantMap> rows = saved(kLayout);
    ASSERT_EQ(rows.size(), 4);
    QStringList names;
    for (const QVariantMap &r : rows)
        names << r.value(QStringLiteral("pname")).toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("原值"), QStringLiteral("资产编号"), QStringLiteral("资产名称（含规格"),
                                  QStringLiteral("备注")}));
    EXPECT_EQ(rows.at(2).value(QStringLiteral("islist")).toInt(), 0);
    EXPECT_EQ(rows.at(2).value(QStringLiteral("wscore")).toInt(), 180);
    EXPECT_FALSE(g.grid.isColumnVisible(QStringLiteral("mc")));   // the check applies to the grid too
    EXPECT_EQ(saved(QStringLiteral("其他")).size(), 1);
}

TEST_F(GridLayouts, ALayoutIsRestoredOnAnotherGrid)
{
    {
        // The inner block destroys the first grid before the layout is loaded, so whatever the
        // second grid shows came from the table.
        Grid g(t.db());
        g.grid.horizontalHeader()->moveSection(3, 0);   // 备注 first
        g.grid.setColumnWidth(QStringLiteral("price"), 140);
        // The flags follow the screen order memo, zcbh, mc, price, so the false one hides zcbh.
        ASSERT_TRUE(ui::SaveDBGridLayout(t.db(), &g.grid, QList<bool>{true, false, true, true}, kLayout));
    }
    Grid fresh(t.db());
    // A name without saved rows is answered with false, and the load that follows still works on
    // the same grid.
    EXPECT_FALSE(ui::LoadGridLayout(t.db(), &fresh.grid, QStringLiteral("没有这个布局")));
    ASSERT_TRUE(ui::LoadGridLayout(t.db(), &fresh.grid, kLayout));
    EXPECT_EQ(fresh.order(), QStringList({QStringLiteral("memo"), QStringLiteral("zcbh"), QStringLiteral("mc"),
                                          QStringLiteral("price")}));
    EXPECT_FALSE(fresh.grid.isColumnVisible(QStringLiteral("zcbh")));
    EXPECT_TRUE(fresh.grid.isColumnVisible(QStringLiteral("mc")));
    EXPECT_EQ(fresh.grid.columnWidth(fresh.grid.columnOf(QStringLiteral("price"))), 140);

    fresh.model.refresh();   // a new search keeps the layout
    EXPECT_EQ(fresh.order().first(), QStringLiteral("memo"));
    EXPECT_FALSE(fresh.grid.isColumnVisible(QStringLiteral("zcbh")));
}

// With the model closed there are no columns to describe, so the save returns false and must not
// leave a single row under the name.
TEST_F(GridLayouts, AGridWithoutAnOpenResultSavesNothing)
{
    Grid g(t.db());
    g.model.close();
    EXPECT_FALSE(ui::SaveGridEhLayout(t.db(), &g.grid, QList<bool>{}, kLayout));
    EXPECT_TRUE(saved(kLayout).isEmpty());
}
