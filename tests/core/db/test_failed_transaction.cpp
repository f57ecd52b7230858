// A failed statement ends its operation: once the engine has given up or aborted the transaction,
// nothing more runs in it, nothing is committed outside it, and the operator reads one Chinese
// sentence with the engine's text only as its detail.

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>
#include <optional>

#include "DiskFull.h"
#include "TestDb.h"
#include "core/db/Database.h"

using namespace quorin;
using db::DbError;
using db::Engine;

namespace {

const QString kInsert = QStringLiteral("insert into stock (code, name, num) values (?, ?, ?)");

DbError errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DbError &e) {
        return e;
    }
    ADD_FAILURE() << "no DbError";
    return DbError(QString());
}

class FailedTransaction : public ::testing::Test {
protected:
    test::TestDatabase t;
    const db::Database &db() const { return t.db(); }
    void SetUp() override
    {
        db().exec(QStringLiteral("create table stock (id int identity(1,1) not null, code varchar(20), name nvarchar(2000), num int)"));
        db().execRaw(QStringLiteral("create unique index ux_stock_code on stock (code)"));
        db().execute(kInsert, {QStringLiteral("S1"), QStringLiteral("库存"), 1});
    }
    QStringList codes() const
    {
        QStringList out;
        for (const QVariantMap &r : db().rows(QStringLiteral("select code from stock order by code")))
            out << r.value(QStringLiteral("code")).toString();
        return out;
    }
    // Rows of about a kilobyte until the database refuses one.
    DbError fillUntilRefused() const
    {
        const QString name = QStringLiteral("资产").repeated(400);
        for (int i = 1; i <= 5000; ++i) {
            try {
                db().execute(kInsert, {QStringLiteral("F%1").arg(i), name, i});
            } catch (const DbError &e) {
                return e;
            }
        }
        ADD_FAILURE() << "the disk never filled";
        return DbError(QString());
    }
};

// The case of a receive into a full disk: the failure ends the transaction, every later step of the
// operation refuses with the same message (a statement, a savepoint, a batch, the rollback of a
// part, the commit), and the database is left exactly as it was.
TEST_F(FailedTransaction, AFullDiskEndsTheOperationWithOneMessageAndNothingWritten)
{
    const QStringList before = test::DatabaseContents(db());
    {
        test::DiskFull full(db(), QStringLiteral("stock"));
        db::Transaction tx(db(), db::TransactionStart::Writing);
        db().execute(QStringLiteral("update stock set num = 2 where code = ?"), {QStringLiteral("S1")});
        std::optional<db::Transaction> part(std::in_place, db());
        const DbError first = fillUntilRefused();
        EXPECT_EQ(first.cause(), DbError::Cause::Storage);
        EXPECT_EQ(first.sentence(), db::diskFullText());
        EXPECT_FALSE(first.detail().isEmpty());
        EXPECT_EQ(first.message(), db::failureText(db::diskFullText(), first.detail()));
        EXPECT_TRUE(db().transactionFailed());

        const std::pair<const char *, std::function<void()>> later[] = {
            {"a query", [&] { db().scalar(QStringLiteral("select count(*) from stock")); }},
            {"a write", [&] { db().execute(QStringLiteral("delete from stock")); }},
            {"a statement as given", [&] { db().execRaw(QStringLiteral("delete from stock")); }},
            {"a savepoint", [&] { db::Transaction nested(db()); }},
            {"a batch", [&] {
                 db::BatchInsert batch = db().batchInsert(QStringLiteral("stock"), {QStringLiteral("code")});
                 batch.add({QStringLiteral("B1")});
                 batch.finish();
             }},
        };
        for (const auto &[what, call] : later)
            EXPECT_EQ(errorOf(call).message(), first.message()) << what;
        part.reset();   // its savepoint went with the transaction: the work stays ended
        EXPECT_TRUE(db().transactionFailed());
        EXPECT_EQ(errorOf([&] { db().execute(QStringLiteral("delete from stock")); }).message(), first.message());
        EXPECT_EQ(errorOf([&] { tx.commit(); }).message(), first.message());
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(test::DatabaseContents(db()), before);
    // with room again, the connection works as before
    db::Transaction tx(db());
    db().execute(kInsert, {QStringLiteral("S2"), QStringLiteral("x"), 2});
    tx.commit();
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
}

// PostgreSQL aborts a transaction at any failure: the layer refuses every later statement with the
// failure's own message until a rollback to a savepoint opened before it, and a commit refuses and
// writes nothing. SQLite undoes only the refused statement, and its transaction goes on.
TEST_F(FailedTransaction, AFailedStatementHoldsTheTransactionAsTheEngineDoes)
{
    const bool aborts = t.engine() == Engine::PostgreSQL;
    {
        db::Transaction tx(db());
        db().execute(kInsert, {QStringLiteral("A1"), QStringLiteral("a"), 1});
        std::optional<db::Transaction> part(std::in_place, db());
        db().execute(kInsert, {QStringLiteral("A2"), QStringLiteral("a"), 2});
        const DbError duplicate = errorOf([&] { db().execute(kInsert, {QStringLiteral("S1"), QStringLiteral("a"), 9}); });
        EXPECT_EQ(duplicate.sentence(), QStringLiteral("要写入的数据与已有的记录重复。"));
        EXPECT_EQ(duplicate.cause(), DbError::Cause::Statement);
        EXPECT_EQ(db().transactionFailed(), aborts);
        if (aborts) {
            EXPECT_EQ(errorOf([&] { db().scalar(QStringLiteral("select count(*) from stock")); }).message(), duplicate.message());
            EXPECT_EQ(errorOf([&] { db::Transaction nested(db()); }).message(), duplicate.message());
        } else {
            EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from stock")).toInt(), 3);
        }
        part.reset();   // back to before the failure: the work goes on
        EXPECT_FALSE(db().transactionFailed());
        db().execute(kInsert, {QStringLiteral("A3"), QStringLiteral("a"), 3});
        tx.commit();
    }
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("S1")}));

    // a failure that no savepoint undoes: the commit refuses with it
    db::Transaction tx(db());
    db().execute(kInsert, {QStringLiteral("B1"), QStringLiteral("b"), 1});
    if (!aborts)
        return;   // (SQLite keeps a text of any length)
    const DbError tooLong = errorOf([&] { db().execute(kInsert, {QStringLiteral("B").repeated(21), QStringLiteral("b"), 1}); });
    EXPECT_EQ(tooLong.sentence(), QStringLiteral("要写入的文字超出了字段允许的长度。"));
    EXPECT_EQ(errorOf([&] { tx.commit(); }).message(), tooLong.message());
    EXPECT_FALSE(codes().contains(QStringLiteral("B1")));
}

// A transaction SQLite gives up without a failure of its own telling (here behind the layer's back)
// is noticed at the next step, whichever it is, and never shows as "no such savepoint" or as a
// commit with no transaction: what the operation wrote before stays unwritten, and what it writes
// after is refused.
TEST_F(FailedTransaction, ATransactionTheEngineGaveUpIsNeverWrittenPiecemeal)
{
    if (t.engine() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL ends a transaction only with its connection (see test_connection)";
    const QStringList before = test::DatabaseContents(db());
    const std::pair<const char *, std::function<void()>> nextSteps[] = {
        {"a statement", [&] { db().execute(kInsert, {QStringLiteral("C3"), QStringLiteral("c"), 3}); }},
        {"the rollback of a part", [] {}},
    };
    for (const auto &[what, step] : nextSteps) {
        db::Transaction tx(db());
        db().execute(kInsert, {QStringLiteral("C1"), QStringLiteral("c"), 1});
        {
            db::Transaction part(db());
            db().execute(kInsert, {QStringLiteral("C2"), QStringLiteral("c"), 2});
            QSqlQuery(db().qdb()).exec(QStringLiteral("ROLLBACK"));
            try {
                step();
            } catch (const DbError &e) {
                EXPECT_EQ(e.sentence(), db::transactionAbandonedText()) << what;
            }
        }
        EXPECT_TRUE(db().transactionFailed()) << what;
        EXPECT_THROW(db().execute(kInsert, {QStringLiteral("C4"), QStringLiteral("c"), 4}), DbError) << what;
        EXPECT_EQ(errorOf([&] { tx.commit(); }).sentence(), db::transactionAbandonedText()) << what;
        EXPECT_EQ(test::DatabaseContents(db()), before) << what;
    }
}

// Every failure the engine reports reaches the operator as a Chinese sentence, the engine's text
// only below it as the detail, marked as what the database returned; a command's own head line
// takes the place of the plain sentence only, and a line a command adds (the step it stopped at)
// goes below the sentence, the detail staying last.
TEST_F(FailedTransaction, TheEnginesTextIsOnlyTheDetail)
{
    const DbError e = errorOf([&] { db().exec(QStringLiteral("select code from no_such_table")); });
    EXPECT_TRUE(e.reportedByEngine());
    EXPECT_EQ(e.sentence(), QStringLiteral("数据库执行出错，本次操作未能完成。"));
    EXPECT_TRUE(e.detail().startsWith(db::replyMark())) << e.detail().toStdString();
    EXPECT_TRUE(e.detail().contains(QStringLiteral("no_such_table"))) << e.detail().toStdString();
    EXPECT_EQ(db::splitFailureText(e.message()), std::make_pair(e.sentence(), e.detail()));
    EXPECT_EQ(e.withHead(QStringLiteral("数据存储错误，请重试")).message(),
              db::failureText(QStringLiteral("数据存储错误，请重试"), e.detail()));
    const QString step = QStringLiteral("接收单位封面时出错，数据都没有导入。");
    EXPECT_EQ(db::splitFailureText(db::withLine(e.message(), step)),
              std::make_pair(e.sentence() + QLatin1Char('\n') + step, e.detail()));
    EXPECT_EQ(db::withLine(e.sentence(), step), e.sentence() + QLatin1Char('\n') + step);
}

TEST(FailureKinds, EachFailureHasItsSentence)
{
    const QString full = db::diskFullText();
    const struct {
        Engine engine;
        const char *code;
        const char *text;
        QString sentence;
        DbError::Cause cause;
    } cases[] = {
        {Engine::SQLite, "13", "database or disk is full", full, DbError::Cause::Storage},
        {Engine::SQLite, "", "Unable to commit transaction: database or disk is full", full, DbError::Cause::Storage},
        {Engine::SQLite, "10", "disk I/O error", QStringLiteral("读写数据库文件时出错，本次操作没有保存。请检查磁盘后再试。"), DbError::Cause::Storage},
        {Engine::SQLite, "11", "database disk image is malformed", QStringLiteral("数据库文件已损坏，本次操作没有保存。请与管理员联系，从备份恢复数据库。"),
         DbError::Cause::Storage},
        {Engine::SQLite, "5", "database is locked", db::lockWaitText(), DbError::Cause::LockWait},
        {Engine::SQLite, "19", "UNIQUE constraint failed: stock.code", QStringLiteral("要写入的数据与已有的记录重复。"), DbError::Cause::Statement},
        {Engine::SQLite, "19", "NOT NULL constraint failed: stock.code", QStringLiteral("必须填写的数据为空。"), DbError::Cause::Statement},
        {Engine::PostgreSQL, "53100", "could not extend file: No space left on device", full, DbError::Cause::Storage},
        {Engine::PostgreSQL, "53200", "out of memory", QStringLiteral("内存不足，本次操作没有保存。请关闭其他程序后再试。"), DbError::Cause::Storage},
        {Engine::PostgreSQL, "55P03", "canceling statement due to lock timeout", db::lockWaitText(), DbError::Cause::LockWait},
        {Engine::PostgreSQL, "40P01", "deadlock detected", QStringLiteral("数据正被其他工作站同时修改，本次操作没有保存，请重试。"), DbError::Cause::Statement},
        {Engine::PostgreSQL, "22001", "value too long for type character varying(20)", QStringLiteral("要写入的文字超出了字段允许的长度。"),
         DbError::Cause::Statement},
        {Engine::PostgreSQL, "22P02", "invalid input syntax for type integer: \"abc\"", QStringLiteral("要写入的数据格式不正确。"), DbError::Cause::Statement},
        {Engine::PostgreSQL, "42601", "syntax error at or near \"form\"", QStringLiteral("数据库执行出错，本次操作未能完成。"), DbError::Cause::Statement},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const DbError e = DbError::ofEngine(c.engine, QString::fromLatin1(c.code), text, QStringLiteral("insert ..."));
        EXPECT_EQ(e.sentence(), c.sentence) << c.code << " " << c.text;
        EXPECT_EQ(e.cause(), c.cause) << c.code << " " << c.text;
        EXPECT_EQ(e.detail(), db::replyMark() + text) << c.code;
        // a command's head line stands above a statement's sentence, in place of the plain one; a
        // full disk or a lock keeps its own
        const QString head = QStringLiteral("数据存储错误，请重试");
        const QString headed = c.cause != DbError::Cause::Statement ? c.sentence
                               : c.sentence == QStringLiteral("数据库执行出错，本次操作未能完成。") ? head
                                                                                                 : head + QLatin1Char('\n') + c.sentence;
        EXPECT_EQ(e.withHead(head).sentence(), headed) << c.code;
    }
}

}  // namespace
