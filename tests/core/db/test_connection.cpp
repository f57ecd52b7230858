// The connection under the conditions of several workstations on one server: a connection that
// the server ends comes back, a server that is gone is named as such, a lock held by another
// workstation ends the wait with a clear message, and a failed statement inside a transaction
// leaves nothing behind but the rollback.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "QtWarnings.h"
#include "TestDb.h"
#include "core/db/Database.h"

using namespace quorin;
using db::DbError;

namespace {

// Compared with startsWith in the tests below, because the message goes on after this sentence, at
// least with the driver's own text as detail.
const QString kUnreachable = QStringLiteral("无法连接数据库服务器");

// Each test gets a fresh fixture, so it starts from a stock table holding the single row S1 with
// num 1. The tests build on that: row counts and the num of S1 are checked against it after failed
// and successful writes. The unique index on code is what makes a second S1 fail, and it would
// also reject a save that had been stored twice.
class ConnectionOnEngine : public ::testing::Test {
protected:
    test::TestDatabase t;
    void SetUp() override
    {
        t.db().exec(QStringLiteral("create table stock (id int identity(1,1) not null, code varchar(20), num int)"));
        t.db().execRaw(QStringLiteral("create unique index ux_stock_code on stock (code)"));
        t.db().execute(QStringLiteral("insert into stock (code, num) values (?, ?)"), {QStringLiteral("S1"), 1});
    }
    // Counts over the fixture's own connection, so the result shows what is committed in the
    // database and does not depend on the connection a test has just broken.
    int count() const { return t.db().scalar(QStringLiteral("select count(*) from stock")).toInt(); }
    // A save as the programs do it: one transaction around the write.
    static void save(const db::Database &db, const QString &code, int num)
    {
        // If the insert throws, the commit is skipped and tx is destroyed during unwinding, which
        // has to leave the connection outside any transaction; the tests check this after the
        // failure.
        db::Transaction tx(db);
        db.execute(QStringLiteral("insert into stock (code, num) values (?, ?)"), {code, num});
        tx.commit();
    }
};

// The server ends the session of a connection, as at a restart or a dropped network. Returns the
// session's process id.
qint64 endSession(const db::Database &victim, const db::Database &other)
{
    // Asked on the victim itself, because a session can only name its own process this way. When
    // the victim has reconnected since the last call, this gives the id of the new session, so the
    // function can be used repeatedly on one connection.
    const qint64 pid = victim.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
    // The second argument makes the server wait up to 5000 ms for the process to be gone and
    // answer true only then. With a bare signal the victim's next statement could still reach the
    // old session, and the test would pass or fail by timing.
    EXPECT_TRUE(other.scalar(QStringLiteral("select pg_terminate_backend(?, 5000)"), {pid}).toBool());
    return pid;
}

// A relay on loopback in front of the server: stopping it is the server going away for the
// connections that use it, and starting it again on its port brings the server back.
class Relay {
public:
    explicit Relay(const db::ConnectionConfig &server) : m_server(server) {}
    // Needed even when a test leaves early: destroying a std::thread that is still joinable
    // terminates the process.
    ~Relay() { stop(); }

    // Port 0 lets the system pick a free port, which getsockname() then reads back into m_port.
    // Passing an earlier port again revives the relay at the address its clients already have in
    // their configuration. Returns false when binding, listening or creating the pipe fails, and
    // then no thread is running.
    bool start(int port = 0)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Lets the restarted relay bind its old port while connections from the previous run may
        // still linger in TIME_WAIT; without it bind() could fail with the address in use.
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0 || ::pipe(m_wake) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        // Started last, since the thread reads m_listener and m_wake without synchronisation and
        // they must have their final values by then.
        m_thread = std::thread([this] { relay(); });
        return true;
    }
    int port() const { return m_port; }

    // Closes the listener and every relayed connection.
    void stop()
    {
        // Makes a second stop(), such as the one from the destructor after an explicit call, do
        // nothing instead of closing the same descriptors twice.
        if (!m_thread.joinable())
            return;
        (void)!::write(m_wake[1], "x", 1);
        // The join comes before any close, so the thread cannot poll or read a descriptor that has
        // been closed or whose number has been given out again.
        m_thread.join();
        for (int fd : {m_listener, m_wake[0], m_wake[1]})
            ::close(fd);
        for (const auto &[client, server] : m_pairs) {
            ::close(client);
            ::close(server);
        }
        // Must be emptied for the next start(), otherwise the new thread would poll the closed
        // descriptors of the previous run.
        m_pairs.clear();
    }

private:
    int connectToServer() const
    {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const QByteArray host = (m_server.host.isEmpty() ? QStringLiteral("127.0.0.1") : m_server.host).toUtf8();
        const QByteArray port = QByteArray::number(m_server.port > 0 ? m_server.port : 5432);
        if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0)
            return -1;
        const int fd = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
        const bool connected = fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) == 0;
        ::freeaddrinfo(found);
        if (!connected && fd >= 0)
            ::close(fd);
        return connected ? fd : -1;
    }

    void relay()
    {
        for (;;) {
            // Rebuilt in each round because pairs are added as clients arrive. Slots 0 and 1 are
            // the wake pipe and the listener; after them each pair takes two slots, client first.
            std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
            for (const auto &[client, server] : m_pairs)
                fds.insert(fds.end(), {{client, POLLIN, 0}, {server, POLLIN, 0}});
            // A timeout of -1 waits without limit, so stop() depends on the byte written to the
            // pipe to end this loop.
            if (::poll(fds.data(), fds.size(), -1) < 0 || fds[0].revents)
                return;
            if (fds[1].revents & POLLIN) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                const int server = connectToServer();
                // A client is kept only together with its server connection. If either side
                // failed, the other is closed, so the client sees its connection end instead of
                // waiting for answers.
                if (client >= 0 && server >= 0)
                    m_pairs.push_back({client, server});
                else
                    for (int fd : {client, server})
                        if (fd >= 0)
                            ::close(fd);
            }
            // Runs over the descriptors polled in this round. A pair accepted just above is not
            // among them, and as it was appended at the end, the indexes of the older pairs still
            // fit.
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents)
                    continue;
                // Slots 2 and 3 give pair 0, slots 4 and 5 give pair 1. The reference is taken
                // here, after the push_back above, which may have moved the vector's elements.
                auto &pair = m_pairs[(i - 2) / 2];
                const int from = fds[i].fd;
                const int to = from == pair.first ? pair.second : pair.first;
                char buffer[65536];
                const ssize_t n = ::read(from, buffer, sizeof buffer);
                // End of stream, a read error or a send that did not take all n bytes ends both
                // directions, so the loss of one side reaches the other. MSG_NOSIGNAL turns a
                // write to a closed peer into an error return; a SIGPIPE would kill the whole test
                // program.
                if (n <= 0 || ::send(to, buffer, size_t(n), MSG_NOSIGNAL) != n) {
                    ::shutdown(pair.first, SHUT_RDWR);   // closed with the next stop()
                    ::shutdown(pair.second, SHUT_RDWR);
                }
            }
        }
    }

    db::ConnectionConfig m_server;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    std::vector<std::pair<int, int>> m_pairs;
};

// ---------------------------------------------------------------- a connection that comes back

TEST_F(ConnectionOnEngine, ComesBackWhenTheServerEndedItsSession)
{
    if (t.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite file has no server";
    const db::Database db = t.openAnother();
    const db::Database other = t.openAnother();
    const QString insert = QStringLiteral("insert into stock (code, num) values (?, ?)");
    save(db, QStringLiteral("A1"), 1);
    // Guards the premise of the test: the insert is already held as a prepared statement of the
    // session about to end, so running it again has to cope with a handle the new session does not
    // know.
    ASSERT_TRUE(db.cachedStatements().contains(insert));

    // the next work starts with a transaction (a save) or with a single statement
    const std::pair<const char *, std::function<void()>> nextWork[] = {
        {"save", [&] { save(db, QStringLiteral("A2"), 2); }},
        {"statement", [&] { db.execute(insert, {QStringLiteral("A3"), 3}); }},
    };
    test::QtWarnings warnings;
    for (const auto &[what, work] : nextWork) {
        const qint64 ended = endSession(db, other);
        EXPECT_NO_THROW(work()) << what;
        // A different process id proves that the work ran on a new session and that the old one
        // did not somehow survive.
        EXPECT_NE(db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong(), ended) << what;
        EXPECT_TRUE(db.cachedStatements().contains(insert)) << what;   // prepared on the new session
    }
    // Read over the other connection, so the rows are known to be committed. With the unique
    // index, 3 also means that no save was lost on the way.
    EXPECT_EQ(other.scalar(QStringLiteral("select count(*) from stock where code in ('A1', 'A2', 'A3')")).toInt(), 3);
    EXPECT_EQ(warnings.texts(), QStringList());
}

// A session compiles no query to machine code, on a connection as it opens and on the one that
// replaces a connection the server ended.
TEST_F(ConnectionOnEngine, ASessionCompilesNoQuery)
{
    if (t.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite compiles nothing";
    const db::Database db = t.openAnother();
    const db::Database other = t.openAnother();
    EXPECT_EQ(db.scalar(QStringLiteral("show jit")).toString(), QStringLiteral("off"));
    // The next query on db is the first one after the loss, so it runs on the replacement session.
    // A setting made for a session ends with it and has to be applied again on reconnecting.
    endSession(db, other);
    EXPECT_EQ(db.scalar(QStringLiteral("show jit")).toString(), QStringLiteral("off"));
    EXPECT_EQ(other.scalar(QStringLiteral("show jit")).toString(), QStringLiteral("off"));
}

// Reconnecting silently in the middle of a transaction would be wrong: the server has already
// discarded L1, and committing the rest would store half a save. The loss must therefore surface
// as an error, and the reconnect waits for the next piece of work.
TEST_F(ConnectionOnEngine, ALostTransactionIsReportedAndTheNextSaveReconnects)
{
    if (t.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite file has no server";
    const db::Database db = t.openAnother();
    const db::Database other = t.openAnother();
    test::QtWarnings warnings;
    try {
        db::Transaction tx(db);
        db.execute(QStringLiteral("insert into stock (code, num) values (?, ?)"), {QStringLiteral("L1"), 1});
        endSession(db, other);
        db.execute(QStringLiteral("update stock set num = num + 1 where code = ?"), {QStringLiteral("S1")});
        tx.commit();
        ADD_FAILURE() << "the transaction went on without its connection";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(db::connectionLostText())) << e.message().toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_NO_THROW(save(db, QStringLiteral("L2"), 2));
    // L1 is missing because its transaction died with the session, and S1 still has num 1, not 2,
    // so the failed update was not repeated on a new connection.
    EXPECT_EQ(other.rows(QStringLiteral("select code, num from stock order by code")),
              (QList<QVariantMap>{{{"code", "L2"}, {"num", 2}}, {{"code", "S1"}, {"num", 1}}}));
    EXPECT_EQ(warnings.texts(), QStringList());
}

// The database connection goes through the relay while the fixture's own connection goes straight
// to the server. Stopping the relay thus takes the server away from db alone, and count() still
// works.
TEST_F(ConnectionOnEngine, AServerThatIsGoneIsNamedAndItsReturnNoticed)
{
    if (t.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite file has no server";
    Relay relay(t.config());
    ASSERT_TRUE(relay.start());
    db::ConnectionConfig throughRelay = t.config();
    throughRelay.host = QStringLiteral("127.0.0.1");
    throughRelay.port = relay.port();
    const db::Database db = db::Database::open(throughRelay);
    save(db, QStringLiteral("G1"), 1);

    relay.stop();
    for (int attempt = 1; attempt <= 2; ++attempt) {   // it stays so while the server is away
        try {
            save(db, QStringLiteral("G2"), 2);
            ADD_FAILURE() << "saved without a server";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(kUnreachable)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("重试"))) << e.message().toStdString();
            // a command's storage message does not bury it under "请重试"
            EXPECT_EQ(e.withHead(QStringLiteral("数据存储错误，请重试")).message(), e.message());
        }
    }

    // The same port as before, because db reconnects with the configuration it was opened with.
    ASSERT_TRUE(relay.start(throughRelay.port));
    EXPECT_NO_THROW(save(db, QStringLiteral("G2"), 2));
    // S1, G1 and G2: neither of the two refused attempts left a row behind.
    EXPECT_EQ(count(), 3);
}

// ---------------------------------------------------------------- waiting for another workstation

TEST_F(ConnectionOnEngine, AWaitForAnotherWorkstationsLockEndsWithAClearMessage)
{
    db::ConnectionConfig impatient = t.config();
    // Short enough to keep the test quick; the bounds on the elapsed time below are chosen around
    // this value.
    impatient.lockWaitMs = 1000;
    const db::Database mine = db::Database::open(impatient);
    const db::Database theirs = t.openAnother();
    const QString update = QStringLiteral("update stock set num = ? where code = 'S1'");

    theirs.begin();   // another workstation's save, not yet committed
    theirs.execute(update, {7});
    QElapsedTimer timer;
    timer.start();
    try {
        // Created inside the try, so the error is caught whether the wait ends in starting the
        // transaction or in the update.
        db::Transaction tx(mine);
        mine.execute(update, {8});
        tx.commit();
        ADD_FAILURE() << "wrote under another connection's lock";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("数据正被其他工作站使用，等待超时，请稍后再试。")))
            << e.message().toStdString();
        EXPECT_EQ(e.withHead(QStringLiteral("数据存储错误，请重试")).message(), e.message());
    }
    // The lower bound shows that the connection really waited and did not give up at once, with
    // 200 ms of slack below the configured 1000. The upper bound shows that the limit took effect,
    // with ample room for a slow machine.
    EXPECT_GE(timer.elapsed(), 800);
    EXPECT_LT(timer.elapsed(), 10000);

    theirs.rollback();
    // Runs without a Transaction, so it commits by itself and the other connection can read the 8.
    // The 7 was rolled back with its transaction.
    EXPECT_NO_THROW(mine.execute(update, {8}));   // the connection is fine once the lock is gone
    EXPECT_EQ(theirs.scalar(QStringLiteral("select num from stock where code = 'S1'")).toInt(), 8);
}

// ---------------------------------------------------------------- a failed statement in a transaction

TEST_F(ConnectionOnEngine, AFailedUniqueInsertRollsBackCleanly)
{
    const db::Database &db = t.db();
    // each way a statement runs: kept prepared, handed out with values by position, by name
    const std::pair<const char *, std::function<void()>> duplicates[] = {
        {"execute", [&] { db.execute(QStringLiteral("insert into stock (code, num) values (?, ?)"), {QStringLiteral("S1"), 9}); }},
        {"exec", [&] { db.exec(QStringLiteral("insert into stock (code, num) values (?, ?)"), {QStringLiteral("S1"), 9}); }},
        {"exec named", [&] { db.exec(QStringLiteral("insert into stock (code, num) values (:code, :num)"),
                                     QVariantMap{{"code", "S1"}, {"num", 9}}); }},
    };
    test::QtWarnings warnings;
    for (const auto &[how, duplicate] : duplicates) {
        try {
            db::Transaction tx(db);
            // Work before the failing statement gives the rollback something to undo: S1 goes from
            // 1 to 2 and U1 is added, and both must be gone again afterwards.
            db.execute(QStringLiteral("update stock set num = num + 1"));
            db.execute(QStringLiteral("insert into stock (code, num) values (?, ?)"), {QStringLiteral("U1"), 1});
            duplicate();
            tx.commit();
            ADD_FAILURE() << how << ": a second S1 was taken";
        } catch (const DbError &e) {
            // Here the storage message is put in front, followed by a line break and the detail.
            // The lost-server and lock errors above differ: withHead() returns those unchanged,
            // since their text already tells the user what is the matter.
            EXPECT_TRUE(e.withHead(QStringLiteral("数据存储错误，请重试")).message().startsWith(QStringLiteral("数据存储错误，请重试\n")))
                << how;
        }
        EXPECT_EQ(db.rows(QStringLiteral("select code, num from stock order by code")),
                  (QList<QVariantMap>{{{"code", "S1"}, {"num", 1}}}))
            << how;
        // One affected row shows that the connection still takes writes after the failure. The
        // value equals the current one, so the next round starts from the same data.
        EXPECT_EQ(db.execute(QStringLiteral("update stock set num = ? where code = ?"), {1, QStringLiteral("S1")}), 1) << how;
    }
    EXPECT_EQ(warnings.texts(), QStringList());
}

// ---------------------------------------------------------------- what a failed connection says

// A database is opened with a rollback journal and every commit flushed, whatever the file or the
// library's build would otherwise give: a file another program left in WAL mode included.
TEST(SqliteDurability, AnOpenedDatabaseJournalsAndFlushesEveryCommit)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wal.db"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another program"));
        other.setDatabaseName(file);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // WAL mode is recorded in the database file itself, so a later connection inherits it
        // unless it switches the mode back.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        ASSERT_TRUE(q.exec(QStringLiteral("create table t (a int)")));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("another program"));

    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = file;
    db::Database db = db::Database::open(config);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);   // FULL
    db.execute(QStringLiteral("insert into t (a) values (?)"), {1});
    // Checked after a write and while db is still open, because SQLite normally deletes the -wal
    // file when the last connection closes.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    db.close();
}

TEST(ConnectionFailureText, NamesTheCauseWithTheDriversTextAsDetail)
{
    const QString unreachable = kUnreachable;
    // a mistyped user name finds no password line: the server refused the user or password
    const QString noPassword = QStringLiteral("数据库服务器拒绝登录：用户名或密码不正确（本工作站没有找到该用户的密码）。");
    const QString refused = QStringLiteral("数据库服务器拒绝登录");
    const QString noDatabase = QStringLiteral("数据库服务器上没有所配置的数据库");
    // The full stop belongs to the comparison: the unreachable sentence begins with the same
    // characters and goes on where this one ends, so without the stop it would match here too.
    const QString unknown = QStringLiteral("无法连接数据库。");
    const struct {
        const char *driverText;
        const QString &cause;
    } cases[] = {
        {"Unable to connect: connection to server at \"10.0.0.5\", port 5432 failed: Connection refused\n"
         "\tIs the server running on that host and accepting TCP/IP connections?", unreachable},
        {"could not connect to server: Connection refused", unreachable},   // older libpq
        {"connection to server at \"10.0.0.5\", port 5432 failed: timeout expired", unreachable},
        {"could not translate host name \"zcserver\" to address: Name or service not known", unreachable},
        {"connection to server at \"10.0.0.5\", port 5432 failed: No route to host", unreachable},
        {"server closed the connection unexpectedly", unreachable},
        {"no connection to the server", unreachable},
        {"connection to server at \"10.0.0.5\", port 5432 failed: fe_sendauth: no password supplied", noPassword},
        {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  password authentication failed for user \"zc\"", refused},
        {"FATAL:  role \"zc\" does not exist", refused},
        {"FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"zc\", database \"zcgl\", no encryption", refused},
        {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  database \"zcgl\" does not exist", noDatabase},
        {"FATAL:  sorry, too many clients already", unknown},
    };
    for (const auto &c : cases) {
        const QString driverText = QString::fromUtf8(c.driverText);
        const QString text = db::connectionFailureText(driverText);
        EXPECT_TRUE(text.startsWith(c.cause)) << c.driverText << " -> " << text.toStdString();
        // the driver's text only as the detail, on its own line below the sentence, marked as what
        // the database returned
        EXPECT_TRUE(text.endsWith(db::detailMark() + db::replyMark() + driverText.trimmed())) << c.driverText;
        // Splitting drops the detail mark but keeps the reply mark, so the second part can be
        // shown by itself and still reads as the database's answer.
        EXPECT_EQ(db::splitFailureText(text).second, db::replyMark() + driverText.trimmed()) << c.driverText;
    }
    // The missing-password case also has to tell the user what to do. The mode matters as much as
    // the path, since libpq ignores a password file that others can read.
    EXPECT_TRUE(db::connectionFailureText(QStringLiteral("no password supplied")).contains(QStringLiteral("~/.pgpass")));
    EXPECT_TRUE(db::connectionFailureText(QStringLiteral("no password supplied")).contains(QStringLiteral("0600")));
}

TEST(ConnectionFailureText, IsWhatOpeningAConnectionToNoServerSays)
{
    db::ConnectionConfig nowhere;
    nowhere.engine = db::Engine::PostgreSQL;
    nowhere.host = QStringLiteral("127.0.0.1");
    nowhere.port = 1;   // nothing listens there
    nowhere.database = QStringLiteral("zcgl");
    try {
        // The result is not kept, because open() itself must throw; a connection attempt put off
        // until the first statement would reach the failure below.
        db::Database::open(nowhere);
        ADD_FAILURE() << "opened a connection to nothing";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(kUnreachable)) << e.message().toStdString();
        // The cause found by the operating system has to survive as detail behind the translated
        // sentence, which shows that real driver text passes through the same wording as the
        // samples above.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Connection refused"))) << e.message().toStdString();
    }
}

}  // namespace
