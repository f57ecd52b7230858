#include "core/data/FieldChecks.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin {

namespace {

// How much of an offending text a message repeats.
constexpr int kQuotedChars = 30;

QString quoted(const QString &text)
{
    const QString t = text.trimmed();
    return t.size() > kQuotedChars ? t.left(kQuotedChars) + QStringLiteral("…") : t;
}

// What is wrong with a number, after the text that repeats it.
QString amountHint(AmountProblem problem, int decimals)
{
    switch (problem) {
    case AmountProblem::TooManyDecimals:
        return decimals > 0 ? QStringLiteral("（最多%1位小数）").arg(decimals) : QStringLiteral("（不能有小数）");
    case AmountProblem::OutOfRange:
        return QStringLiteral("（绝对值须小于10万亿）");
    case AmountProblem::TooManyDigits:
        return QStringLiteral("（最多%1位有效数字）").arg(kAmountDigits);
    case AmountProblem::NotANumber:
    case AmountProblem::None:
        break;
    }
    return {};
}

Refusal amountRefusal(const QString &noun, const QString &text, const FieldName &field, AmountProblem problem,
                      int decimals)
{
    return Refusal(QStringLiteral("%1不是有效的%2：%3").arg(field.caption, noun, quoted(text)) + amountHint(problem, decimals),
                   field.column);
}

double checked(const QString &text, const FieldName &field, int decimals, const QString &noun)
{
    const AmountReading reading = ReadAmount(text, decimals);
    if (!reading.ok())
        throw amountRefusal(noun, text, field, reading.problem, decimals);
    return reading.value;
}

// The decimals written after the point of a plain decimal number.
int decimalsOf(const QString &plain)
{
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(plain.size() - dot - 1);
}

// The digits of a plain decimal number from its first non-zero one on.
int significantDigitsOf(const QString &plain)
{
    int digits = 0;
    for (const QChar c : plain) {
        if (c.isDigit() && (digits > 0 || c != QLatin1Char('0')))
            ++digits;
    }
    return digits;
}

// A text column's value: its characters, and its length where the column has one (the
// characters first).
void checkText(const QString &text, const db::ColumnDef &column, const FieldName &field)
{
    if (column.size > 0)
        CheckLength(text, field, column.size);
    else
        CheckText(text, field);
}

// A number for a float column: finite and within the amount limit.
void checkFloat(double number, const FieldName &field)
{
    const AmountReading reading = ReadAmount(number, kAnyDecimals);
    if (!reading.ok())
        throw amountRefusal(QStringLiteral("金额"), NumberText(number), field, reading.problem, 0);
}

void checkColumnValue(const db::ColumnDef &column, const QVariant &value, const FieldName &field)
{
    switch (column.type) {
    case db::ColumnType::Text:
        if (value.typeId() == QMetaType::QString) {
            // the text as the value holds it, not a copy: every received row passes here
            checkText(*static_cast<const QString *>(value.constData()), column, field);
        } else if (column.size > 0 && value.canConvert<QString>()) {
            checkText(value.toString(), column, field);
        }
        return;
    case db::ColumnType::Float: {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (!isNumber)
            return;   // a text the engine converts, or refuses itself
        checkFloat(number, field);
        return;
    }
    case db::ColumnType::Integer: {
        bool isNumber = false;
        const qint64 number = value.toLongLong(&isNumber);
        if (isNumber && (number < kIntegerMin || number > kIntegerMax))
            throw Refusal(QStringLiteral("%1不是有效的整数：%2（须在%3～%4之间）")
                              .arg(field.caption)
                              .arg(number)
                              .arg(kIntegerMin)
                              .arg(kIntegerMax),
                          field.column);
        return;
    }
    case db::ColumnType::Identity:
    case db::ColumnType::Blob:
        return;
    }
}

}  // namespace

namespace {

// The value of a plain decimal number (IsNumberStr, trimmed), as QString::toDouble reads it: the
// nearest double. Read from its ASCII characters directly, without the text's conversion that
// toDouble makes first (a package of thousands of cards brings a dozen figures a card).
double plainNumberValue(const QString &plain)
{
    char digits[64];
    if (plain.size() < qsizetype(sizeof digits)) {
        for (qsizetype i = 0; i < plain.size(); ++i)
            digits[i] = char(plain.at(i).unicode());
        double value = 0;
        const auto [end, error] = std::from_chars(digits, digits + plain.size(), value);
        if (error == std::errc() && end == digits + plain.size())
            return value;
    }
    return plain.toDouble();   // (out of range: infinite or zero, as toDouble gives it)
}

}  // namespace

AmountReading ReadAmount(const QString &text, int decimals)
{
    if (!IsNumberStr(text))
        return {0, AmountProblem::NotANumber};
    const QString plain = text.trimmed();
    const double value = plainNumberValue(plain) + 0.0;   // no "-0"
    // the range first: a long number is out of range before its decimals count
    if (!std::isfinite(value) || std::fabs(value) >= kAmountLimit)
        return {0, AmountProblem::OutOfRange};
    if (decimalsOf(plain) > decimals)
        return {0, AmountProblem::TooManyDecimals};
    if (significantDigitsOf(plain) > kAmountDigits)
        return {0, AmountProblem::TooManyDigits};
    return {value, AmountProblem::None};
}

AmountReading ReadAmount(double value, int decimals)
{
    if (std::isnan(value))
        return {0, AmountProblem::NotANumber};
    if (!std::isfinite(value) || std::fabs(value) >= kAmountLimit)
        return {0, AmountProblem::OutOfRange};
    // a value read from text with at most `decimals` decimals survives being written with them
    if (decimals != kAnyDecimals && RoundTo(value, decimals) != value)
        return {0, AmountProblem::TooManyDecimals};
    return {value + 0.0, AmountProblem::None};
}

double CheckedAmount(const QString &text, const FieldName &field, int decimals)
{
    return checked(text, field, decimals, QStringLiteral("金额"));
}

double CheckedFigure(const QString &text, const FieldName &field, int decimals)
{
    return checked(text, field, decimals, QStringLiteral("数值"));
}

double CheckedAmount(const QString &text, const FieldName &field, int decimals, const QString &ownMessage)
{
    const AmountReading reading = ReadAmount(text, decimals);
    if (!reading.ok())
        throw Refusal(ownMessage, field.column);
    return reading.value;
}

void CheckAmountValue(double value, const FieldName &field, int decimals, const QString &ownMessage)
{
    if (!ReadAmount(value, decimals).ok())
        throw Refusal(ownMessage, field.column);
}

QString CheckedDate(const QString &text, const FieldName &field, EmptyDate empty)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?: (\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (empty == EmptyDate::Allowed)
            return {};
        throw Refusal(QStringLiteral("请输入%1！").arg(field.caption), field.column);
    }
    // a plain day of the calendar, what nearly every value is (an import checks one for each of
    // its rows), is read without the pattern; anything else goes the long way, refusals and all
    if (t.size() == 10 && t.at(4) == u'-' && t.at(7) == u'-') {
        int parts[3] = {0, 0, 0};
        bool digits = true;
        for (qsizetype i = 0; i < 10 && digits; ++i) {
            if (i == 4 || i == 7)
                continue;
            const char16_t c = t.at(i).unicode();
            digits = c >= u'0' && c <= u'9';
            int &part = parts[i < 4 ? 0 : i < 7 ? 1 : 2];
            part = part * 10 + (c - u'0');
        }
        if (digits && QDate(parts[0], parts[1], parts[2]).isValid())
            return t;
    }
    const QRegularExpressionMatch m = iso.match(t);
    const QDate date = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    const bool timeOk = !m.hasMatch() || m.captured(4).isEmpty()
                        || QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()).isValid();
    if (!date.isValid() || !timeOk) {
        // written as a date but not in the calendar: the clerk is told what is wrong with the day,
        // not sent to the format he kept
        const int year = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int month = m.hasMatch() ? m.captured(2).toInt() : 0;
        QString why = QStringLiteral("应为YYYY-MM-DD");
        if (m.hasMatch() && timeOk && year > 0) {
            if (month < 1 || month > 12)
                why = QStringLiteral("月份应为01至12");
            else
                why = QStringLiteral("%1年%2月没有%3日").arg(year).arg(month).arg(m.captured(3).toInt());
        }
        throw Refusal(QStringLiteral("%1不是有效的日期：%2（%3）").arg(field.caption, quoted(t), why), field.column);
    }
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

int TextLength(const QString &text)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // the low half of a pair follows its high half and adds nothing
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++length;
    }
    return length;
}

bool HasControlCharacters(const QString &text)
{
    // the control characters are U+0000-U+001F and U+007F-U+009F; TAB, LF and CR are kept
    const auto control = [](char16_t u) {
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7f && u <= 0x9f);
    };
    const char16_t *at = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = at + text.size();
#if defined(__SSE2__)
    // Every received text passes here: eight characters are told apart at a time, and only eight
    // that hold one below U+0020 or from U+007F to U+009F are looked at one by one. (The compares
    // are signed: each side is moved by 0x8000 to compare as unsigned.)
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i below = _mm_set1_epi16(short(0x20 ^ 0x8000));
    const __m128i del = _mm_set1_epi16(0x7f);
    const __m128i span = _mm_set1_epi16(short(0x21 ^ 0x8000));
    for (; end - at >= 8; at += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i low = _mm_cmplt_epi16(_mm_xor_si128(eight, flip), below);
        const __m128i high = _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(eight, del), flip), span);
        if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0 && std::any_of(at, at + 8, control))
            return true;
    }
#endif
    return std::any_of(at, end, control);
}

void CheckText(const QString &text, const FieldName &field)
{
    if (HasControlCharacters(text))
        throw Refusal(QStringLiteral("%1中含有不能保存的控制字符，请删去后重新输入。").arg(field.caption), field.column);
}

void CheckLength(const QString &text, const FieldName &field, int maxChars)
{
    CheckText(text, field);
    // no text has more characters than UTF-16 units: one that fits by them is not counted
    if (text.size() <= maxChars)
        return;
    const int length = TextLength(text);
    if (length > maxChars)
        throw Refusal(QStringLiteral("%1不能超过%2个字符（现有%3个字符）").arg(field.caption).arg(maxChars).arg(length),
                      field.column);
}

FieldName FieldOf(const FieldCaptions &captions, const QString &column)
{
    const QString caption = captions.value(column);
    return {column, caption.isEmpty() ? column : caption};
}

void CheckRowValues(const QString &table, const QStringList &columns, const QVariantList &values,
                    const FieldCaptions &captions)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    if (!def)
        return;
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        const QString name = columns.at(i).toLower();
        const db::ColumnDef *column = def->column(name);
        if (!column || db::isNullValue(values.at(i)))
            continue;
        checkColumnValue(*column, values.at(i), FieldOf(captions, name));
    }
}

QString ReceivedRowText(const QString &table, const ReceivedRow &from)
{
    QString named = from.source;
    if (named.isEmpty()) {
        const db::TableDef *def = db::SchemaRegistry::instance().find(table.toLower());
        named = def && !def->caption.isEmpty() && def->caption != table ? QStringLiteral("%1（%2）").arg(table, def->caption)
                                                                        : table;
    }
    if (!from.rowName.isEmpty())
        return QStringLiteral("表%1中%2的行：").arg(named, from.rowName);
    return QStringLiteral("表%1第%2行：").arg(named).arg(from.row);
}

void CheckReceivedRow(const QString &table, const QStringList &columns, const QVariantList &values,
                      const ReceivedRow &from, const FieldCaptions &captions)
{
    ReceivedRowCheck(table, columns, captions).check(values, from);
}

ReceivedRowCheck::ReceivedRowCheck(const QString &table, const QStringList &columns, const FieldCaptions &captions)
    : m_table(table)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table.toLower());
    if (!def)
        return;
    for (const QString &c : columns) {
        const QString name = c.toLower();
        m_columns << def->column(name);
        m_fields << FieldOf(captions, name);
    }
}

void ReceivedRowCheck::check(const QVariantList &values, const ReceivedRow &from) const
{
    check(std::span<const QVariant>(values.constData(), std::size_t(values.size())), from);
}

void ReceivedRowCheck::check(std::span<const QVariant> values, const ReceivedRow &from) const
{
    try {
        for (qsizetype i = 0; i < m_columns.size() && i < qsizetype(values.size()); ++i) {
            const db::ColumnDef *column = m_columns.at(i);
            const QVariant &value = values[std::size_t(i)];
            if (!column)
                continue;
            // A text in a text column and a double in a float column, the values of nearly every
            // received row, are told from the value itself: asking the value whether it is null,
            // its type and its number costs a call each, and a backup brings millions of values.
            const QVariant::Private &held = value.data_ptr();
            if (held.is_null)
                continue;
            if (held.typeId() == QMetaType::QString && column->type == db::ColumnType::Text) {
                const QString &text = *static_cast<const QString *>(value.constData());
                if (!text.isNull())
                    checkText(text, *column, m_fields.at(i));
                continue;
            }
            if (held.typeId() == QMetaType::Double && column->type == db::ColumnType::Float) {
                checkFloat(*static_cast<const double *>(value.constData()), m_fields.at(i));
                continue;
            }
            if (db::isNullValue(value))
                continue;
            const FieldName &field = m_fields.at(i);
            const bool number = column->type == db::ColumnType::Float || column->type == db::ColumnType::Integer;
            if (number && value.typeId() == QMetaType::QString) {
                // a text where a number belongs: a plain decimal number or nothing (an empty text is no value)
                const QString text = value.toString();
                if (text.trimmed().isEmpty())
                    continue;
                if (!IsNumberStr(text))
                    throw amountRefusal(QStringLiteral("数值"), text, field, AmountProblem::NotANumber, 0);
                if (column->type == db::ColumnType::Float) {
                    checkColumnValue(*column, text.trimmed().toDouble(), field);   // inf and the limit refused there
                    continue;
                }
                bool whole = false;
                const qint64 n = text.trimmed().toLongLong(&whole);
                if (!whole || n < kIntegerMin || n > kIntegerMax)
                    throw Refusal(QStringLiteral("%1不是有效的整数：%2（须在%3～%4之间）")
                                      .arg(field.caption, quoted(text))
                                      .arg(kIntegerMin)
                                      .arg(kIntegerMax),
                                  field.column);
                continue;
            }
            checkColumnValue(*column, value, field);
        }
    } catch (const Refusal &refusal) {
        throw Refusal(ReceivedRowText(m_table, from) + refusal.message(), refusal.field());
    }
}

void CheckReceivedFigure(const QString &table, const QString &column, double value, const ReceivedRow &from,
                         const FieldCaptions &captions)
{
    const AmountReading reading = ReadAmount(value, kAnyDecimals);
    if (!reading.ok())
        throw Refusal(ReceivedRowText(table, from)
                          + amountRefusal(QStringLiteral("金额"), NumberText(value), FieldOf(captions, column.toLower()),
                                          reading.problem, 0)
                                .message(),
                      column.toLower());
}

}  // namespace quorin
