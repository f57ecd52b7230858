#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <functional>

#include "TestDb.h"
#include "core/db/Database.h"

using namespace quorin;
using db::DbError;
using db::Engine;

namespace {

class DatabaseOnEngine : public ::testing::Test {
protected:
    test::TestDatabase t;
    const db::Database &db() const { return t.db(); }
    void SetUp() override
    {
        db().exec(QStringLiteral("create table card (id int identity(1,1) not null, code varchar(20), name nvarchar(100), num int, price float)"));
        db().execRaw(QStringLiteral("create unique index ux_card_code on card (code)"));
    }
    int count(const QString &table = QStringLiteral("card")) const
    {
        return db().scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }
    int serverStatements() const
    {
        return db().scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toInt();
    }
};

// ---------------------------------------------------------------- kept statements

TEST_F(DatabaseOnEngine, KeptStatementsAnswerEachCallWithItsOwnValues)
{
    const QString insert = QStringLiteral("insert into card (code, name, num, price) values (?, ?, ?, ?)");
    const struct {
        const char *code;
        const char *name;
        int num;
        double price;
    } cards[] = {{"A1", "台式计算机", 2, 4999.5}, {"A2", "打印机", 1, 1200}, {"B1", "办公桌", 10, 350.25}, {"B2", "", 0, 0}};
    for (const auto &c : cards)
        EXPECT_EQ(db().execute(insert, {QString::fromUtf8(c.code), QString::fromUtf8(c.name), c.num, c.price}), 1);

    const QString byCode = QStringLiteral("select name, num, price from card where code = ?");
    for (const auto &c : cards) {
        const QVariantMap r = db().row(byCode, {QString::fromUtf8(c.code)});
        EXPECT_EQ(r.value(QStringLiteral("name")).toString(), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(r.value(QStringLiteral("num")).toInt(), c.num) << c.code;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("price")).toDouble(), c.price) << c.code;
    }
    EXPECT_TRUE(db().row(byCode, {QStringLiteral("none")}).isEmpty());

    const QString cheaperThan = QStringLiteral("select code from card where price < ? order by code");
    const auto codes = [&](double limit) {
        QStringList out;
        for (const QVariantMap &r : db().rows(cheaperThan, {limit}))
            out << r.value(QStringLiteral("code")).toString();
        return out;
    };
    EXPECT_EQ(codes(1000), (QStringList{"B1", "B2"}));
    EXPECT_EQ(codes(5000), (QStringList{"A1", "A2", "B1", "B2"}));
    EXPECT_EQ(codes(0), QStringList());

    EXPECT_EQ(db().execute(QStringLiteral("update card set num = num + :n where code like :p"),
                           QVariantMap{{QStringLiteral("n"), 5}, {QStringLiteral("p"), QStringLiteral("A%")}}),
              2);
    EXPECT_EQ(db().execute(QStringLiteral("update card set num = num + :n where code like :p"),
                           QVariantMap{{QStringLiteral("n"), 1}, {QStringLiteral("p"), QStringLiteral("B%")}}),
              2);
    EXPECT_EQ(db().scalar(QStringLiteral("select sum(num) from card")).toInt(), 13 + 10 + 2);

    // one kept statement per text, however often it ran
    const QStringList kept = db().cachedStatements();
    EXPECT_EQ(kept.count(insert), 1);
    EXPECT_EQ(kept.count(byCode), 1);
    EXPECT_EQ(kept.count(QStringLiteral("update card set num = num + :n where code like :p")), 1);

    // a call with fewer values than the statement needs fails as it would unkept, instead of
    // running with the values of the call before
    EXPECT_THROW(db().scalar(byCode, {}), DbError);
}

TEST_F(DatabaseOnEngine, ALiveQueryFromExecIsNotTheKeptOne)
{
    for (int i = 1; i <= 4; ++i)
        db().execute(QStringLiteral("insert into card (code, num) values (?, ?)"), {QStringLiteral("C%1").arg(i), i});
    const QString sql = QStringLiteral("select code from card where num >= ? order by num");
    db().rows(sql, {1});   // the text is now kept
    QSqlQuery live = db().exec(sql, {2});
    ASSERT_TRUE(live.next());
    EXPECT_EQ(live.value(0).toString(), QStringLiteral("C2"));
    EXPECT_EQ(db().rows(sql, {4}).size(), 1);
    EXPECT_EQ(live.value(0).toString(), QStringLiteral("C2"));
    // PostgreSQL's driver reads one result at a time, so any other statement ends a live query
    // there; SQLite keeps both going.
    if (t.engine() == Engine::SQLite) {
        QStringList rest;
        while (live.next())
            rest << live.value(0).toString();
        EXPECT_EQ(rest, (QStringList{"C3", "C4"}));
    }
}

TEST_F(DatabaseOnEngine, KeepsTheMostRecentlyUsedStatementsWithinTheBound)
{
    const qsizetype bound = db::Database::kStatementCacheCapacity;
    const auto statement = [](int k) { return QStringLiteral("select ? + %1").arg(k); };
    for (int k = 0; k < bound; ++k)
        ASSERT_EQ(db().scalar(statement(k), {1000}).toInt(), 1000 + k);
    EXPECT_EQ(db().cachedStatements().size(), bound);

    ASSERT_EQ(db().scalar(statement(0), {1}).toInt(), 1);   // used again: now the most recent
    ASSERT_EQ(db().scalar(statement(int(bound)), {1}).toInt(), 1 + bound);
    QStringList kept = db().cachedStatements();
    EXPECT_EQ(kept.size(), bound);
    EXPECT_EQ(kept.first(), statement(int(bound)));
    EXPECT_TRUE(kept.contains(statement(0)));
    EXPECT_FALSE(kept.contains(statement(1)));   // the least recently used went

    // an evicted statement comes back and answers right
    EXPECT_EQ(db().scalar(statement(1), {5}).toInt(), 6);

    // statements pushed out are released on the server too
    for (int k = 0; k < 3 * bound; ++k)
        ASSERT_EQ(db().scalar(statement(k), {k}).toInt(), 2 * k);
    EXPECT_EQ(db().cachedStatements().size(), bound);
    if (t.engine() == Engine::PostgreSQL) {
        EXPECT_EQ(serverStatements(), bound);
    }
}

TEST_F(DatabaseOnEngine, KeptStatementsSurviveSchemaChanges)
{
    db().execute(QStringLiteral("insert into card (code, num) values (?, ?)"), {QStringLiteral("K1"), 3});
    const QString byCode = QStringLiteral("select * from card where code = ?");
    const auto columnsOfRow = [&] { return QStringList(db().row(byCode, {QStringLiteral("K1")}).keys()); };
    ASSERT_EQ(columnsOfRow(), (QStringList{"code", "id", "name", "num", "price"}));

    const struct {
        const char *what;
        std::function<void()> change;
        QStringList columns;
    } steps[] = {
        {"alter through exec",
         [&] { db().exec(QStringLiteral("alter table card add memo nvarchar(10)")); },
         {"code", "id", "memo", "name", "num", "price"}},
        {"drop and create through execRaw",
         [&] {
             db().execRaw(QStringLiteral("drop table card"));
             db().execRaw(QStringLiteral("create table card (code varchar(20), num integer, place varchar(20))"));
             db().execRaw(QStringLiteral("insert into card (code, num) values ('K1', 3)"));
         },
         {"code", "num", "place"}},
        {"alter through another connection",
         [&] {
             db::Database other = t.openAnother();
             other.execRaw(QStringLiteral("alter table card add origin varchar(10)"));
         },
         {"code", "num", "origin", "place"}},
        {"alter rolled back",
         [&] {
             db::Transaction tx(db());
             db().execRaw(QStringLiteral("alter table card add gone varchar(10)"));
             EXPECT_TRUE(columnsOfRow().contains(QStringLiteral("gone")));
         },
         {"code", "num", "origin", "place"}},
    };
    for (const auto &step : steps) {
        step.change();
        EXPECT_EQ(columnsOfRow(), step.columns) << step.what;
        EXPECT_EQ(db().scalar(QStringLiteral("select num from card where code = ?"), {QStringLiteral("K1")}).toInt(), 3) << step.what;
    }
}

TEST_F(DatabaseOnEngine, AStatementThatFailedRunsAgain)
{
    const QString insert = QStringLiteral("insert into card (code, num) values (?, ?)");
    db().execute(insert, {QStringLiteral("D1"), 1});
    EXPECT_THROW(db().execute(insert, {QStringLiteral("D1"), 2}), DbError);   // unique code
    EXPECT_EQ(db().execute(insert, {QStringLiteral("D2"), 2}), 1);
    {
        db::Transaction tx(db());
        EXPECT_THROW(db().execute(insert, {QStringLiteral("D2"), 3}), DbError);
    }
    EXPECT_EQ(db().execute(insert, {QStringLiteral("D3"), 3}), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select sum(num) from card")).toInt(), 6);

    // a statement the engine could not prepare is not kept: once its table is there, it runs
    const QString later = QStringLiteral("select count(*) from later_t where a = ?");
    EXPECT_THROW(db().scalar(later, {1}), DbError);
    db().exec(QStringLiteral("create table later_t (a int)"));
    EXPECT_EQ(db().scalar(later, {1}).toInt(), 0);
}

TEST(DatabaseConnection, ClosingReleasesTheKeptStatements)
{
    test::TestDatabase t;
    db::Database db = t.openAnother();
    const QString name = db.connectionName();
    db.exec(QStringLiteral("create table k (a int)"));
    db.execute(QStringLiteral("insert into k (a) values (?)"), {1});
    EXPECT_EQ(db.scalar(QStringLiteral("select a from k where a = ?"), {1}).toInt(), 1);
    ASSERT_FALSE(db.cachedStatements().isEmpty());

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg)
            warnings << text;
    });
    db.close();
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());   // Qt warns of a connection removed while queries use it
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

}  // namespace
