#pragma once
// Cards of the main database for the card package's tests, written through their kinds'
// descriptions (the tests name no register's columns).

#include <QString>
#include <QVariantMap>
#include <memory>

#include "AssetsDb.h"
#include "core/db/Database.h"

namespace quorin::dalvent::test {

// The main database of the card package's tests: every card register's tables, emptied of cards,
// their disposals and additions before each test; the session's own unit is U1.
class CardWorld : public assets::test::AssetsDb {
protected:
    void SetUp() override;
};

// A package database for one test: a schema of its own on the PostgreSQL server of
// TEST_PG_CONNINFO holding the tables made by the statements ("%1" stands for the schema), dropped
// afterwards.
class TestPackage {
public:
    // False (the test then skips) without a server.
    static bool available();
    explicit TestPackage(const QStringList &creates);
    ~TestPackage();
    TestPackage(const TestPackage &) = delete;
    TestPackage &operator=(const TestPackage &) = delete;
    const db::Database &db() const { return m_db; }

private:
    QString m_schema;
    db::Database m_db;
};

// The card package: assetscfg (its 72 columns, numbers and texts as the package keeps them) and
// dept. The package refuses a card of class code "REFUSED".
class TestCardPackage : public TestPackage {
public:
    TestCardPackage();
    // The package's row of the card number, as lower-case column -> value; empty when none.
    QVariantMap card(const QString &number) const;
    int cards() const;
};

// The package's code table: code, grade.
class TestCodeTable : public TestPackage {
public:
    TestCodeTable();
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
