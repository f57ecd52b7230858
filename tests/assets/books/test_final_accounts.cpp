// The final-account amounts: all eleven or nothing, and a database that lost its row gets it back
// instead of a save that stores nothing and says nothing.

#include <gtest/gtest.h>

#include "BooksDb.h"
#include "assets/books/logic/FinalAccounts.h"
#include "core/data/Refusal.h"

namespace quorin::books::test {

namespace {

// Moves eleven typed amounts through SaveFinalAccounts into the single tscwzs row and back through
// ReadFinalAccounts. A good list must survive the round trip, a list with one bad entry must leave
// the row as it was, and a missing row must be created by the save. The tests rely on BooksDb
// leaving a row whose amounts read as "0".
class FinalAccountsTest : public BooksDb {
protected:
    static QStringList amounts()
    {
        QStringList typed;
        // Gives "100.5" to "1100.5", no two alike, so an amount stored in a neighbouring column is
        // noticed.
        for (int i = 1; i <= 11; ++i)
            typed << QString::number(i * 100 + 0.5);
        return typed;
    }
};

TEST_F(FinalAccountsTest, ElevenAmountsAreStoredAndReadBack)
{
    EXPECT_EQ(ReadFinalAccounts(db()), QStringList(11, QStringLiteral("0")));
    SaveFinalAccounts(db(), amounts());
    EXPECT_EQ(ReadFinalAccounts(db()), amounts());
    // Reads the column itself: a save and a read that mixed up columns in the same way would still
    // agree with each other.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select code05 from tscwzs")).toDouble(), 500.5);
}

TEST_F(FinalAccountsTest, AnEmptyOrBadAmountIsRefusedNamingItsEditAndNothingIsWritten)
{
    const struct {
        int index;
        QString text;
        const char *message;
    } cases[] = {{0, QString(), "数据未完全录入！"}, {10, QStringLiteral("  "), "数据未完全录入！"},
                 {3, QStringLiteral("."), "不是有效的金额"}, {4, QStringLiteral("12.345"), "不是有效的金额"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        QStringList typed = amounts();
        typed[c.index] = c.text;
        try {
            SaveFinalAccounts(db(), typed);
            ADD_FAILURE() << "refused expected";
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().contains(QString::fromUtf8(c.message))) << r.message().toStdString();
            // The index counts from 0 and the edit from 01, so index 3 is refused as Ed_04.
            EXPECT_EQ(r.field(), QStringLiteral("Ed_%1").arg(c.index + 1, 2, 10, QLatin1Char('0')));
        }
        EXPECT_EQ(ReadFinalAccounts(db()).first(), QStringLiteral("0"));
    }
}

TEST_F(FinalAccountsTest, ASaveWithoutTheRowInsertsIt)
{
    db().execute(QStringLiteral("delete from tscwzs"));
    EXPECT_EQ(ReadFinalAccounts(db()), QStringList(11, QString()));
    SaveFinalAccounts(db(), amounts());
    EXPECT_EQ(count(QStringLiteral("tscwzs")), 1);
    EXPECT_EQ(ReadFinalAccounts(db()), amounts());
}

}  // namespace

}  // namespace quorin::books::test
