#pragma once
// The asset tests' database (assets::test::AssetsDb) with the schema of the core and equipment
// modules, emptied of cards and their companion rows before each test.

#include "AssetsDb.h"
#include "assets/equipment/logic/EquipmentRegister.h"

namespace quorin::equipment::test {

class EquipmentDb : public assets::test::AssetsDb {
protected:
    void SetUp() override;

    // A vehicle card as an editor would type it (number, department 00001, price 100, 在用).
    static assets::CardValues vehicle(const QString &number);
    // Stores a card directly, as another unit's or an earlier program's data would be.
    static int storeCard(const QString &number, const QString &unit, const QString &sign = QStringLiteral("0"));
    // The stored row of the card of this number (empty when none), and every stored number in order.
    static QVariantMap storedCard(const QString &number);
    static QStringList storedNumbers();
};

}  // namespace quorin::equipment::test
