#pragma once
// Exact decimal amounts: money is computed here and rounded on its exact value.
//
// A Decimal is a whole number of 10^-12 units, so sums, products with whole numbers, rates and
// quotients by counts of days or months (1000.05 / 2 = 500.025) stay exact to well below a fen,
// and rounding to two places halves away from zero on the exact value (500.03), where a binary
// double lies a little below or above the decimal it stands for. A double coming from the
// database or a typed figure stands for its value at 15 significant digits (all a double carries
// faithfully), which is how Decimal::of reads it.

#include <QString>
#include <optional>

namespace quorin {

class Decimal {
public:
    constexpr Decimal() = default;
    // A whole number.
    static Decimal whole(qint64 value);
    // The decimal a double stands for (its value at 15 significant digits); 0 for NaN and
    // infinities, and the nearest representable value beyond about 10^26.
    static Decimal of(double value);
    // A plain decimal text ("-12.345"); nothing when it is none.
    static std::optional<Decimal> parse(const QString &text);

    // Rounded to `decimals` places (0 to 12), halves away from zero.
    Decimal rounded(int decimals) const;
    // Rounded to `decimals` places, halves to the even neighbour (12000.5 to 12000, 12001.5 to
    // 12002), where a rule asks for it.
    Decimal roundedHalfEven(int decimals) const;
    // The whole number of fen, rounded half away from zero.
    qint64 fen() const;

    // The nearest double.
    double toDouble() const;
    // Plain decimal text with exactly `decimals` places, rounded half away from zero.
    QString text(int decimals) const;

    bool isZero() const { return units_ == 0; }
    int sign() const { return units_ > 0 ? 1 : (units_ < 0 ? -1 : 0); }

    Decimal operator-() const { return fromUnits(-units_); }
    Decimal operator+(const Decimal &other) const { return fromUnits(units_ + other.units_); }
    Decimal operator-(const Decimal &other) const { return fromUnits(units_ - other.units_); }
    Decimal operator*(qint64 factor) const { return fromUnits(units_ * factor); }
    // A product and a quotient of amounts, rates and counts; the quotient is exact to 10^-12,
    // rounded half away from zero there. A quotient by zero is zero.
    Decimal operator*(const Decimal &other) const;
    Decimal operator/(const Decimal &other) const;
    Decimal operator/(qint64 divisor) const;
    Decimal &operator+=(const Decimal &other) { units_ += other.units_; return *this; }
    Decimal &operator-=(const Decimal &other) { units_ -= other.units_; return *this; }

    friend bool operator==(const Decimal &a, const Decimal &b) { return a.units_ == b.units_; }
    friend auto operator<=>(const Decimal &a, const Decimal &b) { return a.units_ <=> b.units_; }

private:
    static constexpr Decimal fromUnits(__int128 units) { Decimal d; d.units_ = units; return d; }
    __int128 units_ = 0;
};

// An amount in fen (two decimals), rounded half away from zero on its exact value: the one rounding
// of money. A double argument stands for its 15-significant-digit decimal (Decimal::of).
double MoneyOf(const Decimal &amount);
double MoneyOf(double amount);

}  // namespace quorin
