#pragma once
// Time spent computing, not waiting: a limit on work that must stay linear holds on a machine busy
// with other builds and tests, where wall-clock time would measure the machine's load instead.

#include <ctime>

namespace quorin::test {

class CpuTimer {
public:
    CpuTimer() { clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &m_start); }
    // Milliseconds of this process's CPU time since the timer was made.
    long long elapsed() const
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return (now.tv_sec - m_start.tv_sec) * 1000LL + (now.tv_nsec - m_start.tv_nsec) / 1000000;
    }

private:
    timespec m_start{};
};

}  // namespace quorin::test
