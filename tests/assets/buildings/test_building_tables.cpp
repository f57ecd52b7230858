#include <gtest/gtest.h>

#include <QMap>

#include "TestDb.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"

using namespace quorin;
using namespace quorin::db;

namespace {

SchemaRegistry &buildingRegistry()
{
    return SchemaRegistry::instance();
}

// The live type of a column, in lower case.
QString buildingColumnType(const Database &db, const QString &table, const QString &column)
{
    if (db.engine() == Engine::SQLite)
        return db.scalar(QStringLiteral("select type from pragma_table_info(?) where name = ?"), {table, column}).toString().toLower();
    return db.scalar(QStringLiteral("select data_type from information_schema.columns where table_schema = current_schema() "
                                    "and table_name = ? and column_name = ?"),
                     {table, column})
        .toString()
        .toLower();
}

bool buildingIsTextType(const QString &type) { return type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")); }


// The core's tables with the module's, and only while the test runs.
class BuildingTables : public ::testing::Test {
protected:
    // a database of its own makes its folder the program folder: the shared one's is given back
    const QString programDir = ProgramDir();
    ~BuildingTables() override { SetProgramDir(programDir); }
    quorin::test::SchemaScope scope{[] {
        schema::registerSharedSchema();
        buildings::DeclareBuildingTables(buildingRegistry());
    }};
};

}  // namespace

// The building column is uses (importers map "use" to it); the area columns are the decided ones.
TEST_F(BuildingTables, DecidedNamesAreTheDeclaredOnes)
{
    for (const char *c : {"uses", "jz_huiysmj", "jz_peidsmj"})
        EXPECT_TRUE(buildingRegistry().knowsColumn(QStringLiteral("house"), QString::fromLatin1(c))) << c;
    EXPECT_FALSE(buildingRegistry().knowsColumn(QStringLiteral("house"), QStringLiteral("use")));
    EXPECT_TRUE(buildingRegistry().knowsColumn(QStringLiteral("houselose"), QStringLiteral("price_jz")));
}

TEST_F(BuildingTables, OlderHouseTableGetsMissingColumnsAndNumericUseAreas)
{
    SchemaRegistry &r = buildingRegistry();
    quorin::test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table house (id int identity(1,1), code varchar(20), usezy varchar(50), "
                                   "usecz varchar(50), usehq varchar(50))"));
    const QString insert = QStringLiteral("insert into house (code, usezy, usecz, usehq) values (?, ?, ?, ?)");
    db.exec(insert, {QStringLiteral("F1"), QStringLiteral("12.5"), QStringLiteral("1,234.5"), QStringLiteral("东侧")});
    db.exec(insert, {QStringLiteral("F2"), QStringLiteral(""), QStringLiteral("12abc"), QStringLiteral("")});
    db.exec(insert, {QStringLiteral("F3"), QVariant(), QStringLiteral(" 7 "), QVariant()});

    const QStringList failures = r.ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n'));

    for (const char *c : {"syqr", "usexz", "jz_huiysmj", "usekind", "classifyno11", "src", "price_jz"})
        EXPECT_TRUE(db.fieldExists(QStringLiteral("house"), QString::fromLatin1(c))) << c;

    for (const char *c : {"usezy", "usecz"})
        EXPECT_FALSE(buildingIsTextType(buildingColumnType(db, QStringLiteral("house"), QString::fromLatin1(c)))) << c;
    EXPECT_TRUE(buildingIsTextType(buildingColumnType(db, QStringLiteral("house"), QStringLiteral("usehq"))));

    struct Case { const char *code; QVariant usezy; QVariant usecz; };
    const Case cases[] = {
        {"F1", 12.5, 1234.5},    // thousands separator dropped, not read as 1
        {"F2", QVariant(), 0.0}, // blank is no figure; a text that is no number counts 0
        {"F3", QVariant(), 7.0},
    };
    for (const Case &c : cases) {
        const QVariantMap row = db.row(QStringLiteral("select usezy, usecz from house where code = ?"), {QString::fromLatin1(c.code)});
        EXPECT_EQ(row.value(QStringLiteral("usezy")).isNull(), c.usezy.isNull()) << c.code;
        if (!c.usezy.isNull()) {
            EXPECT_DOUBLE_EQ(row.value(QStringLiteral("usezy")).toDouble(), c.usezy.toDouble()) << c.code;
        }
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("usecz")).toDouble(), c.usecz.toDouble()) << c.code;
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select usehq from house where code = 'F1'")).toString(), QStringLiteral("东侧"));

    EXPECT_TRUE(r.ensureSchema(db).isEmpty());
}

// An older houselose holds id as a plain integer, set by an import or not at all: the upgrade
// makes it the row key, keeping every id it can and numbering the rest after the highest.
TEST_F(BuildingTables, OlderDisposalTableGetsRowKeys)
{
    SchemaRegistry &r = buildingRegistry();
    quorin::test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table houselose (id integer, code varchar(20), total float)"));
    const QString insert = QStringLiteral("insert into houselose (id, code, total) values (?, ?, 1)");
    const QVariant noId{QMetaType(QMetaType::Int)};
    db.exec(insert, {5, QStringLiteral("A")});
    db.exec(insert, {5, QStringLiteral("B")});      // the same id again
    db.exec(insert, {noId, QStringLiteral("C")});   // none
    db.exec(insert, {2, QStringLiteral("D")});

    const QStringList failures = r.ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n'));

    QMap<QString, int> ids;
    for (const QVariantMap &row : db.rows(QStringLiteral("select code, id from houselose")))
        ids[row.value(QStringLiteral("code")).toString()] = row.value(QStringLiteral("id")).toInt();
    EXPECT_EQ(ids, (QMap<QString, int>{{"A", 5}, {"B", 6}, {"C", 7}, {"D", 2}}));
    db.exec(QStringLiteral("insert into houselose (code) values ('E')"));
    EXPECT_EQ(db.scalar(QStringLiteral("select id from houselose where code = 'E'")).toInt(), 8);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select sum(total) from houselose")).toDouble(), 4.0);
    EXPECT_TRUE(r.ensureSchema(db).isEmpty());
}


// The condition form's command was registered as N100, the book register's menu item: the denials
// stored under N100 before follow the condition form to its own name once; a denial stored under
// N100 afterwards is the book register's and stays.
TEST_F(BuildingTables, StoredDenialsOfTheConditionCommandMoveToItsOwnNameOnce)
{
    quorin::test::SchemaScope module{[] {
        schema::registerSharedSchema();
        buildings::buildingsModule().declareSchema(buildingRegistry());
    }};
    quorin::test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table userright (code varchar(10), userright varchar(50), office varchar(10))"));
    const QString deny = QStringLiteral("insert into userright (code, userright, office) values (?, ?, 'M')");
    db.exec(deny, {QStringLiteral("00001"), QStringLiteral("N100")});
    db.exec(deny, {QStringLiteral("00001"), QStringLiteral("N37")});
    db.exec(QStringLiteral("insert into userright (code, userright, office) values ('00002', 'N100', 'F')"));

    QStringList failures = buildingRegistry().ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n'));
    const QString named = QStringLiteral("select count(*) from userright where userright=? and office=?");
    EXPECT_EQ(db.scalar(named, {buildings::ConditionRecordsCommand(), QStringLiteral("M")}).toInt(), 1);
    EXPECT_EQ(db.scalar(named, {QStringLiteral("N100"), QStringLiteral("M")}).toInt(), 0);
    EXPECT_EQ(db.scalar(named, {QStringLiteral("N37"), QStringLiteral("M")}).toInt(), 1);
    // a unit bar of a unit coded N100 is no command
    EXPECT_EQ(db.scalar(named, {QStringLiteral("N100"), QStringLiteral("F")}).toInt(), 1);

    db.exec(deny, {QStringLiteral("00003"), QStringLiteral("N100")});
    failures = buildingRegistry().ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n'));
    EXPECT_EQ(db.scalar(named, {QStringLiteral("N100"), QStringLiteral("M")}).toInt(), 1);
    EXPECT_EQ(db.scalar(named, {buildings::ConditionRecordsCommand(), QStringLiteral("M")}).toInt(), 1);
}
