// The book increase/decrease table on a fixture of a few cards per category: twelve rows in the
// order of the table, the increases split by the way of acquisition, each disposal kind in its
// column, the "其中" rows counted in their own row and once in the totals.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "BooksDb.h"
#include "assets/books/logic/BookChangeTable.h"
#include "core/data/Refusal.h"

namespace quorin::books::test {

namespace {

using Figures = std::array<double, 18>;

class BookChangeTableTest : public BooksDb {
protected:
    // A few cards per category, the period being the year 2024.
    void storeFixture()
    {
        // 中文图书: in use since 2023, and one of another unit the operator may see
        storeBook(QStringLiteral("A"));
        storeBook(QStringLiteral("L"), QStringLiteral("U2"), {{"num", 1}, {"kc_num", 1}, {"total", 7.0}, {"kc_total", 7.0}});
        // 港台版图书: one since 2023, one bought ("购置") in 2024 of which one copy was transferred
        storeBook(QStringLiteral("B"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("港台版图书")}, {"optiondate", QStringLiteral("2023-05-01")}, {"num", 3},
                   {"kc_num", 3}, {"total", 90.0}, {"kc_total", 90.0}});
        storeBook(QStringLiteral("C"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("港台版图书")}, {"mode", QStringLiteral("购置")},
                   {"optiondate", QStringLiteral("2024-02-01")}, {"num", 3}, {"kc_num", 4}, {"total", 75.0},
                   {"kc_total", 100.0}});
        storeDisposal(QStringLiteral("C"), 1, 25, QStringLiteral("调拨"), QStringLiteral("2024-06-01"));
        // 外文图书: an original edition of no recorded way of acquisition, one scrapped whole in 2024
        storeBook(QStringLiteral("D"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("外文图书")}, {"version", QStringLiteral("原版")}, {"mode", QVariant()},
                   {"optiondate", QStringLiteral("2024-03-01")}, {"num", 1}, {"kc_num", 1}, {"total", 30.0},
                   {"kc_total", 30.0}});
        storeBook(QStringLiteral("E"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("外文图书")}, {"optiondate", QStringLiteral("2023-01-01")}, {"num", 0},
                   {"kc_num", 5}, {"total", 0.0}, {"kc_total", 150.0}, {"state", QStringLiteral("1")}});
        storeDisposal(QStringLiteral("E"), 5, 150, QStringLiteral("报废"), QStringLiteral("2024-04-01"));
        // 中文报刊 given in 2024; a stocktaking loss of 港台版报刊 is no increase
        storeBook(QStringLiteral("F"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("中文报刊")}, {"mode", QStringLiteral("捐赠")},
                   {"optiondate", QStringLiteral("2024-05-01")}, {"num", 1}, {"kc_num", 1}, {"total", 10.0},
                   {"kc_total", 10.0}});
        storeBook(QStringLiteral("G"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("港台版报刊")}, {"optiondate", QStringLiteral("2024-05-01")},
                   {"state", QStringLiteral("2")}, {"account", QStringLiteral("有帐无物(盘亏)")}});
        // 外文报刊 original edition since 2022, one of its two copies lost in 2024
        storeBook(QStringLiteral("H"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("外文报刊")}, {"version", QStringLiteral("原版")},
                   {"optiondate", QStringLiteral("2022-09-01")}, {"num", 1}, {"kc_num", 2}, {"total", 20.0},
                   {"kc_total", 40.0}});
        storeDisposal(QStringLiteral("H"), 1, 20, QStringLiteral("报损"), QStringLiteral("2024-07-01"));
        // 音像资料 not yet accepted, registered in 2024: an increase; 微缩资料 not yet accepted since
        // 2023: not on the books
        storeBook(QStringLiteral("I"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("音像资料")}, {"optiondate", QStringLiteral("2024-08-01")},
                   {"state", QStringLiteral("4")}, {"num", 1}, {"kc_num", 1}, {"total", 15.0}, {"kc_total", 15.0}});
        storeBook(QStringLiteral("J"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("微缩资料")}, {"state", QStringLiteral("4")}});
        // 光盘资料 sold after the period: on the books all through it
        storeBook(QStringLiteral("K"), QStringLiteral("U1"),
                  {{"classify", QStringLiteral("光盘资料")}, {"num", 0}, {"kc_num", 1}, {"total", 0.0}, {"kc_total", 5.0},
                   {"state", QStringLiteral("1")}});
        storeDisposal(QStringLiteral("K"), 1, 5, QStringLiteral("出售"), QStringLiteral("2025-01-05"));
    }

    QList<BookChangeRow> compute(const QString &start = QStringLiteral("2024-01-01"),
                                 const QString &end = QStringLiteral("2024-12-31"))
    {
        return RunBookChangeTable(db(), session, session.unitScopeOfVisibleUnits(), start, end, run);
    }

    ScratchRun run;
};

// quantity, amount of: opening, increase subtotal, 新购, other; decrease subtotal, 报废, 报损, other;
// closing
const std::array<std::pair<const char16_t *, Figures>, 12> kExpected{{
    {u"中文图书", {6, 157, 4, 100, 4, 100, 0, 0, 1, 25, 0, 0, 0, 0, 1, 25, 9, 232}},
    {u"其中:港台版中文书", {3, 90, 4, 100, 4, 100, 0, 0, 1, 25, 0, 0, 0, 0, 1, 25, 6, 165}},
    {u"外文图书", {5, 150, 1, 30, 0, 0, 1, 30, 5, 150, 5, 150, 0, 0, 0, 0, 1, 30}},
    {u"其中:原版书", {0, 0, 1, 30, 0, 0, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 1, 30}},
    {u"中文报刊", {0, 0, 1, 10, 0, 0, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 10}},
    {u"其中:港台版中文刊", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"外文报刊", {2, 40, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 1, 20, 0, 0, 1, 20}},
    {u"其中:原版刊", {2, 40, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 1, 20, 0, 0, 1, 20}},
    {u"音像资料", {0, 0, 1, 15, 1, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 15}},
    {u"微缩资料", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {u"光盘资料", {1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}},
    {u"合  计", {14, 352, 7, 155, 5, 115, 2, 40, 7, 195, 5, 150, 1, 20, 1, 25, 14, 312}},
}};

TEST_F(BookChangeTableTest, TwelveRowsInTheOrderOfTheTableWithEachKindInItsColumn)
{
    storeFixture();
    const QList<BookChangeRow> rows = compute();
    ASSERT_EQ(rows.size(), 12);
    // what is stored is what was computed, in the order of the table
    const QList<QVariantMap> stored = BookChangeList(run).rows(db());
    ASSERT_EQ(stored.size(), 12);
    const QStringList fields = BookChangeFields();
    for (int r = 0; r < 12; ++r) {
        const QString label = QString::fromUtf16(kExpected.at(r).first);
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(rows.at(r).classify, label);
        EXPECT_EQ(stored.at(r).value(QStringLiteral("classify")).toString(), label);
        const QList<double> figures = rows.at(r).figures();
        for (int c = 0; c < 18; ++c) {
            EXPECT_DOUBLE_EQ(figures.at(c), kExpected.at(r).second.at(c)) << fields.at(c + 1).toStdString();
            EXPECT_DOUBLE_EQ(stored.at(r).value(fields.at(c + 1)).toDouble(), kExpected.at(r).second.at(c))
                << fields.at(c + 1).toStdString();
        }
    }
    EXPECT_EQ(BookChangeRowLabels().at(1), QStringLiteral("其中:港台书"));
}

TEST_F(BookChangeTableTest, AnEmptyDatabaseGivesTwelveRowsOfZeros)
{
    const QList<BookChangeRow> rows = compute();
    ASSERT_EQ(rows.size(), 12);
    for (const BookChangeRow &row : rows)
        for (double figure : row.figures())
            EXPECT_EQ(figure, 0);
    EXPECT_EQ(BookChangeList(run).rows(db()).size(), 12);
}

// A run replaces the caller's earlier one; a barred unit's cards count nowhere.
TEST_F(BookChangeTableTest, ARunReplacesTheEarlierOneAndLeavesBarredUnitsOut)
{
    session = assets::test::SeedBarredUnitWorld(db(), session);
    storeBook(QStringLiteral("A"));
    storeBook(QStringLiteral("BAR1"), assets::test::kBarredUnit, {{"num", 50}, {"total", 5000.0}});
    compute();
    const ScratchRun first = run;
    const QList<BookChangeRow> rows = compute();
    EXPECT_NE(run.id, first.id);
    EXPECT_EQ(RunRowCount(db(), first), 0);
    EXPECT_EQ(rows.at(0).start.num, 2);
    EXPECT_EQ(rows.last().end.total, 60);
    assets::test::ClearBarredUnitWorld(db());
}

TEST_F(BookChangeTableTest, AnImpossibleDateIsRefusedNamingItsField)
{
    try {
        compute(QStringLiteral("2024-02-30"));
        FAIL() << "refused expected";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.field(), QStringLiteral("startdate"));
    }
    EXPECT_TRUE(run.isEmpty());
}

}  // namespace

}  // namespace quorin::books::test
