/*
 * Moves SQLite texts into QVariants as raw UTF-8 bytes and back out again. Readers fill a Utf8Text
 * held inside the variant, reusing its buffer where possible, and Utf8TextOf gives access to those
 * bytes without a copy.
 */
#include "core/db/Utf8Text.h"

#include <cstring>
#include <sqlite3.h>

#include "core/db/Database.h"

namespace quorin::db {

namespace {

// The QMetaType of the type, its conversion to a text registered once.
QMetaType utf8TextType()
{
    // The static runs the registration once, at first use. Variants built here go through this
    // function, so their toString() finds the converter.
    static const QMetaType type = [] {
        QMetaType::registerConverter<Utf8Text, QString>(&Utf8Text::toString);
        return QMetaType::fromType<Utf8Text>();
    }();
    return type;
}

}  // namespace

QVariant Utf8TextValue(const QByteArray &bytes)
{
    QVariant value(utf8TextType());
    // A null array is replaced by an empty one to keep the rule that bytes is never null.
    static_cast<Utf8Text *>(value.data())->bytes = bytes.isNull() ? QByteArray("", 0) : bytes;
    return value;
}

const Utf8Text *Utf8TextOf(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<Utf8Text>())
        return nullptr;
    return static_cast<const Utf8Text *>(value.constData());
}

QVariant SqliteColumnUtf8(sqlite3_stmt *statement, int column)
{
    QVariant value;
    ReadSqliteColumnUtf8(statement, column, value);
    return value;
}

void ReadSqliteColumnUtf8(sqlite3_stmt *statement, int column, QVariant &into)
{
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        into = Database::sqliteColumnValue(statement, column);
        return;
    }
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // Asked after sqlite3_column_text, so the length counts UTF-8 bytes.
    const int length = sqlite3_column_bytes(statement, column);
    if (into.metaType() != QMetaType::fromType<Utf8Text>())
        into = QVariant(utf8TextType());
    QByteArray &bytes = static_cast<Utf8Text *>(into.data())->bytes;
    // Writing in place is allowed only when no other value shares the buffer.
    if (length > 0 && bytes.isDetached() && bytes.capacity() >= length) {
        bytes.resize(length);
        std::memcpy(bytes.data(), text, size_t(length));
    } else {
        bytes = QByteArray(text ? text : "", length);
    }
}

void RefuseNulValue(const QVariant &value, const QString &name)
{
    if (const Utf8Text *text = Utf8TextOf(value)) {
        // The length is passed explicitly, so a NUL in the middle is found.
        if (std::memchr(text->bytes.constData(), 0, size_t(text->bytes.size())))
            refuseNulText(QVariant(text->toString()), name);
        return;
    }
    refuseNulText(value, name);
}

}  // namespace quorin::db
