#pragma once
// The database of the verification package tests: the registers' cards (equipment, buildings,
// furniture, books, land, relics, clothing, animals and plants) and this module, emptied of cards
// and disposals before each test. The session is the asset tests' (operator 张三 of unit U1).
// Cards are added through their kinds' descriptions, as the packages carry them.

#include <QList>
#include <QStringList>

#include "AssetsDb.h"
#include "assets/common/logic/ExchangeCards.h"

namespace quorin::verifypackages::test {

class PackageDb : public assets::test::AssetsDb {
public:
    // Adds the registers' modules and this one to the program's modules, once.
    static void addPackageModules();
    // The kinds whose cards the packages exchange.
    static QStringList exchangedKinds();

protected:
    void SetUp() override;

    // Inserts the card under the unit through its kind's description (its identifier fresh).
    static void addCard(const assets::ExchangeCard &card, const QString &unit = QStringLiteral("U1"));
    // One card of each exchanged kind, a vehicle among the equipment; the numbers begin with the
    // given digit so that two units' sets can be told apart.
    static QList<assets::ExchangeCard> sampleCards(const QString &numberPrefix);
    // The sample cards of U1 (numbers from "1") and of U2 (from "2").
    static void addSampleCards();
};

}  // namespace quorin::verifypackages::test
