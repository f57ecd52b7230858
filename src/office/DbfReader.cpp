#include "office/DbfReader.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <shapefil.h>

#include "core/util/Gbk.h"

namespace quorin::office {

namespace {

const QString kDbfKind = QStringLiteral("DBF");
constexpr qint64 kJulianDayOfEpoch = 2440588;   // 1970-01-01
// One memo value: far more than any text or picture of a finance package's table.
constexpr qint64 kMaxMemoBytes = 16LL * 1024 * 1024;

// shapelib always opens "<base>.dbf" or "<base>.DBF"; the hook sends that open to the file the
// caller named, whatever its extension.
thread_local const QByteArray *tl_tablePath = nullptr;
SAFile (*s_defaultOpen)(const char *, const char *) = nullptr;

SAFile openRedirected(const char *filename, const char *access)
{
    const QByteArray name(filename);
    if (tl_tablePath && name.toLower().endsWith(".dbf"))
        return s_defaultOpen(tl_tablePath->constData(), access);
    return s_defaultOpen(filename, access);
}

void quietError(const char *)
{
    // failures are reported with the file's name by the caller
}

bool knownVersion(quint8 v)
{
    switch (v) {
    case 0x03: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63: case 0x83: case 0x8B: case 0xCB: case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

// The header's counts must agree with the file's size before shapelib relies on them.
bool headerLooksSound(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const QByteArray h = f.read(32);
    if (h.size() < 32 || size > kMaxInputFileBytes || !knownVersion(quint8(h[0])))
        return false;
    const quint32 records = qFromLittleEndian<quint32>(h.constData() + 4);
    const quint16 headerLength = qFromLittleEndian<quint16>(h.constData() + 8);
    const quint16 recordLength = qFromLittleEndian<quint16>(h.constData() + 10);
    return headerLength >= 65 && headerLength <= size && recordLength >= 2
           && qint64(headerLength) + qint64(records) * recordLength <= size;
}

QString memoPathFor(const QString &path)
{
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    for (const QString &name : dir.entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName() == info.completeBaseName()
            && QFileInfo(name).suffix().compare(u"fpt", Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

QVariant numberFrom(const QByteArray &raw, int decimals)
{
    const QByteArray text = raw.trimmed();
    if (text.isEmpty() || text.contains('*'))   // '*' fills a value that overflowed its width
        return {};
    bool ok = false;
    if (decimals == 0) {
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return n;
    }
    const double v = text.toDouble(&ok);
    if (ok)
        return v;
    // no number (letters, "12,5", a figure beyond a double): its text, which the reader's caller
    // refuses as it refuses any text where a number belongs, rather than a blank that passes
    return FromGbk(text);
}

}  // namespace

struct DbfReader::Impl {
    QString path;
    DBFHandle dbf = nullptr;
    QList<DbfField> fields;
    QList<int> fieldIndex;   // shapelib's index of each field in `fields`
    mutable QFile memo;      // the .fpt file, read a block at a time
    qint64 memoSize = 0;
    int memoBlockSize = 0;

    ~Impl()
    {
        if (dbf)
            DBFClose(dbf);
    }

    QVariant memoValue(qint64 block) const
    {
        if (block <= 0 || memoBlockSize <= 0)
            return {};
        // the block number comes from the table: compare it with the memo file's size before
        // multiplying, so a huge number cannot overflow into an offset inside the file
        if (block > (memoSize - 8) / memoBlockSize)
            throwDamaged(kDbfKind, path);
        const qint64 at = block * memoBlockSize;
        char head[8];
        if (!memo.seek(at) || memo.read(head, 8) != 8)
            throwDamaged(kDbfKind, path);
        const quint32 type = qFromBigEndian<quint32>(head);
        const quint32 length = qFromBigEndian<quint32>(head + 4);
        if (at + 8 + qint64(length) > memoSize)
            throwDamaged(kDbfKind, path);
        ReadLimits limits;
        limits.textBytes = kMaxMemoBytes;
        officeBudget(path, limits).checkText(length);
        const QByteArray data = memo.read(length);
        if (data.size() != qint64(length))
            throwDamaged(kDbfKind, path);
        return type == 1 ? QVariant(FromGbk(data)) : QVariant(data);   // 1 = text, else binary
    }

    QVariant value(const char *raw, const DbfField &f) const
    {
        const QByteArray bytes(raw, f.width);
        switch (f.type) {
        case 'C': {
            QString s = FromGbk(bytes);
            while (s.endsWith(u' ') || s.endsWith(QChar(0)))
                s.chop(1);
            return s;
        }
        case 'N':
        case 'F':
            return numberFrom(bytes, f.decimals);
        case 'D': {
            const QByteArray text = bytes.trimmed();
            const QDate d = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
            if (d.isValid())
                return d;
            // blanks (or the zeros some writers leave) are no date; any other text is given as it
            // stands for the caller to refuse, as a number that is no number is
            if (text.count('0') == text.size())
                return {};
            return QString::fromLatin1(text);
        }
        case 'L': {
            const char c = bytes.isEmpty() ? ' ' : bytes[0];
            if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
                return true;
            if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
                return false;
            return {};
        }
        case 'I':
            return f.width == 4 ? QVariant(qlonglong(qFromLittleEndian<qint32>(raw))) : QVariant();
        case 'Y':
            return f.width == 8 ? QVariant(double(qFromLittleEndian<qint64>(raw)) / 10000.0) : QVariant();
        case 'B':
            return f.width == 8 ? QVariant(qFromLittleEndian<double>(raw)) : QVariant();
        case 'T': {
            if (f.width != 8)
                return {};
            const qint32 day = qFromLittleEndian<qint32>(raw);
            const qint32 ms = qFromLittleEndian<qint32>(raw + 4);
            if (day <= 0 || ms < 0 || ms >= 86400000)
                return {};
            return QDateTime(QDate::fromJulianDay(day), QTime(0, 0).addMSecs(ms));
        }
        case 'M':
        case 'G':
        case 'P':
            // Visual FoxPro keeps the block number in 4 binary bytes, older tables as 10 digits
            return memoValue(f.width == 4 ? qFromLittleEndian<qint32>(raw) : bytes.trimmed().toLongLong());
        default:
            return FromGbk(bytes).trimmed();
        }
    }
};

DbfReader::DbfReader(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    if (!QFile::exists(path))
        throw OfficeError(missingFileMessage(path));
    if (!headerLooksSound(path))
        throwDamaged(kDbfKind, path);

    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    s_defaultOpen = hooks.FOpen;
    hooks.FOpen = openRedirected;
    hooks.Error = quietError;
    const QByteArray encoded = QFile::encodeName(path);
    tl_tablePath = &encoded;
    d->dbf = DBFOpenLL(encoded.constData(), "rb", &hooks);
    tl_tablePath = nullptr;
    if (!d->dbf)
        throwDamaged(kDbfKind, path);

    int width = 1;   // the deletion flag
    for (int i = 0; i < DBFGetFieldCount(d->dbf); ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int w = 0, decimals = 0;
        DBFGetFieldInfo(d->dbf, i, name, &w, &decimals);
        const char type = DBFGetNativeFieldType(d->dbf, i);
        width += w;
        if (type == '0')
            continue;   // _NullFlags
        d->fields << DbfField{FromGbk(QByteArray(name)), type, w, decimals};
        d->fieldIndex << i;
    }
    if (width != d->dbf->nRecordLength)
        throwDamaged(kDbfKind, path);

    const QString memoPath = memoPathFor(path);
    if (!memoPath.isEmpty()) {
        d->memo.setFileName(memoPath);
        if (!d->memo.open(QIODevice::ReadOnly) || d->memo.size() > kMaxInputFileBytes || d->memo.size() < 512)
            throwDamaged(kDbfKind, memoPath);
        d->memoSize = d->memo.size();
        const QByteArray header = d->memo.read(8);
        if (header.size() != 8)
            throwDamaged(kDbfKind, memoPath);
        d->memoBlockSize = qFromBigEndian<quint16>(header.constData() + 6);
    }
}

DbfReader::~DbfReader() = default;

QList<DbfField> DbfReader::fields() const
{
    return d->fields;
}

int DbfReader::recordCount() const
{
    return DBFGetRecordCount(d->dbf);
}

bool DbfReader::isDeleted(int record) const
{
    return record >= 0 && record < recordCount() && DBFIsRecordDeleted(d->dbf, record);
}

QVariantList DbfReader::record(int index) const
{
    if (index < 0 || index >= recordCount())
        throw OfficeError(QStringLiteral("记录号超出范围：%1").arg(index + 1));
    const char *raw = DBFReadTuple(d->dbf, index);
    if (!raw)
        throwDamaged(kDbfKind, d->path);
    QVariantList values;
    for (int i = 0; i < d->fields.size(); ++i)
        values << d->value(raw + d->dbf->panFieldOffset[d->fieldIndex[i]], d->fields[i]);
    return values;
}

QList<QVariantList> DbfReader::records(QList<int> *recordNumbers) const
{
    // All of it in memory at once: every value counts as a cell and its text as text kept, so a
    // table whose records share one memo block cannot cost far more than the file has bytes.
    ReadLimits limits;
    limits.bytesProduced = 32LL * 1024 * 1024;
    ReadBudget budget = officeBudget(d->path, limits);
    budget.addCells(qint64(recordCount()) * d->fields.size());
    QList<QVariantList> all;
    if (recordNumbers)
        recordNumbers->clear();
    for (int i = 0; i < recordCount(); ++i) {
        if (isDeleted(i))
            continue;
        all << record(i);
        if (recordNumbers)
            *recordNumbers << i + 1;
        for (const QVariant &v : all.last())
            if (v.typeId() == QMetaType::QString)
                budget.addBytesProduced(2 * v.toString().size());
            else if (v.typeId() == QMetaType::QByteArray)
                budget.addBytesProduced(v.toByteArray().size());
        if ((i & 1023) == 0)
            budget.checkTime();
    }
    return all;
}

}  // namespace quorin::office
