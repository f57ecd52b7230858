#pragma once
// Files of the transfer tests: backup files built byte by byte, and the changes that damage them.

#include <QByteArray>
#include <QString>

#include "transfer/logic/BackupFormat.h"

namespace quorin::transfer::test {

// The file with its check value made again over the changed bytes (the last 4 bytes replaced).
QByteArray Resealed(const QByteArray &file);
// A little-endian int32.
QByteArray Int32(qint32 v);
// A String of the format: its length, then the bytes.
QByteArray Str(const QByteArray &s);
// The header of a file of a version and its flag bytes.
QByteArray Header(qint32 version, const QByteArray &flags);
// The file's bytes with the 4 bytes at `at` replaced by the int32.
QByteArray WithInt32(QByteArray file, qsizetype at, qint32 v);
// Writes bytes to a file; the path.
QString WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);
// A written backup file read whole, and one of its tables by name (any case; null when missing).
BackupContent ReadBackupFile(const QString &path);
const FileTable *FileTableOf(const BackupContent &content, const QString &name);
// A text value of a table's row by field name (any case), decoded; empty for a null or no such field.
QString FileRowValue(const FileTable &table, int row, const QString &field);

// A table of string rows, "name" the field, enough to pass 2 kilobytes with `rows` rows.
FileTable TextTable(const QString &name, int rows, const QString &prefix = QStringLiteral("行"));

}  // namespace quorin::transfer::test
