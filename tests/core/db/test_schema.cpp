#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "TestDb.h"
#include "core/db/Schema.h"

using namespace quorin;
using namespace quorin::db;

TEST(SchemaColumnLists, ParseFromTheirText)
{
    const auto cols = parseColumnList(QStringLiteral("id:id, Dwdm:v50, num:i, price:f, memo:t, pic:b, sign:v2='0'"));
    ASSERT_EQ(cols.size(), 7);
    EXPECT_EQ(cols[0].type, ColumnType::Identity);
    EXPECT_EQ(cols[1].name, QStringLiteral("dwdm"));
    EXPECT_EQ(cols[1].size, 50);
    EXPECT_EQ(cols[3].type, ColumnType::Float);
    EXPECT_EQ(cols[4].size, 0);
    EXPECT_EQ(cols[6].defaultSql, QStringLiteral("'0'"));
    EXPECT_THROW(parseColumnList(QStringLiteral("bad column")), DbError);
}

// A table has one type per column: a module may declare another's table again to add the columns
// it lacks, but a column declared again with another type or size is refused when the schema is
// built, naming both declarations, where the first one used to win silently.
TEST(SchemaColumnLists, AColumnDeclaredAgainWithAnotherTypeIsRefused)
{
    SchemaRegistry r;
    r.table(QStringLiteral("n_gdzcb"), QStringLiteral("id:id, name_1:v100, arow_1:i"), QStringLiteral("annualworkbench"));
    EXPECT_NO_THROW(r.table(QStringLiteral("n_gdzcb"), QStringLiteral("name_1:v100, comid:v50"), QStringLiteral("transfer")));
    EXPECT_EQ(r.find(QStringLiteral("n_gdzcb"))->columns.size(), 4);
    for (const char *again : {"name_1:v200", "arow_1:v20", "arow_1:f", "name_1:t"}) {
        try {
            r.table(QStringLiteral("N_GDZCB"), QString::fromLatin1(again), QStringLiteral("summary"));
            ADD_FAILURE() << again;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("annualworkbench"))) << again;
            EXPECT_TRUE(e.message().contains(QStringLiteral("summary"))) << again;
        }
    }
    EXPECT_EQ(r.find(QStringLiteral("n_gdzcb"))->column(QStringLiteral("name_1"))->size, 100);
}

class SchemaOnEngine : public ::testing::Test {
protected:
    test::TestDatabase t;
    SchemaRegistry r;   // a private registry, not the program's
};

TEST_F(SchemaOnEngine, CreatesTablesAndAddsMissingColumnsAgainHarmlessly)
{
    r.table(QStringLiteral("card"), QStringLiteral("id:id, code:v20, total:f"));
    r.index(QStringLiteral("card"), QStringLiteral("ux_card_code"), {QStringLiteral("code")}, true);
    EXPECT_TRUE(r.ensureSchema(t.db()).isEmpty());
    r.table(QStringLiteral("card"), QStringLiteral("memo:v100"));
    EXPECT_TRUE(r.ensureSchema(t.db()).isEmpty());
    EXPECT_TRUE(r.ensureSchema(t.db()).isEmpty());
    EXPECT_EQ(t.db().columns(QStringLiteral("card")), (QStringList{"id", "code", "total", "memo"}));
    t.db().exec(QStringLiteral("insert into card (code, total) values (?, ?)"), {QStringLiteral("A1"), 10.5});
    EXPECT_THROW(t.db().exec(QStringLiteral("insert into card (code) values (?)"), {QStringLiteral("A1")}), DbError);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select id from card where code = 'A1'")).toInt(), 1);
}

TEST_F(SchemaOnEngine, ANewDatabaseNamesTheTableItCouldNotMakeAndKeepsTheOthers)
{
    r.table(QStringLiteral("good_t"), QStringLiteral("id:id, code:v20"));
    r.index(QStringLiteral("good_t"), QStringLiteral("ix_good_t_code"), {QStringLiteral("code")});
    r.table(QStringLiteral("bad_t"), QStringLiteral("id:id, code:v20"));
    r.index(QStringLiteral("bad_t"), QStringLiteral("ix_bad_t_nosuch"), {QStringLiteral("nosuch")});
    const QStringList failures = r.ensureSchema(t.db());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith(QStringLiteral("bad_t: "))) << failures.first().toStdString();
    EXPECT_TRUE(t.db().tableExists(QStringLiteral("good_t")));
}

TEST_F(SchemaOnEngine, HelpersProbeAddAndAlter)
{
    ExecSQLText(t.db(), QStringLiteral("create table house (id int identity(1,1), code varchar(20), usezy varchar(50))"));
    EXPECT_TRUE(TableExists(t.db(), QStringLiteral("HOUSE")));
    EXPECT_FALSE(TableExists(t.db(), QStringLiteral("nohouse")));
    EXPECT_TRUE(AddFieldIfMissing(t.db(), QStringLiteral("house"), QStringLiteral("syqr"), QStringLiteral("150")));
    EXPECT_TRUE(AddFieldIfMissing(t.db(), QStringLiteral("house"), QStringLiteral("usetz"), QStringLiteral("F")));
    EXPECT_TRUE(AddFieldIfMissing(t.db(), QStringLiteral("house"), QStringLiteral("syqr"), QStringLiteral("150")));
    EXPECT_TRUE(FieldExists(t.db(), QStringLiteral("house"), QStringLiteral("usetz")));
    EXPECT_THROW(AddFieldIfMissing(t.db(), QStringLiteral("house"), QStringLiteral("x; drop table house"), QStringLiteral("10")), DbError);

    t.db().exec(QStringLiteral("insert into house (code, usezy) values (?, ?)"), {QStringLiteral("F1"), QStringLiteral("12.5")});
    t.db().exec(QStringLiteral("insert into house (code, usezy) values (?, ?)"), {QStringLiteral("F2"), QStringLiteral("")});
    AlterFieldType(t.db(), QStringLiteral("house"), QStringLiteral("usezy"), ColumnType::Float);
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("select sum(usezy) from house")).toDouble(), 12.5);
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select usezy from house where code = 'F2'")).isNull());
    // the key keeps numbering after the rebuild
    t.db().exec(QStringLiteral("insert into house (code) values ('F3')"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select id from house where code = 'F3'")).toInt(), 3);
}

TEST_F(SchemaOnEngine, RequireKnownRefusesUndeclaredNames)
{
    SchemaRegistry::instance().table(QStringLiteral("known_t"), QStringLiteral("a:v10"));
    EXPECT_NO_THROW(requireKnown(QStringLiteral("KNOWN_T"), QStringLiteral("a")));
    EXPECT_THROW(requireKnown(QStringLiteral("known_t"), QStringLiteral("b")), DbError);
    EXPECT_THROW(requireKnown(QStringLiteral("users; drop table x")), DbError);
}

// Two workstations starting at the same moment bring one new database up to date: the upgrade's
// lock lets one do the work while the other waits, so neither creates a table or function twice
// nor reports a failure, and the second finds nothing left to do.
TEST(SchemaUpgrade, TwoStartsAtOnceBothSucceed)
{
    SchemaRegistry r;
    r.table(QStringLiteral("card"), QStringLiteral("id:id, code:v20"));
    r.index(QStringLiteral("card"), QStringLiteral("ix_card_code"), {QStringLiteral("code")});
    r.upgrade(QStringLiteral("card memo"), [](const Database &db) {
        AddFieldIfMissing(db, QStringLiteral("card"), QStringLiteral("memo"), QStringLiteral("100"));
    });
    for (int round = 0; round < 6; ++round) {
        test::TestDatabase t;
        QStringList failures[2];
        std::latch ready(2);
        auto start = [&](int i) {
            Database db = Database::open(t.config());
            ready.arrive_and_wait();
            try {
                failures[i] = r.ensureSchema(db);
            } catch (const DbError &e) {
                failures[i] << e.message();
            }
            db.close();
        };
        std::thread first(start, 0);
        std::thread second(start, 1);
        first.join();
        second.join();
        EXPECT_EQ(failures[0], QStringList()) << "round " << round;
        EXPECT_EQ(failures[1], QStringList()) << "round " << round;
        EXPECT_EQ(t.db().columns(QStringLiteral("card")), (QStringList{"id", "code", "memo"}));
    }
}

// The support functions are made once: a start that finds them as the program has them leaves
// them alone (it needs no right to create in the schema), and one that finds another version
// replaces it.
TEST(SchemaUpgrade, SupportFunctionsAreCreatedOnlyWhenMissingOrOutOfDate)
{
    test::TestDatabase t;
    if (t.engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite keeps its functions in the connection";
    SchemaRegistry r;
    const QString version = QStringLiteral("select p.xmin::text from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
                                           " where n.nspname = current_schema() and p.proname = ?");
    EXPECT_EQ(r.ensureSchema(t.db()), QStringList());
    const QString made = t.db().scalar(version, {QStringLiteral("getdate")}).toString();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(r.ensureSchema(t.db()), QStringList());
    EXPECT_EQ(t.db().scalar(version, {QStringLiteral("getdate")}).toString(), made);

    t.db().execRaw(QStringLiteral("create or replace function getdate() returns text language sql volatile as $$ select 'old' $$"));
    EXPECT_EQ(r.ensureSchema(t.db()), QStringList());
    EXPECT_EQ(t.db().scalar(QStringLiteral("select getdate()")).toString().size(), 19);
}

// A test database with the registered tables starts as a new one would, whatever the test before
// it did to its own (on PostgreSQL a large schema goes from one test to the next: here the rounds
// after the second take the schema an earlier round changed).
TEST(SchemaOfATestDatabase, StartsAsMadeWhateverTheLastTestDid)
{
    test::SchemaScope scope([] {
        SchemaRegistry &r = SchemaRegistry::instance();
        for (int i = 0; i < 120; ++i)
            r.table(QStringLiteral("kept_%1").arg(i), QStringLiteral("id:id, code:v20"), QStringLiteral("test"));
        r.index(QStringLiteral("kept_1"), QStringLiteral("ix_kept_1_code"), {QStringLiteral("code")});
        r.seed(QStringLiteral("kept rows"), [](const Database &db) {
            db.execute(QStringLiteral("insert into kept_0 (code) values ('seed')"));
        }, QStringLiteral("test"));
    });
    // what a test finds: the tables, a changed table's columns, the seeded rows and the number the
    // next row gets
    const auto start = [](const Database &db) {
        QStringList tables = db.tables();
        tables.sort();
        QStringList found{tables.join(u','), db.columns(QStringLiteral("kept_1")).join(u',')};
        for (const QVariantMap &row : db.rows(QStringLiteral("select id, code from kept_0 order by id")))
            found << row.value(QStringLiteral("id")).toString() + QLatin1Char('=') + row.value(QStringLiteral("code")).toString();
        db.execute(QStringLiteral("insert into kept_2 (code) values ('new')"));
        found << db.scalar(QStringLiteral("select max(id) from kept_2")).toString();
        return found;
    };
    QStringList fresh;
    {
        test::TestDatabase first(true);
        fresh = start(first.db());
    }
    ASSERT_EQ(fresh.mid(2), (QStringList{QStringLiteral("1=seed"), QStringLiteral("1")}));
    for (int round = 0; round < 3; ++round) {
        test::TestDatabase t(true);
        EXPECT_EQ(start(t.db()), fresh) << "round " << round;
        // what tests do to their database
        t.db().execute(QStringLiteral("delete from kept_0"));
        t.db().execute(QStringLiteral("insert into kept_0 (code) values ('a'), ('b')"));
        t.db().execRaw(QStringLiteral("alter table kept_1 add column extra varchar(10)"));
        t.db().execRaw(QStringLiteral("drop table kept_3"));
        t.db().execRaw(QStringLiteral("create table kept_extra (n integer)"));
    }
}
