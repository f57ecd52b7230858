// The book inventory-check table: the categories of tsqc with their final-account amounts, the
// "其中" categories outside the totals, increases and decreases apart in the totals, and a category
// table that names a condition the program does not hold stopping the run.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "BooksDb.h"
#include "assets/books/logic/BookCheckTable.h"
#include "assets/books/logic/BookTables.h"
#include "core/data/Refusal.h"

namespace quorin::books::test {

namespace {

class BookCheckTableTest : public BooksDb {
protected:
    QList<BookCheckRow> compute(const QString &date = QStringLiteral("2024-12-31"))
    {
        return RunBookCheckTable(db(), session, session.unitScopeOfVisibleUnits(), date, run);
    }
    void setFinalAccounts(const QVariantMap &amounts)
    {
        for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
            db().execute(QStringLiteral("update tscwzs set %1=?").arg(it.key()), {it.value()});
    }
    ScratchRun run;
};

// The row of the category's code; the totals row for an empty code.
int rowOf(const QList<BookCheckRow> &rows, const QString &code)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).code == code)
            return i;
    return int(rows.size()) - 1;
}

// 中文图书 100.00 above its final account, 外文图书 40.00 below: the totals hold both, not 60.00
// net; the sub-rows keep their own figures and stay out of the totals.
TEST_F(BookCheckTableTest, IncreasesAndDecreasesStayApartAndSubRowsStayOutOfTheTotals)
{
    storeBook(QStringLiteral("A"), QStringLiteral("U1"), {{"num", 5}, {"total", 250.0}});
    storeBook(QStringLiteral("B"), QStringLiteral("U1"), {{"classify", QStringLiteral("港台版图书")}, {"num", 1}, {"total", 50.0}});
    storeBook(QStringLiteral("C"), QStringLiteral("U1"), {{"classify", QStringLiteral("外文图书")}, {"num", 3}, {"total", 60.0}});
    // a stocktaking loss is on the books but not present
    storeBook(QStringLiteral("D"), QStringLiteral("U1"),
              {{"classify", QStringLiteral("外文图书")}, {"num", 1}, {"total", 20.0}, {"state", QStringLiteral("2")}});
    // a stocktaking gain is present but not on the books, whatever its date
    storeBook(QStringLiteral("E"), QStringLiteral("U1"),
              {{"classify", QStringLiteral("中文报刊")}, {"num", 1}, {"total", 15.0}, {"state", QStringLiteral("3")},
               {"optiondate", QStringLiteral("2025-02-01")}});
    // registered after the check date: not counted
    storeBook(QStringLiteral("F"), QStringLiteral("U1"), {{"optiondate", QStringLiteral("2025-01-02")}, {"total", 999.0}});
    setFinalAccounts({{"code01", 200.0}, {"code02", 0.0}, {"code03", 100.0}, {"code04", 30.0}, {"code05", 15.0},
                      {"code06", 10.0}});

    const QList<BookCheckRow> rows = compute();
    ASSERT_EQ(rows.size(), 12);
    const QList<QVariantMap> stored = BookCheckList(run).rows(db());
    ASSERT_EQ(stored.size(), 12);
    EXPECT_EQ(stored.at(1).value(QStringLiteral("classify")).toString(), QStringLiteral("港台版中文图书"));
    EXPECT_EQ(stored.last().value(QStringLiteral("classify")).toString(), QStringLiteral("合  计"));

    // result, book value, present, missing, found (quantity, amount), final account, above, below
    const struct {
        const char *code;
        std::array<double, 13> figures;
    } cases[] = {
        {"01", {6, 300, 6, 300, 6, 300, 0, 0, 0, 0, 200, 100, 0}},
        {"02", {1, 50, 1, 50, 1, 50, 0, 0, 0, 0, 0, 50, 0}},
        {"03", {3, 60, 4, 80, 3, 60, 1, 20, 0, 0, 100, 0, 40}},
        {"04", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 30}},
        {"05", {1, 15, 0, 0, 0, 0, 0, 0, 1, 15, 15, 0, 0}},
        {"06", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10}},
        {"09", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"", {10, 375, 10, 380, 9, 360, 1, 20, 1, 15, 315, 100, 40}},
    };
    const QStringList fields = BookCheckFields();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const int index = rowOf(rows, QString::fromLatin1(c.code));
        const QList<double> figures = rows.at(index).figures();
        for (int i = 0; i < 13; ++i) {
            EXPECT_DOUBLE_EQ(figures.at(i), c.figures.at(i)) << fields.at(i + 1).toStdString();
            EXPECT_DOUBLE_EQ(stored.at(index).value(fields.at(i + 1)).toDouble(), c.figures.at(i))
                << fields.at(i + 1).toStdString();
        }
    }
}

TEST_F(BookCheckTableTest, AnEmptyCategoryTableGivesTheTotalsRowAloneAndNoFinalAccountCountsZero)
{
    storeBook(QStringLiteral("A"));
    db().execute(QStringLiteral("delete from tscwzs"));
    QList<BookCheckRow> rows = compute();
    // no final account: each category's check result is above it
    EXPECT_DOUBLE_EQ(rows.first().finalAccount, 0);
    EXPECT_DOUBLE_EQ(rows.first().above, 60);
    EXPECT_DOUBLE_EQ(rows.last().above, 60);

    db().execute(QStringLiteral("delete from tsqc"));
    rows = compute();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().classify, QStringLiteral("合  计"));
    for (double figure : rows.first().figures())
        EXPECT_EQ(figure, 0);
    EXPECT_EQ(BookCheckList(run).rows(db()).size(), 1);
}

// The cards of a unit the operator is barred from count nowhere.
TEST_F(BookCheckTableTest, BarredUnitsAreLeftOut)
{
    session = assets::test::SeedBarredUnitWorld(db(), session);
    storeBook(QStringLiteral("A"));
    storeBook(QStringLiteral("BAR1"), assets::test::kBarredUnit, {{"num", 50}, {"total", 5000.0}});
    storeBook(QStringLiteral("BAR2"), assets::test::kBarredUnit, {{"total", 70.0}, {"state", QStringLiteral("3")}});
    const QList<BookCheckRow> rows = compute();
    EXPECT_DOUBLE_EQ(rows.first().resultNum, 2);
    EXPECT_DOUBLE_EQ(rows.first().resultTotal, 60);
    EXPECT_DOUBLE_EQ(rows.last().accountTotal, 60);
    assets::test::ClearBarredUnitWorld(db());
}

// tsqc names a condition and a final-account column; anything else stops the run with a message
// naming it, and the table shown before stays.
TEST_F(BookCheckTableTest, ACategoryTheProgramDoesNotHoldStopsTheRunBeforeAnythingIsWritten)
{
    compute();
    const ScratchRun before = run;
    const struct {
        const char *column;
        QString value;
        const char16_t *named;
    } cases[] = {
        {"expression", QStringLiteral("classify='中文图书' or 1=1"), u"classify='中文图书' or 1=1"},
        {"expression", QString(), u"中文图书"},
        {"code", QStringLiteral("12"), u"12"},
        {"code", QStringLiteral("01;--"), u"01;--"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        SeedCheckCategories(db());
        db().execute(QStringLiteral("update tsqc set %1=? where code='01'").arg(QLatin1String(c.column)), {c.value});
        try {
            compute();
            ADD_FAILURE() << "refused expected";
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().contains(QString::fromUtf16(c.named))) << r.message().toStdString();
        }
        EXPECT_EQ(run.id, before.id);
        EXPECT_EQ(RunRowCount(db(), before), 12);
        db().execute(QStringLiteral("delete from tsqc"));
    }
}

}  // namespace

}  // namespace quorin::books::test
