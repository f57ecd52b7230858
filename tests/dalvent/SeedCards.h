#pragma once
// Cards of the main database for the card package's tests, written through their kinds'
// descriptions (the tests name no register's columns).

#include <QString>
#include <QVariantMap>
#include <memory>

#include "AssetsDb.h"
#include "DalventWorld.h"
#include "core/db/Database.h"

namespace quorin::dalvent::test {

// The main database of the card package's tests: every card register's tables, emptied of cards,
// their disposals and additions before each test; the session's own unit is U1.
class CardWorld : public assets::test::AssetsDb {
protected:
    void SetUp() override;
};

// The card package of a test: DalventWorld's package database (assetscfg and dept of the schema
// gyqccarduser), emptied for the test. The package refuses a card of class code "REFUSED".
class TestCardPackage {
public:
    TestCardPackage();
    // Reached as the program reaches it: through the schema's search path.
    const db::Database &db() const;
    // The package's row of the card number, as lower-case column -> value; empty when none.
    QVariantMap card(const QString &number) const;
    int cards() const;
};

// The package's code table (code, grade) in the package database's public schema, emptied.
class TestCodeTable {
public:
    TestCodeTable();
    const db::Database &db() const;
    void add(const QString &code, int grade);
};

// One card as the package exchange reads it; a field the kind does not keep is not written.
struct SeedCard {
    QString kind;            // "equipment", "furniture", "buildings", "books", "relics", "clothing", "land"
    QString number;
    QString classCode;
    QString class11;         // equipment only
    QString name = QStringLiteral("卡片");
    QString acquired = QStringLiteral("2006-05-17");
    QString registered = QStringLiteral("2006-05-17");   // the day the card was registered
    QString state = QStringLiteral("0");
    double value = 0;
    double registeredValue = 0;   // kinds that keep it apart from the value
    double unitPrice = 0;         // kinds that keep the price of one apart from the value
    double count = 1;
    QString department;
    QString model;
    QString measure;
    QString place;
    QString keeper;
    QString remark;
    QString certifiedArea;   // land
    QString unit = QStringLiteral("U1");
};

void PutCard(const db::Database &db, const SeedCard &card);
// A row that adds to a card (an accessory of equipment, an expansion of a building) of the unit.
void PutAddition(const db::Database &db, const QString &additionKind, const QString &cardNumber, double value,
                 const QString &unit = QStringLiteral("U1"));
// A disposal row of the card dated on the day.
void PutDisposal(const db::Database &db, const QString &kind, const QString &cardNumber, const QString &day,
                 const QString &unit = QStringLiteral("U1"));

}  // namespace quorin::dalvent::test
