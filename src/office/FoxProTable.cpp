/*
 * Adds records to an existing DBF table without writing to the table itself until the end. Opening
 * a table parses and checks its header. The first append copies the header and the records found
 * into a hidden file, and new records gather in a buffer that is written out in blocks. Finishing
 * compares the table with what was read at opening, writes the end mark and puts the new date and
 * record count into the copy's header. Only then is the copy moved over the table, alone or
 * together with other tables. After that step begins, no more records are accepted.
 */
#include "office/FoxProTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/util/Gbk.h"
#include "core/util/Text.h"

namespace quorin::office {

namespace {

const QString kAppendKind = QStringLiteral("DBF");
// A record length is a 16-bit number, so a full buffer stays below about 65.5 MB (1000 records of
// at most 65535 bytes).
constexpr int kAppendBufferedRecords = 1000;   // records gathered before one write
constexpr qint64 kAppendCopyChunk = 1024 * 1024;

// One column as the header describes it, with its place in a record. append() writes a value at
// the record's start plus `offset`, so the offsets must add up exactly as readHeader() computes
// them.
struct Field {
    DbfField field;
    int offset = 0;         // within the record, after the deletion flag
    bool hidden = false;    // _NullFlags
};

QString appendFailure(const QString &path, const QString &why)
{
    return QStringLiteral("无法保存文件：%1（%2）").arg(QFileInfo(path).fileName(), why);
}

// 0x03 is handled as dBase and the other three as Visual FoxPro, which differ in the checks of
// readHeader(). With any other version byte readHeader() reports the file as damaged.
bool appendableVersion(quint8 v)
{
    return v == 0x03 || v == 0x30 || v == 0x31 || v == 0x32;
}

// Writes the number right-aligned in the field's width at `out` (already blank).
void putNumber(char *out, const QVariant &value, const Field &f, const QString &path)
{
    // Null and empty text leave the field blank, which is not the same as writing 0.
    if (value.isNull())
        return;
    bool ok = true;
    double v = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return;
        v = text.toDouble(&ok);
    } else {
        v = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(v))
        throw OfficeError(QStringLiteral("表%1字段%2的值“%3”不是数字")
                              .arg(QFileInfo(path).fileName(), f.field.name, value.toString()));
    char text[400];   // the widest double in fixed notation, with its decimals
    const std::optional<qint64> units = WholeUnits(v, f.field.decimals);
    // The cap of 60 decimals keeps the text inside the buffer: a sign, 309 digits, a point and 60
    // decimals make 371 characters, below the 400 available.
    int length = units ? UnitsText(*units, f.field.decimals, text)
                       : std::snprintf(text, sizeof text, "%.*f", qMin(f.field.decimals, 60), v);
    // For "-0.00" the length is 5 and the four characters after the sign are all "0" or ".", so
    // the sign goes. The move takes `length` bytes to bring the closing zero byte along. "-0.01"
    // stops the span at the 1 and keeps its sign.
    if (text[0] == '-' && std::strspn(text + 1, "0.") == size_t(length - 1)) {   // -0 and -0.00 are written as 0
        memmove(text, text + 1, size_t(length));
        --length;
    }
    // A number is never shortened to fit: 123.45 needs 6 characters, so a field 5 wide refuses it
    // and the exception carries the field's name and the text.
    if (length > f.field.width) {
        const QString shown = QString::fromLatin1(text, length);
        throw FoxProValueTooWide(QStringLiteral("数值%1超出表%2字段%3的宽度（%4）")
                                     .arg(shown, QFileInfo(path).fileName(), f.field.name)
                                     .arg(f.field.width),
                                 f.field.name, shown);
    }
    // Right-aligned by the start position: a text of 5 characters in a field 8 wide starts at byte
    // 3, and the blanks before it stay.
    memcpy(out + f.field.width - length, text, size_t(length));
}

// Writes the date as YYYYMMDD at `out` (already blank); an empty text stays blank.
void putDate(char *out, const QVariant &value, const Field &f, const QString &path)
{
    QDate date;
    if (value.isNull())
        return;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return;
        // Text is tried as an ISO date first, then as eight digits without separators.
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    }
    // The limit on the year keeps it to four digits, so the text below is exactly eight
    // characters.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw OfficeError(QStringLiteral("表%1字段%2的值“%3”不是日期")
                              .arg(QFileInfo(path).fileName(), f.field.name, value.toString()));
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year(), date.month(), date.day());
    // A field narrower than eight takes only the first characters, so the next field is not
    // overwritten.
    memcpy(out, text, size_t(qMin(8, f.field.width)));
}

}  // namespace

// The state of one append. `appended` counts the records accepted in total, `buffered` only those
// not yet written to the copy.
struct FoxProAppender::Impl {
    QString path;
    quint8 version = 0;
    qint64 headerLength = 0;
    qint64 recordLength = 0;
    qint64 records = 0;       // as found
    QList<Field> all;         // every field, in record order
    // The position in this list is the column number callers use, in fields(), fieldIndex() and
    // the values of append().
    QList<int> visible;       // indexes into `all` of the fields a record is given in
    std::unique_ptr<ReplacementFile> copy;   // the table with the new records, moved over it at the commit
    QStringEncoder gbk{"GBK"};
    QByteArray buffer;
    int buffered = 0;
    int appended = 0;
    bool finished = false;
    // Set by CommitTogether() once the copy has replaced the table, so that a later commit leaves
    // this table out.
    bool committed = false;
    // the table as found: compared again before the copy replaces it
    QByteArray head;
    qint64 size = 0;
    QDateTime modified;

    void readHeader();
    void checkUnchanged() const;
    void startCopy();
    void flush();
};

// Reads the table's layout and records the size, first 32 bytes and time of change that
// checkUnchanged() compares later. Everything append() relies on when it writes by offset is
// checked here.
void FoxProAppender::Impl::readHeader()
{
    QFile file(path);
    if (!file.exists())
        throw OfficeError(missingFileMessage(path));
    if (!file.open(QIODevice::ReadOnly))
        throwDamaged(kAppendKind, path);
    size = file.size();
    ReadBudget budget = officeBudget(path);
    if (size > kMaxInputFileBytes)
        throwDamaged(kAppendKind, path);
    head = file.read(32);
    modified = QFileInfo(path).lastModified();
    if (head.size() < 32)
        throwDamaged(kAppendKind, path);
    version = quint8(head[0]);
    records = qFromLittleEndian<quint32>(head.constData() + 4);
    headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
    recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
    // 65 bytes are the least a header can have: 32 fixed bytes, one field of 32 and the
    // terminator. A record needs its deletion flag and at least one byte. The records counted in
    // the header must all lie within the file, since startCopy() copies that many.
    if (!appendableVersion(version) || headerLength < 65 || headerLength > size || recordLength < 2
        || headerLength + records * recordLength > size)
        throwDamaged(kAppendKind, path);
    // Bit 0 of byte 28 marks a structural index. Only the table is written here, so the index
    // would not know the new records.
    if (quint8(head[28]) & 0x01)
        throw OfficeError(QStringLiteral("表%1带有结构索引(.cdx)，本系统无法同时维护该索引，请在清产核资软件中取消索引后再导出。")
                              .arg(QFileInfo(path).fileName()));
    budget.addBytesRead(headerLength);
    const QByteArray header = head + file.read(headerLength - 32);
    if (header.size() != headerLength)
        throwDamaged(kAppendKind, path);

    const bool foxPro = version != 0x03;
    qint64 at = 32;
    // Byte 0 of a record is the deletion flag, so the first field starts at 1.
    int offset = 1;
    for (;;) {
        if (at >= headerLength)
            throwDamaged(kAppendKind, path);   // no terminator within the header
        // Tested before asking for a whole 32-byte entry, because the terminator may be the
        // header's last byte.
        if (header[at] == '\x0D')
            break;
        if (at + 32 > headerLength)
            throwDamaged(kAppendKind, path);
        budget.addElements();
        const char *d = header.constData() + at;
        Field f;
        f.field.name = QString::fromLatin1(QByteArray(d, int(qstrnlen(d, 11))));
        f.field.type = char(QChar::fromLatin1(d[11]).toUpper().toLatin1());
        f.field.width = quint8(d[16]);
        f.field.decimals = quint8(d[17]);
        // A stored width of 44 with 1 in the decimals byte means 44 + 256 = 300 bytes.
        if (f.field.type == 'C') {   // wide text fields keep the width's high byte in the decimals
            f.field.width += f.field.decimals * 256;
            f.field.decimals = 0;
        }
        f.offset = offset;
        f.hidden = f.field.type == '0' || f.field.name.compare(u"_NullFlags", Qt::CaseInsensitive) == 0;
        // The FoxPro versions also store each field's offset in its entry, and it must agree with
        // the running sum. For 0x03 those bytes are not looked at.
        if (f.field.name.isEmpty() || f.field.width < 1
            || (foxPro && qint64(qFromLittleEndian<quint32>(d + 12)) != offset))
            throwDamaged(kAppendKind, path);
        if ((f.field.type == 'N' || f.field.type == 'F') && f.field.decimals >= f.field.width)
            throwDamaged(kAppendKind, path);
        offset += f.field.width;
        if (!f.hidden)
            visible << int(all.size());
        all << f;
        at += 32;
    }
    // FoxPro keeps a 263-byte backlink after the terminator; dBase nothing but the terminator
    if (all.isEmpty() || offset != recordLength || at + 1 + (foxPro ? 263 : 0) > headerLength)
        throwDamaged(kAppendKind, path);
}

void FoxProAppender::Impl::checkUnchanged() const
{
    // another program (or workstation) that wrote to the table meanwhile would lose its records
    // when the copy replaced the table
    QFile file(path);
    // The first 32 bytes hold the date of the last update and the record count, so they can show a
    // change even where the size is the same.
    if (!file.open(QIODevice::ReadOnly) || file.size() != size || file.read(32) != head
        || QFileInfo(path).lastModified() != modified)
        throw OfficeError(QStringLiteral("表%1在写入期间已被其它程序修改，本次未写入任何记录，请重新操作。")
                              .arg(QFileInfo(path).fileName()));
}

// Leaves the copy's write position just after the last old record, where flush() continues.
void FoxProAppender::Impl::startCopy()
{
    try {
        copy = std::make_unique<ReplacementFile>(path);
    } catch (const OfficeError &) {
        throw OfficeError(appendFailure(path, QStringLiteral("无法创建临时文件")));
    }
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw OfficeError(appendFailure(path, source.errorString()));
    // the header and the records as found; a trailing 0x1A is written anew after the new records
    qint64 left = headerLength + records * recordLength;
    // With a header of 328 bytes and 10 records of 50, exactly 828 bytes are copied. An empty read
    // before that means the table can no longer supply what its header promised.
    while (left > 0) {
        const QByteArray chunk = source.read(qMin(left, kAppendCopyChunk));
        if (chunk.isEmpty())
            throwDamaged(kAppendKind, path);
        if (copy->file().write(chunk) != chunk.size())
            throw OfficeError(appendFailure(path, copy->file().errorString()));
        left -= chunk.size();
    }
}

void FoxProAppender::Impl::flush()
{
    if (buffer.isEmpty())
        return;
    if (copy->file().write(buffer) != buffer.size())
        throw OfficeError(appendFailure(path, copy->file().errorString()));
    buffer.clear();
    buffered = 0;
}

FoxProAppender::FoxProAppender(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->readHeader();
}

FoxProAppender::~FoxProAppender() = default;   // an uncommitted copy is removed with its ReplacementFile

QString FoxProAppender::path() const
{
    return d->path;
}

QList<DbfField> FoxProAppender::fields() const
{
    QList<DbfField> out;
    for (int i : d->visible)
        out << d->all[i].field;
    return out;
}

// Ignores case and gives the first match, as a position among the visible fields, or -1.
int FoxProAppender::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->visible.size(); ++i)
        if (d->all[d->visible[i]].field.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The count found at opening; records added since are in appended().
int FoxProAppender::recordCount() const
{
    return int(d->records);
}

int FoxProAppender::appended() const
{
    return d->appended;
}

// Takes the values in the order of fields(). A record is either added whole or not at all when a
// value is refused, and the table on disk is not touched.
void FoxProAppender::append(const QVariantList &values)
{
    if (d->finished)
        throw OfficeError(appendFailure(d->path, QStringLiteral("表已提交")));
    if (values.size() > d->visible.size())
        throw OfficeError(appendFailure(d->path, QStringLiteral("值的个数多于字段数")));
    // The header holds the count in 32 bits, so the total after this record may be at most
    // 0xFFFFFFFF.
    if (d->records + d->appended >= 0xFFFFFFFFLL)
        throw OfficeError(appendFailure(d->path, QStringLiteral("记录数超出DBF表的上限")));
    if (!d->copy)
        d->startCopy();
    // the record is built in place at the buffer's end; a refused value takes it away again
    const qsizetype start = d->buffer.size();
    // Filling with blanks also sets the deletion flag to a space, which marks the record as not
    // deleted, and pads short text.
    d->buffer.resize(start + d->recordLength, ' ');
    char *record = d->buffer.data() + start;
    try {
        for (int i = 0; i < d->visible.size(); ++i) {
            const Field &f = d->all[d->visible[i]];
            // Values missing at the end count as null.
            const QVariant &value = i < values.size() ? values[i] : QVariant();
            char *out = record + f.offset;
            switch (f.field.type) {
            case 'C':
                if (!value.isNull()) {
                    const QString text = value.toString();
                    QByteArray bytes = d->gbk.encode(text);
                    if (bytes.size() > f.field.width)   // cut between characters, never inside one
                        bytes = ToGbk(GbkLeft(text, f.field.width));
                    memcpy(out, bytes.constData(), size_t(bytes.size()));
                }
                break;
            case 'N': case 'F':
                putNumber(out, value, f, d->path);
                break;
            case 'D':
                putDate(out, value, f, d->path);
                break;
            case 'L':
                if (!value.isNull())
                    out[0] = value.toBool() ? 'T' : 'F';
                break;
            // These fields take nothing from the given value; one of another width, such as 10,
            // stays blank.
            case 'M': case 'G': case 'P':
                // Visual FoxPro keeps the memo's block as a 4-byte integer, dBase as blank text: block 0
                if (f.field.width == 4)
                    memset(out, 0, 4);
                break;
            default:   // binary numbers, date-times: zero bytes
                memset(out, 0, size_t(f.field.width));
            }
        }
    } catch (...) {
        d->buffer.truncate(start);
        throw;
    }
    // Hidden fields were filled with blanks like the rest of the record; as null flags those bits
    // would mark fields as null, so they are cleared.
    for (const Field &f : d->all)
        if (f.hidden)
            memset(record + f.offset, 0, size_t(f.field.width));
    ++d->appended;
    if (++d->buffered >= kAppendBufferedRecords)
        d->flush();
}

// Completes the copy but does not move it. The comparison comes first, so a changed table stops
// the work before the end mark is written. Without any append the copy is made here, and only the
// header's date changes.
void FoxProAppender::finish(const QDate &today)
{
    if (d->finished)
        return;
    d->checkUnchanged();
    if (!d->copy)
        d->startCopy();
    d->flush();
    d->buffer += '\x1A';
    d->flush();
    char stamp[7];
    // The seven bytes go to offsets 1 to 7: year since 1900, month, day, then the count with its
    // low byte first. 2024 is stored as 124, and a count of 300 as 2C 01 00 00.
    stamp[0] = char(qBound(0, today.year() - 1900, 255));
    stamp[1] = char(today.month());
    stamp[2] = char(today.day());
    qToLittleEndian<quint32>(quint32(d->records + d->appended), stamp + 3);
    QFile &copy = d->copy->file();
    if (!copy.seek(1) || copy.write(stamp, 7) != 7 || !copy.flush())
        throw OfficeError(appendFailure(d->path, copy.errorString()));
    // the temporary copy was made private to this user; the table keeps the permissions it had
    QFile::setPermissions(d->copy->path(), QFile::permissions(d->path));
    // Set after the last write has succeeded. The write position is now inside the header, so
    // append() must refuse further records.
    d->finished = true;
}

void FoxProAppender::commit(const QDate &today)
{
    CommitTogether({this}, today);
}

void CommitTogether(const QList<FoxProAppender *> &tables, const QDate &today)
{
    // Every table is finished before the first one is replaced, so a table that changed meanwhile
    // stops the commit with all targets still untouched.
    for (FoxProAppender *t : tables)
        t->finish(today);
    QList<Replacement> files;
    for (FoxProAppender *t : tables)
        if (!t->d->committed)
            files << Replacement{t->d->copy.get(), t->path()};
    // A single rename is all or nothing by itself and needs no backup or journal. An empty list
    // goes to the other branch, where ReplaceTogether() returns at once; several tables must lie
    // in one folder there.
    if (files.size() == 1) {
        if (!files.first().replacement->replaceTarget())
            throw OfficeError(appendFailure(files.first().target, QStringLiteral("文件正被使用或文件夹不可写")));
    } else {
        // with more than one table, all of them or none
        ReplaceTogether(files, [](const QString &target, const QString &why) { return appendFailure(target, why); });
    }
    for (FoxProAppender *t : tables)
        t->d->committed = true;
}

}  // namespace quorin::office
