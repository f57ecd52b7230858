#pragma once
// The read budget every reader of outside input takes: a file, a network answer or a stored
// value may be damaged or hostile, and a few kilobytes can unfold into gigabytes or hours. A
// reader counts what it does as it goes (bytes taken in, bytes it produces, XML elements, kept
// strings, cells over the whole workbook, nesting depth, archive members, time) and the budget
// refuses the input the moment one count passes its limit, with a Chinese message naming the
// file and the limit. Nothing is held whole before it is counted.
//
// The defaults fit this system's own files (card imports of tens of thousands of rows, templates
// of a few pages, dictionaries, answers of its web services) with room to spare, while keeping
// a hostile input within about 100 MB of memory and a few seconds.
//
// Time is promised once, here, for every reader: an input may take kReadFloorMillis, and
// kReadMillisPerMb more for each megabyte of its own size (a file as it lies on the disk, an
// answer as it came, a database as it is stored; compressed, not unpacked). A real input of any
// size is read inside it (the slowest, a workbook, reads some 12 MB of its text a second, and a
// real one's text compresses up to some thirty times: 2-3 s a megabyte; every other reader is
// faster), and a small hostile one cannot spend minutes: 1 MB, 8 s. A reader states the size when it knows it (setInputSize;
// an office file's budget takes the file's own); else the bytes it took so far count. No reader
// keeps a time of its own.
//
// The time is the reader's own processor time (ReaderClock: its thread's, a child's in the child),
// so a machine busy with other work, which gives the reader less of a processor, refuses no real
// file. A reader that waits (on a disk, a server, a child) spends time without a processor: it is
// refused at kReadWaitFactor times its time on the clock.

#include <QElapsedTimer>
#include <QString>
#include <ctime>
#include <functional>
#include <stdexcept>

namespace quorin {

// What every input may take, and what each megabyte of it adds.
inline constexpr qint64 kReadFloorMillis = 5'000;
inline constexpr qint64 kReadMillisPerMb = 3'000;
// How many times its processor time a reader may take on the clock, waiting (a machine running
// several times as many busy threads as it has processors still leaves each its share).
inline constexpr qint64 kReadWaitFactor = 20;

// The instrumented build, and the unoptimised one the tests run in, read as the product does,
// only slower: they are given as much more time.
#ifdef __OPTIMIZE__
inline constexpr qint64 kReadSlowdownOfBuild = 1;
#else
inline constexpr qint64 kReadSlowdownOfBuild = 2;
#endif

// The processor time the thread that started the clock has spent since, and the time on the
// clock. A thread's processor time is its own, whatever else the machine runs.
class ReaderClock {
public:
    ReaderClock() { restart(); }
    void restart();
    qint64 processorMillis() const;
    qint64 wallMillis() const { return m_wall.elapsed(); }
    // Whether a reader given this time has taken more: of processor time (in the build's pace), or
    // kReadWaitFactor times it on the clock.
    bool passed(qint64 allowedMillis) const;

private:
    clockid_t m_clock = CLOCK_THREAD_CPUTIME_ID;
    qint64 m_startNs = 0;
    QElapsedTimer m_wall;
};


struct ReadLimits {
    qint64 bytesRead = 512LL * 1024 * 1024;      // taken from the input (compressed, raw)
    qint64 bytesProduced = 256LL * 1024 * 1024;  // produced from it (decompressed, decoded, kept)
    qint64 elements = 8'000'000;                 // XML elements, records, lines
    qint64 strings = 1'000'000;                  // strings kept (a workbook's shared strings)
    qint64 cells = 2'000'000;                    // cells kept, over the whole workbook
    int depth = 100;                             // nesting of elements or tree levels
    qint64 members = 100'000;                    // members of an archive or package, sheets
    qint64 millis = kReadFloorMillis;            // time spent reading, for any input,
    qint64 millisPerMb = kReadMillisPerMb;       // and this much more a megabyte of its size
    qint64 textBytes = 1024 * 1024;              // one text (a cell, a value, an XML token)
    // The attributes of one XML element, with the namespaces the elements around it declare (a
    // document of Word declares some forty, every other format a handful).
    qint64 attributes = 128;

    // The time an input of this many bytes may take.
    qint64 millisFor(qint64 inputBytes) const
    {
        return millis + qMax<qint64>(0, inputBytes) * millisPerMb / (1024 * 1024);
    }
};

// What a reader refuses with when no other error type was asked for.
class ReadLimitError : public std::runtime_error {
public:
    explicit ReadLimitError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

class ReadBudget {
public:
    enum class Limit { BytesRead, BytesProduced, Elements, Strings, Cells, Depth, Members, Time, Text, Attributes };

    // file: the path or name the refusal names (only its file name is shown).
    explicit ReadBudget(const QString &file, const ReadLimits &limits = {});

    // Makes the refusals throw through this function (e.g. as a reader's own error type); it
    // must throw. Without it they throw ReadLimitError.
    void setRefuser(std::function<void(const QString &message)> refuser) { m_refuser = std::move(refuser); }

    const ReadLimits &limits() const { return m_limits; }
    QString file() const { return m_file; }

    // The input's own size, when the reader knows it before it has read it all (ReadLimits'
    // time grows with it); without it, the bytes read so far.
    void setInputSize(qint64 bytes) { m_inputSize = bytes; }
    // The time this input may take, as far as it is known now.
    qint64 allowedMillis() const { return m_limits.millisFor(m_inputSize >= 0 ? m_inputSize : m_bytesRead); }

    void addBytesRead(qint64 n) { check(m_bytesRead += n, m_limits.bytesRead, Limit::BytesRead); }
    void addBytesProduced(qint64 n) { check(m_bytesProduced += n, m_limits.bytesProduced, Limit::BytesProduced); }
    void addElements(qint64 n = 1);
    void addStrings(qint64 n = 1) { check(m_strings += n, m_limits.strings, Limit::Strings); }
    void addCells(qint64 n) { check(m_cells += n, m_limits.cells, Limit::Cells); }
    void addMembers(qint64 n = 1) { check(m_members += n, m_limits.members, Limit::Members); }
    // One level deeper / back up.
    void enter() { check(++m_depth, m_limits.depth, Limit::Depth); }
    void leave() { --m_depth; }
    // Refuses the input when the reader's processor time since the budget was made passes the
    // time it may take (or the clock passes kReadWaitFactor times it).
    void checkTime();
    // One text of this many bytes (or characters).
    void checkText(qint64 size) const { check(size, m_limits.textBytes, Limit::Text); }

    qint64 bytesRead() const { return m_bytesRead; }
    qint64 bytesProduced() const { return m_bytesProduced; }
    qint64 cells() const { return m_cells; }
    int depth() const { return m_depth; }

    // "文件中的数据超出可读取的范围（<limit>）：<file name>"
    QString message(Limit limit) const;
    // The same sentence for a limit a reader keeps of its own ("说明最多64 KB").
    static QString limitText(const QString &limit, const QString &file);
    [[noreturn]] void refuse(Limit limit) const;
    // Refuses the input with a message of the reader's own (through the refuser, as the limits).
    [[noreturn]] void refuse(const QString &message) const;

private:
    void check(qint64 value, qint64 limit, Limit which) const
    {
        if (value > limit)
            refuse(which);
    }

    QString m_file;
    ReadLimits m_limits;
    std::function<void(const QString &)> m_refuser;
    ReaderClock m_clock;
    qint64 m_inputSize = -1;
    qint64 m_bytesRead = 0;
    qint64 m_bytesProduced = 0;
    qint64 m_elements = 0;
    qint64 m_strings = 0;
    qint64 m_cells = 0;
    qint64 m_members = 0;
    int m_depth = 0;
};

}  // namespace quorin
