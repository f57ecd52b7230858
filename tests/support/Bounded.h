#pragma once
// Runs a reader on a hostile input in a child process of its own and reports what it cost: the
// memory the child took beyond what it inherited from the test program (which may hold the input
// it just made), as the growth of its peak resident size, and its processor time; a child process
// of the reader's own counts in both. A reader keeps every outside input within 100 MB and 2 s
// (kBoundedRssMb, kBoundedCpuMs), whether it reads the input or refuses it.

#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/util/Sanitized.h"

namespace quorin::test {

// Under AddressSanitizer (scripts/sanitize.sh) a reader takes a few times the time and memory of
// the ordinary build: the same bounds, scaled.
inline constexpr long kBoundedScale = kSanitizedSlowdown;
// The unoptimised build the tests run in spends about twice the processor time of an optimised one
// in the readers' own code (10 MB of XML elements: 2.2-2.5 s against the 2 s bound): its time bound
// is scaled by that much, its memory bound is not.
#ifdef __OPTIMIZE__
inline constexpr long kBoundedTimeScale = kBoundedScale;
#else
inline constexpr long kBoundedTimeScale = 2 * kBoundedScale;
#endif
inline constexpr long kBoundedRssMb = 100 * kBoundedScale;
inline constexpr long kBoundedCpuMs = 2000 * kBoundedTimeScale;

// What read() returned, as the child's exit status.
inline constexpr int kBoundedRead = 0;
inline constexpr int kBoundedRefused = 3;

struct BoundedRun {
    bool finished = false;   // the child returned from the reader and exited
    int exitCode = -1;       // what read() returned; 99 when it threw
    long maxRssMb = 0;
    long cpuMs = 0;
    bool read() const { return finished && exitCode == kBoundedRead; }
    bool refused() const { return finished && exitCode == kBoundedRefused; }
    bool withinBounds() const { return finished && maxRssMb <= kBoundedRssMb && cpuMs <= kBoundedCpuMs; }
    std::string describe() const
    {
        return (finished ? "exit " + std::to_string(exitCode) + "; " : std::string("crashed; "))
               + std::to_string(maxRssMb) + " MB, " + std::to_string(cpuMs) + " ms";
    }
};

// read() runs in the child and returns kBoundedRead or kBoundedRefused (catching the reader's own
// refusal); anything else it throws makes the exit code 99.
// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
inline long statusKb(const char *field)
{
    long kb = 0;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, field, n) == 0 && line[n] == ':')
                kb = std::atol(line + n + 1);
        std::fclose(status);
    }
    return kb;
}

inline BoundedRun runBounded(const std::function<int()> &read)
{
    // the child's figures come back through a page both processes share
    auto *shared = static_cast<long *>(
        mmap(nullptr, 2 * sizeof(long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED)
        return {};
    shared[0] = shared[1] = 0;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        munmap(shared, 2 * sizeof(long));
        return {};
    }
    if (pid == 0) {
        // Free memory the test program still holds would hide what the reader allocates: give it
        // back, then start the peak afresh from what is left.
        malloc_trim(0);
        if (FILE *clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        const long baseline = statusKb("VmRSS");
        int code = 99;
        try {
            code = read();
        } catch (...) {
        }
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);   // a process of the reader's own, inherited the same way
        shared[0] = qMax(statusKb("VmHWM"), children.ru_maxrss) - baseline;
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            munmap(shared, 2 * sizeof(long));
            return {};
        }
    BoundedRun run;
    run.finished = WIFEXITED(status);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssMb = qMax(0L, shared[0]) / 1024;
    run.cpuMs = usage.ru_utime.tv_sec * 1000 + usage.ru_utime.tv_usec / 1000 + usage.ru_stime.tv_sec * 1000
                + usage.ru_stime.tv_usec / 1000;
    munmap(shared, 2 * sizeof(long));
    if (qEnvironmentVariableIsSet("QUORIN_BOUNDED_VERBOSE"))   // the figures of every run, not only of failures
        std::fprintf(stderr, "bounded run: %s\n", run.describe().c_str());
    return run;
}

}  // namespace quorin::test
