// A SQLite file from elsewhere: read-only, its triggers and views never run, every statement within
// the time of the budget.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Bounded.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/data/ForeignExpressions.h"
#include "core/data/ForeignSqlite.h"
#include "core/db/Database.h"

using namespace quorin;
using quorin::test::RefusalOf;

namespace {

QString makeFile(const QTemporaryDir &dir, const QStringList &statements)
{
    const QString path = dir.filePath(QStringLiteral("外来.db"));
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = path;
    db::Database db = db::Database::open(config);
    for (const QString &sql : statements)
        db.execRaw(sql);
    db.close();
    return path;
}

}  // namespace

// A statement that would run for hours is stopped when the budget's time is spent, and refused
// with the budget's message naming the file; the file can be neither written nor read through its
// view, and its trigger never fires.
TEST(ForeignSqlite, StatementsStopAtTheBudgetAndTheSchemaNeverRuns)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, {
        QStringLiteral("create table t (x integer)"),
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) insert into t select i from n"),
        QStringLiteral("create table log (x integer)"),
        QStringLiteral("create view v as select a.x from t a, t b, t c"),
        QStringLiteral("create trigger tr after insert on t begin insert into log values (new.x); end"),
    });
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    ReadLimits limits;
    limits.millis = 300;
    limits.millisPerMb = 0;
    ForeignSqlite file(path, limits);
    const ReaderClock clock;   // (its processor time: what a busy machine leaves as it is)
    const QString spent = RefusalOf([&] {
        file.read([&] { return file.db().scalar(QStringLiteral("select count(*) from t a, t b, t c")); });
    }).message();
    EXPECT_LT(clock.processorMillis(), 2000);
    EXPECT_EQ(spent, QStringLiteral("文件中的数据超出可读取的范围（读取时间最多0.3秒）：外来.db"));

    ForeignSqlite again(path);
    EXPECT_TRUE(RefusalOf([&] { again.read([&] { again.db().execute(QStringLiteral("insert into t values (1)")); }); })
                    .message()
                    .startsWith(QStringLiteral("读取数据库文件失败：")));
    EXPECT_TRUE(RefusalOf([&] { again.read([&] { return again.db().scalar(QStringLiteral("select count(*) from v")); }); })
                    .message()
                    .contains(QStringLiteral("外来.db")));
    EXPECT_EQ(again.db().scalar(QStringLiteral("select count(*) from log")).toInt(), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A database of the program's own that a file from elsewhere may have replaced is written with the
// file's triggers and views switched off.
TEST(ForeignSqlite, ADisarmedDatabaseIsWrittenWithoutItsTriggers)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, {
        QStringLiteral("create table fitment (x integer)"),
        QStringLiteral("create table log (x integer)"),
        QStringLiteral("create trigger tr after insert on fitment begin insert into log values (new.x); end"),
        QStringLiteral("create view v as select x from fitment"),
    });
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = path;
    db::Database db = db::Database::open(config);
    DisarmSqliteSchema(db);
    db.execute(QStringLiteral("insert into fitment values (1)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from fitment")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from log")).toInt(), 0);
    EXPECT_THROW(db.scalar(QStringLiteral("select count(*) from v")), db::DbError);
    db.close();
}

// A file is attached to a connection of the program's own only after it passed the checks, and
// then read-only; it goes with its guard, and the connection runs its own schema again.
TEST(ForeignSqlite, AFileIsAttachedReadOnlyAfterItsChecksAndDetachedAfter)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, {QStringLiteral("create table t (x integer)"), QStringLiteral("insert into t values (7)")});
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = dir.filePath(QStringLiteral("own.db"));
    db::Database own = db::Database::open(config);
    own.execRaw(QStringLiteral("create table copy (x integer)"));
    own.execRaw(QStringLiteral("create table log (x integer)"));
    own.execRaw(QStringLiteral("create trigger tr after insert on copy begin insert into log values (new.x); end"));
    const QHash<QString, QStringList> expected{{QStringLiteral("t"), {QStringLiteral("x")}}};
    {
        const AttachedSqlite file(own, path, QStringLiteral("received"), expected);
        ASSERT_TRUE(file.attached()) << file.why();
        own.execute(QStringLiteral("insert into copy select x from received.t"));
        EXPECT_THROW(own.execute(QStringLiteral("insert into received.t values (1)")), db::DbError);
    }
    EXPECT_THROW(own.scalar(QStringLiteral("select count(*) from received.t")), db::DbError);
    own.execute(QStringLiteral("insert into copy values (8)"));
    EXPECT_EQ(own.scalar(QStringLiteral("select group_concat(x) from copy")).toString(), QStringLiteral("7,8"));
    EXPECT_EQ(own.scalar(QStringLiteral("select group_concat(x) from log")).toString(), QStringLiteral("8"));

    // a file with a trigger, or with a table not expected, is not attached
    QTemporaryDir other;
    const QString armed = makeFile(other, {QStringLiteral("create table t (x integer)"), QStringLiteral("create table log (x integer)"),
                                           QStringLiteral("create trigger tr after insert on t begin insert into log values (1); end")});
    const AttachedSqlite refused(own, armed, QStringLiteral("received"),
                                 {{QStringLiteral("t"), {QStringLiteral("x")}}, {QStringLiteral("log"), {QStringLiteral("x")}}});
    EXPECT_FALSE(refused.attached());
    EXPECT_TRUE(refused.why().contains(QStringLiteral("触发器"))) << refused.why();
    const AttachedSqlite unknown(own, path, QStringLiteral("received"), {});
    EXPECT_FALSE(unknown.attached());
    own.close();
}

// The one check of a table from elsewhere: a generated column, a CHECK constraint, a DEFAULT or an
// index that calls a function runs the file's own work as a row is read or written (a printf of 300
// million characters in 16 KB of schema), and is named; the expressions of the syntax itself call
// nothing, and an index may take a key's text without its NULLs, case or blanks.
TEST(ForeignSqlite, ATableThatRunsExpressionsOfItsOwnIsNamed)
{
    const struct {
        const char *table;
        const char *what;
        const char *index = nullptr;   // made on the table after it
    } cases[] = {
        {"create table t (id integer, comname text as (printf('%.*c', 300000000, 'x')))", "字段comname是计算字段"},
        {"create table t (id integer, comname text generated always as (id * 2) stored)", "字段comname是计算字段"},
        {"create table t (id integer, name text, check (length(printf('%.*c', 300000000, name)) > 0))", "约束调用函数length"},
        {"create table t (id integer constraint big CHECK(\"zeroblob\" (id) is not null))", "约束调用函数zeroblob"},
        {"create table t (id integer, name text default (printf('%.*c', 300000000, 'x')))", "字段name的默认值调用函数printf"},
        {"create table t (id integer default (abs(-1)))", "字段id的默认值调用函数abs"},
        // an index on an expression, or over the rows of a WHERE, computes it for every row written
        {"create table t (id integer, name text)", "索引big调用函数printf",
         "create index big on t (id, printf('%.*c', 300000000, name))"},
        {"create table t (id integer, name text)", "索引on t(调用函数length",
         "create unique index if not exists main.\"on t(\" on \"T\" (id) where length(name) > 0"},
        {"create table t (id integer, name text)", "",
         "create index \"abs(\" on t (name collate nocase desc, id) where id > 0 and name is not null"},
        // a key of this system's own kind: a text taken without its NULLs, case or blanks
        {"create table t (id integer, name text)", "",
         "create unique index k on t (coalesce(name,''), lower(trim(id))) where name is not null and name <> ''"},
        {"create table t (id integer, name text)", "索引k调用函数printf",
         "create index k on t (lower(trim(printf('%.*c', 300000000, name))))"},
        // nothing called: words of the syntax, texts, type names, comments
        {"create table t (id integer check (id in (1, 2) and not (id between 3 and 4)), "
         "name varchar(20) default 'printf(x)' check (cast(name as varchar(20)) in ('a', 'b')), "
         "made text default current_timestamp, n numeric(18, 2) default (1 + 2) /* max( */, "
         "\"check(\" text -- abs(\n)", ""},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        QStringList statements{QString::fromUtf8(c.table)};
        if (c.index)
            statements << QString::fromUtf8(c.index);
        const QString path = makeFile(dir, statements);
        db::ConnectionConfig config;
        config.engine = db::Engine::SQLite;
        config.database = path;
        db::Database db = db::Database::open(config);
        EXPECT_EQ(ForeignTableExpressions(db, QStringLiteral("T")), QString::fromUtf8(c.what)) << c.table;
        db.close();
    }

    // a file read through checkTables is refused naming it, and stays as it was
    QTemporaryDir dir;
    const QString path = makeFile(dir, {QStringLiteral("create table t (id integer, name text default (printf('%.*c', 300000000, 'x')))")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const ForeignSqlite file(path);
    EXPECT_EQ(RefusalOf([&] { file.checkTables({{QStringLiteral("t"), {QStringLiteral("id"), QStringLiteral("name")}}}, {QStringLiteral("t")}); })
                  .message(),
              QStringLiteral("数据库文件的结构与本程序不符：%1（t的字段name的默认值调用函数printf）").arg(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// The words that begin a CHECK, 20,000 of them in a table's comment, texts and quoted names (137 KB;
// once 2.3 GB and 101 s, each scanned to the end of the text and kept) cost what the text is: the
// table is read once, through the reader of such files, within the bounds of a reader.
TEST(ForeignSqlite, TheWordsOfACheckCostWhatTheTableIsLong)
{
    QTemporaryDir dir;
    const QString words = QStringLiteral("check(").repeated(20'000);
    const QString path = makeFile(dir, {QStringLiteral("create table t (id integer check (id > 0), name text default 'check(' /* %1 */, "
                                                       "\"check(check(\" text, check (name <> 'check(check('))")
                                            .arg(words)});
    const test::BoundedRun run = test::runBounded([&] {
        const ForeignSqlite file(path);
        const QStringList held = file.checkTables({{QStringLiteral("t"), {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("check(check(")}}},
                                                  {QStringLiteral("t")});
        return held == QStringList{QStringLiteral("t")} ? test::kBoundedRead : 98;
    });
    EXPECT_TRUE(run.read()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();
}
