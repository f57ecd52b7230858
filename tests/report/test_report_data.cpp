// Query results as report data on both engines: column order, names in any case, NULLs and totals.
#include <gtest/gtest.h>

#include "TestDb.h"
#include "report/LayoutEngine.h"
#include "report/TableReport.h"

using namespace quorin;
using namespace quorin::report;

namespace {

// Follows SQL rows to printed texts: the fixture fills a small table, a query result or a list of
// row maps becomes a ReportTable, and layoutReport combines it with a TableDesign into pages whose
// texts are compared. One price and one total are NULL; they must print as empty cells and leave
// the column totals intact. Both tests use the same rows and design, so a change to either moves
// the expected texts of both.
class ReportFromDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.db().exec(QStringLiteral("create table gz16tj (id int identity(1,1), classify varchar(10), name varchar(40), "
                                   "price float, total numeric(18,2))"));
        // The NULLs sit in different columns, so each total adds two values: 2.5 + 3.0 = 5.5 and
        // 1000.25 + 2000.5 = 3000.75.
        const QList<QVariantList> rows{{QStringLiteral("01"), QStringLiteral("土地"), 2.5, 1000.25},
                                       {QStringLiteral("02"), QStringLiteral("房屋"), QVariant(), 2000.5},
                                       {QStringLiteral("03"), QStringLiteral("车辆"), 3.0, QVariant()}};
        for (const QVariantList &row : rows)
            t.db().exec(QStringLiteral("insert into gz16tj (classify, name, price, total) values (?, ?, ?, ?)"), row);
    }

    static TableDesign design()
    {
        TableDesign s;
        s.title = QStringLiteral("固定资产十一类统计表");
        auto col = [](const QString &caption, const QString &field, bool total) {
            TableColumn c;
            c.caption = caption;
            c.field = field;
            c.total = total;
            return c;
        };
        // The field names differ in case from the table's columns, so a cell is filled only if the
        // lookup ignores case.
        s.columns = {col(QStringLiteral("类  别"), QStringLiteral("Classify"), false),
                     col(QStringLiteral("资 产 分 类 名"), QStringLiteral("Name"), false),
                     col(QStringLiteral("数量（或面积）"), QStringLiteral("Price"), true),
                     col(QStringLiteral("金     额"), QStringLiteral("Total"), true)};
        // Two decimals for this column alone: 2000.5 prints as 2,000.50, while the price 3.0 stays
        // 3.
        s.columns[3].decimals = 2;
        return s;
    }

    static QStringList bodyTexts(const LaidOutDocument &doc)
    {
        const QStringList texts = doc.texts(0);
        // The last column caption ends the header, so the body starts right after it; the text
        // must match the design's caption, inner spaces included.
        const int from = int(texts.indexOf(QStringLiteral("金     额"))) + 1;
        const int to = int(texts.indexOf(QStringLiteral("第 1 页")));
        return texts.mid(from, to - from);
    }

    test::TestDatabase t;
};

}  // namespace

TEST_F(ReportFromDatabase, QueryResultKeepsItsColumnOrderAndTotals)
{
    QSqlQuery query = t.db().exec(QStringLiteral("select classify, name, price, total from gz16tj order by classify"));
    const ReportTable table = ReportTable::fromQuery(query);
    ASSERT_EQ(table.rowCount(), 3);
    // Lower-casing both ways of spelling leaves only the order of the columns to compare.
    EXPECT_EQ(table.columns().join(QLatin1Char(',')).toLower(), QStringLiteral("classify,name,price,total"));
    EXPECT_EQ(table.columnIndex(QStringLiteral("TOTAL")), 3);

    const LaidOutDocument doc = layoutReport(tableReport(design()), table);
    EXPECT_EQ(bodyTexts(doc), (QStringList{"01", "土地", "2.5", "1,000.25",   //
                                           "02", "房屋", "", "2,000.50",      //
                                           "03", "车辆", "3", "",            //
                                           "合计", "5.5", "3,000.75", ""}));
}

TEST_F(ReportFromDatabase, RowMapsOfTheDatabaseLayerServeLayoutsWithMixedCaseNames)
{
    const QList<QVariantMap> rows = t.db().rows(QStringLiteral("select * from gz16tj order by classify"));
    // A QVariantMap sorts its keys, so the select's order is lost; this list restores it and
    // leaves out id.
    const ReportTable table = ReportTable::fromMaps(rows, {QStringLiteral("Classify"), QStringLiteral("Name"),
                                                           QStringLiteral("Price"), QStringLiteral("Total")});
    EXPECT_EQ(table.value(1, QStringLiteral("name")), QVariant(QStringLiteral("房屋")));
    const LaidOutDocument doc = layoutReport(tableReport(design()), table);
    const QStringList body = bodyTexts(doc);
    EXPECT_EQ(body.mid(0, 4), (QStringList{"01", "土地", "2.5", "1,000.25"}));
    // Three rows of four cells take indexes 0 to 11, so the totals row begins at 12.
    EXPECT_EQ(body.mid(12, 3), (QStringList{"合计", "5.5", "3,000.75"}));

    // without a column list the first row's keys give the columns
    EXPECT_EQ(ReportTable::fromMaps(rows).columnIndex(QStringLiteral("classify")) >= 0, true);
}
