#pragma once
// The asset tests' database (assets::test::AssetsDb) with the schema of the core and furniture
// modules, emptied of furniture cards, their disposals and the rows that hang on them before each
// test.

#include <QString>
#include <QVariantMap>

#include "AssetsDb.h"

namespace quorin::furniture::test {

class FurnitureDb : public assets::test::AssetsDb {
protected:
    void SetUp() override;

    // Stores a live furniture card directly, as another unit's or an earlier program's data would
    // be: number, unit, name "办公桌", class 902000, 2 pieces at 300 (value 600, all of it fiscal appropriation), department
    // "00001.办公室", keeper "王五", condition "在用", bought and registered 2023-03-01. extra
    // overrides or adds columns. Returns the row's id.
    static int storeFurniture(const QString &number, const QString &unit = QStringLiteral("U1"),
                              const QVariantMap &extra = {});
    // Inserts the row with extra's columns over it.
    static void insertRow(const QString &table, QVariantMap row, const QVariantMap &extra = {});
    // The stored row of the card of this number and unit (empty when none).
    static QVariantMap storedFurniture(const QString &number, const QString &unit = QStringLiteral("U1"));
};

}  // namespace quorin::furniture::test
