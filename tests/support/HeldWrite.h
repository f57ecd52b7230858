#pragma once
// Two workstations, the one's work falling between the other's reading and its writing: how a test
// shows that a lock keeps two writers apart, round after round, waiting on locks, never on time.
//
// In a round the first workstation runs until its first write into the table and is held there;
// the second then runs until it is done or waits for a lock; then the first goes on. Where no lock
// keeps them apart, the second's work is done between the first's reading and its writing in every
// round; where one does, the second waits for the first in every round and then finds its work.
//
// PostgreSQL: a statement trigger on the table holds the first workstation's connection, at its
// first write of the round only, on an advisory lock the test's own connection holds; the waits
// are read from pg_locks. SQLite: a writing transaction holds the database from its start, so
// nothing can fall between a run's reading and its writing there: the two start at once and the
// engine takes them in turn.

#include <QString>
#include <functional>

#include "TestDb.h"
#include "core/db/Database.h"

namespace quorin::test {

// One workstation's work on its own connection. It catches what it expects (a refusal, say) and
// keeps the outcome for the round's check; anything else it lets through ends the test.
using Workstation = std::function<void(const db::Database &)>;

// What stopped a workstation's call, for the round's check: its refusal's text, or any other
// failure's after "失败："; empty when it went through.
QString StoppedBy(const std::function<void()> &call);

class HeldWrite {
public:
    HeldWrite(const TestDatabase &database, const QString &table);
    ~HeldWrite();
    HeldWrite(const HeldWrite &) = delete;
    HeldWrite &operator=(const HeldWrite &) = delete;

    // One round: `held` on a connection of its own, held at its first write into the table while
    // `between` runs on another.
    void round(const Workstation &held, const Workstation &between);

private:
    const TestDatabase &m_database;
    QString m_table;
};

}  // namespace quorin::test
