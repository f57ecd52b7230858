/*
 * Splits a card number into its last four characters, read as a counter, and whatever stands
 * before them, to step to the next number.
 */
#include "assets/common/logic/CardNumbers.h"

namespace quorin::assets {

std::optional<int> FourDigitCounter(const QString &number)
{
    const QString counter = number.right(4);
    if (counter.isEmpty())
        return std::nullopt;
    for (const QChar c : counter) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return counter.toInt();
}

QString NextCodeByFour(const QString &number)
{
    const std::optional<int> value = FourDigitCounter(number);
    // A0009 steps to A0010 and 99 to 0100, while A9999 comes back unchanged.
    if (!value || *value + 1 > 9999)
        return number;
    const QString counter = number.right(4);
    return number.left(number.size() - counter.size()) + QString::number(*value + 1).rightJustified(4, QLatin1Char('0'));
}

}  // namespace quorin::assets
