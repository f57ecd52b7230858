#include "HeldWrite.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <atomic>
#include <barrier>
#include <exception>
#include <thread>

#include "core/data/Refusal.h"

namespace quorin::test {

namespace {

// The lock the held connection waits for: the schema's own, as two test programs share a server.
const QString kHoldKey = QStringLiteral("hashtextextended(current_schema() || '.test_held_write', 0)");
// The setting that marks the connection to hold, until its first write.
const QString kHoldSetting = QStringLiteral("quorin.test_held_write");

// One workstation of a round, on a thread and a connection of its own.
struct Running {
    std::atomic<qint64> pid{0};   // the connection's server process (PostgreSQL), once open
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread thread;

    void start(const TestDatabase &database, const Workstation &work, bool held, std::barrier<> *together)
    {
        thread = std::thread([this, &database, work, held, together] {
            db::Database own;
            try {
                own = database.openAnother();
                if (own.engine() == db::Engine::PostgreSQL) {
                    if (held)
                        own.scalar(QStringLiteral("select set_config('%1', 'on', false)").arg(kHoldSetting));
                    pid = own.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
                }
            } catch (...) {
                failure = std::current_exception();
            }
            if (together)
                together->arrive_and_wait();
            if (!failure) {
                try {
                    work(own);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (own.isValid())
                own.close();
            done = true;
        });
    }
};

// Both threads joined, then the first failure either let through goes on.
void Finish(Running &first, Running &second)
{
    first.thread.join();
    second.thread.join();
    for (const Running *running : {&first, &second})
        if (running->failure)
            std::rethrow_exception(running->failure);
}

// Waits until the workstation is done or its connection waits for a lock (read from pg_locks on
// the observer's connection). The time limit only ends a test that would hang.
void AwaitDoneOrWaiting(const db::Database &observer, const Running &running, const char *who)
{
    const QDeadlineTimer limit(60'000);
    while (!running.done) {
        const qint64 pid = running.pid;
        if (pid != 0
            && observer.scalar(QStringLiteral("select count(*) from pg_locks where pid=? and not granted"), {pid}).toInt() > 0)
            return;
        if (limit.hasExpired()) {
            ADD_FAILURE() << who << " neither ended nor waited for a lock";
            return;
        }
        std::this_thread::yield();
    }
}

}  // namespace

QString StoppedBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Refusal &r) {
        return r.message();
    } catch (const std::exception &e) {
        return QStringLiteral("失败：") + QString::fromUtf8(e.what());
    }
    return {};
}

HeldWrite::HeldWrite(const TestDatabase &database, const QString &table) : m_database(database), m_table(table.toLower())
{
    if (database.engine() != db::Engine::PostgreSQL)
        return;
    const db::Database &db = database.db();
    db.execRaw(QStringLiteral("create or replace function test_held_write() returns trigger language plpgsql as $$ "
                              "begin if current_setting('%1', true) = 'on' then "
                              "perform set_config('%1', 'off', false); perform pg_advisory_xact_lock_shared(%2); "
                              "end if; return null; end $$")
                   .arg(kHoldSetting, kHoldKey));
    db.execRaw(QStringLiteral("create trigger test_held_write before insert or update or delete on %1 "
                              "for each statement execute function test_held_write()")
                   .arg(m_table));
}

HeldWrite::~HeldWrite()
{
    if (m_database.engine() != db::Engine::PostgreSQL)
        return;
    try {
        m_database.db().execRaw(QStringLiteral("drop trigger if exists test_held_write on %1").arg(m_table));
        m_database.db().execRaw(QStringLiteral("drop function if exists test_held_write()"));
    } catch (const db::DbError &) {
    }
}

void HeldWrite::round(const Workstation &held, const Workstation &between)
{
    Running first, second;
    if (m_database.engine() != db::Engine::PostgreSQL) {
        std::barrier together(2);
        first.start(m_database, held, true, &together);
        second.start(m_database, between, false, &together);
        Finish(first, second);
        return;
    }
    const db::Database &observer = m_database.db();
    observer.scalar(QStringLiteral("select pg_advisory_lock(%1)").arg(kHoldKey));
    first.start(m_database, held, true, nullptr);
    AwaitDoneOrWaiting(observer, first, "the held workstation");
    second.start(m_database, between, false, nullptr);
    AwaitDoneOrWaiting(observer, second, "the workstation between");
    observer.scalar(QStringLiteral("select pg_advisory_unlock(%1)").arg(kHoldKey));
    Finish(first, second);
}

}  // namespace quorin::test
