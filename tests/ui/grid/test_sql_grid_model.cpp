// The paged grid model: pages read as they are asked for, the total known from the start,
// both ways of paging, "top N", bound values, display, sums, and a 100,000-card list that opens fast.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "TestDb.h"
#include "UiTestSupport.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

using namespace quorin;
using ui::SqlGridModel;

namespace {

// The model under test over a fresh list of 1000 cards. The helpers look only at rows already
// read, so a test decides by its fetch calls how much they see.
class SqlGridModelTest : public ::testing::Test {
protected:
    test::TestDatabase t;
    SqlGridModel model;
    // The figures below rest on these cards: ids 1 to 1000, a price of 1.5 times the id and one
    // date shared by all.
    void SetUp() override { test::makeCardList(t.db(), 1000); }

    QList<int> ids() const
    {
        QList<int> out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.rawValue(r, QStringLiteral("id")).toInt();
        return out;
    }
    // true when the rows read are ids 1, 2, 3 ... without gaps or repeats
    bool consecutive() const
    {
        // An empty list also passes, so the tests check the row count next to this.
        const QList<int> got = ids();
        for (int i = 0; i < got.size(); ++i)
            if (got.at(i) != i + 1)
                return false;
        return true;
    }
};

}  // namespace

TEST_F(SqlGridModelTest, ReadsPagesAsTheyAreAskedForWithTheTotalKnownAtOnce)
{
    // The empty key and the key "id" select the two ways of paging, and both must give the same
    // rows. The model is reused, so the second setQuery() also has to drop the rows of the first.
    for (const QString &key : {QString(), QStringLiteral("id")}) {
        SCOPED_TRACE(key.toStdString());
        model.setKeyColumn(key);
        model.setQuery(t.db(), QStringLiteral("select * from gridcards order by id"));
        EXPECT_TRUE(model.isOpen());
        EXPECT_EQ(model.totalRowCount(), 1000);
        // setQuery() has already read the first page, without a call to fetchMore().
        EXPECT_EQ(model.rowCount(), SqlGridModel::kDefaultPageSize);
        ASSERT_TRUE(model.canFetchMore());
        model.fetchMore();
        EXPECT_EQ(model.rowCount(), 2 * SqlGridModel::kDefaultPageSize);
        model.fetchAll();
        EXPECT_EQ(model.rowCount(), 1000);
        EXPECT_FALSE(model.canFetchMore());
        EXPECT_TRUE(consecutive());
    }
}

TEST_F(SqlGridModelTest, TopNShowsAtMostNRows)
{
    model.setPageSize(100);
    // Neither SQLite nor PostgreSQL knows `top`, so the model has to turn it into a limit. The
    // limit holds across pages: 100, 100 and then 50 rows, although the table has 1000.
    model.setQuery(t.db(), QStringLiteral("select top 250 * from gridcards order by id"));
    EXPECT_EQ(model.totalRowCount(), 250);
    EXPECT_EQ(model.rowCount(), 100);
    model.fetchAll();
    EXPECT_EQ(model.rowCount(), 250);
    EXPECT_TRUE(consecutive());
}

TEST_F(SqlGridModelTest, CountsEveryKindOfStatement)
{
    struct Case {
        const char *sql;
        QVariantList params;
        int total;
    };
    // Each case can mislead a count derived from the statement's text: a closing semicolon, "order
    // by" and brackets inside a string, an inner "order by" in a subquery, `distinct` applied
    // before `top` (one shared date, so 1 and not 3), and bound values in both the condition and
    // the order.
    const QList<Case> cases{
        {"select * from gridcards order by zcbh desc;", {}, 1000},
        {"select * from gridcards where mc <> 'x) order by (y' order by id desc", {}, 1000},
        {"select zcbh from gridcards where id in (select id from gridcards where id <= 10 order by id) order by zcbh", {}, 10},
        {"select distinct top 3 rq from gridcards", {}, 1},
        {"select * from gridcards where id <= ? order by case when id > ? then 0 else 1 end, id", {5, 2}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        model.setQuery(t.db(), QString::fromUtf8(c.sql), c.params);
        EXPECT_EQ(model.totalRowCount(), c.total);
        model.fetchAll();
        EXPECT_EQ(model.rowCount(), c.total);
    }
    // With 5 and 2 bound in turn, ids 1 to 5 are chosen and those above 2 come first. Swapped
    // values would have chosen ids 1 and 2 alone.
    EXPECT_EQ(ids().mid(0, 5), (QList<int>{3, 4, 5, 1, 2}));   // the order binding values was kept (the last case)
}

TEST_F(SqlGridModelTest, BindsPositionalAndNamedValues)
{
    // The pattern matches 1, 10 to 19, 100 to 199 and 1000. A price above 150 means an id above
    // 100, which leaves 99 + 1 = 100 cards.
    model.setQuery(t.db(), QStringLiteral("select * from gridcards where mc like ? and price > ? order by id"),
                   QVariantList{QStringLiteral("资产1%"), 150.0});
    EXPECT_EQ(model.totalRowCount(), 100);   // 资产101 ... 资产199 and 资产1000
    model.setKeyColumn(QStringLiteral("id"));
    // With ten rows to a page the 30 cards take three pages, so the named value has to hold for
    // the later pages too.
    model.setPageSize(10);
    // 45 / 1.5 = 30 cards. The name is given without its colon, and `:top` must not be taken for
    // the "top N" keyword.
    model.setQuery(t.db(), QStringLiteral("select * from gridcards where price <= :top order by id"),
                   QVariantMap{{QStringLiteral("top"), 45.0}});
    EXPECT_EQ(model.totalRowCount(), 30);
    model.fetchAll();
    EXPECT_EQ(model.rowCount(), 30);
    EXPECT_TRUE(consecutive());
}

TEST_F(SqlGridModelTest, ShowsNumbersDatesAndCaptions)
{
    model.setCaptions({{QStringLiteral("zcbh"), QStringLiteral("资产编号")}, {QStringLiteral("price"), QStringLiteral("原值|金额")}});
    model.setQuery(t.db(), QStringLiteral("select zcbh, price, rq, memo from gridcards where id in (1, 2) order by id"));
    model.setDecimals(QStringLiteral("price"), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("资产编号"));
    // The model passes the bar through unchanged.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("原值|金额"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("rq"));   // no caption: the field
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1.50"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QString());   // null memo
    EXPECT_TRUE(model.isNumericColumn(1));
    EXPECT_FALSE(model.isNumericColumn(0));
    // The role's number can carry vertical flags as well, so only the right-hand bit is compared.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    // Column 0 holds text, yet the date is formatted: the value's own type decides.
    EXPECT_EQ(model.displayText(0, QDate(2024, 5, 6)), QStringLiteral("2024-05-06"));
}

TEST_F(SqlGridModelTest, SumsTheWholeResultWithoutReadingIt)
{
    model.setQuery(t.db(), QStringLiteral("select id, zcbh, price from gridcards where id <= 600 order by id"));
    // 1.5 * (1 + ... + 600) = 270,450. The row count checked next is still one page, so the sum
    // cannot come from the rows read.
    EXPECT_DOUBLE_EQ(model.columnSum(model.fieldIndex(QStringLiteral("price"))).toDouble(), 1.5 * 600 * 601 / 2);
    EXPECT_EQ(model.rowCount(), SqlGridModel::kDefaultPageSize);
    // A text column gives a null value, which a caller can tell from a sum of 0.
    EXPECT_TRUE(model.columnSum(model.fieldIndex(QStringLiteral("zcbh"))).isNull());
}

TEST_F(SqlGridModelTest, AFailingStatementLeavesTheModelClosed)
{
    // Opened successfully first, so that the empty model below is the work of the failure.
    model.setQuery(t.db(), QStringLiteral("select * from gridcards"));
    EXPECT_THROW(model.setQuery(t.db(), QStringLiteral("select * from no_such_table")), db::DbError);
    EXPECT_FALSE(model.isOpen());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    // A well-formed name is accepted here; that the column does not exist comes out only when the
    // query runs.
    model.setKeyColumn(QStringLiteral("no_such_column"));
    EXPECT_THROW(model.setQuery(t.db(), QStringLiteral("select * from gridcards")), db::DbError);
    // A column name cannot be bound as a value, so anything but a plain name is refused at once,
    // before it could reach a statement.
    EXPECT_THROW(model.setKeyColumn(QStringLiteral("id; drop table gridcards")), db::DbError);
}

// 100,000 cards: the count, the first page and the first paint of the grid. The bound is generous
// so slow machines stay green; the benchmark in bench/ prints the real figure.
TEST(SqlGridModelSpeed, AHundredThousandCardsOpenFast)
{
    test::TestDatabase t;
    // Filling the table is left out of the measured time.
    test::makeCardList(t.db(), 100000);
    QElapsedTimer clock;
    clock.start();
    SqlGridModel model;
    model.setQuery(t.db(), QStringLiteral("select * from gridcards order by id"));
    ui::DataGrid grid;
    grid.setModel(&model);
    grid.resize(900, 600);
    grid.show();
    // grab() paints the grid before it returns, so the time taken next includes a full paint.
    const QPixmap painted = grid.grab();
    const qint64 ms = clock.elapsed();
    EXPECT_FALSE(painted.isNull());
    EXPECT_EQ(model.totalRowCount(), 100000);
    // Painting may ask for one page beyond the first. More than that would mean the view is
    // pulling in the whole list.
    EXPECT_LE(model.rowCount(), 2 * SqlGridModel::kDefaultPageSize);
    EXPECT_LT(ms, 2000) << "opening took " << ms << " ms";
    std::printf("100000 cards: first paint after %lld ms\n", static_cast<long long>(ms));
}
