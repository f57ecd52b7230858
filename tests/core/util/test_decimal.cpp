#include <gtest/gtest.h>

#include "QtPrint.h"
#include "core/util/Decimal.h"
#include "core/util/Text.h"

using namespace quorin;

// Money rounds on its exact value: a half of a fen goes away from zero even where the double of
// the amount lies a little below it (1000.05 / 2, 2.675, 1.005) or the arithmetic of doubles
// would land on either side of the half (1000.05 * 15 / 30).
TEST(Decimal, MoneyRoundsHalvesAwayFromZeroOnTheExactValue)
{
    const Decimal rent = Decimal::of(1000.05);
    const struct { Decimal amount; const char *text; } cases[] = {
        {rent / 2, "500.03"},
        {rent * 15 / 30, "500.03"},
        {rent + rent * 15 / 30, "1500.08"},
        {-(rent / 2), "-500.03"},
        {Decimal::of(2.675), "2.68"},
        {Decimal::of(1.005), "1.01"},
        {Decimal::of(0.125), "0.13"},
        {Decimal::of(1000.0) * 7 / 30, "233.33"},
        {Decimal::of(10000) * *Decimal::parse(QStringLiteral("1.05")), "10500.00"},
        {Decimal::of(12345678901.23) + Decimal::of(0.005), "12345678901.24"},
        {Decimal::of(0.1) + Decimal::of(0.2), "0.30"},
        {Decimal::of(1e-20), "0.00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.amount.text(2), QString::fromLatin1(c.text));
        EXPECT_EQ(MoneyOf(c.amount), QString::fromLatin1(c.text).toDouble()) << c.text;
    }
    EXPECT_EQ((rent * 15 / 30).text(3), QStringLiteral("500.025"));
    EXPECT_EQ(Decimal::of(0.1765) * Decimal::of(1000.1), *Decimal::parse(QStringLiteral("176.51765")));
    EXPECT_EQ(Decimal::of(100) / Decimal::of(8), *Decimal::parse(QStringLiteral("12.5")));
    EXPECT_EQ(Decimal::of(500.025).fen(), 50003);
    EXPECT_EQ(Decimal::of(-500.025).fen(), -50003);
    EXPECT_FALSE(Decimal::parse(QStringLiteral("12abc")).has_value());
    EXPECT_TRUE((Decimal::of(std::nan("")) == Decimal()));
}

// The general rounding and the fixed-decimals text round the decimal a double stands for, as money
// does, where printf would round the binary double (2.67, 0.12).
TEST(Decimal, RoundingAndFixedTextsFollowTheDecimal)
{
    const struct { double value; int decimals; double rounded; const char *text; } cases[] = {
        {1000.05 / 2, 2, 500.03, "500.03"},   {2.675, 2, 2.68, "2.68"},        {0.125, 2, 0.13, "0.13"},
        {-0.125, 2, -0.13, "-0.13"},          {1.0005, 3, 1.001, "1.001"},     {19.456, 2, 19.46, "19.46"},
        {-2.5, 0, -3, "-3"},                  {1200.004, 2, 1200, "1200.00"},  {123456789.125, 2, 123456789.13, "123456789.13"},
        {6.33333, 3, 6.333, "6.333"},         {99999999.995, 2, 100000000, "100000000.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RoundHalfAway(c.value, c.decimals), c.rounded);
        EXPECT_EQ(RoundTo(c.value, c.decimals), c.rounded);
        EXPECT_EQ(DecimalText(c.value, c.decimals), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(Round2(QStringLiteral("2.675")), 2.68);
    EXPECT_EQ(Round2(QStringLiteral("-1.005")), -1.01);
}

// Where a rule asks for halves to the even neighbour, a half goes to the even figure on the exact
// value, on either side of zero, and anything past the half goes away from it.
TEST(Decimal, HalvesToEvenGoToTheEvenNeighbour)
{
    const struct { const char *value; int decimals; const char *text; } cases[] = {
        {"12000.5", 0, "12000"},  {"12001.5", 0, "12002"}, {"100.50", 0, "100"},    {"101.50", 0, "102"},
        {"-2.5", 0, "-2"},        {"-3.5", 0, "-4"},       {"12000.5000001", 0, "12001"},
        {"0.125", 2, "0.12"},     {"0.135", 2, "0.14"},    {"10815.75", 0, "10816"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(c.value))->roundedHalfEven(c.decimals).text(c.decimals),
                  QString::fromLatin1(c.text));
    }
}
