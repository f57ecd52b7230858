#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "QtWarnings.h"
#include "TestDb.h"
#include "core/data/InListValue.h"
#include "core/db/Database.h"
#include "core/db/PackedRows.h"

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

// ---------------------------------------------------------------- a list bound as one value

// A list bound as one value picks the rows of its codes exactly, whatever characters they hold,
// and the rows of a list of thousands as the list of marks does.
TEST_F(DatabaseOnEngine, AListBoundAsOneValuePicksTheRowsOfItsCodes)
{
    const QStringList awkward{QStringLiteral("a\"b"), QStringLiteral("c\\d"), QStringLiteral("e,f"), QStringLiteral("{g}"),
                              QStringLiteral("h'i"), QStringLiteral("单位 1"), QStringLiteral("NULL"), QStringLiteral(" ")};
    for (const QString &code : awkward + QStringList{QStringLiteral("other"), QStringLiteral("ab")})
        db().execute(QStringLiteral("insert into card (code) values (?)"), {code});
    const auto picked = [&](const QStringList &list) {
        const SqlCondition in = InListAsOneValue(QStringLiteral("code"), list, db().engine());
        EXPECT_EQ(in.params.size(), list.isEmpty() ? 0 : 1);
        QStringList codes;
        for (const QVariantMap &row : db().rows(QStringLiteral("select code from card where 1=1") + in.text + QStringLiteral(" order by id"), in.params))
            codes << row.value(QStringLiteral("code")).toString();
        return codes;
    };
    EXPECT_EQ(picked(awkward), awkward);
    EXPECT_EQ(picked({QStringLiteral("ab")}), QStringList{QStringLiteral("ab")});
    EXPECT_TRUE(picked({}).isEmpty());

    QStringList many;
    for (int i = 0; i < 12000; ++i)
        many << QStringLiteral("U%1").arg(i);
    db().execute(QStringLiteral("insert into card (code) values ('U11999'), ('U12000')"));
    EXPECT_EQ(picked(many), QStringList{QStringLiteral("U11999")});
}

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

TEST_F(DatabaseOnEngine, ValuesGoToTheirOwnMarksOnly)
{
    // question marks inside literals and comments are text, not places for values (Qt's
    // PostgreSQL driver numbers marks inside comments too, so none stands before a real one)
    const struct {
        const char *sql;
        QVariantList first, second;
        const char *firstResult, *secondResult;
    } cases[] = {
        {"select name || ? || '?' || ? from card where code = ?", {"a", "b", "L1"}, {"c", "d", "L2"}, "甲a?b", "乙c?d"},
        {"select name || ? || '''?' || ? from card where code = ? -- any ?\n", {"x", "y", "L1"}, {"", "z", "L2"}, "甲x'?y", "乙'?z"},
        {"select \"name\" || ? from card where code = ?", {"：名称", "L1"}, {"-", "L2"}, "甲：名称", "乙-"},
        {"select name || ? || ? || ? || ? || ? || ? || ? || ? || ? || ? from card where code = ?",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "L1"}, {"k", "", "", "", "", "", "", "", "", "!", "L2"}, "甲12345678910", "乙k!"},
    };
    db().execute(QStringLiteral("insert into card (code, name) values (?, ?)"), {QStringLiteral("L1"), QStringLiteral("甲")});
    db().execute(QStringLiteral("insert into card (code, name) values (?, ?)"), {QStringLiteral("L2"), QStringLiteral("乙")});
    for (const auto &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(db().scalar(sql, c.first).toString(), QString::fromUtf8(c.firstResult)) << c.sql;
        EXPECT_EQ(db().scalar(sql, c.second).toString(), QString::fromUtf8(c.secondResult)) << c.sql;
        EXPECT_TRUE(db().cachedStatements().contains(sql)) << c.sql;
    }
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

    // and so are the data changes execute() keeps
    for (int k = 0; k < 3 * bound; ++k)
        ASSERT_EQ(db().execute(QStringLiteral("update card set num = ? where code = 'k%1'").arg(k), {k}), 0);
    EXPECT_EQ(db().cachedStatements().size(), bound);
    if (t.engine() == Engine::PostgreSQL) {
        EXPECT_LE(serverStatements(), bound + 1);   // (the one the count pushed out goes with the next statement)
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

// A NUL inside a text, bound by any path, is refused by the layer with its own words on both
// engines (PostgreSQL would fail with a raw engine error); the connection goes on working, and
// the other control characters are stored as they are.
TEST_F(DatabaseOnEngine, ATextHoldingANulIsRefusedBeforeItReachesTheEngine)
{
    const QString nul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    const struct {
        const char *how;
        std::function<void()> call;
    } paths[] = {
        {"by position", [&] { db().execute(QStringLiteral("insert into card (code) values (?)"), {nul}); }},
        {"by name", [&] { db().execute(QStringLiteral("insert into card (code) values (:code)"), QVariantMap{{"code", nul}}); }},
        {"in a search", [&] { db().rows(QStringLiteral("select * from card where name like ?"), {nul + QLatin1Char('%')}); }},
        {"through exec", [&] { db().exec(QStringLiteral("update card set name = ?"), {nul}); }},
    };
    for (const auto &p : paths) {
        try {
            p.call();
            ADD_FAILURE() << p.how << ": no error";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("文本中含有空字符（NUL），不能写入数据库"))) << p.how << ": " << e.message();
        }
    }
    EXPECT_EQ(count(), 0);
    const QString controls = QStringLiteral("A") + QChar(0x01) + QChar(0x1b) + QStringLiteral("\\");
    db().execute(QStringLiteral("insert into card (code, name) values (?, ?)"), {QStringLiteral("C1"), controls});
    EXPECT_EQ(db().scalar(QStringLiteral("select name from card where code = ?"), {QStringLiteral("C1")}).toString(), controls);
}

TEST_F(DatabaseOnEngine, KeptQueriesReadWhatTheDriverReads)
{
    // a query of rows(), row() or scalar() may run past the driver (SQLite's own interface): what
    // it reads is what the driver reads of the same query, value by value and type by type
    db().execute(QStringLiteral("insert into card (code, name, num, price) values (?, ?, ?, ?)"),
                 {QStringLiteral("V1"), QStringLiteral("台式计算机"), 3, 4999.5});
    db().execute(QStringLiteral("insert into card (code, name, num, price) values (?, ?, ?, ?)"),
                 {QStringLiteral("V2"), QString(), QVariant(), QVariant()});
    QVariantList many{QStringLiteral("V1"), QStringLiteral("V2")};   // as a statistic's chosen units
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    for (int i = 0; i < 300; ++i) {
        many << QStringLiteral("X%1").arg(i);
        marks << QStringLiteral("?");
    }
    const struct {
        QString sql;
        QVariantList params;
    } cases[] = {
        {QStringLiteral("select code, name, num, price, num * 2 as twice, price / 2 as half, name as \"Quoted\" from card "
                        "where code in (") + marks.join(QLatin1Char(',')) + QStringLiteral(") order by code"),
         many},
        {QStringLiteral("select count(*) as n, sum(price) as total, max(name) as name, min(code) as name from card where num is null or num < ?"),
         {10}},
        {QStringLiteral("select code from card where code > ? and code < ? order by code"), {QStringLiteral("V"), QStringLiteral("W")}},
        {QStringLiteral("select code from card where code = ?"), {QStringLiteral("none")}},
    };
    for (const auto &c : cases) {
        QList<QVariantMap> driver;
        QSqlQuery q = db().exec(c.sql, c.params);
        while (q.next())
            driver << db::recordToMap(q.record());
        q.finish();
        QSqlQuery one = db().exec(c.sql, c.params);
        const QVariant firstValue = one.next() ? one.value(0) : QVariant();
        one.finish();
        for (int run = 0; run < 2; ++run) {   // prepared, then kept
            const QList<QVariantMap> read = db().rows(c.sql, c.params);
            ASSERT_EQ(read.size(), driver.size()) << c.sql.left(80);
            for (qsizetype i = 0; i < read.size(); ++i) {
                ASSERT_EQ(read[i].keys(), driver[i].keys()) << c.sql.left(80);
                for (const QString &column : read[i].keys()) {
                    const QVariant mine = read[i].value(column), theirs = driver[i].value(column);
                    EXPECT_EQ(mine.typeId(), theirs.typeId()) << column.toStdString() << " of " << c.sql.left(80).toStdString();
                    EXPECT_EQ(mine.isNull(), theirs.isNull()) << column.toStdString();
                    EXPECT_EQ(mine, theirs) << column.toStdString();
                }
            }
            const QVariantMap first = db().row(c.sql, c.params);
            EXPECT_EQ(first, driver.isEmpty() ? QVariantMap() : driver.first());
            const QVariant value = db().scalar(c.sql, c.params);
            EXPECT_EQ(value.typeId(), firstValue.typeId());
            EXPECT_EQ(value, firstValue);
        }
        EXPECT_TRUE(db().cachedStatements().contains(c.sql));
    }
}

// A query of exec() reads what the driver's own query of the same statement reads: the same
// columns (names and types, of an empty result too), and every value of every row with its type,
// NULLs and empty texts apart. On SQLite exec() reads past the driver.
TEST_F(DatabaseOnEngine, ExecReadsWhatTheDriverReads)
{
    const QString insert = QStringLiteral("insert into card (code, name, num, price) values (?, ?, ?, ?)");
    db().execute(insert, {QStringLiteral("E1"), QStringLiteral("台式计算机 𠀀"), 3, 4999.5});
    db().execute(insert, {QStringLiteral("E2"), QString(), QVariant(), QVariant()});
    db().execute(insert, {QStringLiteral("E3"), QStringLiteral(""), 0, -0.25});
    struct Case {
        QString sql;
        QVariantList params;
    };
    QList<Case> cases{
        {QStringLiteral("select id, code, name, num, price, num * 2 as twice, price / 2 as half, name as \"Quoted\" from card "
                        "where code <> ? order by code"),
         {QStringLiteral("none")}},
        {QStringLiteral("select count(*) as n, sum(price) as total, max(name) as top from card where num is null or num < ?"), {10}},
        {QStringLiteral("select code, num from card where code = ?"), {QStringLiteral("none")}},
        {QStringLiteral("select code, name from card order by code"), {}},
    };
    if (db().engine() == Engine::SQLite)   // text that is not valid UTF-8, repaired as the driver repairs it
        cases << Case{QStringLiteral("select cast(x'41ff42c3' as text) as broken, cast(x'' as text) as empty"), {}};
    for (const Case &c : cases) {
        const std::string where = c.sql.left(60).toStdString();
        // read whole first: PostgreSQL's driver reads one query at a time on a connection
        QSqlQuery theirs(db().qdb());
        theirs.setForwardOnly(true);
        ASSERT_TRUE(theirs.prepare(db().dialect().translate(c.sql))) << where;
        for (const QVariant &value : c.params)
            theirs.addBindValue(value);
        ASSERT_TRUE(theirs.exec()) << where;
        const QSqlRecord theirColumns = theirs.record();
        QList<QVariantList> theirRows;
        QList<QList<bool>> theirNulls;
        while (theirs.next()) {
            theirRows.append(QVariantList());
            theirNulls.append(QList<bool>());
            for (int i = 0; i < theirColumns.count(); ++i) {
                theirRows.last() << theirs.value(i);
                theirNulls.last() << theirs.isNull(i);
            }
        }
        theirs.finish();
        QSqlQuery mine = db().exec(c.sql, c.params);
        const QSqlRecord mineColumns = mine.record();
        ASSERT_EQ(mineColumns.count(), theirColumns.count()) << where;
        for (int i = 0; i < mineColumns.count(); ++i) {
            EXPECT_EQ(mineColumns.fieldName(i), theirColumns.fieldName(i)) << where;
            EXPECT_EQ(mineColumns.field(i).metaType(), theirColumns.field(i).metaType())
                << where << " column " << i << " " << mineColumns.field(i).metaType().name();
        }
        for (qsizetype row = 0; row < theirRows.size(); ++row) {
            ASSERT_TRUE(mine.next()) << where << " row " << row;
            for (int i = 0; i < theirColumns.count(); ++i) {
                const QVariant a = mine.value(i), &b = theirRows[row][i];
                EXPECT_EQ(a.typeId(), b.typeId()) << where << " row " << row << " column " << i;
                EXPECT_EQ(a.isNull(), b.isNull()) << where << " row " << row << " column " << i;
                EXPECT_EQ(a.toString().isNull(), b.toString().isNull()) << where << " row " << row << " column " << i;
                EXPECT_EQ(a, b) << where << " row " << row << " column " << i;
                EXPECT_EQ(mine.isNull(i), theirNulls[row][i]) << where;
            }
            EXPECT_EQ(mine.record().value(0), theirRows[row][0]) << where;
        }
        EXPECT_FALSE(mine.next()) << where;
        EXPECT_FALSE(mine.next()) << where;
    }
}

// A query of exec() left half read does not keep its connection from closing cleanly, and reads
// no more rows after it closed; one read to its end lets go of its statement at once.
TEST(DatabaseConnection, ClosingEndsAQueryLeftHalfRead)
{
    test::TestDatabase t;
    db::Database db = t.openAnother();
    const QString name = db.connectionName();
    db.exec(QStringLiteral("create table k (a int)"));
    for (int i = 0; i < 3; ++i)
        db.execute(QStringLiteral("insert into k (a) values (?)"), {i});
    QSqlQuery done = db.exec(QStringLiteral("select a from k where a >= ? order by a"), {2});
    ASSERT_TRUE(done.next());
    EXPECT_EQ(done.value(0).toInt(), 2);
    EXPECT_FALSE(done.next());
    QSqlQuery half = db.exec(QStringLiteral("select a from k where a >= ? order by a"), {0});
    ASSERT_TRUE(half.next());
    EXPECT_EQ(half.value(0).toInt(), 0);
    {
        test::QtWarnings warnings;
        db.close();
        EXPECT_EQ(warnings.texts(), QStringList());
    }
    EXPECT_FALSE(QSqlDatabase::contains(name));
    if (t.db().engine() == Engine::SQLite)   // its statement went with the connection
        EXPECT_FALSE(half.next());
}

// Each statement with its values and how it went to the engine (kept for later calls, prepared for
// this call alone, or text); a batch insert's rows in the runs it sent between two statements.
TEST_F(DatabaseOnEngine, RecordsTheStatementsRunWhileAsked)
{
    using Sent = db::Database::Sent;
    const QString insert = QStringLiteral("insert into card (code, num) values (?, ?)");
    db().execute(insert, {QStringLiteral("R0"), 0});
    QList<db::Database::Recorded> recorded;
    db().recordStatements(&recorded);
    db().execute(insert, {QStringLiteral("R1"), 1});
    db().scalar(QStringLiteral("select num from card where code = ?"), {QStringLiteral("R1")});
    db().exec(QStringLiteral("update card set price = ?"), {2.5});
    db().execRaw(QStringLiteral("delete from card where num > 100"));
    const qsizetype statements = recorded.size();
    {
        db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), {QStringLiteral("code"), QStringLiteral("num")});
        batch.add(QVariantList{QStringLiteral("R3"), 3});
        batch.add(QVariantList{QStringLiteral("R4"), 4});
        db().execute(QStringLiteral("update card set price = ? where code = ?"), {1.5, QStringLiteral("R0")});
        batch.add(QVariantList{QStringLiteral("R5"), 5});
        batch.finish();
    }
    db().recordStatements(nullptr);
    db().execute(insert, {QStringLiteral("R2"), 2});

    ASSERT_EQ(statements, 4);
    EXPECT_EQ(recorded[0].sql, insert);
    EXPECT_EQ(recorded[0].params, (QVariantList{QStringLiteral("R1"), 1}));
    EXPECT_EQ(recorded[0].sent, Sent::Kept);
    EXPECT_EQ(recorded[1].params, (QVariantList{QStringLiteral("R1")}));
    EXPECT_EQ(recorded[2].params, (QVariantList{2.5}));
    EXPECT_EQ(recorded[2].sent, Sent::Once);
    EXPECT_FALSE(recorded[2].raw);
    EXPECT_TRUE(recorded[3].raw);
    EXPECT_EQ(recorded[3].sent, Sent::Text);
    // the batch's (past the statements it reads the table's shape with): two rows, the update, one row
    QStringList after;
    for (qsizetype i = statements; i < recorded.size(); ++i) {
        const db::Database::Recorded &r = recorded[i];
        if (!r.batch) {
            after << (r.sql.startsWith(QStringLiteral("update")) ? QStringLiteral("update") : QStringLiteral("other"));
            continue;
        }
        EXPECT_EQ(r.sql, QStringLiteral("card"));
        EXPECT_EQ(r.columns, (QStringList{QStringLiteral("code"), QStringLiteral("num")}));
        QStringList codes;
        for (const QVariantList &row : r.rows)
            codes << row.value(0).toString();
        after << codes.join(QLatin1Char(','));
    }
    after.removeAll(QStringLiteral("other"));
    EXPECT_EQ(after, (QStringList{QStringLiteral("R3,R4"), QStringLiteral("update"), QStringLiteral("R5")}));
}

// ---------------------------------------------------------------- rows read past the driver

// eachNativeRow reads a query on the engine's own interface: every column of every row reads as
// the driver's value of the same query reads (text, figure, integer and the value itself), NULLs
// included, with values bound (a quote in one) and the statement recorded as the others are.
TEST_F(DatabaseOnEngine, NativeRowsReadWhatTheDriverReads)
{
    const QString insert = QStringLiteral("insert into card (code, name, num, price) values (?, ?, ?, ?)");
    db().execute(insert, {QStringLiteral("N1"), QStringLiteral("台式计算机"), 3, 4999.5});
    db().execute(insert, {QStringLiteral("N2"), QStringLiteral("O'Brien 的桌子"), 0, 0.1});
    db().execute(insert, {QStringLiteral("N3"), QString(), QVariant(), QVariant()});
    db().execute(insert, {QStringLiteral("N4"), QStringLiteral("12.5"), -7, -350.25});
    const struct {
        QString sql;
        QVariantList params;
        int rows;
    } cases[] = {
        {QStringLiteral("select code, name, num, price, num * 2 as twice, price / 4 as quarter from card where code <> ? order by code"),
         {QStringLiteral("N'0")}, 4},
        {QStringLiteral("select code, name from card where name = ? or num = ? order by code"), {QStringLiteral("O'Brien 的桌子"), 3}, 2},
        {QStringLiteral("select count(*), sum(price), max(name) from card"), {}, 1},
        {QStringLiteral("select code from card where code = ?"), {QStringLiteral("none")}, 0},
    };
    for (const auto &c : cases) {
        QList<QVariantList> driver;
        QSqlQuery q = db().exec(c.sql, c.params);
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i);
            driver << values;
        }
        q.finish();
        // a query of row() left unread by half before it: the connection is ready all the same
        db().row(QStringLiteral("select code from card where num is not null or code = ?"), {QStringLiteral("N3")});
        QList<db::Database::Recorded> recorded;
        db().recordStatements(&recorded);
        int at = 0;
        const bool native = db().eachNativeRow(c.sql, c.params, [&](const db::NativeRow &row) {
            ASSERT_LT(at, driver.size()) << c.sql.toStdString();
            const QVariantList &theirs = driver[at++];
            ASSERT_EQ(row.columnCount(), theirs.size());
            for (int i = 0; i < row.columnCount(); ++i) {
                const QVariant &v = theirs[i];
                const std::string where = c.sql.left(40).toStdString() + " row " + std::to_string(at) + " column " + std::to_string(i);
                EXPECT_EQ(row.isNull(i), v.isNull()) << where;
                EXPECT_EQ(row.value(i), v) << where;
                EXPECT_EQ(row.text(i), v.isNull() ? QString() : v.toString()) << where;
                EXPECT_EQ(row.figure(i), v.toDouble()) << where;
                EXPECT_EQ(row.integer(i), v.isNull() ? 0 : v.toLongLong()) << where;
            }
        });
        db().recordStatements(nullptr);
        EXPECT_TRUE(native) << c.sql.toStdString();
        EXPECT_EQ(at, c.rows) << c.sql.toStdString();
        EXPECT_EQ(driver.size(), c.rows) << c.sql.toStdString();
        ASSERT_EQ(recorded.size(), 1);
        EXPECT_EQ(recorded[0].sql, c.sql);
        EXPECT_EQ(recorded[0].params, c.params);
    }
}

// A native read that fails throws DbError with the engine's text, and leaves its transaction as
// a failed exec() leaves it: on PostgreSQL refused until the savepoint before it is rolled back,
// then going on; what the outer transaction wrote stays and is committed.
TEST_F(DatabaseOnEngine, AFailedNativeReadLeavesTheTransactionAsExecLeavesIt)
{
    const QString bad = QStringLiteral("select nothere from card where code = ?");
    const struct {
        const char *how;
        std::function<void()> read;
    } paths[] = {
        {"exec", [&] { db().exec(bad, {QStringLiteral("x")}); }},
        {"native", [&] { db().eachNativeRow(bad, {QStringLiteral("x")}, [](const db::NativeRow &) {}); }},
    };
    bool failedAfter[2] = {};
    for (int p = 0; p < 2; ++p) {
        db().execute(QStringLiteral("delete from card"));
        db::Transaction outer(db());
        db().execute(QStringLiteral("insert into card (code) values (?)"), {QStringLiteral("T1")});
        {
            db::Transaction inner(db());
            try {
                paths[p].read();
                ADD_FAILURE() << paths[p].how << ": no error";
            } catch (const DbError &e) {
                EXPECT_TRUE(e.reportedByEngine()) << paths[p].how;
                EXPECT_TRUE(e.detail().contains(QStringLiteral("nothere"))) << paths[p].how << ": " << e.message().toStdString();
            }
            failedAfter[p] = db().transactionFailed();
        }
        EXPECT_FALSE(db().transactionFailed()) << paths[p].how;
        int seen = 0;
        EXPECT_TRUE(db().eachNativeRow(QStringLiteral("select code from card"), {}, [&](const db::NativeRow &row) {
            EXPECT_EQ(row.text(0), QStringLiteral("T1"));
            ++seen;
        }));
        EXPECT_EQ(seen, 1) << paths[p].how;
        outer.commit();
        EXPECT_EQ(count(), 1) << paths[p].how;
    }
    EXPECT_EQ(failedAfter[1], failedAfter[0]);
    EXPECT_EQ(failedAfter[0], t.engine() == Engine::PostgreSQL);
}

// A reader that stops by throwing at the first row leaves the connection ready for the next
// statement (what was left of the result is read away), in a transaction or outside one.
TEST_F(DatabaseOnEngine, ANativeReaderThatThrowsLeavesTheConnectionReady)
{
    for (int i = 0; i < 50; ++i)
        db().execute(QStringLiteral("insert into card (code, num) values (?, ?)"), {QStringLiteral("S%1").arg(i), i});
    const QString all = QStringLiteral("select code, num from card where num >= ? order by code");
    for (const bool inTransaction : {false, true}) {
        std::optional<db::Transaction> tx;
        if (inTransaction)
            tx.emplace(db());
        EXPECT_THROW(db().eachNativeRow(all, {0}, [](const db::NativeRow &) { throw std::runtime_error("stop"); }),
                     std::runtime_error);
        int seen = 0;
        EXPECT_TRUE(db().eachNativeRow(all, {10}, [&](const db::NativeRow &) { ++seen; }));
        EXPECT_EQ(seen, 40) << inTransaction;
        EXPECT_EQ(count(), 50) << inTransaction;
        EXPECT_EQ(db().execute(QStringLiteral("update card set price = ? where num = ?"), {1.5, 3}), 1);
        if (tx)
            tx->commit();
    }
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

    {
        test::QtWarnings warnings;
        db.close();
        EXPECT_EQ(warnings.texts(), QStringList());   // Qt warns of a connection removed while queries use it
    }
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

// ---------------------------------------------------------------- batch insert

class BatchInsertOnEngine : public DatabaseOnEngine {
protected:
    void SetUp() override
    {
        DatabaseOnEngine::SetUp();
        // one column per kind of value, and values put in columns of another type
        db().exec(QStringLiteral("create table vals (id int identity(1,1), src varchar(10), s nvarchar(200), memo ntext, "
                                 "i int, big bigint, f float, b image, d varchar(20), dt varchar(19), flag int, "
                                 "f_as_text varchar(40), i_as_text varchar(20), f_in_int int, s_in_float float, b_as_text varchar(60))"));
    }
    static QStringList valueColumns()
    {
        return {"s", "memo", "i", "big", "f", "b", "d", "dt", "flag", "f_as_text", "i_as_text", "f_in_int", "s_in_float", "b_as_text"};
    }
    QList<QVariantMap> stored(const QString &src) const
    {
        QList<QVariantMap> rows = db().rows(QStringLiteral("select * from vals where src = ? order by id"), {src});
        for (QVariantMap &r : rows) {
            r.remove(QStringLiteral("id"));
            r.remove(QStringLiteral("src"));
        }
        return rows;
    }
};

TEST_F(BatchInsertOnEngine, StoresWhatBoundInsertsStore)
{
    QByteArray everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte.append(char(c));
    const QString awkward = QStringLiteral("制表\t反斜杠\\ 换行\n回车\r 引号' \\N \\. 结束");
    const QList<QVariantList> rows = {
        {QStringLiteral("国有资产 台式计算机"), QStringLiteral("备注：第一行\n第二行"), 42, Q_INT64_C(9007199254740993), 4999.5,
         everyByte, QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5)), true, 0.1, 7, 2.5,
         QStringLiteral("12.75"), QByteArray("a\tb\\c\nd")},
        {awkward, awkward, -7, Q_INT64_C(-1), -0.000125, QByteArray("\\x00\t\n\r"), QDate(1999, 12, 31),
         QDateTime(QDate(2000, 1, 1), QTime(0, 0)), false, 1e20, -3, -2.5, QStringLiteral("-1e3"), QByteArray("")},
        {QString(), QVariant(), QVariant(), QVariant(), QVariant(), QByteArray(), QDate(), QDateTime(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), QStringLiteral(""), 0, 0, 0.0, QByteArray("", 0), QDate(2024, 2, 29), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
         false, 123456789.125, 0, 0.4999, QStringLiteral("0"), QByteArray("\xe8\xb5\x84")},
    };
    QStringList marks;
    for (int i = 0; i < valueColumns().size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into vals (src, %1) values ('bound', %2)").arg(valueColumns().join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const QVariantList &r : rows)
        db().execute(insert, r);

    db::BatchInsert batch = db().batchInsert(QStringLiteral("vals"), QStringList{"src"} + valueColumns());
    for (const QVariantList &r : rows)
        batch.add(QVariantList{QStringLiteral("batch")} + r);
    EXPECT_EQ(batch.count(), rows.size());
    EXPECT_EQ(batch.finish(), rows.size());
    EXPECT_FALSE(db().inTransaction());

    // the same rows packed
    db::PackedRows packed;
    for (const QVariantList &r : rows) {
        packed.startRow();
        packed.addText(u"packed");
        for (const QVariant &v : r)
            packed.add(v);
    }
    db::BatchInsert packedBatch = db().batchInsert(QStringLiteral("vals"), QStringList{"src"} + valueColumns());
    for (qsizetype i = 0; i < packed.rowCount(); ++i)
        packedBatch.add(packed.row(i));
    EXPECT_EQ(packedBatch.finish(), rows.size());

    const QList<QVariantMap> bound = stored(QStringLiteral("bound"));
    const QList<QVariantMap> batched = stored(QStringLiteral("batch"));
    ASSERT_EQ(bound.size(), rows.size());
    ASSERT_EQ(batched.size(), rows.size());
    for (const char *src : {"batch", "packed"}) {
        const QList<QVariantMap> written = stored(QString::fromLatin1(src));
        ASSERT_EQ(written.size(), rows.size()) << src;
        for (int i = 0; i < rows.size(); ++i)
            for (const QString &c : valueColumns()) {
                EXPECT_EQ(written[i].value(c), bound[i].value(c)) << src << " row " << i << " column " << c.toStdString();
                EXPECT_EQ(written[i].value(c).isNull(), bound[i].value(c).isNull()) << src << " row " << i << " column " << c.toStdString();
            }
    }
    if (t.engine() == Engine::SQLite) {
        // the same storage class, not only the same value read back
        QStringList types;
        for (const QString &c : valueColumns())
            types << QStringLiteral("typeof(%1)").arg(c);
        const QString sql = QStringLiteral("select %1 from vals where src = ? order by id").arg(types.join(QLatin1Char(',')));
        EXPECT_EQ(db().rows(sql, {QStringLiteral("batch")}), db().rows(sql, {QStringLiteral("bound")}));
        EXPECT_EQ(db().rows(sql, {QStringLiteral("packed")}), db().rows(sql, {QStringLiteral("bound")}));
    }

    // and what both store is what was meant
    const QVariantMap first = batched[0];
    EXPECT_EQ(first.value(QStringLiteral("s")).toString(), QStringLiteral("国有资产 台式计算机"));
    EXPECT_EQ(first.value(QStringLiteral("big")).toLongLong(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(first.value(QStringLiteral("b")).toByteArray(), everyByte);
    EXPECT_EQ(first.value(QStringLiteral("d")).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(first.value(QStringLiteral("dt")).toString(), QStringLiteral("2024-03-15 08:30:05"));
    EXPECT_EQ(first.value(QStringLiteral("flag")).toInt(), 1);
    EXPECT_EQ(batched[1].value(QStringLiteral("s")).toString(), awkward);
    EXPECT_EQ(batched[1].value(QStringLiteral("memo")).toString(), awkward);
    EXPECT_EQ(batched[1].value(QStringLiteral("b")).toByteArray(), QByteArray("\\x00\t\n\r"));
    for (const QString &c : valueColumns())
        EXPECT_TRUE(batched[2].value(c).isNull()) << c.toStdString();
    EXPECT_FALSE(batched[3].value(QStringLiteral("s")).isNull());
    EXPECT_EQ(batched[3].value(QStringLiteral("s")).toString(), QString());
}

// Text goes to the engines as UTF-8 written by the layer itself: characters of every UTF-8 length
// read back as written through a bound insert and a batch, a lone surrogate as Qt's encoder writes
// it, and a NUL after any of them is still refused.
TEST_F(BatchInsertOnEngine, TextsOfEveryUtf8LengthReadBackAsWritten)
{
    const QString texts[] = {
        QStringLiteral("plain ASCII, longer than a word or two"),
        QStringLiteral("é ü ß ©"),                                           // two bytes
        QStringLiteral("资产—台式计算机€"),                                     // three bytes
        QString::fromUtf8("\xf0\xa0\x80\x80\xf0\x9f\x98\x80 𠀀"),    // four: surrogate pairs
        QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b"),             // a lone surrogate
        // the edges of each length, and either side of the surrogates
        QString::fromUtf8("\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbd"),
    };
    QStringEncoder qtEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QString insert = QStringLiteral("insert into vals (src, s, memo) values ('bound', ?, ?)");
    db::BatchInsert batch = db().batchInsert(QStringLiteral("vals"), {QStringLiteral("src"), QStringLiteral("s"), QStringLiteral("memo")});
    db::PackedRows packed;
    for (const QString &text : texts) {
        db().execute(insert, {text, text});
        batch.add({QStringLiteral("batch"), text, text});
        packed.startRow();
        packed.addText(u"packed");
        packed.addText(text);
        packed.add(text);
    }
    for (qsizetype i = 0; i < packed.rowCount(); ++i)
        batch.add(packed.row(i));
    batch.finish();
    for (const char *src : {"bound", "batch", "packed"}) {
        const QList<QVariantMap> rows = stored(QString::fromLatin1(src));
        ASSERT_EQ(rows.size(), qsizetype(std::size(texts))) << src;
        for (size_t i = 0; i < std::size(texts); ++i) {
            const QString expected = QString::fromUtf8(qtEncoder.encode(texts[i]));   // (the lone surrogate as Qt writes it)
            EXPECT_EQ(rows[qsizetype(i)].value(QStringLiteral("s")).toString(), expected) << src << " " << i;
            EXPECT_EQ(rows[qsizetype(i)].value(QStringLiteral("memo")).toString(), expected) << src << " " << i;
        }
    }
    const QString withNul = QStringLiteral("资产") + QChar(0);
    EXPECT_THROW(db().execute(insert, {withNul, QString()}), DbError);
    db::BatchInsert refused = db().batchInsert(QStringLiteral("vals"), {QStringLiteral("src"), QStringLiteral("s")});
    EXPECT_THROW(refused.add({QStringLiteral("nul"), QStringLiteral("𠀀") + withNul}), DbError);
    EXPECT_EQ(stored(QStringLiteral("nul")).size(), 0);
    packed.clear();
    packed.startRow();
    packed.addText(u"nul");
    packed.add(QStringLiteral("𠀀") + withNul);
    db::BatchInsert refusedPacked = db().batchInsert(QStringLiteral("vals"), {QStringLiteral("src"), QStringLiteral("s")});
    try {
        refusedPacked.add(packed.row(0));
        ADD_FAILURE() << "a packed text holding a NUL was written";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("vals.s"))) << e.message().toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("nul")).size(), 0);
}

// A column's value the same as the row before's may be left bound between rows: each row still
// stores its own, whatever the column held before (the same text in another string, a null text
// after an empty one, -0 after 0, a text after a number of another type).
TEST_F(BatchInsertOnEngine, EachRowStoresItsOwnValueAfterTheRowBefore)
{
    const QString code = QStringLiteral("U001");
    QString sameText = QStringLiteral("U00");
    sameText += QLatin1Char('1');   // equal to code, in a string of its own
    // s (nvarchar), f (float), memo (ntext) and s_in_float, row after row
    const QList<QVariantList> rows = {
        {code, 0.0, QStringLiteral(""), 1.5},
        {code, 0.0, QStringLiteral(""), 1.5},
        {sameText, -0.0, QString(), QStringLiteral("1.5")},
        {QString(), 0.0, QStringLiteral(""), 1.5},
        {QStringLiteral(""), QVariant(), QStringLiteral("资产"), 2},
        {QStringLiteral(""), 7, QStringLiteral("资产"), 2},
        {code, 7.0, QByteArray("资产"), QVariant()},
        {QStringLiteral("U002"), QStringLiteral("7"), QStringLiteral("资产"), QVariant()},
        {code, 0.0, QStringLiteral("资产"), 2.0},
    };
    const QStringList columns{"s", "f", "memo", "s_in_float"};
    db::BatchInsert batch = db().batchInsert(QStringLiteral("vals"), QStringList{"src"} + columns);
    // every other row packed: a packed row's values bound where they lie leave nothing bound for
    // the next row of either form
    db::PackedRows packed;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList &r = rows[i];
        db().execute(QStringLiteral("insert into vals (src, s, f, memo, s_in_float) values ('bound', ?, ?, ?, ?)"), r);
        if (i % 2 == 0) {
            batch.add(QVariantList{QStringLiteral("batch")} + r);
            continue;
        }
        packed.clear();
        packed.startRow();
        packed.addText(u"batch");
        for (const QVariant &v : r)
            packed.add(v);
        batch.add(packed.row(0));
    }
    batch.finish();
    const QList<QVariantMap> bound = stored(QStringLiteral("bound"));
    const QList<QVariantMap> batched = stored(QStringLiteral("batch"));
    ASSERT_EQ(batched.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (const QString &c : columns) {
            EXPECT_EQ(batched[i].value(c), bound[i].value(c)) << "row " << i << " column " << c.toStdString();
            EXPECT_EQ(batched[i].value(c).isNull(), bound[i].value(c).isNull()) << "row " << i << " column " << c.toStdString();
        }
    EXPECT_TRUE(batched[2].value(QStringLiteral("memo")).isNull());
    EXPECT_FALSE(batched[3].value(QStringLiteral("memo")).isNull());
    EXPECT_TRUE(batched[3].value(QStringLiteral("s")).isNull());
    EXPECT_EQ(batched[7].value(QStringLiteral("s")).toString(), QStringLiteral("U002"));
    EXPECT_EQ(batched[8].value(QStringLiteral("s")).toString(), code);
    if (t.engine() == Engine::SQLite) {
        const QString sql = QStringLiteral("select typeof(s), typeof(f), typeof(memo), typeof(s_in_float) from vals where src = ? order by id");
        EXPECT_EQ(db().rows(sql, {QStringLiteral("batch")}), db().rows(sql, {QStringLiteral("bound")}));
    }
}

TEST_F(BatchInsertOnEngine, RefusesNamesThatAreNotTheTables)
{
    const struct {
        const char *table;
        QStringList columns;
    } cases[] = {
        {"no_such_table", {"code"}},
        {"card", {"code", "no_such_column"}},
        {"card; drop table card", {"code"}},
        {"card", {"code", "num; drop table card"}},
        {"card", {"code", "CODE"}},
        {"card", {}},
    };
    for (const auto &c : cases) {
        EXPECT_THROW(db().batchInsert(QString::fromUtf8(c.table), c.columns), DbError) << c.table << " " << c.columns.join(',').toStdString();
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_TRUE(db().tableExists(QStringLiteral("card")));
    // names are matched without regard to case, as everywhere in the layer
    db::BatchInsert batch = db().batchInsert(QStringLiteral("CARD"), {QStringLiteral("Code"), QStringLiteral("NUM")});
    batch.add({QStringLiteral("E1"), 1});
    EXPECT_EQ(batch.finish(), 1);
    EXPECT_THROW(batch.add({QStringLiteral("E2"), 2}), DbError);   // finished
}

TEST_F(BatchInsertOnEngine, LeavesNothingHalfWritten)
{
    const QStringList columns{"code", "num"};
    const struct {
        const char *what;
        std::function<void(db::BatchInsert &)> spoil;
    } failures[] = {
        {"a value the table refuses", [](db::BatchInsert &b) { b.add({QStringLiteral("F1"), 9}); }},   // repeats a code
        {"a row of the wrong width", [](db::BatchInsert &b) { b.add({QStringLiteral("F9")}); }},
        {"a batch left unfinished", [](db::BatchInsert &) {}},
        {"a text holding a NUL", [](db::BatchInsert &b) { b.add({QStringLiteral("F4") + QChar(0), 4}); }},
        {"a refused value met by a statement between rows",
         [this](db::BatchInsert &b) {
             b.add({QStringLiteral("F1"), 9});
             EXPECT_THROW(db().scalar(QStringLiteral("select count(*) from card")), DbError);
         }},
    };
    for (const auto &f : failures) {
        try {
            db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), columns);
            for (int i = 1; i <= 3; ++i)
                batch.add({QStringLiteral("F%1").arg(i), i});
            f.spoil(batch);
            if (QByteArray(f.what) != "a batch left unfinished") {
                batch.finish();
                ADD_FAILURE() << f.what << ": no error";
            }
        } catch (const DbError &e) {
            EXPECT_FALSE(e.message().isEmpty()) << f.what;
        }
        EXPECT_EQ(count(), 0) << f.what;
        EXPECT_FALSE(db().inTransaction()) << f.what;
    }

    // inside the caller's transaction: a failing batch takes back its own rows only, and a
    // rollback of the transaction takes back a finished batch
    {
        db::Transaction outer(db());
        db().execute(QStringLiteral("insert into card (code, num) values (?, ?)"), {QStringLiteral("G0"), 100});
        EXPECT_THROW(
            {
                db::BatchInsert spoilt = db().batchInsert(QStringLiteral("card"), columns);
                spoilt.add({QStringLiteral("G1"), 1});
                spoilt.add({QStringLiteral("G0"), 2});   // SQLite refuses it here, PostgreSQL at finish()
                spoilt.finish();
            },
            DbError);
        EXPECT_TRUE(db().inTransaction());
        db::BatchInsert good = db().batchInsert(QStringLiteral("card"), columns);
        good.add({QStringLiteral("G2"), 20});
        EXPECT_EQ(good.finish(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("select sum(num) from card")).toInt(), 120);
        outer.commit();
    }
    EXPECT_EQ(count(), 2);
    {
        db::Transaction outer(db());
        db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), columns);
        for (int i = 1; i <= 50; ++i)
            batch.add({QStringLiteral("H%1").arg(i), i});
        batch.finish();
        EXPECT_EQ(count(), 52);
    }   // rolled back
    EXPECT_EQ(count(), 2);
}

// A batch undone with the caller's transaction has no savepoint of its own: finished, its rows
// are the transaction's; failing or left unfinished, it ends the transaction's work (nothing more
// runs in it, its commit is refused) and the rollback takes its rows, or the rollback of a
// savepoint opened before it, after which the work goes on. Outside a transaction it is a batch
// of its own.
TEST_F(BatchInsertOnEngine, ABatchUndoneWithTheCallersTransactionLeavesNothingOfIt)
{
    const QStringList columns{"code", "num"};
    const auto insert = [this](const char *code, int num) {
        db().execute(QStringLiteral("insert into card (code, num) values (?, ?)"), {QString::fromLatin1(code), num});
    };
    {
        db::Transaction outer(db());
        insert("G0", 100);
        db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), columns, db::BatchUndo::WithCaller);
        batch.add({QStringLiteral("G1"), 1});
        EXPECT_EQ(batch.finish(), 1);
        insert("G2", 2);
        outer.commit();
    }
    EXPECT_EQ(count(), 3);

    const struct {
        const char *what;
        std::function<void(db::BatchInsert &)> spoil;
    } failures[] = {
        {"a value the table refuses", [](db::BatchInsert &b) {
             b.add({QStringLiteral("G0"), 9});   // SQLite refuses it here, PostgreSQL at finish()
             b.finish();
         }},
        {"a batch left unfinished", [](db::BatchInsert &) {}},
        {"a text holding a NUL", [](db::BatchInsert &b) { b.add({QStringLiteral("H9") + QChar(0), 4}); }},
    };
    for (const auto &f : failures) {
        {
            db::Transaction outer(db());
            insert("H0", 10);
            try {
                db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), columns, db::BatchUndo::WithCaller);
                batch.add({QStringLiteral("H1"), 1});
                f.spoil(batch);
            } catch (const DbError &) {
            }
            EXPECT_THROW(insert("H2", 2), DbError) << f.what;
            EXPECT_THROW(outer.commit(), DbError) << f.what;
        }
        EXPECT_EQ(count(), 3) << f.what;
        EXPECT_FALSE(db().inTransaction()) << f.what;

        // a savepoint opened before the batch takes it back, and the transaction goes on
        {
            db::Transaction outer(db());
            insert("H0", 10);
            {
                db::Transaction inner(db());
                try {
                    db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), columns, db::BatchUndo::WithCaller);
                    batch.add({QStringLiteral("H1"), 1});
                    f.spoil(batch);
                } catch (const DbError &) {
                }
            }
            insert("H2", 2);
            outer.commit();
        }
        EXPECT_EQ(db().scalar(QStringLiteral("select sum(num) from card where code like 'H%'")).toInt(), 12) << f.what;
        db().execute(QStringLiteral("delete from card where code like 'H%'"));
    }

    // outside a transaction: a batch of its own, undone alone
    try {
        db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), columns, db::BatchUndo::WithCaller);
        batch.add({QStringLiteral("K1"), 1});
        batch.add({QStringLiteral("G0"), 2});
        batch.finish();
        ADD_FAILURE() << "a repeated code was written";
    } catch (const DbError &) {
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(), 3);
}

// A row given in two parts (values every row shares, then the row's own) stores as the whole row
// does; the parts' widths together are the row's, and a value of the second part is named by its
// own column.
TEST_F(BatchInsertOnEngine, ARowInTwoPartsStoresAsTheWholeRow)
{
    const QString awkward = QStringLiteral("制表\t反斜杠\\ 换行\n \\N 结束");
    const QList<QVariantList> rows = {
        {awkward, QStringLiteral("备注"), 42, Q_INT64_C(9007199254740993), 4999.5},
        {QString(), QVariant(), -7, QVariant(), 0.1},
    };
    const QStringList columns{"s", "memo", "i", "big", "f"};
    for (const QString &src : {QStringLiteral("whole"), QStringLiteral("parts")}) {
        db::BatchInsert batch = db().batchInsert(QStringLiteral("vals"), QStringList{"src", "s"} + columns.mid(1));
        for (const QVariantList &r : rows) {
            if (src == QStringLiteral("whole")) {
                batch.add(QVariantList{src} + r);
                continue;
            }
            const QVariantList head{src, r.first()};
            const QVariantList rest = r.mid(1);
            batch.add(std::span<const QVariant>(head.constData(), std::size_t(head.size())),
                      std::span<const QVariant>(rest.constData(), std::size_t(rest.size())));
        }
        EXPECT_EQ(batch.finish(), rows.size());
    }
    ASSERT_EQ(stored(QStringLiteral("parts")).size(), rows.size());
    EXPECT_EQ(stored(QStringLiteral("parts")), stored(QStringLiteral("whole")));
    EXPECT_EQ(stored(QStringLiteral("parts")).first().value(QStringLiteral("s")).toString(), awkward);

    const QVariantList head{QStringLiteral("bad"), QStringLiteral("文本")};
    const auto spanOf = [](const QVariantList &values) {
        return std::span<const QVariant>(values.constData(), std::size_t(values.size()));
    };
    const struct {
        const char *what;
        QVariantList rest;
        const char *named;   // the column the message names, if any
    } refused[] = {
        {"a row one value short", {QStringLiteral("备注"), 1}, nullptr},
        {"a NUL in the second part", {QStringLiteral("备") + QChar(0), 1, 2, 3.0}, "memo"},
    };
    for (const auto &r : refused) {
        db::BatchInsert batch = db().batchInsert(QStringLiteral("vals"), QStringList{"src", "s"} + columns.mid(1));
        try {
            batch.add(spanOf(head), spanOf(r.rest));
            ADD_FAILURE() << r.what << ": no error";
        } catch (const DbError &e) {
            if (r.named)
                EXPECT_TRUE(e.message().contains(QLatin1String(r.named))) << r.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(stored(QStringLiteral("bad")).size(), 0) << r.what;
        EXPECT_FALSE(db().inTransaction()) << r.what;
    }
}

TEST_F(BatchInsertOnEngine, ManyRowsWithOtherStatementsBetween)
{
    // enough text for several blocks on PostgreSQL; the connection stays usable between rows
    const int n = 30000;
    const QString padding = QStringLiteral("资产名称\t").repeated(10);
    db::BatchInsert batch = db().batchInsert(QStringLiteral("card"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("num")});
    qint64 sum = 0;
    for (int i = 1; i <= n; ++i) {
        batch.add({QStringLiteral("M%1").arg(i), padding + QString::number(i), i});
        sum += i;
        if (i % 10000 == 0) {
            // the rows added so far are there for it
            EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from card where num <= ?"), {i}).toInt(), i);
        }
    }
    EXPECT_EQ(batch.finish(), n);
    EXPECT_EQ(count(), n);
    EXPECT_EQ(db().scalar(QStringLiteral("select sum(num) from card")).toLongLong(), sum);
    EXPECT_EQ(db().scalar(QStringLiteral("select name from card where code = ?"), {QStringLiteral("M12345")}).toString(),
              padding + QStringLiteral("12345"));
}

}  // namespace

// Packed rows keep every value as it was added, however many blocks their texts take (a text
// larger than a block among them), and again when the store is cleared and filled anew.
TEST(PackedRows, KeepEveryValueAcrossBlocksAndRefills)
{
    const QString large = QString(300'000, QChar(u'资'));
    db::PackedRows packed;
    for (int fill = 0; fill < 2; ++fill) {
        QList<QVariantList> rows;
        for (int i = 0; i < 3000; ++i) {
            QVariantList row{QStringLiteral("行%1：").arg(i + fill) + QString(200, QChar(u'卡')), i * 1.5, qlonglong(i) << 33,
                             QString(), QStringLiteral(""), QDate(2024, 1, 1 + i % 28)};
            if (i == 1500 + fill)
                row[0] = large;
            rows << row;
        }
        packed.clear();
        for (const QVariantList &row : rows) {
            packed.startRow();
            for (const QVariant &v : row)
                packed.add(v);
        }
        ASSERT_EQ(packed.rowCount(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const std::span<const db::PackedValue> values = packed.row(i);
            ASSERT_EQ(qsizetype(values.size()), rows[i].size());
            EXPECT_EQ(values[0].toVariant().toString(), rows[i][0].toString()) << "fill " << fill << " row " << i;
            EXPECT_EQ(values[1].toVariant().toDouble(), rows[i][1].toDouble());
            EXPECT_EQ(values[2].toVariant().toLongLong(), rows[i][2].toLongLong());
            EXPECT_EQ(values[3].kind, db::PackedValue::Null);
            EXPECT_EQ(values[4].kind, db::PackedValue::Text);
            EXPECT_EQ(values[5].toVariant(), rows[i][5]);
        }
    }
}
