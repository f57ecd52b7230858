#pragma once
// The asset tests' database (assets::test::AssetsDb) with the schema of the core and other-assets
// modules, emptied of the four kinds of cards and their disposals before each test.

#include <QString>
#include <QVariantMap>

#include "AssetsDb.h"

namespace quorin::other::test {

class OtherDb : public assets::test::AssetsDb {
protected:
    void SetUp() override;

    // Stores a card of the table directly, as another unit's or an earlier program's data would
    // be: number, unit, name "样品", live, registered 2023-03-01; extra overrides or adds columns.
    // Returns the row's id.
    static int storeCard(const QString &table, const QString &number, const QString &unit = QStringLiteral("U1"),
                         const QVariantMap &extra = {});
};

}  // namespace quorin::other::test
