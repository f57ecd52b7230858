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
    for (const char *table : {"apparatus", "fixlose", "dfixlose", "accessory", "userright"}) {
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

EquipmentCard EquipmentDb::vehicle(const QString &number)
{
    EquipmentCard c;
    c.classifyno = QStringLiteral("531101");
    c.name = QStringLiteral("小轿车");
    c.fixtureno = number;
    c.office = QStringLiteral("00001、办公室");
    c.price = 100;
    c.state = QStringLiteral("在用");
    c.optiondate = QStringLiteral("2023-03-01");
    c.buydate = QStringLiteral("2023-03-01");
    c.accountdate = QStringLiteral("2023-03-01");
    c.units = QStringLiteral("辆");
    c.dutyman = QStringLiteral("李四");
    c.field2 = QStringLiteral("车库");
    c.cp = QStringLiteral("京A12345");
    c.outlay = QStringLiteral("1");
    return c;
}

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

QStringList EquipmentDb::storedNumbers()
{
    QStringList numbers;
    for (const QVariantMap &row : db().rows(QStringLiteral("select fixtureno from apparatus order by fixtureno")))
        numbers << row.value(QStringLiteral("fixtureno")).toString();
    return numbers;
}

}  // namespace quorin::equipment::test
