#include "office/ChildProcess.h"

#include "core/util/ReadBudget.h"
#include "core/util/Sanitized.h"

#include <QElapsedTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#endif
#endif

namespace quorin::office {

namespace {

constexpr qsizetype kDumpBufferBytes = 64 * 1024;
// What the child may take beyond what it inherits: far more than the libraries need for the
// tables and workbooks this system reads, and little enough that a file declaring millions of
// cells makes the library fail there at once instead of taking the machine's memory.
constexpr rlim_t kChildExtraAddressSpace = 64ULL * 1024 * 1024;

// In a sanitizer build (the fuzz targets), an error the sanitizer finds in the child belongs to
// the library the child runs, which the parent survives: the child dies without the death
// callback of the program (libFuzzer's would record the input as a crash of the whole program).
void forgetDeathCallback()
{
#ifdef QUORIN_ADDRESS_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
}

// Caps the child's address space at what it has now plus kChildExtraAddressSpace. Skipped under
// AddressSanitizer, whose shadow memory takes terabytes of address space.
void capChildAddressSpace()
{
    if (kAddressSanitized)
        return;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    if (!read)
        return;
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + kChildExtraAddressSpace;
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_AS, &cap);
}

bool writeToPipe(int fd, const char *p, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= n;
    }
    return true;
}

}  // namespace

bool DumpWriter::bytes(const void *data, qint64 size)
{
    if (!m_ok || size < 0)
        return m_ok = false;
    if (m_buffer.size() + size > kDumpBufferBytes && !flush())
        return false;
    if (size > kDumpBufferBytes)
        return m_ok = writeToPipe(m_fd, static_cast<const char *>(data), size);
    m_buffer.append(static_cast<const char *>(data), qsizetype(size));
    return true;
}

bool DumpWriter::text(const QByteArray &bytes)
{
    return int32(qint32(bytes.size())) && this->bytes(bytes.constData(), bytes.size());
}

bool DumpWriter::flush()
{
    if (m_ok && !m_buffer.isEmpty())
        m_ok = writeToPipe(m_fd, m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return m_ok;
}

bool DumpWriter::finish()
{
    return flush();
}

const char *DumpReader::take(qint64 n)
{
    if (n < 0 || n > m_data.size() - m_at)
        return nullptr;
    const char *p = m_data.constData() + m_at;
    m_at += qsizetype(n);
    return p;
}

bool DumpReader::int32(qint32 *v)
{
    const char *p = take(sizeof *v);
    if (p)
        memcpy(v, p, sizeof *v);
    return p != nullptr;
}

bool DumpReader::float64(double *v)
{
    const char *p = take(sizeof *v);
    if (p)
        memcpy(v, p, sizeof *v);
    return p != nullptr;
}

bool DumpReader::text(QByteArray *bytes)
{
    qint32 length = 0;
    if (!int32(&length))
        return false;
    const char *p = take(length);
    if (!p)
        return false;
    *bytes = QByteArray(p, length);
    return true;
}

bool childAddressSpaceCapped()
{
    return !kAddressSanitized;
}

qint64 childTimeLimitMs(qint64 fileBytes)
{
    // Fuzzing feeds small inputs by the thousand; a mutation that makes the library loop would
    // cost the full limit each time. The fuzz script sets a short limit instead.
    bool ok = false;
    const qint64 fixed = qEnvironmentVariableIntValue("QUORIN_CHILD_TIME_LIMIT_MS", &ok);
    if (ok && fixed > 0)
        return fixed;
    return ReadLimits().millisFor(fileBytes) * kSanitizedSlowdown * kReadSlowdownOfBuild;
}

std::optional<QByteArray> runInChildProcess(const std::function<bool(DumpWriter &out)> &work, qint64 limitMs,
                                            qint64 maxBytes)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // _exit: no destructors or exit handlers of the parent's objects run in the child
        ::close(fds[0]);
        forgetDeathCallback();
        capChildAddressSpace();
        // its own processor time ends it (SIGPROF's default), whatever else the machine runs
        ::signal(SIGPROF, SIG_DFL);
        const itimerval processor{{0, 0}, {time_t(limitMs / 1000), suseconds_t(limitMs % 1000 * 1000)}};
        setitimer(ITIMER_PROF, &processor, nullptr);
        DumpWriter out(fds[1]);
        bool ok = false;
        try {
            ok = work(out) && out.finish();
        } catch (...) {
            ok = false;
        }
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray result;
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    char buf[64 * 1024];
    // a child that waits rather than works is ended on the clock, at many times its time
    const qint64 waitMs = limitMs * kReadWaitFactor;
    for (;;) {
        const qint64 left = waitMs - timer.elapsed();
        pollfd p{fds[0], POLLIN, 0};
        const int ready = left > 0 ? ::poll(&p, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ok = false;   // too slow: the library is going round in circles
            break;
        }
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            break;
        if (n < 0 || result.size() + n > maxBytes) {
            ok = false;
            break;
        }
        result.append(buf, qsizetype(n));
    }
    ::close(fds[0]);
    if (!ok)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

}  // namespace quorin::office
