#pragma once
// How a value crosses between this program's cards and the asset system's network edition: as
// text (no value: ""), as a number (no value: 0), as a whole number (rounded half to even: 2.5 is
// 2, 3.5 is 4), as a money text (a figure written as text, "" is 0, any other text is refused), as
// the quotient of a value by a count (0 for a count of 0), as a fixed text, or as a number that
// falls back to 1 or to 0 when it cannot be read.

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace quorin::networkexchange {

enum class ValueKind { Text, Number, Whole, MoneyText, Quotient, Fixed, NumberOrOne, NumberOrZero };

// A money text that is no figure.
class MoneyTextError : public std::runtime_error {
public:
    explicit MoneyTextError(const QString &text) : std::runtime_error("money text"), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Rounded to the nearest whole number, a half to the even one.
qint64 WholeHalfEven(double value);

// The value as the kind carries it. Quotient and Fixed are not single values: Quotient() and the
// binding's fixed text give them. Throws MoneyTextError for a money text that is no figure.
QVariant NetworkValue(ValueKind kind, const QVariant &source);

// The value divided by the count read as a whole number; 0 when that count is 0.
double Quotient(const QVariant &value, const QVariant &count);

}  // namespace quorin::networkexchange
