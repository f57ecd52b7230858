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

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <stdexcept>

namespace quorin {

struct ReadLimits {
    qint64 bytesRead = 512LL * 1024 * 1024;      // taken from the input (compressed, raw)
    qint64 bytesProduced = 256LL * 1024 * 1024;  // produced from it (decompressed, decoded, kept)
    qint64 elements = 8'000'000;                 // XML elements, records, lines
    qint64 strings = 1'000'000;                  // strings kept (a workbook's shared strings)
    qint64 cells = 2'000'000;                    // cells kept, over the whole workbook
    int depth = 100;                             // nesting of elements or tree levels
    qint64 members = 100'000;                    // members of an archive or package, sheets
    qint64 millis = 60'000;                      // time spent reading
    qint64 textBytes = 1024 * 1024;              // one text (a cell, a value, an XML token)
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
    enum class Limit { BytesRead, BytesProduced, Elements, Strings, Cells, Depth, Members, Time, Text };

    // file: the path or name the refusal names (only its file name is shown).
    explicit ReadBudget(const QString &file, const ReadLimits &limits = {});

    // Makes the refusals throw through this function (e.g. as a reader's own error type); it
    // must throw. Without it they throw ReadLimitError.
    void setRefuser(std::function<void(const QString &message)> refuser) { m_refuser = std::move(refuser); }

    const ReadLimits &limits() const { return m_limits; }
    QString file() const { return m_file; }

    void addBytesRead(qint64 n) { check(m_bytesRead += n, m_limits.bytesRead, Limit::BytesRead); }
    void addBytesProduced(qint64 n) { check(m_bytesProduced += n, m_limits.bytesProduced, Limit::BytesProduced); }
    void addElements(qint64 n = 1);
    void addStrings(qint64 n = 1) { check(m_strings += n, m_limits.strings, Limit::Strings); }
    void addCells(qint64 n) { check(m_cells += n, m_limits.cells, Limit::Cells); }
    void addMembers(qint64 n = 1) { check(m_members += n, m_limits.members, Limit::Members); }
    // One level deeper / back up.
    void enter() { check(++m_depth, m_limits.depth, Limit::Depth); }
    void leave() { --m_depth; }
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
    QElapsedTimer m_timer;
    qint64 m_bytesRead = 0;
    qint64 m_bytesProduced = 0;
    qint64 m_elements = 0;
    qint64 m_strings = 0;
    qint64 m_cells = 0;
    qint64 m_members = 0;
    int m_depth = 0;
};

}  // namespace quorin
