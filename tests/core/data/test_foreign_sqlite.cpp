// A SQLite file from elsewhere: read-only, its triggers and views never run, every statement within
// the time of the budget.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrint.h"
#include "Refusals.h"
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
    ForeignSqlite file(path, limits);
    QElapsedTimer timer;
    timer.start();
    const QString spent = RefusalOf([&] {
        file.read([&] { return file.db().scalar(QStringLiteral("select count(*) from t a, t b, t c")); });
    }).message();
    EXPECT_LT(timer.elapsed(), 2000);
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
