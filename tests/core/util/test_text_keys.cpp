// The texts a write has met: each found again with the value it first came with, whatever grew
// in between, and a text of one space never taken for the same text of another.
#include <QString>
#include <gtest/gtest.h>

#include "core/util/TextKeys.h"

using namespace quorin;

namespace {

QString numberText(int i)
{
    return QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
}

}  // namespace

TEST(TextKeys, FindsEveryTextAgainWithItsFirstValueAcrossGrowth)
{
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "grown");
        TextKeys<int> keys;
        constexpr int kTexts = 20'000;   // many times the first size: grown again and again
        if (reserved)
            keys.reserve(kTexts * 3);
        for (int space = 0; space < 3; ++space)
            for (int i = 0; i < kTexts; ++i) {
                bool added = false;
                EXPECT_EQ(keys.insert(space, numberText(i), space * kTexts + i, added), space * kTexts + i);
                ASSERT_TRUE(added) << space << " " << i;
            }
        EXPECT_EQ(keys.size(), std::size_t(3 * kTexts));
        for (int space = 0; space < 3; ++space)
            for (int i = 0; i < kTexts; i += 7) {
                bool added = true;
                EXPECT_EQ(keys.insert(space, numberText(i), -1, added), space * kTexts + i);
                EXPECT_FALSE(added) << space << " " << i;
            }
        EXPECT_EQ(keys.size(), std::size_t(3 * kTexts));
    }
}

TEST(TextKeys, TellsTextsApartByEveryCharacterAndSpace)
{
    TextKeys<int> keys;
    const struct {
        int space;
        QString text;
        bool added;
    } cases[] = {
        {0, QStringLiteral("编号1"), true},
        {0, QStringLiteral("编号1"), false},
        {1, QStringLiteral("编号1"), true},    // the same number in another table
        {0, QStringLiteral("编号1 "), true},   // a trailing blank is a character
        {0, QStringLiteral("编号l"), true},
        {0, QString(), true},                 // empty and null are one text
        {0, QStringLiteral(""), false},
        {0, QStringLiteral("编号1"), false},
    };
    int value = 0;
    for (const auto &c : cases) {
        bool added = !c.added;
        keys.insert(c.space, c.text, ++value, added);
        EXPECT_EQ(added, c.added) << c.space << " " << c.text.toStdString();
    }
    EXPECT_EQ(keys.size(), std::size_t(5));

    // named spaces: each name its own, the same each time
    const int equipment = keys.space(QStringLiteral("zc_sb"));
    const int land = keys.space(QStringLiteral("zc_td"));
    EXPECT_NE(equipment, land);
    EXPECT_EQ(keys.space(QStringLiteral("zc_sb")), equipment);
}
