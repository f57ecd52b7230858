#include "core/db/EngineValues.h"

#include <QLocale>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

#include "core/db/Database.h"

namespace quorin::db {

bool IsPlainValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QByteArray:
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    default:
        return value.isNull();
    }
}

void AppendUtf8(QByteArray &out, QStringView text, QStringEncoder &encoder)
{
    const qsizetype at = out.size();
    out.resize(at + encoder.requiredSpace(text.size()));
    char *end = encoder.appendToBuffer(out.data() + at, text);
    out.resize(end - out.constData());
}

int BindSqliteValue(sqlite3_stmt *statement, int position, const QVariant &value, QByteArray &buffer, QStringEncoder &encoder)
{
    const auto bindText = [&](QStringView text) {
        buffer.resize(0);   // (keeps its room)
        AppendUtf8(buffer, text, encoder);
        if (std::memchr(buffer.constData(), 0, size_t(buffer.size())))
            return kTextHoldsNul;
        return sqlite3_bind_text64(statement, position, buffer.constData(), sqlite3_uint64(buffer.size()), SQLITE_STATIC, SQLITE_UTF8);
    };
    if (value.isNull())   // (a number's QVariant may be null too)
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        return text.isNull() ? sqlite3_bind_null(statement, position) : bindText(text);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        return bytes.isNull() ? sqlite3_bind_null(statement, position)
                              : sqlite3_bind_blob64(statement, position, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
    }
    default: {
        const QVariant converted = bindable(value);
        if (isNullValue(converted))
            return sqlite3_bind_null(statement, position);
        if (converted.typeId() == QMetaType::Int)   // a bool
            return sqlite3_bind_int64(statement, position, converted.toLongLong());
        return bindText(converted.toString());
    }
    }
}

namespace {

void appendDouble(QByteArray &out, double d, bool integerTarget)
{
    if (std::isnan(d))
        out.append("NaN");
    else if (std::isinf(d))
        out.append(d < 0 ? "-Infinity" : "Infinity");
    else if (integerTarget)
        out.append(QByteArray::number(static_cast<qlonglong>(std::llround(d))));
    else if (d == 0)
        out.append('0');
    else
        out.append(QString::number(d, 'f', QLocale::FloatingPointShortest).toLatin1());
}

}  // namespace

int AppendPgValueText(QByteArray &out, const QVariant &value, bool integerTarget, QStringEncoder &encoder)
{
    const auto appendText = [&](QStringView text) {
        const qsizetype at = out.size();
        AppendUtf8(out, text, encoder);
        if (std::memchr(out.constData() + at, 0, size_t(out.size() - at))) {
            out.truncate(at);
            return kTextHoldsNul;
        }
        return 1;
    };
    if (value.isNull())   // (a number's QVariant may be null too)
        return 0;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isNull())
            return 0;
        return appendText(text);
    }
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        out.append(QByteArray::number(value.toLongLong()));
        return 1;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        out.append(QByteArray::number(value.toULongLong()));
        return 1;
    case QMetaType::Double:
    case QMetaType::Float:
        appendDouble(out, value.toDouble(), integerTarget);
        return 1;
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        if (bytes.isNull())
            return 0;
        out.append("\\x", 2);
        out.append(bytes.toHex());
        return 1;
    }
    default: {
        const QVariant converted = bindable(value);
        if (isNullValue(converted))
            return 0;
        if (converted.typeId() == QMetaType::Int)   // a bool
            out.append(QByteArray::number(converted.toLongLong()));
        else
            return appendText(converted.toString());
        return 1;
    }
    }
}

}  // namespace quorin::db
