#pragma once
// Two workstations run one generator at the same moment, round after round, each into a run of its
// own: after every round each workstation's run holds exactly the rows it expects, whole and
// unmixed with the other's, and neither run failed.

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "AtOnce.h"
#include "QtPrint.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"

namespace quorin::industry::test {

// Two workstations run one generator at once so many times.
constexpr int kWorkstationRounds = 3;

using Generator = std::function<void(const db::Database &own, const Session &session, ScratchRun &run)>;
using RunRows = std::function<QStringList(const ScratchRun &run)>;

inline void RunAtOnce(quorin::test::TestDatabase &database, const Session &first, const Session &second,
                      const Generator &generator, const RunRows &rowsOf, const QStringList &firstRows,
                      const QStringList &secondRows)
{
    const Session *sessions[] = {&first, &second};
    const QStringList *expected[] = {&firstRows, &secondRows};
    ScratchRun runs[2];
    QStringList failures[2];
    quorin::test::AtOnce(
        database, kWorkstationRounds,
        [&](int which, int, const db::Database &own) {
            try {
                generator(own, *sessions[which], runs[which]);
            } catch (const std::exception &e) {
                failures[which] << QString::fromUtf8(e.what());
            }
        },
        [&](int round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(failures[0] + failures[1], QStringList());
            for (int which : {0, 1})
                EXPECT_EQ(rowsOf(runs[which]), *expected[which]) << "workstation " << which;
        });
}

}  // namespace quorin::industry::test
