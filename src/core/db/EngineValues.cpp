/*
 * Turns QVariant values into what the engines' own interfaces take: a parameter bound to a SQLite
 * statement, or PostgreSQL's text form appended to a byte array. Both paths switch on the type
 * read from the QVariant's internals, and types without a case of their own go through bindable().
 * Text is tried with a quick encoder first and handed to the caller's QStringEncoder when a
 * surrogate turns up. A NUL found on the way ends the call with kTextHoldsNul. SQLite keeps
 * pointing into the caller's buffer after a bind, so that buffer must stay untouched while the
 * parameter is in use.
 */
#include "core/db/EngineValues.h"

#include <QLocale>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

#include "core/db/Database.h"
#include "core/db/Utf8Text.h"

namespace quorin::db {

namespace {

// The value's type as the fast paths tell them apart, UnknownType for a null value, without the
// calls QVariant::isNull() and typeId() cost per value: the type and the null mark are read from
// the value itself. (isNull() also calls a null pointer null: the branches of the other types,
// pointers among them, still ask it.)
int plainTypeOf(const QVariant &value)
{
    // The mark is also set on a null that has a type, so a null int comes out as UnknownType and
    // not as Int.
    const QVariant::Private &d = value.data_ptr();
    return d.is_null ? int(QMetaType::UnknownType) : d.typeId();
}

// Reads the stored object with no check or conversion: T must be exactly the type plainTypeOf()
// reported, and the reference lasts only as long as the value.
template <typename T>
const T &held(const QVariant &value)
{
    return *static_cast<const T *>(value.constData());
}

// The text's UTF-8 written into `buffer` from `at` on (grown as needed, never shrunk): its length,
// or kTextHoldsNul. The buffer's size may exceed what was written.
qsizetype writeUtf8(QByteArray &buffer, qsizetype at, QStringView text, QStringEncoder &encoder)
{
    // Three bytes is the most a UTF-16 unit outside the surrogates needs, so EncodeUtf8 can write
    // without bounds checks.
    const qsizetype room = at + 3 * text.size();
    if (buffer.size() < room)
        buffer.resize(room);
    char *start = buffer.data() + at;
    bool nul = false;
    char *end = EncodeUtf8(start, text, nul);
    if (!end) {
        const qsizetype need = at + encoder.requiredSpace(text.size());
        if (buffer.size() < need)
            buffer.resize(need);
        // The resize may have moved the bytes, so the start is taken again. The encoder then
        // begins at the first unit, overwriting what the quick pass left.
        start = buffer.data() + at;
        end = encoder.appendToBuffer(start, text);
        // The quick pass stopped at the surrogate, so its NUL flag covers just the units before
        // it; the whole output is searched instead.
        nul = std::memchr(start, 0, size_t(end - start)) != nullptr;
    }
    return nul ? qsizetype(kTextHoldsNul) : qsizetype(end - start);
}

// True when the bytes are well-formed UTF-8 (no overlong form, surrogate or code past U+10FFFF),
// as PostgreSQL takes a text.
bool wellFormedUtf8(const QByteArray &bytes)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *const end = at + bytes.size();
    while (at != end) {
        const unsigned char c = *at++;
        if (c < 0x80)
            continue;
        int more;
        // The narrowed ranges shut out bad codes at the second byte: E0 80 would be overlong, ED
        // A0 begins a surrogate, and F4 90 lies past U+10FFFF.
        unsigned char low = 0x80, high = 0xbf;   // the range of the byte after the first
        if (c >= 0xc2 && c <= 0xdf)
            more = 1;
        else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            low = c == 0xe0 ? 0xa0 : 0x80;
            high = c == 0xed ? 0x9f : 0xbf;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            low = c == 0xf0 ? 0x90 : 0x80;
            high = c == 0xf4 ? 0x8f : 0xbf;
        } else
            return false;
        // The length test comes first, so a sequence cut off at the end (a lone C2, with 0 bytes
        // left and 1 wanted) is refused before its next byte is read.
        if (end - at < more || *at < low || *at > high)
            return false;
        for (int i = 1; i < more; ++i)
            if ((at[i] & 0xc0) != 0x80)
                return false;
        at += more;
    }
    return true;
}

}  // namespace

// Works unit by unit with no terminator written. On nullptr, part of the text is already at `out`
// and `nul` speaks for that part alone, so the caller must encode again from the start. `nul` is
// only ever set here, never cleared: the caller passes it in as false.
char *EncodeUtf8(char *out, QStringView text, bool &nul)
{
    const char16_t *const end = text.utf16() + text.size();
    for (const char16_t *at = text.utf16(); at != end; ++at) {
        // four ASCII units at a time, as most values are (codes, dates, numbers written out)
        while (end - at >= 4) {
            quint64 four;
            std::memcpy(&four, at, sizeof four);
            // The mask covers the bits above 0x7f in each 16-bit unit, so one test finds a
            // non-ASCII unit among the four, whatever the byte order.
            if (four & 0xff80ff80ff80ff80ULL)
                break;
            // A zero unit passes the mask as ASCII, so NUL needs its own test.
            nul = nul || !at[0] || !at[1] || !at[2] || !at[3];
            out[0] = char(at[0]);
            out[1] = char(at[1]);
            out[2] = char(at[2]);
            out[3] = char(at[3]);
            out += 4;
            at += 4;
        }
        // A text whose last units went four at a time ends here; going on would read past it and
        // step over `end`.
        if (at == end)
            break;
        // Two bytes reach U+07FF and three the rest: U+00E9 becomes C3 A9, U+4E2D becomes E4 B8
        // AD.
        const char16_t c = *at;
        if (c < 0x80) {
            nul = nul || c == 0;
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xc0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3f));
        } else if (c >= 0xd800 && c <= 0xdfff) {
            return nullptr;
        } else {
            *out++ = char(0xe0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

bool IsPlainValue(const QVariant &value)
{
    switch (plainTypeOf(value)) {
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
        // Another type is still taken when it is null, since it is stored as NULL without any
        // conversion.
        return value.isNull();
    }
}

void AppendUtf8(QByteArray &out, QStringView text, QStringEncoder &encoder)
{
    // Grows to the encoder's worst case, then cuts back to the end it reports; that end is
    // measured from the start of `out`, so the earlier bytes stay counted.
    const qsizetype at = out.size();
    out.resize(at + encoder.requiredSpace(text.size()));
    char *end = encoder.appendToBuffer(out.data() + at, text);
    out.resize(end - out.constData());
}

// Texts are bound from `buffer`, blobs from the value's own bytes. Both are passed as
// SQLITE_STATIC, which tells SQLite not to copy, so a blob's value must outlive the statement's
// use of it, and parameters in use together need separate buffers.
int BindSqliteValue(sqlite3_stmt *statement, int position, const QVariant &value, QByteArray &buffer, QStringEncoder &encoder)
{
    const auto bindText = [&](QStringView text) {
        const qsizetype length = writeUtf8(buffer, 0, text, encoder);
        if (length == kTextHoldsNul)
            return kTextHoldsNul;
        // (constData() of an empty buffer is "", never null, so an empty text stays a text)
        return sqlite3_bind_text64(statement, position, buffer.constData(), sqlite3_uint64(length), SQLITE_STATIC, SQLITE_UTF8);
    };
    switch (plainTypeOf(value)) {
    case QMetaType::UnknownType:   // null (a number's QVariant may be null too)
        return sqlite3_bind_null(statement, position);
    case QMetaType::QString: {
        const QString &text = held<QString>(value);
        // A QVariant holding a null QString does not carry the null mark itself, so the string is
        // asked too. An empty but non-null one is bound as ''.
        return text.isNull() ? sqlite3_bind_null(statement, position) : bindText(text);
    }
    case QMetaType::Int:
        return sqlite3_bind_int64(statement, position, held<int>(value));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, position, held<qlonglong>(value));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, held<double>(value));
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray &bytes = held<QByteArray>(value);
        // An empty, non-null array has a non-null constData() and so becomes a zero-length blob,
        // not NULL.
        return bytes.isNull() ? sqlite3_bind_null(statement, position)
                              : sqlite3_bind_blob64(statement, position, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
    }
    default: {
        if (const Utf8Text *text = Utf8TextOf(value)) {   // copied as it is, past the encoder
            const qsizetype length = text->bytes.size();
            // Checked before the copy, so a refused text leaves the buffer as it was.
            if (std::memchr(text->bytes.constData(), 0, size_t(length)))
                return kTextHoldsNul;
            if (buffer.size() < length)
                buffer.resize(length);
            std::memcpy(buffer.data(), text->bytes.constData(), size_t(length));
            return sqlite3_bind_text64(statement, position, buffer.constData(), sqlite3_uint64(length), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (value.isNull())
            return sqlite3_bind_null(statement, position);
        const QVariant converted = bindable(value);
        if (isNullValue(converted))
            return sqlite3_bind_null(statement, position);
        if (converted.typeId() == QMetaType::Int)   // a bool
            return sqlite3_bind_int64(statement, position, converted.toLongLong());
        // The converted string is a temporary; bindText() has it encoded into the buffer before it
        // goes away.
        return bindText(converted.toString());
    }
    }
}

namespace {

// NaN and the infinities are sorted out first because llround() has no defined result for them.
// With integerTarget, 2.5 gives 3 and -2.5 gives -3. The test for zero also catches negative zero,
// which is written without its sign, and 1e20 comes out as 1 followed by twenty zeros.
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
        const qsizetype length = writeUtf8(out, at, text, encoder);
        // Drops the spare room writeUtf8() leaves: two ASCII letters at offset 10 grow `out` to 16
        // bytes or more, and it is cut to 12. For a NUL it goes back to its old length.
        out.truncate(length == kTextHoldsNul ? at : at + length);
        return length == kTextHoldsNul ? kTextHoldsNul : 1;
    };
    switch (plainTypeOf(value)) {
    case QMetaType::UnknownType:   // null (a number's QVariant may be null too)
        return 0;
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
    // Unsigned types are read as unsigned, so a value above the signed 64-bit maximum keeps its
    // digits.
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
        // Bytes 01 ff are written as \x01ff; an empty, non-null array leaves just \x, which is an
        // empty bytea and not NULL.
        out.append("\\x", 2);
        out.append(bytes.toHex());
        return 1;
    }
    default: {
        if (const Utf8Text *text = Utf8TextOf(value)) {
            if (!wellFormedUtf8(text->bytes))   // written as the text Qt reads of it
                return appendText(text->toString());
            // A zero byte is well-formed UTF-8 and passes the test above, so it is looked for
            // separately, before anything is appended.
            if (std::memchr(text->bytes.constData(), 0, size_t(text->bytes.size())))
                return kTextHoldsNul;
            out.append(text->bytes);
            return 1;
        }
        if (value.isNull())
            return 0;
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
