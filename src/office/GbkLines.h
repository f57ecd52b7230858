#pragma once
// Delimited text lines in GBK, as the verification packages exchange cards: fields joined by one
// separator character (";" or ","), no quoting, lines ended by CR LF.

#include <QByteArray>
#include <QChar>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <memory>

#include "core/util/ReadBudget.h"
#include "office/OfficeError.h"

namespace quorin::office {

// Where the CR LF of the lines go: after every line, or only between lines (the last line of the
// file then has none).
enum class LineEnds { AfterEvery, Between };

// Writes GBK lines ended by CR LF to a file that replaces the target only when complete.
class GbkLineWriter {
public:
    // Throws OfficeError ("无法保存文件：<name>（…）") when the file cannot be made.
    explicit GbkLineWriter(const QString &path, LineEnds ends = LineEnds::AfterEvery);
    ~GbkLineWriter();
    GbkLineWriter(const GbkLineWriter &) = delete;
    GbkLineWriter &operator=(const GbkLineWriter &) = delete;

    // The fields joined by `separator`, with one more after the last when `trailing`. A field
    // cannot be quoted, so a separator or line break inside it becomes a blank: it would
    // otherwise split the field in two for whoever reads the file. A null separator puts the
    // fields one after the other (fixed-width fields, each padded by the caller).
    void write(const QStringList &fields, QChar separator, bool trailing = false);
    // Changes where the line ends of the lines that follow go. A line left without its end by
    // LineEnds::Between gets it before the next line is written.
    void setLineEnds(LineEnds ends);
    qint64 lines() const;
    // Moves the finished file over the target; without it the target is untouched.
    void commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The limits of a delimited text file: at most 2,000,000 lines, a line at most 64 KB.
ReadLimits GbkLineLimits();

struct DelimitedLine {
    int number = 0;   // from 1
    QString text;     // decoded, without the line end
    QChar separator;

    // Field k (from 1): the text between separators k-1 and k; past the end of the line, empty.
    QString field(int k) const;
    // The text after the k-th separator (later separators included), at most maxBytes GBK
    // bytes, cut between characters; empty past the end of the line.
    QString restAfter(int k, int maxBytes) const;
    int fieldCount() const;

private:
    friend class GbkLineReader;
    // split at the first question: most readers take the text whole or cut it themselves
    const QStringList &fields() const;
    mutable QStringList m_fields;
    mutable bool m_split = false;
};

// Reads GBK lines ended by CR LF, LF or CR one at a time under a read budget: each line counts
// as an element, its bytes as read and its length as one text.
class GbkLineReader {
public:
    GbkLineReader(const QByteArray &bytes, QChar separator, ReadBudget &budget);
    // Streams the lines from the device (an open file) piece by piece: only the line being read
    // is held, every piece taken counts as bytes read, and a line past the budget's text is
    // refused before more of it is read.
    GbkLineReader(QIODevice *device, QChar separator, ReadBudget &budget);
    // The file's bytes (a regular file only, read under the limits' bytes, counted as they are
    // read: OpenInputFile). Throws OfficeError naming the file.
    static QByteArray ReadFile(const QString &path, const ReadLimits &limits = GbkLineLimits());
    // The next line; false at the end of the bytes.
    bool next(DelimitedLine &line);

private:
    // Reads the next piece of the device onto the bytes (those already read dropped); false at
    // its end.
    bool more();

    QByteArray m_bytes;
    QIODevice *m_device = nullptr;
    bool m_ended = true;   // the device has nothing more (always, for bytes held whole)
    QChar m_separator;
    ReadBudget &m_budget;
    qsizetype m_at = 0;
    int m_number = 0;
    // one decoder for every line (making one costs more than a short line's decoding), its state
    // cleared before each: a line's cut character does not run on into the next
    QStringDecoder m_gbk{"GBK"};
};

}  // namespace quorin::office
