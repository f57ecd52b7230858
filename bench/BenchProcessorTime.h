#pragma once
// The processor time of a benchmark's timed work: this process's (all its threads) and, where the
// work runs on a PostgreSQL server of this machine, the server's on its behalf. Wall time on a
// machine whose cores are busy says how long the work waited as much as how much it did; the
// processor time is the work itself.
//
// The server's part is read from /proc: the backends of the connections the benchmark watches
// (each connection gives its backend's process id), and the parallel workers those backends lead
// while the work runs. A worker lives for one statement, so a thread of the benchmark looks at the
// server's children every two milliseconds while the timed work runs and keeps each worker's last
// reading (a worker's last two milliseconds can be missed); that thread's own time is not counted
// as the process's. Other connections to the server (another program's) are not counted.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quorin::bench {

// Seconds of processor time this process has used (all its threads).
inline double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds of processor time the calling thread has used.
inline double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

namespace proc {

// The whole of a small file of /proc (empty when it cannot be read: the process is gone).
inline std::string Read(const std::string &path)
{
    std::string out;
    if (FILE *f = std::fopen(path.c_str(), "re")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// The fields of /proc/<pid>/stat after the command's name: [0] the state, [1] the parent's id,
// [11] and [12] the user and system clock ticks.
inline std::vector<std::string> StatFields(int pid)
{
    const std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
    std::vector<std::string> fields;
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return fields;
    size_t at = close + 2;
    while (at < stat.size()) {
        const size_t end = stat.find(' ', at);
        fields.push_back(stat.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return fields;
}

// Seconds of processor time a (single-threaded) process has used: the scheduler's count in
// nanoseconds where the kernel keeps it, else the clock ticks of its stat; -1 when it is gone.
inline double ProcessorSecondsOf(int pid)
{
    const std::string schedstat = Read("/proc/" + std::to_string(pid) + "/schedstat");
    if (!schedstat.empty())
        return double(std::strtoull(schedstat.c_str(), nullptr, 10)) * 1e-9;
    const std::vector<std::string> f = StatFields(pid);
    if (f.size() < 13)
        return -1;
    static const double tick = double(sysconf(_SC_CLK_TCK));
    return double(std::strtoull(f[11].c_str(), nullptr, 10) + std::strtoull(f[12].c_str(), nullptr, 10)) / tick;
}

inline int ParentOf(int pid)
{
    const std::vector<std::string> f = StatFields(pid);
    return f.size() > 1 ? std::atoi(f[1].c_str()) : 0;
}

// The ids of the process's children (its main thread's).
inline std::vector<int> ChildrenOf(int pid)
{
    const std::string text = Read("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<int> out;
    const char *p = text.c_str();
    char *end = nullptr;
    for (long v = std::strtol(p, &end, 10); end != p; v = std::strtol(p, &end, 10)) {
        out.push_back(int(v));
        p = end;
    }
    return out;
}

}  // namespace proc

// The server's processor time on behalf of the watched connections (see the top of this file).
class ServerProcessors {
public:
    static ServerProcessors &instance()
    {
        static ServerProcessors s;
        return s;
    }

    // A source of backend process ids, asked at the start of every timed work (a connection
    // opened again has a new backend), until unwatch() with the number it gives.
    int watch(std::function<std::vector<int>()> backends)
    {
        m_sources.emplace(++m_lastSource, std::move(backends));
        return m_lastSource;
    }
    void unwatch(int source) { m_sources.erase(source); }

    void begin()
    {
        m_backends.clear();
        m_postmasters.clear();
        m_workers.clear();
        m_others.clear();
        m_samplerSeconds = 0;
        for (const auto &[n, source] : m_sources)
            for (int pid : source())
                if (pid > 0 && !m_backends.count(pid)) {
                    const double seconds = proc::ProcessorSecondsOf(pid);
                    if (seconds < 0)
                        continue;   // not a process of this machine
                    m_backends[pid] = seconds;
                    m_postmasters.insert(proc::ParentOf(pid));
                }
        if (m_backends.empty())
            return;
        m_stop = false;
        m_sampler = std::thread([this] {
            while (!m_stop.load(std::memory_order_relaxed)) {
                sample();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            m_samplerSeconds = ThreadSeconds();
        });
    }

    // The server's seconds since begin(); the sampling thread's own seconds (this process's) in
    // `sampler`.
    double end(double &sampler)
    {
        sampler = 0;
        if (m_backends.empty())
            return 0;
        m_stop = true;
        m_sampler.join();
        sampler = m_samplerSeconds;
        sample();
        double seconds = 0;
        for (const auto &[pid, start] : m_backends) {
            const double now = proc::ProcessorSecondsOf(pid);
            if (now >= start)
                seconds += now - start;
        }
        for (const auto &[pid, last] : m_workers)
            seconds += last;
        return seconds;
    }

private:
    // One look at the server's children: the parallel workers of the watched backends, each one's
    // seconds as last read (a worker starts within the timed work, from nothing).
    void sample()
    {
        for (int postmaster : m_postmasters)
            for (int pid : proc::ChildrenOf(postmaster)) {
                if (m_backends.count(pid) || m_others.count(pid))
                    continue;
                auto known = m_workers.find(pid);
                if (known == m_workers.end()) {
                    const int leader = leaderOf(pid);
                    if (leader == 0)
                        continue;   // its title not set yet: looked at again next time
                    if (!m_backends.count(leader)) {
                        m_others.insert(pid);
                        continue;
                    }
                    known = m_workers.emplace(pid, 0.0).first;
                }
                const double seconds = proc::ProcessorSecondsOf(pid);
                if (seconds >= 0)
                    known->second = seconds;
            }
    }

    // The backend a server process works for as a parallel worker ("postgres: parallel worker for
    // PID <leader>"); -1 for another process of the server, 0 while it still shows the server's
    // own command (just started).
    static int leaderOf(int pid)
    {
        const std::string title = proc::Read("/proc/" + std::to_string(pid) + "/cmdline");
        if (title.rfind("postgres: ", 0) != 0)
            return title.empty() ? -1 : 0;
        static const std::string worker = "parallel worker for PID ";
        const size_t at = title.find(worker);
        return at == std::string::npos ? -1 : std::atoi(title.c_str() + at + worker.size());
    }

    std::map<int, std::function<std::vector<int>()>> m_sources;
    int m_lastSource = 0;
    std::map<int, double> m_backends;   // watched backend -> its seconds at begin()
    std::set<int> m_postmasters;
    std::map<int, double> m_workers;    // worker of a watched backend -> its seconds last read
    std::set<int> m_others;             // children that are not
    std::thread m_sampler;
    std::atomic<bool> m_stop{false};
    double m_samplerSeconds = 0;
};

}  // namespace quorin::bench
