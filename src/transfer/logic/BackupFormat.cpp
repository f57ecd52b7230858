/*
 * Writes and reads a backup's bytes: a signature, version and flags, then a body of little-endian
 * values, optionally one zlib stream, and a closing four-byte check value. The writer gathers
 * small values in a buffer, passes them straight or through deflate to the caller's sink, and
 * keeps the file's first and last kilobyte for the check value. The reader holds the whole file
 * and inflates the body piece by piece as values are asked for. Nothing in the body marks where a
 * part begins, so both sides have to go in file order: description, machine, password, table
 * count, each table's head and rows, then finish. The header's flags decide which parts exist, so
 * open comes before any other read.
 */
#include "transfer/logic/BackupFormat.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimeZone>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <zlib.h>

#include "core/data/Refusal.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"

namespace quorin::transfer {

namespace {

// The size of one inflate step and of the deflate output buffer, and the size from which a value
// may bypass the writer's buffer.
constexpr qsizetype kChunk = 64 * 1024;
constexpr qsizetype kCovered = 1024;   // the check value covers this much at each end
// One value in the file may not be larger than this, whatever the bytes left say.
constexpr qint64 kMaxString = 128LL * 1024 * 1024;

[[noreturn]] void damaged()
{
    throw BackupFileError(BackupFileError::Kind::Damaged, DamagedFileText());
}

[[noreturn]] void beyondLimit(const QString &limit)
{
    throw BackupFileError(BackupFileError::Kind::Limit, limit);
}

// Adds the bytes as unsigned values, wrapping at 32 bits. The cast matters where char is signed: a
// byte 0xFF has to add 255, not subtract 1.
quint32 sumOf(const char *data, qsizetype size)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < size; ++i)
        sum += quint8(data[i]);
    return sum;
}

}  // namespace

// open compares the first kSignatureSize bytes with this text, so that constant has to equal its
// length of 27 bytes, the closing 0x1A included.
QByteArray BackupSignature()
{
    return QByteArrayLiteral("Database backup data file.\x1A");
}

// The version from which a flag byte has a meaning. An index without a case gets the largest
// qint32, which keeps FileHeader::flag from honouring it in a file of any lower version.
qint32 FlagFirstVersion(int flag)
{
    switch (flag) {
    case FieldTypes:
    case CheckData:
        return 0x00090100;
    case Compressed:
        return 0x00090200;
    case PasswordProtected:
    case MachineLocked:
        return 0x00090300;
    default:
        return std::numeric_limits<qint32>::max();
    }
}

QString VersionToText(qint32 version)
{
    const quint32 v = quint32(version);
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

// The one place that decides how a field code is laid out in the file; writing, reading and
// skipping all go by it. A code without a case is stored as a string, so the readers test for
// ftUnknown before they ask here.
Encoding EncodingOf(qint32 code)
{
    switch (code) {
    case 2: case 3: case 4: case 25:
        return Encoding::Integer;
    case 5:
        return Encoding::Byte;
    case 6:
        return Encoding::Float;
    case 7:
        return Encoding::Currency;
    case 9: case 10: case 11:
        return Encoding::DateTime;
    default:
        return Encoding::String;
    }
}

// The number that brings the sum of both ends to zero modulo 2^32. Content shorter than two
// kilobytes has bytes counted twice: for 01 02 both ends are the whole content, the sum is 3 + 3 =
// 6 and the result is 0xFFFFFFFA.
quint32 CheckValueOf(const QByteArray &content)
{
    const qsizetype n = qMin(kCovered, content.size());
    const quint32 sum = sumOf(content.constData(), n) + sumOf(content.constData() + content.size() - n, n);
    return quint32(0) - sum;
}

// Repeats the sum over everything before the last four bytes, with the header and the body as
// stored, compressed or not. For 01 02 followed by FA FF FF FF, 0xFFFFFFFA + 6 wraps to 0 and the
// value holds.
bool CheckValueHolds(const QByteArray &file)
{
    if (file.size() < 4)
        return false;
    const quint32 stored = qFromLittleEndian<quint32>(file.constData() + file.size() - 4);
    const qsizetype l = file.size() - 4;
    const qsizetype n = qMin(kCovered, l);
    return quint32(stored + sumOf(file.constData(), n) + sumOf(file.constData() + l - n, n)) == 0;
}

// Pure ASCII skips the decoder, as its bytes are the same in GBK and Latin-1. The decoder is kept
// for each thread and is stateless, so an incomplete character at the end of one text can't spill
// into the next.
QString DecodeGbk(const QByteArray &bytes)
{
    bool ascii = true;
    for (char c : bytes)
        if (quint8(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// Returns nullopt when a character has no GBK form, rather than a substitute character, so the
// caller learns that the text would not survive the file.
std::optional<QByteArray> EncodeGbkStrict(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();
    // a character GBK cannot hold sets the encoder's error, which stays: the encoder is made anew
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder)
        encoder.emplace("GBK", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder->encode(text);
    if (encoder->hasError()) {
        encoder.reset();
        return std::nullopt;
    }
    return bytes;
}

QString DamagedFileText() { return QStringLiteral("备份数据已损坏，无法读取。"); }
QString CheckFailedText() { return QStringLiteral("备份数据校验失败"); }
QString InflateFailedText() { return QStringLiteral("数据解压失败"); }
QString UnknownFormatText() { return QStringLiteral("无法确定备份数据格式"); }

QString NewerVersionText(qint32 version)
{
    return QStringLiteral("备份数据格式版本(%1)高于当前版本(%2)\r你需要使用更高版本的备份/恢复程序来处理该数据")
        .arg(VersionToText(version), VersionToText(kBackupVersion));
}

QString OlderVersionText(qint32 version)
{
    return QStringLiteral("备份数据格式版本(%1)低于当前版本(%2)").arg(VersionToText(version), VersionToText(kBackupVersion));
}

QString UnknownTypeText(const QString &table, const QString &field)
{
    return QStringLiteral("无法确定字段类型\r表:%1\r字段:%2\r恢复无法继续").arg(table, field);
}

// A flag counts only if the header has its byte, the file's version already knew it and the byte
// is not zero. A file of version 0x00090100 with the Compressed byte set is thus still read as
// plain. Without a signature the flags are empty and each one is false.
bool FileHeader::flag(int index) const
{
    return index >= 0 && index < flags.size() && version >= FlagFirstVersion(index) && flags.at(index) != 0;
}

// Days since 1899-12-30 with the time as a fraction: 1900-01-01 06:00 gives 2.25. The clock
// reading is relabelled as UTC on purpose; in local time a daylight saving change between the two
// dates would shift the result by an hour.
double ToFileDateTime(const QDateTime &dt)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime utcLike(dt.date(), dt.time(), Qt::UTC);
    return double(epoch.msecsTo(utcLike)) / 86400000.0;
}

// The reverse of ToFileDateTime: 2.25 days are 194,400,000 ms, so 1900-01-01 06:00, marked UTC.
// Rounding to the nearest millisecond takes up the error of the binary fraction. A value out of
// range or not finite gives an invalid QDateTime, and the range test also keeps the product well
// within qint64.
QDateTime FromFileDateTime(double days)
{
    // Beyond the years 100 to 9999 a value is no date of this system's data.
    if (!std::isfinite(days) || days < -657434.0 || days > 2958466.0)
        return {};
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return epoch.addMSecs(qint64(std::llround(days * 86400000.0)));
}

// ---------------------------------------------------------------- writing

struct BackupWriter::Impl {
    WriteOptions options;
    Sink sink;
    // True exactly while zs is initialised, so that finish and the destructor between them call
    // deflateEnd once.
    bool deflating = false;
    z_stream zs{};
    // body bytes not yet passed on: pending[0..used)
    std::vector<char> pending = std::vector<char>(kChunk + 256);
    qsizetype used = 0;
    QByteArray head;      // the first kilobyte of the file
    QByteArray tail;      // the last kilobyte so far
    bool finished = false;

    // The way of header and body to the sink. It sees the bytes as the file will hold them, after
    // deflate, because the check value covers those and not the plain values.
    void output(const char *data, qsizetype size)
    {
        if (size <= 0)
            return;
        if (head.size() < kCovered)
            head.append(data, qMin(size, kCovered - head.size()));
        if (size >= kCovered) {
            tail = QByteArray(data + size - kCovered, kCovered);
        } else {
            // Small pieces are appended and the front is cut: a tail of 1,000 bytes and 100 new
            // ones make 1,100, so the oldest 76 go.
            tail.append(data, size);
            if (tail.size() > kCovered)
                tail.remove(0, tail.size() - kCovered);
        }
        sink(data, size);
    }

    // Passes body bytes on: as they are, or through deflate (Z_FINISH with the last).
    void pass(const char *data, qsizetype size, bool last)
    {
        if (!deflating) {
            output(data, size);
            return;
        }
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        zs.avail_in = uInt(size);
        char out[kChunk];
        int rc = Z_OK;
        // A full output buffer means deflate may hold more, so it is called again. With the last
        // piece the loop goes on until the stream's end is written. Without it deflate may keep
        // all the input to itself and give nothing yet, which output ignores. Z_BUF_ERROR only
        // says that a round had nothing to do, so it does not stop the writing.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(out);
            zs.avail_out = sizeof out;
            rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR)
                throw Refusal(QStringLiteral("数据压缩失败"));
            output(out, qsizetype(sizeof out - zs.avail_out));
        } while (zs.avail_out == 0 || (last && rc != Z_STREAM_END));
    }

    void flushBody(bool last)
    {
        pass(pending.data(), used, last);
        used = 0;
    }

    // Collects small values so that deflate and the sink are not called for every few bytes. The
    // order of bytes has to hold: a large value may go past the buffer only when nothing is
    // waiting in it.
    void put(const void *data, qsizetype size)
    {
        if (size <= 0)
            return;   // an empty buffer (an empty year's) may have no storage at all
        if (used == 0 && size >= kChunk) {   // a buffer of rows goes through on its own
            pass(static_cast<const char *>(data), size, false);
            return;
        }
        // The buffer has 65,792 bytes. With 65,000 used, a value of 1,000 does not fit: the 65,000
        // are passed on first and the value starts again at 0. With 10 used, one of 65,536 still
        // fits and is copied.
        if (used + size > qsizetype(pending.size())) {
            flushBody(false);
            if (size > qsizetype(pending.size())) {   // a large value goes through on its own
                pass(static_cast<const char *>(data), size, false);
                return;
            }
        }
        std::memcpy(pending.data() + used, data, size_t(size));
        used += size;
    }
};

namespace {

// The GBK bytes of the characters of one page (256 code points) of the Basic Multilingual Plane
// as EncodeGbkStrict gives them; a length of 0: none of one or two bytes (a surrogate, or a
// character GBK cannot hold).
struct GbkPage {
    std::array<std::array<char, 2>, 256> bytes{};
    std::array<quint8, 256> length{};
};

// Builds a page at its first use and keeps it for the life of the thread, so the returned
// reference stays good and no lock is needed. `page` has to be below 256.
const GbkPage &gbkPage(unsigned page)
{
    thread_local std::array<std::unique_ptr<GbkPage>, 256> pages;
    std::unique_ptr<GbkPage> &p = pages[page];
    if (!p) {
        p = std::make_unique<GbkPage>();
        for (unsigned i = 0; i < 256; ++i) {
            const char16_t c = char16_t(page << 8 | i);
            if (QChar::isSurrogate(c))
                continue;
            const std::optional<QByteArray> b = EncodeGbkStrict(QString(QChar(c)));
            if (!b || b->isEmpty() || b->size() > 2)
                continue;
            p->length[i] = quint8(b->size());
            std::memcpy(p->bytes[i].data(), b->constData(), size_t(b->size()));
        }
    }
    return *p;
}

}  // namespace

// Appends a length and the text in GBK. The length is known only at the end, so its four bytes are
// left open and filled in last. Returns false, with the body as it was before, when the text has a
// character GBK cannot hold.
bool EncodedBody::putGbkString(const char *utf8, qsizetype size)
{
    // Character by character through the pages: a character of the Basic Multilingual Plane takes
    // no more bytes in GBK than in UTF-8. Anything else (four-byte UTF-8, bytes that are no UTF-8,
    // a byte order mark) takes the encoder with the whole text.
    const qsizetype start = m_size;
    // Room for the worst case is taken once, before the loop. Growing later could move the storage
    // and leave `length` and `q` pointing at the old one.
    char *length = grow(4 + size);
    char *q = length + 4;
    const auto *s = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = s + size;
    bool paged = true;
    while (s < end) {
        const unsigned c = *s;
        if (c < 0x80) {
            *q++ = char(c);
            ++s;
            continue;
        }
        unsigned point = 0;
        // Lead bytes C0 and C1 are left out because they could only spell ASCII in two bytes; the
        // test for a point below 0x800 does the same for three.
        if (c >= 0xC2 && c <= 0xDF && end - s >= 2 && (s[1] & 0xC0) == 0x80) {
            point = (c & 0x1F) << 6 | (s[1] & 0x3F);
            s += 2;
        } else if (c >= 0xE0 && c <= 0xEF && end - s >= 3 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
            // E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D, so entry 0x2D of page 0x4E.
            point = (c & 0x0F) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3F);
            s += 3;
            if (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF) || point == 0xFEFF) {
                paged = false;
                break;
            }
        } else {
            paged = false;
            break;
        }
        const GbkPage &page = gbkPage(point >> 8);
        const quint8 n = page.length[point & 0xFF];
        if (n == 0) {
            paged = false;
            break;
        }
        *q++ = page.bytes[point & 0xFF][0];
        if (n == 2)
            *q++ = page.bytes[point & 0xFF][1];
    }
    if (paged) {
        qToLittleEndian<qint32>(qint32(q - length - 4), length);
        m_size = q - m_data.get();
        return true;
    }
    // Drops what the loop has written so far; the encoder starts again from the first character.
    m_size = start;
    const std::optional<QByteArray> bytes = EncodeGbkStrict(QString::fromUtf8(utf8, size));
    if (!bytes)
        return false;
    putString(*bytes);
    return true;
}

// At least doubles the storage, so that many small appends cost few copies, but takes more if one
// append needs it: 4,000 bytes held in 4,096 and 10,000 to come give 14,000 and not 8,192.
// Pointers into the old storage end here.
void EncodedBody::reserveFor(qsizetype n)
{
    const qsizetype capacity = qMax(qMax<qsizetype>(4096, 2 * m_capacity), m_size + n);
    std::unique_ptr<char[]> bigger(new char[size_t(capacity)]);
    if (m_size > 0)
        std::memcpy(bigger.get(), m_data.get(), size_t(m_size));
    m_data = std::move(bigger);
    m_capacity = capacity;
}

void EncodedBody::release()
{
    m_data.reset();
    m_size = 0;
    m_capacity = 0;
}

// Refuses a short password before the sink has received anything, then writes the header at once.
// The header goes out before deflate is switched on, since the reader needs its flags to know
// whether the rest is compressed.
BackupWriter::BackupWriter(const WriteOptions &options, Sink sink) : m(std::make_unique<Impl>())
{
    if (!options.password.isEmpty() && options.password.size() < 5)
        throw Refusal(QStringLiteral("口令至少需要5个字符"));
    m->options = options;
    m->sink = std::move(sink);
    QByteArray header = BackupSignature();
    char word[4];
    qToLittleEndian<qint32>(kBackupVersion, word);
    header.append(word, 4);
    // The reader skips as many flag bytes as this count says, so it has to match the bytes
    // appended below. Their order is that of the flag indexes.
    qToLittleEndian<qint32>(kFlagCount, word);
    header.append(word, 4);
    header.append(char(1));
    header.append(char(1));
    header.append(char(options.compress ? 1 : 0));
    header.append(char(options.password.isEmpty() ? 0 : 1));
    header.append(char(options.lockTo ? 1 : 0));
    m->output(header.constData(), header.size());
    if (options.compress) {
        const int level = options.level == 1 || options.level == 9 ? options.level : Z_DEFAULT_COMPRESSION;
        if (deflateInit(&m->zs, level) != Z_OK)
            throw Refusal(QStringLiteral("数据压缩失败"));
        m->deflating = true;
    }
}

// Frees the deflate state but writes nothing. A writer dropped without finish leaves the sink
// without the buffered bytes and the check value.
BackupWriter::~BackupWriter()
{
    if (m && m->deflating)
        deflateEnd(&m->zs);
}

void BackupWriter::putByte(quint8 b) { m->put(&b, 1); }

void BackupWriter::putInt(qint32 i)
{
    char w[4];
    qToLittleEndian<qint32>(i, w);
    m->put(w, 4);
}

void BackupWriter::putInt64(qint64 i)
{
    char w[8];
    qToLittleEndian<qint64>(i, w);
    m->put(w, 8);
}

void BackupWriter::putDouble(double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, 8);
    char w[8];
    qToLittleEndian<quint64>(bits, w);
    m->put(w, 8);
}

void BackupWriter::putString(const QByteArray &s)
{
    putString(s.constData(), s.size());
}

// The length counts bytes, not characters. An empty string is four zero bytes and nothing after
// them.
void BackupWriter::putString(const char *data, qsizetype size)
{
    putInt(qint32(size));
    m->put(data, size);
}

// Adds neither a length nor a mark for null, so the bytes must already have the layout that value
// would give them.
void BackupWriter::putEncoded(const char *data, qsizetype size)
{
    m->put(data, size);
}

// The machine's numbers come before the password, the reverse of their flags in the header. The
// reader asks for them in this same order, so the two have to change together.
void BackupWriter::description(const QByteArray &text)
{
    putString(text);
    if (m->options.lockTo)
        for (quint32 r : *m->options.lockTo)
            putInt(qint32(r));
    if (!m->options.password.isEmpty())
        putString(m->options.password);
}

void BackupWriter::tableCount(qint32 count) { putInt(count); }

void BackupWriter::tableHead(const QByteArray &name, const QByteArray &condition, qint32 rowCount,
                             const QList<FileField> &fields)
{
    putString(name);
    putString(condition);
    putInt(rowCount);
    // A table without rows ends here, with no field count and no fields. BackupReader::tableHead
    // stops at the same place; otherwise the next table's name would be taken for a field count.
    if (rowCount == 0)
        return;
    putInt(qint32(fields.size()));
    for (const FileField &f : fields) {
        putString(ToGbk(f.name));
        putInt(f.code);
    }
}

// A value is a mark and then its bytes in the layout of its code. Code 3 with 258 gives 01 02 01
// 00 00. On reading, a mark of zero means null and nothing follows it.
void BackupWriter::value(qint32 code, const FileValue &v)
{
    if (v.null) {
        putNull();
        return;
    }
    putByte(1);
    switch (EncodingOf(code)) {
    case Encoding::String:
        putString(v.bytes);
        break;
    case Encoding::Integer:
        putInt(qint32(v.integer));
        break;
    case Encoding::Byte:
        putByte(v.integer != 0 ? 1 : 0);
        break;
    case Encoding::Float:
    case Encoding::DateTime:
        putDouble(v.real);
        break;
    case Encoding::Currency:
        putInt64(v.integer);
        break;
    }
}

void BackupWriter::finish()
{
    if (m->finished)
        return;
    // Has to come before the check value is worked out: the last buffered bytes, and with
    // compression the end of the zlib stream, still change the tail.
    m->flushBody(true);
    if (m->deflating) {
        deflateEnd(&m->zs);
        m->deflating = false;
    }
    m->finished = true;
    // head and tail hold the first and the last kilobyte of everything written (a shorter file
    // is all in head, and counts twice)
    const quint32 check = m->head.size() < kCovered
                              ? CheckValueOf(m->head)
                              : quint32(0) - (sumOf(m->head.constData(), kCovered) + sumOf(m->tail.constData(), kCovered));
    char w[4];
    qToLittleEndian<quint32>(check, w);
    // Straight to the sink, as the check value must not become part of the tail it was summed
    // from. A second call of finish returns early, so it is written once.
    m->sink(w, 4);
}

// A machine or password in the content takes the place of the one in the options. The row count is
// written as given, so it has to equal the number of rows, and every row needs a value for each
// field, or a reader loses its place.
QByteArray WriteBackupBytes(const BackupContent &content, const WriteOptions &options)
{
    QByteArray out;
    WriteOptions o = options;
    if (content.machine)
        o.lockTo = content.machine;
    if (content.password)
        o.password = *content.password;
    BackupWriter w(o, [&out](const char *d, qsizetype n) { out.append(d, n); });
    w.description(content.description);
    w.tableCount(qint32(content.tables.size()));
    for (const FileTable &t : content.tables) {
        w.tableHead(ToGbk(t.name), ToGbk(t.condition), t.rowCount, t.fields);
        for (const QList<FileValue> &row : t.rows)
            for (qsizetype i = 0; i < row.size() && i < t.fields.size(); ++i)
                w.value(t.fields.at(i).code, row.at(i));
    }
    w.finish();
    return out;
}

// ---------------------------------------------------------------- reading

struct BackupReader::Impl {
    QByteArray file;
    ReadOptions options;
    FileHeader header;
    qsizetype bodyBegin = 0;
    qsizetype bodyEnd = 0;   // where the body's bytes end (the check value follows)
    qsizetype pos = 0;       // plain body: next byte; compressed: next input byte
    bool compressed = false;
    bool zopen = false;
    bool zended = false;
    z_stream zs{};
    QByteArray out;          // inflated, not yet read: out[outPos..]
    qsizetype outPos = 0;
    qint64 produced = 0;
    bool opened = false;

    ~Impl()
    {
        if (zopen)
            inflateEnd(&zs);
    }

    qsizetype available() const { return compressed ? out.size() - outPos : bodyEnd - pos; }

    // At most this many body bytes can still come.
    qint64 bytesLeft() const
    {
        // For a plain body this is exact. For a compressed one it is an upper bound: what is
        // inflated and unread, plus what the limit still allows. Counts and lengths are held
        // against it before anything is allocated for them.
        if (!compressed)
            return bodyEnd - pos;
        return available() + (zended ? 0 : qMax<qint64>(0, options.maxInflated - produced));
    }

    // Inflates up to 64 KiB more behind the unread bytes. The part already read is dropped first,
    // so the buffer doesn't grow with the whole body; pointers that take gave out earlier are
    // invalid afterwards.
    void inflateMore()
    {
        // More bytes are wanted than the finished stream held.
        if (zended)
            damaged();
        if (outPos > 0) {
            out.remove(0, outPos);
            outPos = 0;
        }
        const qsizetype before = out.size();
        out.resize(before + kChunk);
        zs.next_in = reinterpret_cast<Bytef *>(file.data() + pos);
        zs.avail_in = uInt(bodyEnd - pos);
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        zs.avail_out = uInt(kChunk);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const qsizetype got = kChunk - qsizetype(zs.avail_out);
        // zlib is offered all the remaining input, and what it leaves tells how far it got. After
        // the stream's end this is the first byte behind it, which finish relies on.
        pos = bodyEnd - qsizetype(zs.avail_in);
        out.resize(before + got);
        produced += got;
        // Tested after each step, so a small file that inflates without end is stopped at most one
        // step beyond the limit.
        if (produced > options.maxInflated)
            beyondLimit(QStringLiteral("解压后最多%1").arg(SizeText(options.maxInflated)));
        if (rc == Z_STREAM_END) {
            zended = true;
            return;
        }
        if (rc == Z_DATA_ERROR)   // a broken stream, or one whose Adler-32 differs: either fails to inflate
            throw BackupFileError(BackupFileError::Kind::Inflate, InflateFailedText());
        if (rc == Z_BUF_ERROR || (rc == Z_OK && got == 0 && zs.avail_in == 0))
            damaged();   // the input ended before the stream did
        if (rc != Z_OK)
            throw BackupFileError(BackupFileError::Kind::Inflate, InflateFailedText());
    }

    // Gives n bytes in place, without a copy, and moves past them. With a compressed body the
    // pointer holds only until the next read, so the caller has to convert or copy at once.
    const char *take(qsizetype n)
    {
        // most reads find their bytes already there
        if (compressed) {
            if (out.size() - outPos >= n) {
                const char *p = out.constData() + outPos;
                outPos += n;
                return p;
            }
        } else if (bodyEnd - pos >= n) {
            const char *p = file.constData() + pos;
            pos += n;
            return p;
        }
        return takeMore(n);
    }

    const char *takeMore(qsizetype n)
    {
        if (n > bytesLeft())
            damaged();
        if (!compressed) {
            const char *p = file.constData() + pos;
            pos += n;
            return p;
        }
        while (available() < n)
            inflateMore();
        const char *p = out.constData() + outPos;
        outPos += n;
        return p;
    }

    qint32 readInt() { return qFromLittleEndian<qint32>(take(4)); }
    qint64 readInt64() { return qFromLittleEndian<qint64>(take(8)); }
    quint8 readByte() { return quint8(*take(1)); }
    double readDouble()
    {
        const quint64 bits = qFromLittleEndian<quint64>(take(8));
        double d = 0;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    // A string of at most `limit` bytes; the empty string is empty, not null.
    QByteArray readString(qint64 limit = kMaxString, const char *what = nullptr)
    {
        const qint32 n = readInt();
        if (n <= 0)
            return QByteArray("");
        if (n > kMaxString)
            damaged();
        // A length past the general limit counts as damage, one past the caller's own as a limit
        // exceeded. With the default `limit` this line cannot be reached, which is why `what` may
        // be null there.
        if (n > limit)
            beyondLimit(QStringLiteral("%1最多%2").arg(QString::fromUtf8(what), SizeText(limit)));
        const char *p = take(n);
        return QByteArray(p, n);
    }
    // Passes n bytes over without holding them: an inflated body piece by piece.
    void skip(qint64 n)
    {
        if (n > bytesLeft())
            damaged();
        if (!compressed) {
            pos += qsizetype(n);
            return;
        }
        // At most about one inflate step is held at a time. Skipping 100,000 bytes with none
        // waiting drops 65,536 and then 34,464, if each step fills its 64 KiB.
        while (n > 0) {
            if (available() == 0)
                inflateMore();
            const qsizetype k = qsizetype(qMin<qint64>(n, available()));
            outPos += k;
            n -= k;
        }
    }
    // A count of items of at least `each` bytes that must still fit in the body.
    qint32 readCount(qint64 each)
    {
        const qint32 n = readInt();
        if (n < 0 || qint64(n) * each > bytesLeft())
            damaged();
        return n;
    }
};

BackupReader::BackupReader(const QByteArray &file, const ReadOptions &options) : m(std::make_unique<Impl>())
{
    m->file = file;
    m->options = options;
}

BackupReader::~BackupReader() = default;

const FileHeader &BackupReader::header() const { return m->header; }

qint64 BackupReader::inflated() const { return m->produced; }

// Reads the header, tests the check value and sets the bounds of the body. Nothing is inflated
// yet, so a file whose check value fails is refused before zlib sees it.
void BackupReader::open()
{
    Impl &r = *m;
    const QByteArray &f = r.file;
    r.header = {};
    if (f.size() >= kSignatureSize && f.left(kSignatureSize) == BackupSignature()) {
        if (f.size() < kSignatureSize + 8)
            damaged();
        r.header.signature = true;
        r.header.version = qFromLittleEndian<qint32>(f.constData() + kSignatureSize);
        const qint32 count = qFromLittleEndian<qint32>(f.constData() + kSignatureSize + 4);
        if (count < 0 || count > f.size() - kSignatureSize - 8)
            damaged();
        r.header.flags = f.mid(kSignatureSize + 8, count);
        // Refused before the body is touched, since a newer version may lay it out in a way this
        // reader doesn't know.
        if (r.header.version > kBackupVersion)
            throw BackupFileError(BackupFileError::Kind::NewerVersion, NewerVersionText(r.header.version));
        r.bodyBegin = kSignatureSize + 8 + count;
    } else {
        r.bodyBegin = 0;   // the unversioned layout: the body from byte 0, no check value
    }
    r.bodyEnd = f.size();
    if (r.header.flag(CheckData)) {
        if (f.size() - r.bodyBegin < 4)
            damaged();
        if (r.options.verifyCheckValue && !CheckValueHolds(f))
            throw BackupFileError(BackupFileError::Kind::CheckFailed, CheckFailedText());
        r.bodyEnd = f.size() - 4;
    }
    r.pos = r.bodyBegin;
    r.compressed = r.header.flag(Compressed);
    if (r.compressed) {
        if (inflateInit(&r.zs) != Z_OK)
            throw BackupFileError(BackupFileError::Kind::Inflate, InflateFailedText());
        // Set only after inflateInit has succeeded, because the destructor of Impl calls
        // inflateEnd by it.
        r.zopen = true;
    }
    r.opened = true;
}

QByteArray BackupReader::description() { return m->readString(kMaxDescriptionBytes, "说明"); }

// Without the flag no byte is read, so the call costs nothing, but it has to be made for every
// file: with the flag set, leaving it out would make the password start at the machine's numbers.
std::optional<MachineId> BackupReader::machine()
{
    if (!m->header.flag(MachineLocked))
        return std::nullopt;
    MachineId id{};
    for (quint32 &r : id)
        r = quint32(m->readInt());
    return id;
}

std::optional<QByteArray> BackupReader::password()
{
    if (!m->header.flag(PasswordProtected))
        return std::nullopt;
    return m->readString(kMaxNameBytes, "口令");
}

qint32 BackupReader::tableCount()
{
    // a table takes at least its name, its condition and its row count
    return m->readCount(12);
}

// Reads what stands before a table's rows. Files without stored types ask `typeOf`, with the names
// in their raw GBK bytes; without an answer the field stays ftUnknown, which becomes an error only
// when a value that isn't null turns up.
BackupReader::TableHead BackupReader::tableHead(const TypeOf &typeOf)
{
    TableHead t;
    t.name = m->readString(kMaxNameBytes, "表名");
    t.condition = m->readString(kMaxConditionBytes, "条件");
    t.rowCount = m->readInt();
    if (t.rowCount < 0)
        damaged();
    if (t.rowCount == 0)
        return t;
    const bool typed = m->header.flag(FieldTypes);
    // A field takes at least the four bytes of its name's length, and four more for its code where
    // types are stored.
    const qint32 fields = m->readCount(typed ? 8 : 4);
    // rows of no field would be read forever without reading a byte
    if (fields == 0 || qint64(t.rowCount) * fields > m->bytesLeft())
        damaged();
    if (fields > kMaxFields)
        beyondLimit(QStringLiteral("每表最多%1个字段").arg(kMaxFields));
    t.fields.reserve(fields);
    for (qint32 i = 0; i < fields; ++i) {
        FileField f;
        const QByteArray name = m->readString(kMaxNameBytes, "字段名");
        f.name = DecodeGbk(name);
        f.code = typed ? m->readInt() : (typeOf ? typeOf(t.name, name) : ftUnknown);
        t.fields.append(f);
    }
    return t;
}

// Fills a row the caller may use again and again, so every value is reset before it is read. A
// string longer than the field's `keep` entry is passed over and marked tooLong, with null bytes;
// fields beyond the end of `keep` have no such limit.
void BackupReader::readRow(const TableHead &table, QList<FileValue> &row)
{
    Impl &r = *m;
    if (row.size() != table.fields.size())
        row.resize(table.fields.size());
    // data() gives the row its own storage if it is shared. ReadBackupBytes relies on this: the
    // rows it has appended share their values with `row` and must not change with the next one.
    FileValue *values = row.data();
    const FileField *fields = table.fields.constData();
    for (qsizetype i = 0; i < table.fields.size(); ++i) {
        FileValue &v = values[i];
        if (!v.bytes.isNull())
            v.bytes = QByteArray();
        v.integer = 0;
        v.real = 0;
        v.tooLong = false;
        v.null = r.readByte() == 0;
        if (v.null)
            continue;
        const qint32 code = fields[i].code;
        // Without a type the length of the value is unknown, and so is the start of everything
        // after it. A null has no bytes, so it has passed before this test.
        if (code == ftUnknown)
            throw BackupFileError(BackupFileError::Kind::UnknownType, UnknownTypeText(DecodeGbk(table.name), fields[i].name));
        switch (EncodingOf(code)) {
        case Encoding::String: {
            const qint32 n = r.readInt();
            if (n > kMaxString)
                damaged();
            if (n <= 0) {
                v.bytes = QByteArray("");
            } else if (i < table.keep.size() && n > table.keep.at(i)) {
                // The bytes have to be passed over even though they aren't kept; the next field's
                // mark comes right behind them.
                r.skip(n);
                v.tooLong = true;
            } else {
                v.bytes = QByteArray(r.take(n), n);
            }
            break;
        }
        case Encoding::Integer:
            v.integer = r.readInt();
            break;
        case Encoding::Byte:
            v.integer = r.readByte();
            break;
        case Encoding::Float:
        case Encoding::DateTime:
            v.real = r.readDouble();
            break;
        case Encoding::Currency:
            v.integer = r.readInt64();
            break;
        }
    }
}

// Moves over exactly the bytes readRow would take, without keeping values. A change to the layout
// in BackupWriter::value or readRow has to be made here too.
void BackupReader::skipRow(const TableHead &table)
{
    Impl &r = *m;
    for (const FileField &f : table.fields) {
        if (r.readByte() == 0)
            continue;
        if (f.code == ftUnknown)
            throw BackupFileError(BackupFileError::Kind::UnknownType, UnknownTypeText(DecodeGbk(table.name), f.name));
        switch (EncodingOf(f.code)) {
        case Encoding::String: {
            const qint32 n = r.readInt();
            if (n > kMaxString)
                damaged();
            if (n > 0)
                r.skip(n);
            break;
        }
        case Encoding::Integer:
            r.skip(4);
            break;
        case Encoding::Byte:
            r.skip(1);
            break;
        case Encoding::Float:
        case Encoding::DateTime:
        case Encoding::Currency:
            r.skip(8);
            break;
        }
    }
}

// Proves that the tables used up the whole body. Bytes left over mean that a count or a length was
// wrong somewhere, even if each value read without an error.
void BackupReader::finish()
{
    Impl &r = *m;
    if (!r.compressed) {
        if (r.pos != r.bodyEnd)
            damaged();
        return;
    }
    if (r.available() > 0)
        damaged();
    // The last value can be read before zlib has seen the end of its stream. Going on to that end
    // has the Adler-32 compared and shows a stream that was cut off.
    while (!r.zended) {
        r.inflateMore();
        if (r.available() > 0)
            damaged();
    }
    if (r.pos != r.bodyEnd)
        damaged();   // bytes between the end of the zlib stream and the check value
}

// Allows a hundred times the file's size, but no less than 4 MiB and no more than 4 GiB: a file of
// 10,000 bytes gets 4 MiB, one of 1 MiB gets 100 MiB and one of 100 MiB gets 4 GiB.
ReadOptions ReadOptionsFor(qint64 fileSize)
{
    ReadOptions o;
    o.maxInflated = qBound<qint64>(4LL * 1024 * 1024, fileSize * 100, 4LL * 1024 * 1024 * 1024);
    return o;
}

// Walks the whole file as ReadBackupBytes does, but skips the values, so a broken file shows
// itself by an exception without the rows being held in memory. The results of description,
// machine and password are dropped; the calls are needed to move past them.
void ScanBackupBytes(const QByteArray &file, const ReadOptions &options, const BackupReader::TypeOf &typeOf)
{
    BackupReader reader(file, options);
    reader.open();
    reader.description();
    reader.machine();
    reader.password();
    const qint32 tables = reader.tableCount();
    for (qint32 i = 0; i < tables; ++i) {
        const BackupReader::TableHead head = reader.tableHead(typeOf);
        for (qint32 r = 0; r < head.rowCount; ++r)
            reader.skipRow(head);
    }
    reader.finish();
}

// Holds every table and row in memory at once. Any error throws, so the caller gets the complete
// content or none.
BackupContent ReadBackupBytes(const QByteArray &file, const ReadOptions &options, const BackupReader::TypeOf &typeOf)
{
    BackupReader reader(file, options);
    reader.open();
    BackupContent content;
    content.description = reader.description();
    content.machine = reader.machine();
    content.password = reader.password();
    const qint32 tables = reader.tableCount();
    for (qint32 i = 0; i < tables; ++i) {
        const BackupReader::TableHead head = reader.tableHead(typeOf);
        FileTable t;
        t.name = FromGbk(head.name);
        t.condition = FromGbk(head.condition);
        t.rowCount = head.rowCount;
        t.fields = head.fields;
        QList<FileValue> row;
        for (qint32 r = 0; r < head.rowCount; ++r) {
            reader.readRow(head, row);
            t.rows.append(row);
        }
        content.tables.append(t);
    }
    // Before the return, so that content followed by stray bytes is refused as well.
    reader.finish();
    return content;
}

}  // namespace quorin::transfer
