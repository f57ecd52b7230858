/*
 * Steps card numbers by their last four characters and reads the greatest one stored. A save's
 * numbers are worked out purely from the text, each from the one before; whether one is already in
 * the table is not checked here.
 */
#include "assets/equipment/logic/CardNumbers.h"

#include "assets/equipment/logic/Messages.h"

namespace quorin::equipment {

namespace {

constexpr int kCountedDigits = 4;

// Accepts only ASCII 0 to 9, where QChar::isDigit would let through digits of other scripts. Empty
// text fails, so an empty number has no successor.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Where the counted digits of a number begin.
int countedStart(const QString &number)
{
    return qMax(0, int(number.size()) - kCountedDigits);
}

}  // namespace

std::optional<QString> NextCardNumber(const QString &number)
{
    const int start = countedStart(number);
    const QString counted = number.mid(start);
    if (!allDigits(counted))
        return std::nullopt;
    // At most four digits reach toInt, so it cannot overflow; 9999 gives 10000, which no longer
    // fits the four places.
    const int next = counted.toInt() + 1;
    if (next > 9999)
        return std::nullopt;
    return number.left(start) + QString::number(next).rightJustified(kCountedDigits, QLatin1Char('0'));
}

CardNumbers CardNumbersFor(const QString &first, int count)
{
    const QString number = first.trimmed();
    if (number.isEmpty())
        return {{}, msg::enterNumber()};
    if (!allDigits(number.mid(countedStart(number))))
        return {{}, msg::numericNumbersOnly()};
    CardNumbers result;
    result.numbers << number;
    // "A9998" with a count of 3 reaches "A9999" and is then refused, returning no numbers at all
    // rather than the first two.
    for (int i = 1; i < count; ++i) {
        const auto next = NextCardNumber(result.numbers.constLast());
        if (!next)
            return {{}, msg::duplicateNumber()};
        result.numbers << *next;
    }
    return result;
}

QString MaxCardNumber(const db::Database &db)
{
    return db.scalar(QStringLiteral("select max(fixtureno) as fixtureno1 from apparatus")).toString();
}

QString MaxCardNumberHint(const db::Database &db)
{
    return QStringLiteral("当前设备库中最大编号为：") + MaxCardNumber(db);
}

}  // namespace quorin::equipment
