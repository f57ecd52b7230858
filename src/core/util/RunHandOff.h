#pragma once
// Work made in runs on a thread of its own while the caller's thread takes the runs made before.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace quorin {

// A thread that makes runs while the caller's thread takes them, in their order, at most `ahead`
// made and not yet taken. A run the caller is done with goes back to the making thread, which
// frees or fills it again beside its making, so a run's memory is handled where it was made.
//
// The making function gets the hand-off and hands each run over; the making ends when the function
// returns (its last run handed) or throws. The caller then gets no more runs: next() gives nothing
// after the last one, or throws the making's failure once the runs made before it are taken. hand()
// returns false once the caller has left, and the making ends there (a failure thrown to leave it
// reaches no one). Destroying the hand-off stops the making and ends the thread, whatever the
// caller's thread was doing.
template <typename Run>
class RunHandOff {
public:
    using Make = std::function<void(RunHandOff &)>;

    // Throws std::invalid_argument when `ahead` is 0: no run could ever be handed over.
    RunHandOff(std::size_t ahead, Make make)
        : m_ahead(atLeastOne(ahead)), m_thread([this, make = std::move(make)] { makeAll(make); })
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

    // The caller's side: the next run made, waiting for it; none once the making has ended and
    // every run it made was taken. The making's failure is thrown in the place of the run it
    // stopped, and again at every later call.
    std::optional<Run> next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_made.empty() || m_ended; });
        if (m_made.empty()) {
            if (m_failure)
                std::rethrow_exception(m_failure);
            return std::nullopt;
        }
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
    static std::size_t atLeastOne(std::size_t ahead)
    {
        if (ahead == 0)
            throw std::invalid_argument("RunHandOff: at least one run must be allowed ahead");
        return ahead;
    }

    // The making thread: the making, then its end (and failure) told to the caller.
    void makeAll(const Make &make)
    {
        std::exception_ptr failure;
        try {
            make(*this);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(m_mutex);
        m_failure = failure;
        m_ended = true;
        m_changed.notify_all();
    }

    const std::size_t m_ahead;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Run> m_made;
    std::deque<Run> m_spent;
    bool m_stop = false;
    bool m_ended = false;           // the making has returned or thrown
    std::exception_ptr m_failure;   // what it threw
    std::thread m_thread;           // last: started once the rest is made
};

}  // namespace quorin
