/*
 * Converts between Paradox tables and lists of QVariant rows, and copies such a table into a
 * database table. On reading, readParadoxRecords delivers the raw record bytes; the field lengths
 * are then checked, and a pxlib document that has no file open decodes the values one field after
 * another. Writing goes the other way: values are packed into a zeroed record buffer, which pxlib
 * appends to a temporary file that finally replaces the target. Both directions share two
 * conventions: a blank field is all zero bytes, and a field starts where the widths of those
 * before it end. The loader reads the whole file first and only then replaces the database rows
 * inside a transaction.
 */
#include "office/ParadoxTable.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Gbk.h"
#include "office/ParadoxRecords.h"

namespace quorin::office {

namespace {

// Added to a Paradox day it gives the serial day number that pxlib's calendar functions use. 1
// January 2000 is Paradox day 730120, and 730120 + 1721425 = 2451545.
constexpr long kSdnOffset = 1721425;   // Paradox counts days from 1 January of year 1
const QString kParadoxKind = QStringLiteral("Paradox");

// Owns one pxlib document. Set `open` once a file has been created on it, so that the destructor
// closes the file before it deletes the document; a document used just for decoding leaves it
// false.
struct PxDoc {
    pxdoc_t *px = nullptr;
    bool open = false;
    PxDoc()
    {
        // A function-local static is initialised once per process, so PX_boot runs for the first
        // document and not again for later ones.
        static const bool booted = (PX_boot(), true);
        Q_UNUSED(booted);
        px = PX_new3(ignorePxErrors, nullptr, nullptr, nullptr, nullptr);
    }
    ~PxDoc()
    {
        if (px) {
            if (open)
                PX_close(px);
            PX_delete(px);
        }
    }
    // A copy would make two destructors close and delete the same document.
    PxDoc(const PxDoc &) = delete;
    PxDoc &operator=(const PxDoc &) = delete;
};

QString decodeGbk(const char *bytes)
{
    // The QByteArray is built up to the first zero byte, so the text must be zero-terminated.
    return FromGbk(QByteArray(bytes));
}

// GBK bytes of the text, no longer than width, never ending in half a character.
QByteArray encodeGbk(const QString &text, int width)
{
    return ToGbk(GbkLeft(text, width));
}

// Types without a case of their own, such as memo and graphic, become Blob, for which readValue
// gives null.
ParadoxType typeOf(char pxType)
{
    switch (pxType) {
    case pxfAlpha: return ParadoxType::Alpha;
    case pxfDate: return ParadoxType::Date;
    case pxfShort: return ParadoxType::Short;
    case pxfLong: return ParadoxType::Long;
    case pxfCurrency: return ParadoxType::Currency;
    case pxfNumber: return ParadoxType::Number;
    case pxfLogical: return ParadoxType::Logical;
    case pxfAutoInc: return ParadoxType::AutoInc;
    case pxfTime: return ParadoxType::Time;
    case pxfTimestamp: return ParadoxType::Timestamp;
    case pxfBCD: return ParadoxType::Bcd;
    case pxfBytes: return ParadoxType::Bytes;
    default: return ParadoxType::Blob;
    }
}

// pxlib's value readers take as many bytes as the type has, whatever the field's length says,
// so a field whose length does not fit its type would make them read past the record.
bool lengthFitsType(const pxfield_t &field)
{
    const int len = field.px_flen;
    switch (field.px_ftype) {
    case pxfAlpha:
    case pxfBytes: return len >= 1 && len <= 255;
    case pxfShort: return len == 2;
    case pxfLogical: return len == 1;
    case pxfDate:
    case pxfLong:
    case pxfAutoInc:
    case pxfTime: return len == 4;
    case pxfCurrency:
    case pxfNumber:
    case pxfTimestamp: return len == 8;
    case pxfBCD: return len == 17 && field.px_fdc >= 0 && field.px_fdc <= 32;
    default: return len >= 1 && len <= 255;   // memo, BLOb, graphic, OLE: not decoded
    }
}

// Day numbers of the Paradox calendar from 1 January of year 1 to 31 December 9999.
constexpr long kLastParadoxDay = 3652059;

// Decodes one field whose bytes start at data. The caller must have passed the field through
// lengthFitsType, and px must be a live document, since pxlib allocates the text results from it.
// A value that pxlib reports as blank or unreadable, or a date or time outside its range, comes
// back as a null QVariant and does not fail the whole table.
QVariant readValue(pxdoc_t *px, char *data, const pxfield_t &field)
{
    const int len = field.px_flen;
    // A blank field is all zero bytes; stored values always have a bit set (numbers keep their
    // sign bit inverted), but pxlib reports a blank long as -2^31 instead of as null.
    if (std::all_of(data, data + len, [](char c) { return c == 0; }))
        return {};
    switch (field.px_ftype) {
    case pxfAlpha: {
        char *s = nullptr;
        if (PX_get_data_alpha(px, data, len, &s) <= 0 || !s)
            return {};
        const QString text = decodeGbk(s);
        // The string belongs to pxlib's allocator and has to go back through the same document;
        // the QString already holds its own copy.
        px->free(px, s);
        return text;
    }
    case pxfDate: {
        long v = 0;
        // Day 1 is 1 January of year 1. The bounds are tested before the offset is added, so the
        // calendar conversion sees no day beyond year 9999.
        if (PX_get_data_long(px, data, len, &v) <= 0 || v < 1 || v > kLastParadoxDay)
            return {};
        int y = 0, m = 0, d = 0;
        PX_SdnToGregorian(v + kSdnOffset, &y, &m, &d);
        return QDate(y, m, d);
    }
    case pxfShort: {
        short v = 0;
        return PX_get_data_short(px, data, len, &v) > 0 ? QVariant(int(v)) : QVariant();
    }
    case pxfLong:
    case pxfAutoInc: {
        long v = 0;
        return PX_get_data_long(px, data, len, &v) > 0 ? QVariant(int(v)) : QVariant();
    }
    case pxfCurrency:
    case pxfNumber: {
        double v = 0;
        return PX_get_data_double(px, data, len, &v) > 0 ? QVariant(v) : QVariant();
    }
    case pxfLogical: {
        char v = 0;
        return PX_get_data_byte(px, data, len, &v) > 0 ? QVariant(v != 0) : QVariant();
    }
    case pxfTime: {
        long v = 0;   // milliseconds since midnight
        // 86400000 is 24 * 60 * 60 * 1000. QTime::addMSecs wraps around at midnight, so a larger
        // number would turn into a plausible but wrong time.
        if (PX_get_data_long(px, data, len, &v) <= 0 || v < 0 || v >= 86400000)
            return {};
        return QTime(0, 0).addMSecs(int(v));
    }
    case pxfTimestamp: {
        double v = 0;   // milliseconds since the start of the Paradox calendar
        // NaN compares false with both bounds and would slip through them, hence the separate
        // isfinite test before the conversion to long.
        if (PX_get_data_double(px, data, len, &v) <= 0 || !std::isfinite(v) || v < 0
            || v >= double(kLastParadoxDay + 1) * 86400000.0)
            return {};
        // Whole days give the date and the remainder the time of day. For 730120 * 86400000 +
        // 43200000, days is 730120 and 43200000 ms remain: 1 January 2000, 12:00.
        const long days = long(v / 86400000.0);
        int y = 0, m = 0, d = 0;
        PX_SdnToGregorian(days + kSdnOffset, &y, &m, &d);
        return QDateTime(QDate(y, m, d), QTime(0, 0).addMSecs(int(v - double(days) * 86400000.0)));
    }
    case pxfBCD: {
        char *s = nullptr;
        if (PX_get_data_bcd(px, reinterpret_cast<unsigned char *>(data), field.px_fdc, &s) <= 0 || !s)
            return {};
        // The decimal text ends up in a double, so digits beyond its precision (about 15 to 17
        // significant ones) are rounded.
        const double v = QString::fromLatin1(s).toDouble();
        px->free(px, s);
        return v;
    }
    case pxfBytes:
        // Copied with an explicit length, because zero bytes inside the field are part of the
        // value.
        return QByteArray(data, len);
    default:
        return {};
    }
}

// Returns 0 for a type that cannot be written; write() tests for this before it creates any file.
char pxTypeOf(ParadoxType type)
{
    switch (type) {
    case ParadoxType::Alpha: return pxfAlpha;
    case ParadoxType::Date: return pxfDate;
    case ParadoxType::Short: return pxfShort;
    case ParadoxType::Long: return pxfLong;
    case ParadoxType::Currency: return pxfCurrency;
    case ParadoxType::Number: return pxfNumber;
    case ParadoxType::Logical: return pxfLogical;
    default: return 0;
    }
}

// Gives the bytes a field takes in the record. write() uses it both for the field list handed to
// pxlib and for the offsets in the record buffer, so the two cannot drift apart. Currency and
// Number fall under the default of 8.
int widthOf(const ParadoxField &f)
{
    switch (f.type) {
    case ParadoxType::Alpha: return f.length;
    case ParadoxType::Short: return 2;
    case ParadoxType::Logical: return 1;
    case ParadoxType::Date:
    case ParadoxType::Long: return 4;
    default: return 8;
    }
}

// Text is cut to its first ten characters, so "2024-03-05 10:20:00" gives 5 March 2024. Other text
// yields an invalid date, which writeValue stores as blank.
QDate toDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Packs one value at data. The bytes there must already be zero, because blank values and unusable
// dates return without touching them.
void writeValue(pxdoc_t *px, char *data, const ParadoxField &field, const QVariant &v)
{
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return;   // a null field is all zero bytes
    const int len = widthOf(field);
    switch (field.type) {
    case ParadoxType::Alpha: {
        QByteArray bytes = encodeGbk(v.toString(), len);
        PX_put_data_alpha(px, data, len, bytes.data());
        break;
    }
    case ParadoxType::Date: {
        // The reverse of the reading side: 1 January 2000 has serial day 2451545, and 2451545 -
        // 1721425 stores 730120.
        const QDate d = toDate(v);
        if (d.isValid() && d.year() >= 1)
            PX_put_data_long(px, data, len, int(PX_GregorianToSdn(d.year(), d.month(), d.day()) - kSdnOffset));
        break;
    }
    case ParadoxType::Short: {
        const int n = v.toInt();
        // -32768 is refused too: with its sign bit inverted it would be two zero bytes, which is
        // how a blank field looks.
        if (n < -32767 || n > 32767)
            throw OfficeError(QStringLiteral("数值超出短整型字段%1的范围：%2").arg(field.name).arg(n));   // the caller adds the file
        PX_put_data_short(px, data, len, short(n));
        break;
    }
    case ParadoxType::Long:
        PX_put_data_long(px, data, len, v.toInt());
        break;
    case ParadoxType::Currency:
    case ParadoxType::Number:
        PX_put_data_double(px, data, len, v.toDouble());
        break;
    case ParadoxType::Logical:
        PX_put_data_byte(px, data, len, v.toBool() ? 1 : 0);
        break;
    default:
        break;
    }
}

}  // namespace

QStringList ParadoxTable::columnNames() const
{
    QStringList names;
    for (const ParadoxField &f : fields)
        names << f.name;
    return names;
}

ParadoxTable ParadoxTable::read(const QString &path)
{
    // Tested first so that a missing file gets its own message; readParadoxRecords returns nothing
    // for it, just as for a damaged one.
    if (!QFile::exists(path))
        throw OfficeError(missingFileMessage(path));
    const std::optional<ParadoxRecords> raw = readParadoxRecords(path);
    if (!raw)
        throwDamaged(kParadoxKind, path);

    // Must come before any decoding, since readValue relies on these lengths.
    for (const pxfield_t &f : raw->fields)
        if (!lengthFitsType(f))
            throwDamaged(kParadoxKind, path);
    // The cell count is known from the header data, so an oversized table is charged to the budget
    // before any row is built. Text is charged as it is decoded, at two bytes per UTF-16 unit.
    ReadBudget budget = officeBudget(path);
    budget.addCells(qint64(raw->numRecords) * raw->fields.size());

    ParadoxTable table;
    for (const pxfield_t &f : raw->fields)
        table.fields << ParadoxField{decodeGbk(f.px_fname), typeOf(f.px_ftype), f.px_flen};
    PxDoc doc;   // only decodes values; the file was read by the child process
    for (int r = 0; r < raw->numRecords; ++r) {
        // The product is computed in qsizetype so that it cannot overflow an int in a large table.
        char *record = const_cast<char *>(raw->records.constData()) + qsizetype(r) * raw->recordSize;
        QVariantList row;
        int offset = 0;
        // The field lengths add up to recordSize, which was checked when the dump was parsed, so
        // the offset stays inside the record. Lengths 10, 4 and 8 give offsets 0, 10 and 14 in a
        // record of 22 bytes.
        for (const pxfield_t &f : raw->fields) {
            row << readValue(doc.px, record + offset, f);
            if (row.last().typeId() == QMetaType::QString)
                budget.addBytesProduced(2 * row.last().toString().size());
            offset += f.px_flen;
        }
        // True for rows 0, 1024, 2048 and so on, which keeps the cost of the clock low.
        if ((r & 1023) == 0)
            budget.checkTime();
        table.rows << row;
    }
    return table;
}

void ParadoxTable::write(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    if (fields.isEmpty() || fields.size() > 255)
        throw OfficeError(QStringLiteral("无法保存文件：%1（字段数不正确）").arg(name));
    // Refusing unsuitable fields here means that nothing has been created on disk yet.
    for (const ParadoxField &f : fields)
        if (!pxTypeOf(f.type) || (f.type == ParadoxType::Alpha && (f.length < 1 || f.length > 255)))
            throw OfficeError(QStringLiteral("无法保存文件：%1（字段%2的类型或宽度不能写入）").arg(name, f.name));

    // Written beside the target first and moved over it only when complete: a failed write
    // leaves the older table as it was.
    QTemporaryFile temp(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(name)));
    if (!temp.open())
        throw OfficeError(QStringLiteral("无法保存文件：%1（%2）").arg(name, temp.errorString()));
    // pxlib opens the file by name itself. Closing keeps the file and its name; it is removed when
    // temp is destroyed, unless auto-removal is switched off.
    temp.close();
    bool ok = false;
    QString failure;
    try {
        // Declared inside the try block so that it is destroyed, and the file closed, before the
        // replacement below, also when writeValue throws.
        PxDoc doc;
        const int n = int(fields.size());
        // Taken from the document's own allocator because pxlib will free it; for the same reason
        // the names are duplicated with PX_strdup, as fieldName lives for one pass of the loop.
        auto *pxFields = static_cast<pxfield_t *>(doc.px->malloc(doc.px, sizeof(pxfield_t) * n, "fields"));
        for (int i = 0; i < n; ++i) {   // pxlib owns and frees the field list
            const QByteArray fieldName = encodeGbk(fields[i].name, 25);
            pxFields[i].px_fname = PX_strdup(doc.px, fieldName.constData());
            pxFields[i].px_ftype = pxTypeOf(fields[i].type);
            pxFields[i].px_flen = widthOf(fields[i]);
            pxFields[i].px_fdc = 0;
        }
        if (PX_create_file(doc.px, pxFields, n, QFile::encodeName(temp.fileName()).constData(), pxfFileTypNonIndexDB) >= 0) {
            // From here on the destructor has to close the file as well.
            doc.open = true;
            PX_set_value(doc.px, "codepage", 936);
            const QByteArray tableName = encodeGbk(QFileInfo(path).completeBaseName(), 64);
            PX_set_tablename(doc.px, tableName.constData());
            QByteArray record(PX_get_recordsize(doc.px), '\0');
            ok = true;
            for (const QVariantList &row : rows) {
                // writeValue leaves blank fields untouched, so without this they would keep the
                // bytes of the previous row.
                record.fill('\0');
                int offset = 0;
                for (int i = 0; i < n; ++i) {
                    // A row shorter than the field list gives an invalid QVariant for the rest,
                    // which is stored as blank.
                    writeValue(doc.px, record.data() + offset, fields[i], row.value(i));
                    offset += widthOf(fields[i]);
                }
                if (PX_put_record(doc.px, record.data()) < 0) {
                    ok = false;
                    break;
                }
            }
        }
    } catch (const OfficeError &e) {   // a value the field cannot hold
        // ok may already be true here, since it is set before the rows are written; clearing it
        // keeps the half-written file from replacing the target.
        ok = false;
        failure = QStringLiteral("无法保存文件：%1（%2）").arg(name, e.message());
    }
    // the document is closed (and the file complete) once doc is gone
    if (ok && !replaceFileWith(temp.fileName(), path))
        failure = QStringLiteral("无法保存文件：%1（文件正在使用或没有写入权限）").arg(name);
    else if (ok)
        temp.setAutoRemove(false);
    // An empty failure with ok false means that pxlib refused the file or a record. In the failing
    // cases auto-removal is still on, so the temporary file goes away with temp.
    if (!ok || !failure.isEmpty())
        throw OfficeError(failure.isEmpty() ? QStringLiteral("无法保存文件：%1").arg(name) : failure);
    // the temporary file was private to its owner; a table is an ordinary file
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

int loadParadoxIntoTable(const db::Database &db, const QString &paradoxPath, const QString &tableName)
{
    // The name is pasted into the SQL text below, where it cannot be a bound parameter, so it has
    // to be a plain identifier.
    if (!db::Dialect::isPlainIdentifier(tableName))
        throw db::DbError(QStringLiteral("表名不合法：%1").arg(tableName));
    if (!db::SchemaRegistry::instance().knowsTable(tableName) && !db.tableExists(tableName))
        db::requireKnown(tableName);   // throws: neither declared nor present
    // Reached for a table that the registry declares but this database does not have.
    if (!db.tableExists(tableName))
        throw db::DbError(QStringLiteral("数据库中没有数据表：%1").arg(tableName));

    // Read completely before the transaction starts, so a damaged file fails before any row is
    // deleted.
    const ParadoxTable table = ParadoxTable::read(paradoxPath);
    const QStringList dbColumns = db.columns(tableName);
    QStringList columns;
    QList<int> sourceIndex;
    for (int i = 0; i < table.fields.size(); ++i) {
        const QString lower = table.fields[i].name.toLower();
        // Fields are matched by lower-case name, and the first of several equal names wins. Fields
        // Code, NAME, code against columns code and name give columns code, name and sourceIndex
        // 0, 1.
        if (dbColumns.contains(lower) && db::Dialect::isPlainIdentifier(lower) && !columns.contains(lower)) {
            columns << lower;
            sourceIndex << i;
        }
    }
    if (columns.isEmpty())
        throw OfficeError(QStringLiteral("文件%1与数据表%2没有相同的字段").arg(QFileInfo(paradoxPath).fileName(), tableName));

    // With columns code and name the list reads "(code,name) values (?,?)"; the parameters below
    // follow the same order through sourceIndex.
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(tableName, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
    // The delete and the inserts belong together: an exception leaves before commit() and the old
    // rows remain.
    db::Transaction tx(db);
    db.execute(QStringLiteral("delete from %1").arg(tableName));
    for (const QVariantList &row : table.rows) {
        QVariantList params;
        for (int i : sourceIndex) {
            const QVariant &v = row.value(i);
            switch (v.typeId()) {   // dates as ISO text, as everywhere in the database
            case QMetaType::QDate: params << v.toDate().toString(Qt::ISODate); break;
            case QMetaType::QTime: params << v.toTime().toString(QStringLiteral("HH:mm:ss")); break;
            case QMetaType::QDateTime: params << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); break;
            case QMetaType::Bool: params << (v.toBool() ? 1 : 0); break;
            default: params << v;
            }
        }
        db.execute(insert, params);
    }
    tx.commit();
    return int(table.rows.size());
}

QStringList startupDictionaryTables()
{
    return {QStringLiteral("JC_AssetCatalog"), QStringLiteral("JC_FinancesAttach"), QStringLiteral("JC_IndustrySort"),
            QStringLiteral("dict_TB_HxJQ")};
}

QStringList loadStartupDictionaries(const db::Database &db, const QString &folder)
{
    QStringList failures;
    const QDir dir(folder);
    for (const QString &table : startupDictionaryTables()) {
        QString file;
        // Names are compared by hand so that the case does not matter on a case-sensitive file
        // system either. If several files match, the last one listed is taken.
        for (const QString &candidate : dir.entryList(QDir::Files))
            if (candidate.compare(table + QStringLiteral(".db"), Qt::CaseInsensitive) == 0)
                file = dir.filePath(candidate);
        // Caught per table, so one failing dictionary does not stop the ones after it. A missing
        // file is thrown inside the block to be reported the same way.
        try {
            if (file.isEmpty())
                throw OfficeError(missingFileMessage(table + QStringLiteral(".DB")));
            loadParadoxIntoTable(db, file, table);
        } catch (const OfficeError &e) {
            failures << e.message();
        } catch (const db::DbError &e) {
            failures << e.message();
        }
    }
    return failures;
}

}  // namespace quorin::office
