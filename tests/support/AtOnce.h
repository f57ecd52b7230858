#pragma once
// Two workstations at the same moment: runs the call on two connections of their own, round after
// round, both starting each round together; the check sees each round's outcome once both are done.

#include <barrier>
#include <functional>
#include <thread>

#include "TestDb.h"
#include "core/db/Database.h"

namespace quorin::test {

inline void AtOnce(TestDatabase &database, int rounds,
                   const std::function<void(int which, int round, const db::Database &)> &call,
                   const std::function<void(int round)> &check)
{
    std::barrier meet(3);
    auto workstation = [&](int which) {
        db::Database own = database.openAnother();
        for (int round = 0; round < rounds; ++round) {
            meet.arrive_and_wait();
            call(which, round, own);
            meet.arrive_and_wait();
        }
        own.close();
    };
    std::thread first(workstation, 0), second(workstation, 1);
    for (int round = 0; round < rounds; ++round) {
        meet.arrive_and_wait();
        meet.arrive_and_wait();
        check(round);
    }
    first.join();
    second.join();
}

}  // namespace quorin::test
