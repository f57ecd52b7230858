#pragma once
// Stepping a card number by its last four characters, as the registers that add single items under
// consecutive numbers do.

#include <QString>
#include <optional>

namespace quorin::assets {

// The last four characters read as a counter (digits only), or none.
std::optional<int> FourDigitCounter(const QString &number);

// The number after this one: the counter of its last four characters plus one, padded to four
// digits after the rest; the number itself when the counter would reach five digits (or is none),
// so a run that gets there stops at the next number's duplicate test.
QString NextCodeByFour(const QString &number);

}  // namespace quorin::assets
