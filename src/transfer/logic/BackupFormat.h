#pragma once
// The backup/upload file: the one format in which table data leaves one database and enters
// another, written and read byte for byte as the other installations and the supervising
// departments' programs do.
//
//   signature "Database backup data file." 0x1A (27 bytes)
//   version (int32, 0x00090300), flag count (int32, 5), one byte per flag
//   body, plain or one bare zlib stream: description, [machine id: 4 x int32], [password],
//        table count, tables (name, condition, row count, [field count, fields, rows])
//   check value (int32): makes the sum of the first and last kilobyte and itself 0 mod 2^32
//
// All numbers are little-endian. Strings are an int32 length and that many bytes (GBK text),
// a length of 0 or less being the empty string. A file without the signature is the unversioned
// layout: no header, no flags, a plain body from byte 0, no check value.
//
// Only the first and last kilobyte are covered by the check value, so the reader tests every count
// and length against the bytes left and refuses a short or absurd body as damaged; the inflated
// size is capped. Everything here works on bytes in memory: the engine (DbBackup) does the files
// and the database.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quorin::transfer {

// The four CPUID leaf-1 registers (EAX, EBX, ECX, EDX) of the machine a file is locked to.
using MachineId = std::array<quint32, 4>;

inline constexpr qint32 kBackupVersion = 0x00090300;
inline constexpr int kFlagCount = 5;
inline constexpr int kSignatureSize = 27;
QByteArray BackupSignature();

// The info flags, by their index in the header.
enum BackupFlag { FieldTypes = 0, CheckData = 1, Compressed = 2, PasswordProtected = 3, MachineLocked = 4 };
// The first version whose files carry a flag; an older file reads the flag as false whatever its byte.
qint32 FlagFirstVersion(int flag);
// "0.9.3.0": the four bytes from the most significant down.
QString VersionToText(qint32 version);

// The field type codes (the database layer's TFieldType enumeration of the writing programs).
enum FieldCode : qint32 {
    ftUnknown = 0, ftString = 1, ftSmallint = 2, ftInteger = 3, ftWord = 4, ftBoolean = 5, ftFloat = 6,
    ftCurrency = 7, ftBCD = 8, ftDate = 9, ftTime = 10, ftDateTime = 11, ftBytes = 12, ftAutoInc = 14,
    ftBlob = 15, ftMemo = 16, ftFixedChar = 23, ftWideString = 24, ftLargeint = 25, ftGuid = 35,
};
// How a value of the code is encoded.
enum class Encoding { String, Integer, Byte, Float, Currency, DateTime };
Encoding EncodingOf(qint32 code);

// One value as it travels in the file. String-encoded values keep their bytes (GBK text, or the
// raw content of a blob); integers, bytes and currency (amount x 10000) their integer; floats and
// date-times (days since 1899-12-30 plus the fraction of the day) their double.
// The null flag alone decides null: a value of flag 1 is a value even when it is an empty string
// (bytes empty, not null).
struct FileValue {
    bool null = true;
    QByteArray bytes;
    qint64 integer = 0;
    double real = 0;
    // A string longer than the reader was asked to keep (TableHead::keep): passed over, none kept.
    bool tooLong = false;

    static FileValue Null() { return {}; }
    static FileValue Text(const QByteArray &b) { FileValue v; v.null = false; v.bytes = b; return v; }
    static FileValue Int(qint64 i) { FileValue v; v.null = false; v.integer = i; return v; }
    static FileValue Real(double d) { FileValue v; v.null = false; v.real = d; return v; }
    bool operator==(const FileValue &o) const
    {
        return null == o.null && (null || (bytes == o.bytes && integer == o.integer && real == o.real));
    }
};

struct FileField {
    QString name;
    qint32 code = ftString;
    bool operator==(const FileField &o) const { return name == o.name && code == o.code; }
};

// The sum that makes a file's check value: the 32-bit negation of the sums of the first and last
// min(1024, size) bytes (bytes counted twice where the two overlap).
quint32 CheckValueOf(const QByteArray &content);
// True when the file's last 4 bytes are the check value of what precedes them.
bool CheckValueHolds(const QByteArray &file);

// What a writer puts in the header and before the tables.
struct WriteOptions {
    bool compress = true;
    int level = -1;                       // 1 fastest, -1 zlib's default, 9 best
    std::optional<MachineId> lockTo;      // the machine lock (flag 4)
    QByteArray password;                  // GBK bytes; empty: no password (flag 3)
};

// Body bytes encoded ahead of a writer, in its encodings (a row, a table's rows of one year), and
// handed to it whole (BackupWriter::putEncoded): one call a buffer instead of one a value.
class EncodedBody {
public:
    EncodedBody() = default;
    EncodedBody(EncodedBody &&other) noexcept
        : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0)), m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    EncodedBody &operator=(EncodedBody &&other) noexcept
    {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        return *this;
    }

    void putNull() { putByte(0); }
    void putByte(quint8 b) { *grow(1) = char(b); }
    void putInt(qint32 i) { qToLittleEndian<qint32>(i, grow(4)); }
    void putInt64(qint64 i) { qToLittleEndian<qint64>(i, grow(8)); }
    void putDouble(double d)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &d, 8);
        qToLittleEndian<quint64>(bits, grow(8));
    }
    void putString(const char *data, qsizetype size)
    {
        char *p = grow(4 + size);
        qToLittleEndian<qint32>(qint32(size), p);
        if (size > 0)
            std::memcpy(p + 4, data, size_t(size));
    }
    void putString(const QByteArray &s) { putString(s.constData(), s.size()); }
    // UTF-8 text as a string of GBK bytes, the bytes EncodeGbkStrict gives for the decoded text;
    // false, with nothing put, when GBK cannot hold one of its characters.
    bool putGbkString(const char *utf8, qsizetype size);

    const char *data() const { return m_data.get(); }
    qsizetype size() const { return m_size; }
    qsizetype capacity() const { return m_capacity; }
    void reserve(qsizetype capacity)
    {
        if (capacity > m_capacity)
            reserveFor(capacity - m_size);
    }
    bool isEmpty() const { return m_size == 0; }
    void clear() { m_size = 0; }
    void truncate(qsizetype size) { m_size = qMin(m_size, size); }
    // Empties it and gives its memory back.
    void release();

private:
    char *grow(qsizetype n)
    {
        if (m_capacity - m_size < n)
            reserveFor(n);
        char *p = m_data.get() + m_size;
        m_size += n;
        return p;
    }
    void reserveFor(qsizetype n);

    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// Writes a file to a byte sink as it goes: the header at once, then the body (through deflate when
// compressing, 64 KiB at a time), the check value at finish(). The sink receives every byte once,
// in order. Refuses (throws Refusal) a password below 5 bytes.
class BackupWriter {
public:
    using Sink = std::function<void(const char *data, qsizetype size)>;
    BackupWriter(const WriteOptions &options, Sink sink);
    ~BackupWriter();

    void description(const QByteArray &text);   // first in the body, with the machine id and password
    void tableCount(qint32 count);
    // A table's head; a row count of 0 writes no field list.
    void tableHead(const QByteArray &name, const QByteArray &condition, qint32 rowCount, const QList<FileField> &fields);
    // One value of the current row, in field order, by the field's code.
    void value(qint32 code, const FileValue &v);
    void finish();

    // The raw encodings (the engine writes rows through these without building FileValues).
    void putNull() { putByte(0); }
    void putByte(quint8 b);
    void putInt(qint32 i);
    void putInt64(qint64 i);
    void putDouble(double d);
    void putString(const QByteArray &s);
    void putString(const char *data, qsizetype size);
    // Body bytes encoded elsewhere (EncodedBody), as they are.
    void putEncoded(const char *data, qsizetype size);
    void putEncoded(const EncodedBody &body) { putEncoded(body.data(), body.size()); }

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// A whole file as data (tests, the fuzz target, small files).
struct FileTable {
    QString name;          // the bytes of the name and condition, decoded from GBK
    QString condition;
    qint32 rowCount = 0;
    QList<FileField> fields;
    QList<QList<FileValue>> rows;
};
struct BackupContent {
    QByteArray description;
    std::optional<MachineId> machine;
    std::optional<QByteArray> password;
    QList<FileTable> tables;
};
QByteArray WriteBackupBytes(const BackupContent &content, const WriteOptions &options);

// The header as read.
struct FileHeader {
    bool signature = false;   // false: the unversioned layout
    qint32 version = 0;
    QByteArray flags;
    bool flag(int index) const;   // set, and known to the file's version
};

// Why a reader stopped; the message is the operator's, except for Limit, whose message is the
// limit passed ("说明最多64 KB") for the engine to tell with the file's name.
class BackupFileError : public std::runtime_error {
public:
    enum class Kind { Damaged, CheckFailed, Inflate, NewerVersion, UnknownType, Limit };
    BackupFileError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message) {}
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

QString DamagedFileText();       // "备份数据已损坏，无法读取。"
QString CheckFailedText();       // "备份数据校验失败"
QString InflateFailedText();     // "数据解压失败"
QString NewerVersionText(qint32 version);
QString OlderVersionText(qint32 version);
QString UnknownFormatText();     // "无法确定备份数据格式"
QString UnknownTypeText(const QString &table, const QString &field);

// What a file's texts may hold: the description is shown whole, names and conditions are asked
// about table by table, and no destination has more fields.
inline constexpr qint64 kMaxDescriptionBytes = 64 * 1024;
inline constexpr qint64 kMaxNameBytes = 1024;          // a table's or a field's name
inline constexpr qint64 kMaxConditionBytes = 64 * 1024;
inline constexpr qint32 kMaxFields = 4096;

struct ReadOptions {
    bool verifyCheckValue = true;             // when flag 1 is set
    qint64 maxInflated = 1024LL * 1024 * 1024;   // the body may not inflate beyond this
};

// Reads a file from its bytes, front to back, without holding the inflated body whole. Every
// count and length is tested against the bytes left (for a compressed body: against the cap), and
// the body must end exactly where the last table ends (bytes after it or after the zlib stream:
// damaged; a bad Adler-32 fails to inflate). Throws BackupFileError.
class BackupReader {
public:
    BackupReader(const QByteArray &file, const ReadOptions &options = {});
    ~BackupReader();

    // Reads the header (a file of a newer version is refused), checks the check value when the
    // file has one, and starts the body.
    void open();
    const FileHeader &header() const;

    QByteArray description();
    std::optional<MachineId> machine();          // read after description() when flag 4 is set
    std::optional<QByteArray> password();        // read after machine() when flag 3 is set
    qint32 tableCount();

    struct TableHead {
        QByteArray name;
        QByteArray condition;
        qint32 rowCount = 0;
        QList<FileField> fields;
        // Set by the caller before the rows are read: per field, the most bytes of a string value
        // readRow keeps (the destination column's length); a longer one comes back tooLong. A
        // field without an entry keeps what the file's bounds allow.
        QList<qint64> keep;
    };
    // Field types of a file without type codes: the code of the destination table's field, or 0.
    using TypeOf = std::function<qint32(const QByteArray &table, const QByteArray &field)>;
    TableHead tableHead(const TypeOf &typeOf = {});
    // One row of the table just read, value by value into `row` (resized to the field count).
    // A non-null value of type 0 is refused. A value passed over is read through piece by piece,
    // never held.
    void readRow(const TableHead &table, QList<FileValue> &row);
    // The same row passed over: every value checked as readRow does, none kept.
    void skipRow(const TableHead &table);
    // After the last table: nothing may follow.
    void finish();

    qint64 inflated() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// What a reader of a file of this size may inflate its body to: 100 times the file, at least
// 4 MiB and at most 4 GiB (far beyond what rows of cards compress by; a bound on the work a
// crafted stream can ask for).
ReadOptions ReadOptionsFor(qint64 fileSize);
// Reads a whole file through, keeping nothing: throws what the reader throws (the fuzz target).
void ScanBackupBytes(const QByteArray &file, const ReadOptions &options, const BackupReader::TypeOf &typeOf = {});

// A whole file read into data (tests).
BackupContent ReadBackupBytes(const QByteArray &file, const ReadOptions &options = {},
                              const BackupReader::TypeOf &typeOf = {});

// GBK text of the file, through converters kept per thread (opening one costs more than a value).
QString DecodeGbk(const QByteArray &bytes);
// The GBK bytes of a text, or nothing when GBK cannot hold one of its characters.
std::optional<QByteArray> EncodeGbkStrict(const QString &text);

// Date-time values: days since 1899-12-30 and back.
double ToFileDateTime(const QDateTime &dt);
QDateTime FromFileDateTime(double days);

}  // namespace quorin::transfer
