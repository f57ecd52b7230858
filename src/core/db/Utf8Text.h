#pragma once
// A text kept as the UTF-8 bytes SQLite holds it in, for a value that is only passed from one
// table to another: it is read without the round trip through UTF-16 (sqlite3_column_text16, then
// the encoder again when it is bound) that a QString costs per value. The batch insert writes it as
// text on both engines; toString() of its QVariant gives the text for any other reader. It is no
// value for the layer's statements (IsPlainValue): pass those a QString.

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace quorin::db {

struct Utf8Text {
    QByteArray bytes;   // never null: an empty text is an empty array

    QString toString() const { return QString::fromUtf8(bytes); }
    friend bool operator==(const Utf8Text &a, const Utf8Text &b) { return a.bytes == b.bytes; }
};

// A QVariant holding the text of the UTF-8 bytes.
QVariant Utf8TextValue(const QByteArray &bytes);

// The text a QVariant holds as UTF-8, or nullptr for a value of another type.
const Utf8Text *Utf8TextOf(const QVariant &value);

// A column of the row SQLite stepped to, as Database::sqliteColumnValue reads it, except that a
// text is kept as its UTF-8 (a Utf8Text). Read into `into`, whose bytes are written over when it
// held a Utf8Text no other value shares (a reader row after row allocates nothing then).
QVariant SqliteColumnUtf8(sqlite3_stmt *statement, int column);
void ReadSqliteColumnUtf8(sqlite3_stmt *statement, int column, QVariant &into);

// refuseNulText (Database.h) for a value the batch insert could not write because its text holds
// a NUL, of either text type.
void RefuseNulValue(const QVariant &value, const QString &name);

}  // namespace quorin::db

Q_DECLARE_TYPEINFO(quorin::db::Utf8Text, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(quorin::db::Utf8Text)
