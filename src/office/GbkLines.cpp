#include "office/GbkLines.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <cstring>

#include "core/util/Gbk.h"
#include "core/util/InputFile.h"

namespace quorin::office {

namespace {

constexpr qsizetype kLineWriteChunk = 1024 * 1024;   // bytes gathered before one write

QString lineFileFailure(const QString &path, const QString &why)
{
    return QStringLiteral("无法保存文件：%1（%2）").arg(QFileInfo(path).fileName(), why);
}

// Whether the field holds the separator or a line break: one pass over it, as most fields hold
// neither (a null separator stands for CR).
bool breaksLine(const QString &field, char16_t separator)
{
    for (const QChar q : field) {
        const char16_t c = q.unicode();
        if (c == separator || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

// The text's GBK bytes written at `out`; the end of them returned. ASCII is its own byte in GBK:
// only the runs of other characters go through the encoder, which is slow on long lines of
// mostly ASCII fields. A run ending in a high surrogate takes the next character along, so the
// encoder sees an unpaired one exactly as it would in the whole text.
char *appendGbk(QStringEncoder &gbk, char *out, QStringView text)
{
    const QChar *p = text.cbegin();
    const QChar *const end = text.cend();
    while (p != end) {
        for (; p != end && p->unicode() < 0x80; ++p)
            *out++ = char(p->unicode());
        const QChar *const run = p;
        for (; p != end && p->unicode() >= 0x80; ++p) {
        }
        if (p != run && p != end && p[-1].isHighSurrogate())
            ++p;
        if (p != run)
            out = gbk.appendToBuffer(out, QStringView(run, p));
    }
    return out;
}

}  // namespace

struct GbkLineWriter::Impl {
    QString path;
    QSaveFile file;
    QByteArray buffer;
    QString line;
    QStringEncoder gbk{"GBK"};
    qint64 lines = 0;
    LineEnds ends = LineEnds::AfterEvery;
    bool open = false;   // the last line written still lacks its end

    void flush()
    {
        if (!buffer.isEmpty() && file.write(buffer) != buffer.size())
            throw OfficeError(lineFileFailure(path, file.errorString()));
        // emptied, its room kept for the next lines (clear() would free it)
        buffer.resize(0);
    }

    bool writePlain(const QStringList &fields, QChar separator, bool trailing)
    {
        // Most lines need no field mended and have an ASCII separator: their fields are encoded one
        // by one onto the buffer, without being gathered into one text first. A field ending in a
        // high surrogate goes the long way, as the encoder must see what follows it.
        const bool separated = !separator.isNull();
        const char16_t mark = separated ? separator.unicode() : u'\r';
        if (mark >= 0x80)
            return false;
        qsizetype length = 4 + fields.size();
        for (const QString &field : fields) {
            if (breaksLine(field, mark) || (!field.isEmpty() && field.back().isHighSurrogate()))
                return false;
            length += field.size();
        }
        const qsizetype used = buffer.size();
        buffer.resize(used + gbk.requiredSpace(length));
        char *out = buffer.data() + used;
        if (open) {
            *out++ = '\r';
            *out++ = '\n';
        }
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0 && separated)
                *out++ = char(mark);
            out = appendGbk(gbk, out, fields[i]);
        }
        if (trailing && separated)
            *out++ = char(mark);
        open = ends == LineEnds::Between;
        if (!open) {
            *out++ = '\r';
            *out++ = '\n';
        }
        buffer.truncate(out - buffer.constData());
        ended();
        return true;
    }

    // A line is on the buffer: counted, and the buffer written out once it holds enough.
    void ended()
    {
        ++lines;
        if (buffer.size() >= kLineWriteChunk)
            flush();
    }
};

GbkLineWriter::GbkLineWriter(const QString &path, LineEnds ends) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->ends = ends;
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::WriteOnly))
        throw OfficeError(lineFileFailure(path, d->file.errorString()));
}

GbkLineWriter::~GbkLineWriter()
{
    if (d->file.isOpen())
        d->file.cancelWriting();
}

void GbkLineWriter::write(const QStringList &fields, QChar separator, bool trailing)
{
    const bool separated = !separator.isNull();
    if (d->writePlain(fields, separator, trailing))
        return;
    QString &line = d->line;
    line.resize(0);   // its room kept for the next line (clear() would free it)
    if (d->open)
        line += QStringLiteral("\r\n");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0 && separated)
            line += separator;
        const QString &field = fields[i];
        if (!breaksLine(field, separated ? separator.unicode() : u'\r')) {
            line += field;
            continue;
        }
        const qsizetype start = line.size();
        line += field;
        for (qsizetype k = start; k < line.size(); ++k)
            if ((separated && line[k] == separator) || line[k] == u'\r' || line[k] == u'\n')
                line[k] = u' ';
    }
    if (trailing && separated)
        line += separator;
    d->open = d->ends == LineEnds::Between;
    if (!d->open)
        line += QStringLiteral("\r\n");
    // encoded straight onto the buffer's end
    const qsizetype used = d->buffer.size();
    d->buffer.resize(used + d->gbk.requiredSpace(line.size()));
    char *end = appendGbk(d->gbk, d->buffer.data() + used, line);
    d->buffer.truncate(end - d->buffer.constData());
    d->ended();
}

void GbkLineWriter::setLineEnds(LineEnds ends)
{
    d->ends = ends;
}

qint64 GbkLineWriter::lines() const
{
    return d->lines;
}

void GbkLineWriter::commit()
{
    d->flush();
    if (!d->file.commit())
        throw OfficeError(lineFileFailure(d->path, d->file.errorString()));
}

ReadLimits GbkLineLimits()
{
    ReadLimits limits;
    limits.bytesRead = kMaxInputFileBytes;
    limits.elements = 2'000'000;
    limits.textBytes = 64 * 1024;
    return limits;
}

const QStringList &DelimitedLine::fields() const
{
    if (!m_split) {
        m_fields = text.split(separator);
        m_split = true;
    }
    return m_fields;
}

QString DelimitedLine::field(int k) const
{
    const QStringList &all = fields();
    return k >= 1 && k <= all.size() ? all[k - 1] : QString();
}

QString DelimitedLine::restAfter(int k, int maxBytes) const
{
    if (k < 0)
        return {};
    qsizetype at = 0;
    for (int i = 0; i < k; ++i) {
        at = text.indexOf(separator, at);
        if (at < 0)
            return {};
        ++at;
    }
    return GbkLeft(text.mid(at), maxBytes);
}

int DelimitedLine::fieldCount() const
{
    return int(fields().size());
}

GbkLineReader::GbkLineReader(const QByteArray &bytes, QChar separator, ReadBudget &budget)
    : m_bytes(bytes), m_separator(separator), m_budget(budget)
{
}

GbkLineReader::GbkLineReader(QIODevice *device, QChar separator, ReadBudget &budget)
    : m_device(device), m_ended(false), m_separator(separator), m_budget(budget)
{
}

QByteArray GbkLineReader::ReadFile(const QString &path, const ReadLimits &limits)
{
    ReadBudget budget = officeBudget(path, limits);
    return ReadInputFile(path, budget);
}

bool GbkLineReader::more()
{
    if (m_ended)
        return false;
    constexpr qint64 kPiece = 256 * 1024;
    m_bytes.remove(0, m_at);
    m_at = 0;
    const qsizetype used = m_bytes.size();
    m_bytes.resize(used + kPiece);
    const qint64 n = m_device->read(m_bytes.data() + used, kPiece);
    m_bytes.resize(used + qMax<qint64>(n, 0));
    if (n < 0)
        m_budget.refuse(QStringLiteral("无法读取文件：%1（%2）").arg(QFileInfo(m_budget.file()).fileName(), m_device->errorString()));
    if (n == 0) {
        m_ended = true;
        return false;
    }
    m_budget.addBytesRead(n);
    return true;
}

namespace {

// The place of the first CR or LF from `from` on, or `size`.
qsizetype lineEnd(const char *bytes, qsizetype from, qsizetype size)
{
    const auto *lf = static_cast<const char *>(std::memchr(bytes + from, '\n', size_t(size - from)));
    const qsizetype stop = lf ? lf - bytes : size;
    const auto *cr = static_cast<const char *>(std::memchr(bytes + from, '\r', size_t(stop - from)));
    return cr ? cr - bytes : stop;
}

}  // namespace

bool GbkLineReader::next(DelimitedLine &line)
{
    if (m_device) {
        // a whole line and the byte after it at hand (a CR's LF, the DOS end-of-file mark), or the end
        qsizetype scanned = m_at;
        for (;;) {
            const qsizetype end = lineEnd(m_bytes.constData(), scanned, m_bytes.size());
            if (end + 1 < m_bytes.size() || m_ended)
                break;
            // the line so far is one text: past the budget's, it is refused before more is read
            m_budget.checkText(end - m_at);
            const qsizetype held = end - m_at;
            if (!more())
                break;
            scanned = held;
        }
    }
    const qsizetype size = m_bytes.size();
    const char *const bytes = m_bytes.constData();
    // the end of the bytes, or only the DOS end-of-file mark left
    if (m_at >= size || (m_at == size - 1 && bytes[m_at] == '\x1A'))
        return false;
    const qsizetype end = lineEnd(bytes, m_at, size);
    // a DOS end-of-file mark closing the last line is no part of its text
    const qsizetype length = end - m_at - (end == size && bytes[end - 1] == '\x1A' ? 1 : 0);
    m_budget.addElements();
    if (!m_device)   // a streamed line's bytes were counted as they were read
        m_budget.addBytesRead(length);
    m_budget.checkText(length);
    if ((m_number & 0xFFF) == 0)
        m_budget.checkTime();
    line.number = ++m_number;
    line.separator = m_separator;
    // (an empty line costs no text of its own: a file of nothing but line ends is refused at its
    // lines' budget quickly)
    if (length == 0) {
        line.text.clear();
    } else {
        // decoded over the last line's text where no one else holds it: a line of the same
        // length or shorter then needs no new text of its own
        m_gbk.resetState();
        const qsizetype room = m_gbk.requiredSpace(length) + length;
        if (line.text.isDetached() && line.text.capacity() >= room)
            line.text.resize(room);
        else
            line.text = QString(room, Qt::Uninitialized);
        // A byte below 0x80 outside a two-byte character is that ASCII character; only the runs
        // of other bytes go through the decoder, each from the start of a character to the next
        // ASCII byte after a whole one (a lead byte, 0x81 to 0xFE, takes the byte after it).
        // The text is the decoder's for the whole line, in a fraction of its time where most of a
        // line is codes, figures and field separators.
        QChar *out = line.text.data();
        const char *at = bytes + m_at;
        const char *const stop = at + length;
        while (at != stop) {
            // eight ASCII bytes at a time
            while (stop - at >= 8) {
                quint64 eight;
                std::memcpy(&eight, at, sizeof eight);
                if (eight & 0x8080808080808080ULL)
                    break;
                for (int i = 0; i < 8; ++i)
                    out[i] = QChar(char16_t(at[i]));
                out += 8;
                at += 8;
            }
            if (at == stop)
                break;
            if (static_cast<unsigned char>(*at) < 0x80) {
                *out++ = QChar(char16_t(*at++));
                continue;
            }
            const char *const run = at;
            while (at != stop && static_cast<unsigned char>(*at) >= 0x80) {
                const auto byte = static_cast<unsigned char>(*at);
                at += byte >= 0x81 && byte <= 0xfe && stop - at >= 2 ? 2 : 1;
            }
            out = m_gbk.appendToBuffer(out, QByteArrayView(run, at - run));
        }
        line.text.truncate(out - line.text.constData());
    }
    line.m_split = false;
    m_at = end;
    if (m_at < size && bytes[m_at] == '\r')
        ++m_at;
    if (m_at < size && bytes[m_at] == '\n' && (m_at == end || bytes[m_at - 1] == '\r'))
        ++m_at;
    return true;
}

}  // namespace quorin::office
