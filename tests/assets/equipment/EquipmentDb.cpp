/*
 * Prepares the database for the equipment tests and gives them cards in two forms: a filled card
 * that is not yet stored, and a row written straight into apparatus. SetUp registers modules and
 * tables before the base class does its own set-up. The reading helpers then fetch rows with plain
 * SQL, so a test sees what is stored and not what the card logic makes of it.
 */
#include "EquipmentDb.h"

#include "assets/equipment/EquipmentModule.h"
#include "ui/CoreModule.h"

namespace quorin::equipment::test {

void EquipmentDb::SetUp()
{
    // the schema is the modules' (made with the first test); each test starts without cards
    assets::test::ProgramModules().add(ui::coreModule());
    assets::test::ProgramModules().add(equipmentModule());
    QStringList &tables = assets::test::ProgramTables();
    // The list of tables outlives a single test while SetUp runs before each one, so a table is
    // added only when it is not yet there.
    for (const char *table : {"apparatus", "fixlose", "dfixlose", "accessory", "userright"}) {
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

// Fills in fields over the defaults of NewEquipmentCard and hands the card back without storing
// it.
assets::CardValues EquipmentDb::vehicle(const QString &number)
{
    assets::CardValues c = NewEquipmentCard();
    c.set(QStringLiteral("classifyno"), QStringLiteral("531101"));
    c.set(QStringLiteral("name"), QStringLiteral("小轿车"));
    c.set(QStringLiteral("fixtureno"), number);
    c.set(QStringLiteral("office"), QStringLiteral("00001、办公室"));
    c.set(QStringLiteral("price"), 100);
    c.set(QStringLiteral("state"), QStringLiteral("在用"));
    c.set(QStringLiteral("optiondate"), QStringLiteral("2023-03-01"));
    c.set(QStringLiteral("buydate"), QStringLiteral("2023-03-01"));
    c.set(QStringLiteral("accountdate"), QStringLiteral("2023-03-01"));
    c.set(QStringLiteral("units"), QStringLiteral("辆"));
    c.set(QStringLiteral("dutyman"), QStringLiteral("李四"));
    c.set(QStringLiteral("field2"), QStringLiteral("车库"));
    c.set(QStringLiteral("cp"), QStringLiteral("京A12345"));
    c.set(QStringLiteral("outlay"), QStringLiteral("1"));
    return c;
}

// Inserts with plain SQL, so the sign is stored just as given. The id is read back by number
// alone, so each stored card needs a number of its own.
int EquipmentDb::storeCard(const QString &number, const QString &unit, const QString &sign)
{
    db().execute(QStringLiteral("insert into apparatus (classifyno, name, fixtureno, office, num, price, state, sign, "
                                "optiondate, class11, class6, dwbm, specify, units) "
                                "values ('531101', '小轿车', ?, '00001、办公室', 1, 1000, '在用', ?, '2022-05-01', '05', '03', ?, "
                                "'X5', '辆')"),
                 {number, sign, unit});
    return db().scalar(QStringLiteral("select id from apparatus where fixtureno=?"), {number}).toInt();
}

QVariantMap EquipmentDb::storedCard(const QString &number)
{
    return db().row(QStringLiteral("select * from apparatus where fixtureno=?"), {number});
}

// Sorted by number, so a test can compare the whole list whatever the order of insertion.
QStringList EquipmentDb::storedNumbers()
{
    QStringList numbers;
    for (const QVariantMap &row : db().rows(QStringLiteral("select fixtureno from apparatus order by fixtureno")))
        numbers << row.value(QStringLiteral("fixtureno")).toString();
    return numbers;
}

}  // namespace quorin::equipment::test
