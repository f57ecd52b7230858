#pragma once
// Internal to the readers: running a library that trusts what it reads (pxlib, freexl) on an
// outside file without letting a damaged file hurt the program. The reading runs in a forked
// child process that sends its result back through a pipe; the parent waits with a time limit,
// kills the child when the limit is reached, and sees a crash, a time-out or an oversized
// result alike as "no result".

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace quorin::office {

// Buffered writes of the child's result into the pipe. A failed write makes every later call
// (and finish()) return false.
class DumpWriter {
public:
    explicit DumpWriter(int fd) : m_fd(fd) {}
    bool bytes(const void *data, qint64 size);
    bool int32(qint32 v) { return bytes(&v, sizeof v); }
    bool float64(double v) { return bytes(&v, sizeof v); }
    // A length (int32) followed by the bytes.
    bool text(const QByteArray &bytes);
    bool finish();

private:
    bool flush();
    int m_fd;
    bool m_ok = true;
    QByteArray m_buffer;
};

// Reads back what a DumpWriter wrote; every read checks that the bytes are there.
class DumpReader {
public:
    explicit DumpReader(const QByteArray &data) : m_data(data) {}
    // The next n bytes, or nullptr when fewer are left (or n is negative).
    const char *take(qint64 n);
    bool int32(qint32 *v);
    bool float64(double *v);
    bool text(QByteArray *bytes);
    bool atEnd() const { return m_at == m_data.size(); }

private:
    const QByteArray &m_data;
    qsizetype m_at = 0;
};

// The processor time the child gets for a file of this size: the time every reader of outside
// input is promised for it (ReadLimits, in the build's pace), so a file read in a child has the
// same as one read here.
qint64 childTimeLimitMs(qint64 fileBytes);

// Runs work(out) in a child process. Returns what the child wrote when it finished within
// limitMs of its own processor time (and kReadWaitFactor times that on the clock, for a child
// that waits), wrote at most maxBytes and work returned true; nothing otherwise. The child's
// address space is capped (outside sanitizer builds), so a library that believes a size in the
// file fails there instead of taking the machine's memory.
std::optional<QByteArray> runInChildProcess(const std::function<bool(DumpWriter &out)> &work, qint64 limitMs,
                                            qint64 maxBytes);

// Whether runInChildProcess caps the child's address space: not under AddressSanitizer, whose
// shadow memory takes terabytes of address space.
bool childAddressSpaceCapped();

}  // namespace quorin::office
