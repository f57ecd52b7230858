#include "core/util/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quorin {

namespace {

constexpr int kScaleDigits = 12;

constexpr __int128 PowerOfTen(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr __int128 kScale = PowerOfTen(kScaleDigits);
// About 10^26 in amount: far beyond any money, and room left for a product's partial sums.
constexpr __int128 kLimit = PowerOfTen(kScaleDigits + 26);

__int128 Abs(__int128 v)
{
    return v < 0 ? -v : v;
}

__int128 Clamped(__int128 v)
{
    return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v);
}

// num / den rounded to a whole number, halves away from zero.
__int128 DivideHalfAway(__int128 num, __int128 den)
{
    if (den == 0)
        return 0;
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * Abs(r) >= Abs(den))
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return q;
}

// num / den (den > 0) rounded to a whole number, halves to the even one.
__int128 DivideHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {   // the quotient toward minus infinity, the rest positive
        q -= 1;
        r += den;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        q += 1;
    return q;
}

}  // namespace

Decimal Decimal::whole(qint64 value)
{
    return fromUnits(__int128(value) * kScale);
}

Decimal Decimal::of(double value)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    // 15 significant digits: d.dddddddddddddde±x
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    __int128 mantissa = 0;
    const char *p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // value = mantissa * 10^(exponent - 14), in units of 10^-12
    const int shift = exponent - 14 + kScaleDigits;
    __int128 units = 0;
    if (shift >= 0)
        units = shift > 26 ? kLimit : Clamped(mantissa * PowerOfTen(shift));
    else if (shift > -20)
        units = DivideHalfAway(mantissa, PowerOfTen(-shift));
    return fromUnits(negative ? -units : units);
}

std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negative = t.at(i++) == u'-';
    __int128 digits = 0;
    int decimals = 0;
    int count = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (digits > kLimit)
            return std::nullopt;
        if (point && decimals >= kScaleDigits + 1)
            continue;   // beyond the 13th decimal nothing changes the rounding but an exact tie
        digits = digits * 10 + (c.unicode() - u'0');
        ++count;
        if (point)
            ++decimals;
    }
    if (count == 0)
        return std::nullopt;
    __int128 units = decimals <= kScaleDigits ? digits * PowerOfTen(kScaleDigits - decimals)
                                              : DivideHalfAway(digits, PowerOfTen(decimals - kScaleDigits));
    return fromUnits(Clamped(negative ? -units : units));
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= kScaleDigits)
        return *this;
    const __int128 step = PowerOfTen(kScaleDigits - std::max(decimals, 0));
    return fromUnits(DivideHalfAway(units_, step) * step);
}

Decimal Decimal::roundedHalfEven(int decimals) const
{
    if (decimals >= kScaleDigits)
        return *this;
    const __int128 step = PowerOfTen(kScaleDigits - std::max(decimals, 0));
    return fromUnits(DivideHalfEven(units_, step) * step);
}

qint64 Decimal::fen() const
{
    return qint64(DivideHalfAway(units_, PowerOfTen(kScaleDigits - 2)));
}

double Decimal::toDouble() const
{
    // the fewest decimals that hold the value; a whole number of those over a power of ten is
    // divided once, which IEEE arithmetic rounds to the nearest double
    int decimals = kScaleDigits;
    __int128 n = units_;
    while (decimals > 0 && n % 10 == 0) {
        n /= 10;
        --decimals;
    }
    if (Abs(n) < (__int128(1) << 53))
        return double(n) / double(PowerOfTen(decimals));
    return text(kScaleDigits).toDouble();
}

QString Decimal::text(int decimals) const
{
    decimals = std::clamp(decimals, 0, kScaleDigits);
    const __int128 whole = rounded(decimals).units_ / PowerOfTen(kScaleDigits - decimals);
    __int128 a = Abs(whole);
    char digits[64];
    int n = 0;
    do {
        digits[n++] = char('0' + int(a % 10));
        a /= 10;
    } while (a > 0 || n <= decimals);
    QString out;
    if (whole < 0)
        out += u'-';
    for (int i = n - 1; i >= 0; --i) {
        out += QLatin1Char(digits[i]);
        if (i == decimals && decimals > 0)
            out += u'.';
    }
    return out;
}

Decimal Decimal::operator*(const Decimal &other) const
{
    // a * b / S as a * (whole part of b) + a * (fraction of b) / S, so no product leaves 128 bits
    const __int128 whole = other.units_ / kScale;
    const __int128 fraction = other.units_ % kScale;
    return fromUnits(Clamped(Clamped(units_ * whole) + DivideHalfAway(units_ * fraction, kScale)));
}

Decimal Decimal::operator/(const Decimal &other) const
{
    if (other.units_ == 0)
        return {};
    // a * S / b as (a div b) * S + (a mod b) * S / b
    const __int128 q = units_ / other.units_;
    const __int128 r = units_ % other.units_;
    return fromUnits(Clamped(Clamped(q * kScale) + DivideHalfAway(r * kScale, other.units_)));
}

Decimal Decimal::operator/(qint64 divisor) const
{
    return fromUnits(DivideHalfAway(units_, divisor));
}

double MoneyOf(const Decimal &amount)
{
    return amount.rounded(2).toDouble();
}

double MoneyOf(double amount)
{
    return MoneyOf(Decimal::of(amount));
}

}  // namespace quorin
