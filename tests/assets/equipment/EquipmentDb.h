#pragma once
// A database with the shared schema for the equipment tests, made once per test program and
// emptied of cards and their companion rows before each test. The session is the operator
// 张三 of unit U1; the departments are 00001 办公室 (unit U1), 00002 财务处 (no unit) and
// 00003 教务处 (unit U2).

#include <gtest/gtest.h>

#include "TestDb.h"
#include "assets/equipment/logic/EquipmentCard.h"
#include "core/data/Session.h"


namespace quorin::equipment::test {

class EquipmentDb : public ::testing::Test {
protected:
    void SetUp() override;

    static const db::Database &db();
    static quorin::test::TestDatabase &database();

    // A vehicle card as an editor would type it (number, department 00001, price 100, 在用).
    static EquipmentCard vehicle(const QString &number);
    // Rows of a table matching a condition.
    static int count(const QString &table, const QString &where = QStringLiteral("1=1"), const QVariantList &params = {});
    // Stores a card directly, as another unit's or an earlier program's data would be.
    static int storeCard(const QString &number, const QString &unit, const QString &sign = QStringLiteral("0"));

    Session session;
};

}  // namespace quorin::equipment::test
