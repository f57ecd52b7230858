#include "networkexchange/logic/ValueKinds.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::networkexchange {

namespace {

// A stored value as a number: numbers as they are, texts read as figures; "NaN" and the
// infinities are no figure, whichever way they come.
std::optional<double> NumberOf(const QVariant &source)
{
    if (source.isNull() || !source.isValid())
        return std::nullopt;
    switch (source.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double value = source.toDouble();
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    default:
        return FigureIn(source.toString());
    }
}

}  // namespace

qint64 WholeHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    // beyond the whole numbers there are: the nearest one there is (2^63 itself is out of range)
    constexpr double kBeyond = 9223372036854775808.0;
    if (rounded >= kBeyond)
        return std::numeric_limits<qint64>::max();
    if (rounded < -kBeyond)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

QVariant NetworkValue(ValueKind kind, const QVariant &source)
{
    switch (kind) {
    case ValueKind::Text:
    case ValueKind::Fixed:
        return SqlText(source);   // an empty text, never NULL: the network columns hold '' for "none"
    case ValueKind::Number:
        return NumberOf(source).value_or(0.0);
    case ValueKind::Whole:
        return WholeHalfEven(NumberOf(source).value_or(0.0));
    case ValueKind::MoneyText: {
        const QString text = source.isNull() ? QString() : source.toString().trimmed();
        if (text.isEmpty())
            return 0.0;
        const std::optional<double> figure = NumberOf(source);
        if (!figure)
            throw MoneyTextError(text);
        return *figure;
    }
    case ValueKind::Quotient:
        return NumberOf(source).value_or(0.0);
    case ValueKind::NumberOrOne:
        return NumberOf(source).value_or(1.0);
    case ValueKind::NumberOrZero:
        return NumberOf(source).value_or(0.0);
    }
    return {};
}

double Quotient(const QVariant &value, const QVariant &count)
{
    const qint64 whole = WholeHalfEven(NumberOf(count).value_or(0.0));
    if (whole == 0)
        return 0.0;
    return NumberOf(value).value_or(0.0) / static_cast<double>(whole);
}

}  // namespace quorin::networkexchange
