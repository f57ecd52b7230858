// The engine's table operations over the declared schema: the table list, the SQL script, pack,
// clear and drop, with their recoverable errors.
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "Refusals.h"
#include "TestDb.h"
#include "core/db/Schema.h"
#include "transfer/logic/DbBackup.h"

using namespace quorin;
using namespace quorin::transfer;

namespace {

// The three tables hold the column kinds that the script test spells out: id for the identity, v20
// for varchar(20), t for text, i for an integer and f for a float. Their names differ in the last
// letter alone, so that one wildcard can match all three.
void declareOperationTables()
{
    db::SchemaRegistry &r = db::SchemaRegistry::instance();
    r.table(QStringLiteral("bak_a"), QStringLiteral("id:id, code:v20, memo:t"), QStringLiteral("test"));
    r.index(QStringLiteral("bak_a"), QStringLiteral("ux_bak_a_code"), {QStringLiteral("code")}, true);
    r.table(QStringLiteral("bak_b"), QStringLiteral("n:i, f:f"), QStringLiteral("test"));
    r.table(QStringLiteral("bak_c"), QStringLiteral("n:i"), QStringLiteral("test"));
}

class TableOperations : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, not of this list. The scope must stay
    // declared before the database, so that the tables are in the registry when the database is
    // made; on the way out the database goes first.
    TableOperations() : scope(declareOperationTables), database(true) {}
    const db::Database &db() const { return database.db(); }
    // The table name is joined into the statement unquoted, so it is meant for the fixed names
    // used in these tests.
    int count(const QString &t) const { return db().scalar(QStringLiteral("select count(*) from ") + t).toInt(); }

    quorin::test::SchemaScope scope;
    quorin::test::TestDatabase database;
};

}  // namespace

TEST_F(TableOperations, TableNamesMatchTheWildcard)
{
    DbBackup engine(db());
    QStringList names;
    // The pattern *.* also matches names without a dot, such as bak_a.
    const int all = engine.getTableNames(false, false, names, QStringLiteral("*.*"));
    EXPECT_EQ(all, int(names.size()));
    EXPECT_TRUE(names.contains(QStringLiteral("bak_a")));
    // SQLite keeps this table for itself to number identity columns, so it must not be offered as
    // one of the program's.
    EXPECT_FALSE(names.contains(QStringLiteral("sqlite_sequence")));
    // The pattern is matched without regard to case, and ? stands for one character. The list is
    // filled anew by each call: after the full list above it holds just these three names.
    EXPECT_EQ(engine.getTableNames(false, false, names, QStringLiteral("BAK_?")), 3);
    EXPECT_EQ(names, (QStringList{QStringLiteral("bak_a"), QStringLiteral("bak_b"), QStringLiteral("bak_c")}));
}

TEST_F(TableOperations, ScriptRecreatesTablesAndIndexes)
{
    DbBackup engine(db());
    // Type names differ between database engines, so the expected text takes them from the dialect
    // in use.
    const QString integer = db().dialect().columnType(db::ColumnType::Integer);
    SqlScriptOptions wrapped;
    wrapped.separator = QStringLiteral("GO");
    // The owner prefix dbo. is dropped from the name, and the separator GO follows the closing
    // bracket directly.
    EXPECT_EQ(engine.getSqlScript({QStringLiteral("dbo.bak_b")}, wrapped),
              QStringLiteral("Create Table bak_b(\r n %1 ,\r f %2 \r)GO\r\r\r")
                  .arg(integer, db().dialect().columnType(db::ColumnType::Float)));
    SqlScriptOptions oneLine;
    oneLine.autoWrap = false;
    const QString a = engine.getSqlScript({QStringLiteral("bak_a")}, oneLine);
    EXPECT_TRUE(a.startsWith(QStringLiteral("Create Table bak_a( id %1 , code varchar(20) , memo text )\r\r")
                                 .arg(db().dialect().columnType(db::ColumnType::Identity))))
        << a;
    // The key column gets a unique index named Primary, although the schema above declares none
    // for it.
    EXPECT_TRUE(a.contains(QStringLiteral("Create Unique Index Primary on bak_a(id)\r\r")));
    EXPECT_TRUE(a.endsWith(QStringLiteral("Create Unique Index ux_bak_a_code on bak_a(code)\r\r\r")));
    EXPECT_EQ(engine.state(), DbBackup::Idle);

    // a table the program does not know: its statement is empty and the error passed over
    EXPECT_EQ(engine.getSqlScript({QStringLiteral("nosuch")}), QStringLiteral("\r"));
    EXPECT_EQ(engine.passedErrors(), QStringList{QStringLiteral("无法获取表结构\r表名:nosuch")});
}

TEST_F(TableOperations, OnlyTableFilesArePacked)
{
    DbBackup engine(db());
    EXPECT_EQ(quorin::test::RefusalOf([&] { engine.packTables({QStringLiteral("bak_a")}); }).message(),
              QStringLiteral("只能对Paradox和dBase表进行优化!"));
    EXPECT_EQ(engine.state(), DbBackup::Stopped);
}

// Three tables, the second of which fails and the continue question is answered no: the error is
// reported, State becomes 5 and the third table is still emptied.
TEST_F(TableOperations, ClearGoesOnPastAFailedTable)
{
    // Inserting default values gives each table one row without naming its columns, so the zero
    // counts below mean something.
    for (const char *t : {"bak_a", "bak_c"})
        db().execute(QStringLiteral("insert into %1 default values").arg(QString::fromLatin1(t)));
    DbBackup engine(db());
    QStringList reported;
    QObject::connect(&engine, &DbBackup::failed, [&reported](const QString &m) { reported << m; });
    engine.setContinueHandler([](const QString &) { return false; });
    // The failing table stands in the middle, so an empty bak_c proves that the loop went on after
    // the answer no.
    engine.clearTables({QStringLiteral("bak_a"), QStringLiteral("users"), QStringLiteral("bak_c")});
    EXPECT_EQ(reported, QStringList{QStringLiteral("删除表(users)中数据失败.")});
    EXPECT_EQ(engine.state(), DbBackup::Stopped);
    EXPECT_EQ(count(QStringLiteral("bak_a")), 0);
    EXPECT_EQ(count(QStringLiteral("bak_c")), 0);

    // A new engine has neither the handler nor the Stopped state of the first. With no handler
    // set, the failure on users is collected in passedErrors.
    DbBackup dropper(db());
    dropper.dropTables({QStringLiteral("bak_c"), QStringLiteral("users")});
    EXPECT_FALSE(db().tableExists(QStringLiteral("bak_c")));
    EXPECT_EQ(dropper.passedErrors(), QStringList{QStringLiteral("删除表(users)失败.")});
}
