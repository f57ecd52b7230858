// Run ids of the scratch tables: a later run's id sorts after an earlier one's, and two runs begun
// in the same second still have ids of their own. The end of a run takes its rows alone.

#include <gtest/gtest.h>

#include <QSet>

#include "TestDb.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"

using namespace quorin;

TEST(ScratchRunIds, BeginWithTheTimeAndSortInTheOrderRunsBegan)
{
    const QString earlier = NewScratchRunId(QStringLiteral("2026-12-15 09:59:59"));
    const QString later = NewScratchRunId(QStringLiteral("2026-12-15 10:00:00"));
    const QString nextYear = NewScratchRunId(QStringLiteral("2027-01-01 00:00:00"));
    for (const QString &id : {earlier, later, nextYear})
        EXPECT_EQ(id.size(), 32) << id.toStdString();
    EXPECT_TRUE(earlier.startsWith(QStringLiteral("20261215095959")));
    EXPECT_LT(earlier, later);
    EXPECT_LT(later, nextYear);
}

TEST(ScratchRunIds, RunsOfOneSecondDiffer)
{
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(NewScratchRunId(QStringLiteral("2026-12-15 10:00:00")));
    EXPECT_EQ(ids.size(), 1000);
}

TEST(ScratchRunIds, AnUnexpectedTimeTextStillGivesAnIdThatFits)
{
    // a server that answers with fractions of a second, or with no time at all
    EXPECT_TRUE(NewScratchRunId(QStringLiteral("2026-12-15 10:00:00.123456")).startsWith(QStringLiteral("20261215100000")));
    EXPECT_EQ(NewScratchRunId(QStringLiteral("2026-12-15 10:00:00.123456")).size(), 32);
    EXPECT_EQ(NewScratchRunId(QString()).size(), 32);
}

// The end of a run takes its rows out and leaves every other row: whether the table holds the
// run's rows alone (cleared whole, inside a transaction or not), another run's rows beside them,
// or rows written before run ids.
TEST(ScratchRunEnd, TakesTheRunsRowsAndLeavesTheOthers)
{
    test::SchemaScope scope([] {
        DeclareScratchTable(db::SchemaRegistry::instance(), QStringLiteral("tmp_ended"), QStringLiteral("code:v10"),
                            QStringLiteral("test"));
    });
    struct Case {
        const char *name;
        bool otherRun;
        bool rowWithoutRun;
        bool inTransaction;
        QStringList left;
    };
    const Case cases[] = {
        {"alone", false, false, true, {}},
        {"alone, outside a transaction", false, false, false, {}},
        {"beside another run", true, false, true, {QStringLiteral("x")}},
        {"beside a row without a run", false, true, true, {QStringLiteral("old")}},
        {"beside both", true, true, true, {QStringLiteral("old"), QStringLiteral("x")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase t(true);
        const db::Database &db = t.db();
        Session mine;
        mine.CurUserID = QStringLiteral("00001");
        Session another;
        another.CurUserID = QStringLiteral("00002");
        ScratchRun run;
        {
            db::Transaction tx(db, db::TransactionStart::Writing);
            run = StartScratchRun(db, QStringLiteral("tmp_ended"), mine);
            AppendRows(db, run, {QStringLiteral("code")}, {{QStringLiteral("a")}, {QStringLiteral("b")}});
            if (c.otherRun)
                AppendRows(db, StartScratchRun(db, QStringLiteral("tmp_ended"), another), {QStringLiteral("code")},
                           {{QStringLiteral("x")}});
            if (c.rowWithoutRun)
                db.execute(QStringLiteral("insert into tmp_ended (code) values (?)"), {QStringLiteral("old")});
            tx.commit();
        }
        if (c.inTransaction) {
            db::Transaction tx(db, db::TransactionStart::Writing);
            EndScratchRun(db, run);
            tx.commit();
        } else {
            EndScratchRun(db, run);
        }
        QStringList left;
        for (const QVariantMap &row : db.rows(QStringLiteral("select code from tmp_ended order by code")))
            left << row.value(QStringLiteral("code")).toString();
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(RunRowCount(db, run), 0);
    }
}
