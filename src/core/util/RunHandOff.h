#pragma once
// Work made in runs on a thread of its own while the caller's thread takes the runs made before.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace quorin {

// A thread that makes runs while the caller's thread takes them, in their order, at most `ahead`
// made and not yet taken. A run the caller is done with goes back to the making thread, which
// frees or fills it again beside its making, so a run's memory is handled where it was made.
// The making function gets the hand-off: its hand() returns false once the caller has left, and
// the making ends there. Destroying the hand-off stops the making and ends the thread, whatever
// the caller's thread was doing.
template <typename Run>
class RunHandOff {
public:
    using Make = std::function<void(RunHandOff &)>;

    RunHandOff(std::size_t ahead, Make make) : m_ahead(ahead), m_thread([this, make = std::move(make)] { make(*this); })
    {
    }
    ~RunHandOff()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    RunHandOff(const RunHandOff &) = delete;
    RunHandOff &operator=(const RunHandOff &) = delete;

    // The caller's side: the next run made, waiting for it.
    Run next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_made.empty(); });
        Run run = std::move(m_made.front());
        m_made.pop_front();
        m_changed.notify_all();
        return run;
    }
    // The caller's side: a run taken and dealt with.
    void done(Run &&run)
    {
        const std::lock_guard lock(m_mutex);
        m_spent.push_back(std::move(run));
    }

    // The making side: the run handed over once there is room for it; false when the caller has
    // left (the run is dropped).
    bool hand(Run &&run)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stop || m_made.size() < m_ahead; });
        if (m_stop)
            return false;
        m_made.push_back(std::move(run));
        m_changed.notify_all();
        return true;
    }
    // The making side: the runs the caller is done with, to free or fill again.
    std::deque<Run> spent()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_spent, {});
    }

private:
    const std::size_t m_ahead;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Run> m_made;
    std::deque<Run> m_spent;
    bool m_stop = false;
    std::thread m_thread;   // last: started once the rest is made
};

}  // namespace quorin
