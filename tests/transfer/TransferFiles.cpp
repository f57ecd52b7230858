/*
 * Builds, damages and reads back backup files for the transfer tests. Length-prefixed strings and
 * headers are put together from little-endian integers, so a test can alter a chosen field;
 * Resealed() then makes the trailing check value fit again, which lets the damage get past that
 * check to the code behind it.
 */
#include "TransferFiles.h"

#include <QFile>
#include <QtEndian>

#include "core/util/Gbk.h"

namespace quorin::transfer::test {

QByteArray Int32(qint32 v)
{
    char w[4];
    qToLittleEndian<qint32>(v, w);
    return QByteArray(w, 4);
}

QByteArray Str(const QByteArray &s)
{
    return Int32(qint32(s.size())) + s;
}

QByteArray Header(qint32 version, const QByteArray &flags)
{
    return BackupSignature() + Int32(version) + Int32(qint32(flags.size())) + flags;
}

// The check value covers all bytes but the last four: for a 100-byte file it is computed over
// bytes 0 to 95 and stored in 96 to 99.
QByteArray Resealed(const QByteArray &file)
{
    const QByteArray content = file.left(file.size() - 4);
    char w[4];
    qToLittleEndian<quint32>(CheckValueOf(content), w);
    return content + QByteArray(w, 4);
}

QByteArray WithInt32(QByteArray file, qsizetype at, qint32 v)
{
    file.replace(at, 4, Int32(v));
    return file;
}

QString WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

BackupContent ReadBackupFile(const QString &path) { return ReadBackupBytes(ReadFile(path)); }

const FileTable *FileTableOf(const BackupContent &content, const QString &name)
{
    for (const FileTable &t : content.tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString FileRowValue(const FileTable &table, int row, const QString &field)
{
    for (qsizetype i = 0; i < table.fields.size(); ++i)
        if (table.fields.at(i).name.compare(field, Qt::CaseInsensitive) == 0) {
            // value() returns a default-constructed element for a row or cell out of range, where
            // at() would assert.
            const FileValue &v = table.rows.value(row).value(i);
            return v.null ? QString() : DecodeGbk(v.bytes);
        }
    return {};
}

FileTable TextTable(const QString &name, int rows, const QString &prefix)
{
    FileTable t;
    t.name = name;
    t.rowCount = rows;
    t.fields = {{QStringLiteral("name"), ftString}};
    // The number is padded to five digits, so row 7 with the prefix 行 reads 行00007 and rows below
    // 100000 have equal length.
    for (int i = 0; i < rows; ++i)
        t.rows.append({FileValue::Text(ToGbk(QStringLiteral("%1%2").arg(prefix).arg(i, 5, 10, QLatin1Char('0'))))});
    return t;
}

}  // namespace quorin::transfer::test
