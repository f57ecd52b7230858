// The common table layout: merged multi-row headings, digit columns, group and report totals
// over a statistics table that runs to several pages.
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "report/LayoutEngine.h"
#include "report/TableReport.h"

using namespace quorin::report;

namespace {

// A column that is totalled is also right-aligned, so figures stand right and texts left. A "|" in
// the caption parts the heading levels, upper level first.
TableColumn column(const QString &caption, const QString &field, double width, bool total = false)
{
    TableColumn c;
    c.caption = caption;
    c.field = field;
    c.width = width;
    c.total = total;
    c.alignment = total ? Qt::AlignRight : Qt::AlignLeft;
    return c;
}

// Writes a cell as text@row,column followed by rows x columns spanned: "期 初 数@0,1 1x2" starts in
// row 0, column 1, one row deep and two columns wide. A caption must hold no % marker of its own,
// since the later arg calls would fill it.
QString describe(const HeaderCell &cell)
{
    return QStringLiteral("%1@%2,%3 %4x%5").arg(cell.text).arg(cell.row).arg(cell.column).arg(cell.rowSpan).arg(cell.columnSpan);
}

// Keeps the order of the cells, so a comparison with the result checks their sequence as well as
// their places.
QStringList describeAll(const QList<HeaderCell> &cells)
{
    QStringList out;
    for (const HeaderCell &cell : cells)
        out.append(describe(cell));
    return out;
}

}  // namespace

TEST(TableReport, MergesSharedHeadingsAndLetShortCaptionsReachDown)
{
    // Neighbours with the same text before the "|" merge into one upper cell, while a caption
    // without "|" reaches down through both levels.
    const QList<TableColumn> columns{
        column(QStringLiteral("类别"), QStringLiteral("classify"), 15),
        column(QStringLiteral("期 初 数|数  量"), QStringLiteral("startnum"), 20),
        column(QStringLiteral("期 初 数|金  额（元）"), QStringLiteral("starttotal"), 25),
        column(QStringLiteral("本 期 增 加 数|数  量"), QStringLiteral("addnum"), 20),
        column(QStringLiteral("本 期 增 加 数|金  额（元）"), QStringLiteral("addtotal"), 25),
    };
    int depth = 0;
    EXPECT_EQ(describeAll(tableHeaderCells(columns, &depth)),
              (QStringList{"类别@0,0 2x1", "期 初 数@0,1 1x2", "本 期 增 加 数@0,3 1x2", "数  量@1,1 1x1",
                           "金  额（元）@1,2 1x1", "数  量@1,3 1x1", "金  额（元）@1,4 1x1"}));
    EXPECT_EQ(depth, 2);
}

TEST(TableReport, ColumnNumbersCloseTheHeadingUnderEveryColumn)
{
    TableColumn name = column(QStringLiteral("名称"), QStringLiteral("name"), 30);
    // The numbers add a row below the two caption levels, hence a depth of 3. 备注 has no number:
    // its caption still spans only two rows, and an empty cell closes it at 2,2.
    name.number = QStringLiteral("栏次");
    TableColumn count = column(QStringLiteral("清查数|增加"), QStringLiteral("zj"), 20);
    count.number = QStringLiteral("1");
    const QList<TableColumn> columns{name, count, column(QStringLiteral("备注"), QStringLiteral("bz"), 20)};
    int depth = 0;
    EXPECT_EQ(describeAll(tableHeaderCells(columns, &depth)),
              (QStringList{"名称@0,0 2x1", "清查数@0,1 1x1", "备注@0,2 2x1", "增加@1,1 1x1", "栏次@2,0 1x1",
                           "1@2,1 1x1", "@2,2 1x1"}));
    EXPECT_EQ(depth, 3);
}

TEST(TableReport, DigitColumnsPutThePlaceNamesUnderTheirCaption)
{
    TableColumn amount = column(QStringLiteral("借 方 金 额"), QStringLiteral("jf_total"), 33);
    // Eleven boxes match the eleven place names from 亿 to 分. They take a heading row of their own,
    // a cell without text at 1,1, which makes 摘要 span two rows.
    amount.digitBoxes = 11;
    const QList<TableColumn> columns{column(QStringLiteral("摘        要"), QStringLiteral("name"), 60), amount};
    int depth = 0;
    EXPECT_EQ(describeAll(tableHeaderCells(columns, &depth)),
              (QStringList{"摘        要@0,0 2x1", "借 方 金 额@0,1 1x1", "@1,1 1x1"}));

    TableDesign design;
    design.title = QStringLiteral("固 定 资 产 总 帐");
    design.columns = columns;
    ReportTable rows({QStringLiteral("name"), QStringLiteral("jf_total")}, {{QStringLiteral("购入"), 1234.56}});
    const LaidOutDocument doc = layoutReport(tableReport(design), rows);
    // Joined without a separator because place names and digits may be separate texts; 1234.56
    // then reads 123456, its decimal point dropped.
    const QString text = doc.texts(0).join(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("借 方 金 额亿千百十万千百十元角分购入123456")));
}

TEST(TableReport, StatisticsTableOverManyPagesWithGroupAndGrandTotals)
{
    TableDesign design;
    design.title = QStringLiteral("固定资产十一类统计表");
    design.unitLeft = QStringLiteral("单位：测试大学");
    design.unitRight = QStringLiteral("计量单位：平方米、台（件）、元");
    // The rows below arrive ordered by this field, so each class is one unbroken run.
    design.groupField = QStringLiteral("classify");
    design.footerCenter = QStringLiteral("第 {page} 页 共 {pages} 页");
    design.columns = {column(QStringLiteral("类  别"), QStringLiteral("classify"), 20),
                    column(QStringLiteral("资 产 分 类 名"), QStringLiteral("name"), 60),
                    column(QStringLiteral("数量（或面积）"), QStringLiteral("price"), 30, true),
                    column(QStringLiteral("金     额"), QStringLiteral("total"), 40, true)};
    design.columns[3].decimals = 2;

    // 120 rows in classes 01..03 of 40 rows; quantity 1 each, amount 0.1 * row number
    ReportTable rows({QStringLiteral("classify"), QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("total")});
    // Integer division sets the class: rows 1 to 40 give 01, row 41 gives (41 - 1) / 40 + 1 = 2,
    // row 120 gives 03.
    for (int i = 1; i <= 120; ++i)
        rows.appendRow({QStringLiteral("0%1").arg((i - 1) / 40 + 1), QStringLiteral("资产%1").arg(i), 1, i * 0.1});
    const LaidOutDocument doc = layoutReport(tableReport(design), rows);

    ASSERT_GT(doc.pageCount(), 2);
    const QString count = QString::number(doc.pageCount());
    // The column heading and page count recur on each page, the title stands on the first alone.
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.texts(p);
        EXPECT_EQ(texts.count(QStringLiteral("资 产 分 类 名")), 1) << "page " << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(count)));
        EXPECT_EQ(texts.contains(QStringLiteral("固定资产十一类统计表")), p == 0);
    }
    EXPECT_TRUE(doc.texts(0).contains(QStringLiteral("计量单位：平方米、台（件）、元")));

    const QStringList all = doc.allTexts();
    QStringList subtotals;
    // The bound keeps i + 2 inside the list, as the quantity and amount are read from the two
    // texts after the label.
    for (int i = 0; i + 2 < all.size(); ++i) {
        if (all.at(i) == QStringLiteral("小计"))
            subtotals.append(all.at(i + 1) + QLatin1Char('/') + all.at(i + 2));
    }
    // sums of 0.1 * (1..40), (41..80), (81..120)
    EXPECT_EQ(subtotals, (QStringList{"40/82.00", "40/242.00", "40/402.00"}));
    const int grand = int(all.indexOf(QStringLiteral("合计")));
    // indexOf gives -1 when the label is absent; stopping here keeps mid from comparing the
    // document's first two texts. The amount is 0.1 * (120 * 121 / 2) = 726.
    ASSERT_GE(grand, 0);
    EXPECT_EQ(all.mid(grand + 1, 2), (QStringList{"120", "726.00"}));
}
