#pragma once
// Runs a reader on a hostile input in a child process of its own and reports what it cost: the
// child's peak resident size beyond what it inherited from the test program (which may hold the
// input it just made), and its processor time; a child process of the reader's own counts in
// both. A reader keeps every outside input within 100 MB and 2 s (kBoundedRssMb, kBoundedCpuMs),
// whether it reads the input or refuses it.

#include <QString>
#include <QtGlobal>
#include <string>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorin::test {

inline constexpr long kBoundedRssMb = 100;
inline constexpr long kBoundedCpuMs = 2000;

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
inline long residentKb()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

inline BoundedRun runBounded(const std::function<int()> &read)
{
    std::fflush(nullptr);
    const long inheritedKb = residentKb();
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        int code = 99;
        try {
            code = read();
        } catch (...) {
        }
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return {};
    BoundedRun run;
    run.finished = WIFEXITED(status);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssMb = qMax(0L, usage.ru_maxrss - inheritedKb) / 1024;
    run.cpuMs = usage.ru_utime.tv_sec * 1000 + usage.ru_utime.tv_usec / 1000 + usage.ru_stime.tv_sec * 1000
                + usage.ru_stime.tv_usec / 1000;
    if (qEnvironmentVariableIsSet("QUORIN_BOUNDED_VERBOSE"))   // the figures of every run, not only of failures
        std::fprintf(stderr, "bounded run: %s\n", run.describe().c_str());
    return run;
}

}  // namespace quorin::test
