#include <gtest/gtest.h>

#include "BuildingsDb.h"

namespace quorin::buildings::test {

// Codes repeat across units: two units may each hold a card of the same code, and a reader that
// asks for one unit's card gets that unit's row.
TEST_F(BuildingsDb, TwoUnitsHoldCardsOfTheSameCode)
{
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U1"));
    storeHouse(QStringLiteral("20240001"), QStringLiteral("U2"), {{"name", QStringLiteral("办公楼")}});
    EXPECT_EQ(storedHouse(QStringLiteral("20240001")).value("name").toString(), QStringLiteral("教学楼"));
    EXPECT_EQ(storedHouse(QStringLiteral("20240001"), QStringLiteral("U2")).value("name").toString(), QStringLiteral("办公楼"));
    EXPECT_EQ(count(QStringLiteral("house")), 2);
}

}  // namespace quorin::buildings::test
