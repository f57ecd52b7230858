// What a table from elsewhere computes as a row of it is written, on the engine the run uses (a
// database the program writes may live on either): only what this system's own tables need passes
// (column comparisons, short literals, IN lists, a key's functions); a function, a LIKE, a literal
// of tens of thousands of characters, in a CHECK, a DEFAULT or a partial index, refuses the table by
// name.

#include <gtest/gtest.h>

#include "QtPrint.h"
#include "Refusals.h"
#include "TestDb.h"
#include "core/data/ForeignExpressions.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"

using namespace quorin;
using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

TEST(ForeignExpressions, OnlyWhatThisSystemsTablesNeedPasses)
{
    // a LIKE of a 60,000 character text against a 30,000 character pattern, which no engine interrupts
    const QString like = u"'%1' like '%2'"_s.arg(QString(60'000, u'x'), u"%"_s + QString(29'998, u'x') + u"y"_s);
    const struct {
        const char *what;
        QString sqlite;
        QString postgres;   // empty: the same statements
        QString named;      // what the check names; empty: the table passes
    } cases[] = {
        {"a comment between CHECK and its expression",
         u"create table t (id integer, name text, check/**/(length(printf('%.*c', 300000000, 'x')) > 0))"_s,
         u"create table t (id integer, name text, check/**/(length(repeat('x', 300000000)) > 0))"_s, u"约束调用函数length"_s},
        {"a LIKE of long texts in a CHECK", u"create table t (id integer, name text, check (%1))"_s.arg(like), {},
         u"约束含有过长的文字"_s},
        {"a LIKE in a CHECK", u"create table t (id integer, name text check (name like 'a%'))"_s, {}, u"约束含有like"_s},
        {"a LIKE of long texts as a DEFAULT", u"create table t (id integer, ok boolean default (%1))"_s.arg(like), {},
         u"字段ok的默认值含有过长的文字"_s},
        {"a LIKE as a DEFAULT", u"create table t (id integer, ok boolean default ('a' like 'b'))"_s, {},
         u"字段ok的默认值含有like"_s},
        {"a LIKE of long texts in a partial index",
         u"create table t (id integer, name text);create index k on t (id) where name <> '' and name like '%1'"_s.arg(QString(30'000, u'x')),
         {},
         u"索引k含有like"_s},
        {"a LIKE in a partial index", u"create table t (id integer, name text);create index k on t (id) where name like 'a%'"_s,
         {}, u"索引k含有like"_s},
        {"a function in an index's key", u"create table t (id integer, name text);create index k on t (upper(substr(name, 1, 3)))"_s,
         {}, u"索引k调用函数substr"_s},
        {"a generated column", u"create table t (id integer, g integer generated always as (id * 2) stored)"_s, {},
         u"字段g是计算字段"_s},
        {"a CHECK of thousands of words", u"create table t (id integer check (id in (%1)))"_s.arg(QString(u"1,"_s.repeated(4000)) + u"1"_s),
         {}, u"表达式过长"_s},
        {"a domain whose CHECK calls a function", {},
         u"create domain longname as text check (length(repeat(value, 3000)) > 0);create table t (id integer, name longname)"_s,
         u"字段name的类型longname的约束调用函数length"_s},
        // this system's own: its keys without NULLs, case or blanks, for the rows still held
        {"the shapes of this system's tables",
         u"create table t (id integer primary key autoincrement, dwbm varchar(20) default '', "
         "code varchar(20) check (code in ('a', 'b') and code <> ''), n numeric(18, 2) default -1.5, state varchar(1), "
         "made timestamp default current_timestamp, rate numeric(18, 2) check (rate between 0 and 100));"
         "create unique index ux on t (coalesce(dwbm,''), lower(trim(code))) where code is not null and code <> '' "
         "and coalesce(state,'') <> '1';create index byname on t (dwbm collate nocase desc, id)"_s,
         u"create table t (id serial primary key, dwbm varchar(20) default '', "
         "code varchar(20) check (code in ('a', 'b') and code <> ''), n numeric(18, 2) default -1.5, state varchar(1), "
         "made timestamp default current_timestamp, at timestamp default now(), rate numeric(18, 2) check (rate between 0 and 100));"
         "create unique index ux on t (coalesce(dwbm,''), lower(trim(code))) where code is not null and code <> '' "
         "and coalesce(state,'') <> '1';create index byname on t (dwbm desc, id)"_s,
         {}},
    };
    for (const auto &c : cases) {
        const test::TestDatabase database;
        const bool postgres = database.engine() == db::Engine::PostgreSQL;
        const QString statements = postgres && !c.postgres.isEmpty() ? c.postgres : c.sqlite;
        if (statements.isEmpty())
            continue;
        for (const QString &sql : statements.split(u';'))
            database.db().execRaw(sql);
        EXPECT_EQ(ForeignTableExpressions(database.db(), u"T"_s), c.named) << c.what;
    }
}

// The write of a table from elsewhere refuses it naming the database and the table, on either engine.
TEST(ForeignExpressions, TheCheckOfATableWrittenNamesIt)
{
    const test::TestDatabase database;
    database.db().execRaw(u"create table tdevice (dvcode varchar(20), comid boolean default ('a' like 'b'))"_s);
    EXPECT_EQ(RefusalOf([&] { CheckForeignTables(database.db(), {{u"tdevice"_s, {u"dvcode"_s}}}, u"网络版"_s); }).message(),
              u"网络版中的数据表 tdevice 的字段comid的默认值含有like，本程序不读写这样的表。"_s);
}

// A collation SQLite does not have, in a CHECK of a file from elsewhere, failed every write of the
// table with the engine's English words: the table is refused by name, saying which. (A
// PostgreSQL database holds only collations it has.)
TEST(ForeignExpressions, AnUnknownCollationIsRefusedByName)
{
    const test::TestDatabase database;
    if (database.engine() == db::Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite file's schema";
    database.db().execRaw(u"create table tdevice (dvcode varchar(20) collate nocase, name text check (name collate \"Pinyin\" <> ''))"_s);
    EXPECT_EQ(RefusalOf([&] { CheckForeignTables(database.db(), {{u"tdevice"_s, {u"dvcode"_s}}}, u"网络版"_s); }).message(),
              u"网络版中的数据表 tdevice 的排序规则\"Pinyin\"无法识别，本程序不读写这样的表。"_s);
}
