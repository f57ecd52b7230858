#include <gtest/gtest.h>

#include "BudgetDb.h"
#include "core/data/Refusal.h"
#include "workflow/logic/Budgets.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

using BudgetNumbers = BudgetDb;

namespace {

QString Take(const db::Database &db, int year)
{
    db.begin(db::TransactionStart::Writing);
    try {
        const QString number = TakeBudgetNumber(db, QDate(year, 3, 1));
        db.commit();
        return number;
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace

// The next number follows the year's highest one; other years' numbers do not count.
TEST_F(BudgetNumbers, TheNextNumberFollowsTheYearsHighest)
{
    struct Case {
        QStringList stored;
        QString next;
    };
    const QList<Case> cases = {
        {{}, u"QT200700001"_s},
        {{u"QT200600007"_s}, u"QT200700001"_s},
        {{u"QT200700001"_s, u"QT200700009"_s, u"QT200800003"_s}, u"QT200700010"_s},
        {{u"QT200700099"_s, u"QT200700100"_s}, u"QT200700101"_s},
    };
    for (const Case &c : cases) {
        db().execute(u"delete from budget_number"_s);
        for (const QString &number : c.stored)
            db().execute(u"insert into budget_number (budgetno) values (?)"_s, {number});
        EXPECT_EQ(Take(db(), 2007), c.next) << c.stored.join(u',').toStdString();
        EXPECT_EQ(count(u"budget_number"_s, u"budgetno=?"_s, {c.next}), 1);
    }
}

// A deleted number comes back only when it was the year's highest; a rolled-back taking leaves none.
TEST_F(BudgetNumbers, ADeletedHighestNumberComesBack)
{
    EXPECT_EQ(Take(db(), 2007), u"QT200700001"_s);
    EXPECT_EQ(Take(db(), 2007), u"QT200700002"_s);
    EXPECT_EQ(Take(db(), 2007), u"QT200700003"_s);
    DropBudgetNumber(db(), u"QT200700003"_s);
    DropBudgetNumber(db(), u"QT200700001"_s);
    EXPECT_EQ(Take(db(), 2007), u"QT200700003"_s);
    EXPECT_EQ(Take(db(), 2007), u"QT200700004"_s);

    db().begin(db::TransactionStart::Writing);
    TakeBudgetNumber(db(), QDate(2007, 3, 1));
    db().rollback();
    EXPECT_EQ(Take(db(), 2007), u"QT200700005"_s);

    // an import takes its numbers at once, in order after the highest
    db().begin(db::TransactionStart::Writing);
    EXPECT_EQ(TakeBudgetNumbers(db(), QDate(2007, 3, 1), 3),
              QStringList({u"QT200700006"_s, u"QT200700007"_s, u"QT200700008"_s}));
    db().commit();
    EXPECT_EQ(Take(db(), 2007), u"QT200700009"_s);
}

// Two workstations issuing at once never get the same number; a full year refuses.
TEST_F(BudgetNumbers, TwoWorkstationsGetTwoNumbersAndAFullYearRefuses)
{
    db().begin(db::TransactionStart::Writing);
    const QString first = TakeBudgetNumber(db(), QDate(2007, 3, 1));
    db().commit();
    const QString second = Take(otherWorkstation(), 2007);
    EXPECT_NE(first, second);

    db().execute(u"insert into budget_number (budgetno) values ('QT200899999')"_s);
    EXPECT_THROW(Take(db(), 2008), Refusal);
    EXPECT_EQ(count(u"budget_number"_s, u"budgetno like 'QT2008%'"_s), 1);
    // numbers for a whole file that do not all fit: none is taken
    db().execute(u"insert into budget_number (budgetno) values ('QT200999998')"_s);
    db().begin(db::TransactionStart::Writing);
    EXPECT_THROW(TakeBudgetNumbers(db(), QDate(2009, 3, 1), 2), Refusal);
    db().rollback();
    EXPECT_EQ(count(u"budget_number"_s, u"budgetno like 'QT2009%'"_s), 1);
}

}  // namespace quorin::workflow::test
