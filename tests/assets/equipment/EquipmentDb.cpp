#include "EquipmentDb.h"

#include <memory>

#include "assets/equipment/EquipmentModule.h"
#include "core/db/Schema.h"
#include "core/module/Module.h"
#include "core/ui/CoreModule.h"

namespace quorin::equipment::test {

namespace {

std::unique_ptr<quorin::test::TestDatabase> g_database;

// Drops the shared database when the program ends (a PostgreSQL run leaves no schema behind).
class DatabaseEnvironment : public ::testing::Environment {
public:
    void TearDown() override { g_database.reset(); }
};

const auto *g_environment = ::testing::AddGlobalTestEnvironment(new DatabaseEnvironment);

}  // namespace

quorin::test::TestDatabase &EquipmentDb::database()
{
    if (!g_database) {
        ModuleList modules;
        modules.add(ui::coreModule());
        modules.add(equipmentModule());
        modules.declareSchemas(db::SchemaRegistry::instance());
        g_database = std::make_unique<quorin::test::TestDatabase>(true);
    }
    return *g_database;
}

const db::Database &EquipmentDb::db()
{
    return database().db();
}

void EquipmentDb::SetUp()
{
    const db::Database &d = db();
    for (const char *table : {"apparatus", "bdk", "zjbase", "fqzj", "fixlose", "dfixlose", "bmmore"})
        d.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    d.execute(QStringLiteral("delete from classify where classify='单位'"));
    const QString department = QStringLiteral("insert into classify (classify, code, name, dwbm) values ('单位', ?, ?, ?)");
    d.execute(department, {QStringLiteral("00001"), QStringLiteral("办公室"), QStringLiteral("U1")});
    d.execute(department, {QStringLiteral("00002"), QStringLiteral("财务处"), QStringLiteral("")});
    d.execute(department, {QStringLiteral("00003"), QStringLiteral("教务处"), QStringLiteral("U2")});

    session.CurUserID = QStringLiteral("00001");
    session.CurUserName = QStringLiteral("张三");
    session.chooseDefaultUnit(QStringLiteral("U1"), QStringLiteral("第一中学"));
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

int EquipmentDb::count(const QString &table, const QString &where, const QVariantList &params)
{
    return db().scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params).toInt();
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

}  // namespace quorin::equipment::test
