/*
 * Fills a test database with asset cards of eight kinds, for two units, so that package tests have
 * known data. Setup registers the program's modules first, then opens the database, then adds the
 * kinds' tables to the program's table list, and only then runs the base setup. The module list
 * and table list are shared across tests, so both steps are written to take effect once. Cards
 * start as plain values with fixed numbers and are turned into rows of their kind's table when
 * added.
 */
#include "PackageDb.h"

#include <QUuid>

#include "CardRegisterModules.h"
#include "core/data/AssetKinds.h"
#include "verifypackages/VerifyPackagesModule.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

// A key added here gets its tables listed by SetUp, but has a sample card only once sampleCards
// builds one too.
QStringList PackageDb::exchangedKinds()
{
    return {u"equipment"_s, u"furniture"_s, u"books"_s, u"relics"_s, u"clothing"_s, u"things"_s, u"buildings"_s, u"land"_s};
}

void PackageDb::addPackageModules()
{
    ModuleList &modules = assets::test::ProgramModules();
    // SetUp calls this for each test, so a module already in the shared list ends it early and
    // nothing is registered twice.
    if (modules.modules().contains(&verifyPackagesModule()))
        return;
    assets::test::AddCardRegisterModules(modules);
    modules.add(verifyPackagesModule());
}

void PackageDb::SetUp()
{
    addPackageModules();
    // the kinds are described once the schemas are declared
    database();
    // The static initialiser runs once per process; later tests find the tables still in the
    // shared list.
    static const bool listed = [] {
        QStringList &tables = assets::test::ProgramTables();
        for (const QString &key : exchangedKinds()) {
            const AssetKind &k = KindOf(key);
            tables << k.table;
            if (k.hasDisposals())
                tables << k.disposals.table;
        }
        tables << u"housestates"_s;   // the rows a building keeps per card, which an import replaces with it
        tables.removeDuplicates();
        return true;
    }();
    Q_UNUSED(listed);
    AssetsDb::SetUp();
}

void PackageDb::addCard(const assets::ExchangeCard &card, const QString &unit)
{
    QVariantMap row = assets::CardColumns(card, unit);
    const AssetKind &k = KindOf(card.kind);
    // The fresh identifier replaces any that CardColumns gave, so adding one card twice yields two
    // different identifiers.
    if (!k.identifierColumn.isEmpty())
        row.insert(k.identifierColumn, QUuid::createUuid().toString(QUuid::WithoutBraces));
    assets::test::InsertRow(db(), k.table, row);
}

QList<assets::ExchangeCard> PackageDb::sampleCards(const QString &numberPrefix)
{
    const auto card = [&](const QString &kind, const QString &number, const QString &classCode, const QString &name,
                          double count, double value) {
        assets::ExchangeCard c;
        c.kind = kind;
        c.number = numberPrefix + number;
        c.classCode = classCode;
        c.name = name;
        c.count = count;
        c.value = value;
        // The desk's 1000 for 2 gives 500 each; a count of zero takes the whole value instead of
        // dividing by it.
        c.unitPrice = count > 0 ? value / count : value;
        c.status = u"0"_s;
        c.acquired = u"2003-07-15"_s;
        c.accountDate = u"2003-07-20"_s;
        c.remark = name + u"备注"_s;
        return c;
    };
    assets::ExchangeCard computer = card(u"equipment"_s, u"0000001"_s, u"061000"_s, u"电脑"_s, 1, 800);
    computer.model = u"AB"_s;
    computer.standard = u"P4"_s;
    computer.condition = u"在用"_s;
    computer.department = u"00001、办公室"_s;
    computer.class11 = u"03"_s;
    computer.class6 = u"03"_s;
    computer.units = u"台"_s;
    assets::ExchangeCard car = card(u"equipment"_s, u"0000002"_s, u"531000"_s, u"小轿车"_s, 1, 150000);
    car.model = u"XY"_s;
    car.plate = u"京A12345"_s;
    car.displacement = u"1.8"_s;
    car.mileage = u"120000"_s;
    car.vehicleUse = u"公务用车"_s;
    car.condition = u"在用"_s;
    car.class11 = u"05"_s;
    car.class6 = u"03"_s;
    assets::ExchangeCard desk = card(u"furniture"_s, u"0000003"_s, u"901000"_s, u"办公桌"_s, 2, 1000);
    desk.standard = u"1.6米"_s;
    desk.condition = u"在用"_s;
    assets::ExchangeCard book = card(u"books"_s, u"0000004"_s, u"851000"_s, u"图书"_s, 10, 300);
    book.bookClass = u"中文图书"_s;
    book.condition = u"在用"_s;
    assets::ExchangeCard relic = card(u"relics"_s, u"0000005"_s, u"861000"_s, u"铜鼎"_s, 1, 5000);
    relic.condition = u"在用"_s;
    assets::ExchangeCard coat = card(u"clothing"_s, u"0000006"_s, u"911000"_s, u"校服"_s, 20, 2000);
    assets::ExchangeCard tree = card(u"things"_s, u"0000007"_s, u"921000"_s, u"松树"_s, 1, 600);
    assets::ExchangeCard house = card(u"buildings"_s, u"0000008"_s, u"021000"_s, u"教学楼"_s, 1200, 3000000);
    // A bare year replaces the full date set by the lambda; accountDate keeps its full date.
    house.acquired = u"1998"_s;
    // The used 1000 and the let 200 add up to the building's count of 1200.
    house.usedArea = 1000;
    house.letArea = 200;
    house.buildingUse = u"办公"_s;
    house.condition = u"在用"_s;
    assets::ExchangeCard plot = card(u"land"_s, u"0000009"_s, u"011000"_s, u"校园用地"_s, 5000, 800000);
    plot.certificate = u"京国用2003第1号"_s;
    plot.acquisition = u"划拨"_s;
    plot.markA = u"00001、办公室"_s;
    plot.address = u"学院路1号"_s;
    return {computer, car, desk, book, relic, coat, tree, house, plot};
}

void PackageDb::addSampleCards()
{
    // The prefix keeps the units' numbers apart: the computer is 10000001 in U1 and 20000001 in
    // U2.
    for (const assets::ExchangeCard &c : sampleCards(u"1"_s))
        addCard(c, u"U1"_s);
    for (const assets::ExchangeCard &c : sampleCards(u"2"_s))
        addCard(c, u"U2"_s);
}

}  // namespace quorin::verifypackages::test
