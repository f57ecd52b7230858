#pragma once
// The asset tests' database (assets::test::AssetsDb) with the schema of the core and books modules,
// emptied of book cards, their disposals and the books result tables before each test; the
// inventory-check categories and the final-account row are as a new database has them.

#include <QString>
#include <QVariantMap>

#include "AssetsDb.h"

namespace quorin::books::test {

class BooksDb : public assets::test::AssetsDb {
protected:
    void SetUp() override;

    // Stores a book card directly, as another unit's or an earlier program's data would be:
    // number, unit, title "红楼梦", kind "中文图书", mode "新购", 2 copies worth 60 (registered
    // with the same figures), in use, registered 2023-03-01. extra overrides or adds columns.
    // Returns the row's id.
    static int storeBook(const QString &number, const QString &unit = QStringLiteral("U1"), const QVariantMap &extra = {});
    // Stores a disposal record of the card's number: quantity, value, kind and date.
    static void storeDisposal(const QString &number, int num, double total, const QString &kind, const QString &date,
                              const QVariantMap &extra = {});
    // Inserts the row with extra's columns over it.
    static void insertRow(const QString &table, QVariantMap row, const QVariantMap &extra = {});
};

}  // namespace quorin::books::test
