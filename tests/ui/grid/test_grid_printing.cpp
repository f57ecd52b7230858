// Printing a grid: the shown columns over every row, the unit line, the heading forms and the
// message for a grid without a result.
#include <gtest/gtest.h>

#include "TestDb.h"
#include "UiTestSupport.h"
#include "core/schema/CoreSchema.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

using namespace quorin;
using ui::DataGrid;
using ui::SqlGridModel;

namespace {

QUORIN_AT_START(schema::registerCoreTables());

// Each printing test hands over `keep` as the preview handler and then looks at `printed`. A later
// print overwrites the earlier document, so check one before making the next.
class GridPrinting : public ::testing::Test {
protected:
    test::TestDatabase t{true};
    SqlGridModel model;
    DataGrid grid;
    report::LaidOutDocument printed;
    report::PreviewHandler keep = [this](const report::LaidOutDocument &d) { printed = d; };

    void SetUp() override
    {
        test::makeCardList(t.db(), 300);
        // This department supplies the unit name on the printout; its state1 of '1' is what makes
        // the name appear.
        t.db().execute(QStringLiteral("insert into department (name, state1) values ('省教育厅', '1')"));
        model.setCaptions({{QStringLiteral("zcbh"), QStringLiteral("资产编号")},
                           {QStringLiteral("mc"), QStringLiteral("资产名称")},
                           {QStringLiteral("price"), QStringLiteral("原值|金额")},
                           {QStringLiteral("memo"), QStringLiteral("备注")}});
        model.setQuery(t.db(), QStringLiteral("select zcbh, mc, price, memo from gridcards order by id"));
        grid.setModel(&model);
        // A column hidden here must be missing on paper, unlike in the spreadsheet export, which
        // writes hidden columns too.
        grid.setColumnVisible(QStringLiteral("memo"), false);
    }
    QString text() const { return printed.toPlainText(); }
};

}  // namespace

TEST_F(GridPrinting, PrintsTheShownColumnsOverEveryRowUnderTheUnitName)
{
    ASSERT_TRUE(ui::PrintDBGrid(&grid, QStringLiteral("资产清单"), QStringLiteral("制表人：张三"), keep));
    const QStringList texts = printed.allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("资产清单")));
    EXPECT_TRUE(texts.contains(QStringLiteral("省教育厅")));
    EXPECT_TRUE(texts.contains(QStringLiteral("资产编号")));
    EXPECT_TRUE(texts.contains(QStringLiteral("原值|金额")));   // the plain grid prints its captions whole
    EXPECT_FALSE(texts.contains(QStringLiteral("备注")));       // hidden
    EXPECT_TRUE(texts.contains(QStringLiteral("ZC300")));       // rows not yet read are printed too
    // The price of the last record, 300 × 1.5. Together with ZC300 it shows that the final row was
    // laid out with its values.
    EXPECT_TRUE(texts.contains(QStringLiteral("450")));
    EXPECT_TRUE(texts.contains(QStringLiteral("制表人：张三")));
    // The 300 rows must run over onto further pages.
    EXPECT_GT(printed.pageCount(), 1);
}

TEST_F(GridPrinting, TheHeadingFormsPrintThePartAfterTheBar)
{
    ASSERT_TRUE(ui::PrintDBGridEh(&grid, QStringLiteral("资产清单"), QString(), keep));
    // The title 原值|金额 is cut to 金额 here. The whole caption must be absent as well, or a form
    // printing both would pass.
    EXPECT_TRUE(printed.allTexts().contains(QStringLiteral("金额")));
    EXPECT_FALSE(printed.allTexts().contains(QStringLiteral("原值|金额")));
    // This second print replaces the first document in `printed`, so the checks below concern the
    // A3 sheet alone.
    ASSERT_TRUE(ui::PrintDBGridEhEx(&grid, QStringLiteral("资产清单"), QString(), 15, 15, QStringLiteral("1"),
                                    QStringLiteral("横打"), QStringLiteral("A3"), keep));
    EXPECT_EQ(printed.orientation, QPageLayout::Landscape);
    // A3 measures 297 by 420 mm. Lying on its side its width is the long edge, 420, with 1 mm
    // allowed for rounding.
    EXPECT_NEAR(printed.pageSizeMm.width(), 420, 1);
}

TEST_F(GridPrinting, TheUnitLineNeedsState1)
{
    // The department row stays and only its state1 changes, so the missing name below is due to
    // the flag and not to a missing unit.
    t.db().execute(QStringLiteral("update department set state1='0'"));
    ASSERT_TRUE(ui::PrintDBGridEx(&grid, QStringLiteral("资产清单"), QString(), 10, 10, QStringLiteral("1"),
                                  QStringLiteral("竖打"), QStringLiteral("A4"), keep));
    EXPECT_FALSE(printed.allTexts().contains(QStringLiteral("省教育厅")));
    EXPECT_EQ(printed.orientation, QPageLayout::Portrait);
}

TEST_F(GridPrinting, AGridWithoutAResultShowsTheMessage)
{
    // Closing the model takes away the result that the fixture opened, while the grid stays
    // attached to it.
    model.close();
    bool previewed = false;
    // The catcher must exist before the print call, because the message is shown during that call.
    test::MessageCatcher catcher;
    // A handler of its own is used instead of `keep`, because an empty `printed` would not tell a
    // handler that was never called from one given an empty document.
    EXPECT_FALSE(ui::PrintDBGrid(&grid, QStringLiteral("资产清单"), QString(),
                                 [&](const report::LaidOutDocument &) { previewed = true; }));
    EXPECT_EQ(catcher.text(), QStringLiteral("无记录，请先查询!"));
    EXPECT_FALSE(previewed);
}
