#include <gtest/gtest.h>

#include <QMap>

#include "TestDb.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"

using namespace quorin;
using namespace quorin::db;

namespace {

SchemaRegistry &equipmentRegistry()
{
    return SchemaRegistry::instance();
}


// The core's tables with the module's, and only while the test runs.
class EquipmentTables : public ::testing::Test {
protected:
    // a database of its own makes its folder the program folder: the shared one's is given back
    const QString programDir = ProgramDir();
    ~EquipmentTables() override { SetProgramDir(programDir); }
    quorin::test::SchemaScope scope{[] {
        schema::registerSharedSchema();
        equipment::DeclareEquipmentTables(equipmentRegistry());
    }};
};

}  // namespace

// An older apparatus table gets the declared columns; its cards keep their ids and numbering goes on.
TEST_F(EquipmentTables, OlderCardTableGetsMissingColumnsAndKeepsItsCards)
{
    quorin::test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table apparatus (id int identity(1,1), fixtureno varchar(20), price float)"));
    db.exec(QStringLiteral("insert into apparatus (fixtureno, price) values ('A0001', 800)"));
    const QStringList failures = equipmentRegistry().ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    for (const char *c : {"usekind", "classifyno11", "src", "price_jz", "tjclassifyno", "dwbm", "vrk_guid"})
        EXPECT_TRUE(db.fieldExists(QStringLiteral("apparatus"), QString::fromLatin1(c))) << c;
    db.exec(QStringLiteral("insert into apparatus (fixtureno, price) values ('A0002', 100)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select id from apparatus where fixtureno = 'A0002'")).toInt(), 2);
    EXPECT_TRUE(equipmentRegistry().ensureSchema(db).isEmpty());
}

TEST_F(EquipmentTables, CardNumberIsUniqueWithinItsUnit)
{
    equipmentRegistry();
    quorin::test::TestDatabase t(true);
    const Database &db = t.db();
    const QString insert = QStringLiteral("insert into apparatus (fixtureno, dwbm, name) values (?, ?, ?)");
    db.exec(insert, {QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("台式计算机")});
    // another workstation of the unit cannot take the same number; another unit numbers its own
    EXPECT_THROW(db.exec(insert, {QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("打印机")}), DbError);
    EXPECT_NO_THROW(db.exec(insert, {QStringLiteral("20240001"), QStringLiteral("U2"), QStringLiteral("打印机")}));
    // rows brought in without a number are not refused
    EXPECT_NO_THROW(db.exec(insert, {QString(""), QStringLiteral("U2"), QStringLiteral("扫描仪")}));
    EXPECT_NO_THROW(db.exec(insert, {QString(""), QStringLiteral("U2"), QStringLiteral("投影仪")}));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 4);
}

// An older database kept the number unique over the whole table: its key gives way to the unit's.
TEST_F(EquipmentTables, AnOlderKeyOverTheWholeTableGivesWayToTheUnitsKey)
{
    SchemaRegistry &r = equipmentRegistry();
    quorin::test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table apparatus (id int identity(1,1), fixtureno varchar(20), dwbm varchar(50))"));
    db.execRaw(QStringLiteral("create unique index ux_apparatus_fixtureno on apparatus (fixtureno) "
                              "where fixtureno is not null and fixtureno <> ''"));
    const QString insert = QStringLiteral("insert into apparatus (fixtureno, dwbm) values (?, ?)");
    db.exec(insert, {QStringLiteral("A0001"), QStringLiteral("U1")});
    const QStringList failures = r.ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_NO_THROW(db.exec(insert, {QStringLiteral("A0001"), QStringLiteral("U2")}));
    EXPECT_THROW(db.exec(insert, {QStringLiteral("A0001"), QStringLiteral("U1")}), DbError);
}

TEST_F(EquipmentTables, DuplicateCardNumbersOfAnOlderDatabaseAreReported)
{
    SchemaRegistry &r = equipmentRegistry();
    quorin::test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table apparatus (id int identity(1,1), fixtureno varchar(20))"));
    db.exec(QStringLiteral("insert into apparatus (fixtureno) values ('A0001')"));
    db.exec(QStringLiteral("insert into apparatus (fixtureno) values ('A0001')"));
    const QStringList failures = r.ensureSchema(db);
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n'));
    EXPECT_TRUE(failures.first().contains(QStringLiteral("设备编号有重复")));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 2);
    // the other tables and steps were not held up
    EXPECT_TRUE(db.tableExists(QStringLiteral("zjbase")));
}

