// Run ids of the scratch tables: a later run's id sorts after an earlier one's, and two runs begun
// in the same second still have ids of their own.

#include <gtest/gtest.h>

#include <QSet>

#include "core/data/ScratchRuns.h"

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
