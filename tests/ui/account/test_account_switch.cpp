// Switching the main database to another account set, and the unit tree rebuilt on a thread.
#include <gtest/gtest.h>


#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include "TestDb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/data/UnitTreeFile.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "ui/account/AccountSwitch.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/common/Frm_qttzxx.h"
#include "ui/main/Frm_main.h"

using namespace quorin;

namespace {

// Checks that switching account sets moves the data module and the session together, that an
// unusable set leaves both as they were, and that the menu command reaches the same switch through
// its list dialog. The fixture installs a data module on a test database; the tests build a second
// database and hand its account set to the switch. The unit tree goes to one shared file from
// another thread, so the tests delete that file before a rebuild and then process events until the
// result arrives.
QUORIN_AT_START(schema::registerCoreTables());

// Processes events in slices of up to 20 ms until done() holds or 10 seconds have passed. Merely
// sleeping would never deliver a callback meant for this thread. done() is asked again at the end,
// so a condition met in the last slice counts.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A main database on the installed data module, and a second account set "教育局2024" whose own
// unit OWN2 has the units D1, D2 and DX below it (DX barred there for the operator 00001).
class AccountSwitch : public ::testing::Test {
protected:
    test::TestDatabase t{true};
    Session session;
    QStringList createdDatabases;   // PostgreSQL databases to drop

    void SetUp() override
    {
        InstallDataM1(std::make_unique<TDataM1>(t.db()));
        session.CurUserID = QStringLiteral("00001");
        session.CurUserName = QStringLiteral("张三");
        // A chosen unit is set up front so that the tests can see a successful switch clear it and
        // a refused one keep it.
        session.chooseDefaultUnit(QStringLiteral("OLD"), QStringLiteral("旧单位"));
        session.DBName = t.config().database;
    }
    void TearDown() override
    {
        // After a switch the module's main connection is to one of the databases dropped below, so
        // it is released first.
        ReleaseDataM1();
        if (t.engine() != db::Engine::PostgreSQL)
            return;
        // The drop runs from the test's own database, because PostgreSQL cannot drop the one it is
        // connected to; force ends sessions still open on it.
        db::ConnectionConfig admin = t.config();
        admin.schema.clear();
        for (const QString &name : createdDatabases)
            db::Database::open(admin).execRaw(QStringLiteral("drop database if exists %1 with (force)").arg(name));
    }
    // An empty database of the test's engine; its alldatabase name.
    QString createEmpty(db::Database *out)
    {
        db::ConnectionConfig config = t.config();
        QString name;
        if (t.engine() == db::Engine::PostgreSQL) {
            // A leading letter and lower-case hex digits make a name that needs no quotes in the
            // create and drop statements.
            name = QStringLiteral("qsw_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            config.schema.clear();
            db::Database::open(config).execRaw(QStringLiteral("create database ") + name);
            createdDatabases << name;
            config.database = name;
        } else {
            // Only the bare file name is returned, while the connection uses the full path. That
            // is why the switch test compares AcctDBName with this name but DBName with the
            // resulting configuration.
            name = QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral("套帐.db");
            config.database = t.dir() + QLatin1Char('/') + name;
        }
        *out = db::Database::open(config);
        return name;
    }
    QVariantMap accountSet(const QString &database) const
    {
        return {{QStringLiteral("dwname"), QStringLiteral("教育局2024")},
                {QStringLiteral("alldatabase"), database},
                {QStringLiteral("username"), QString()},
                {QStringLiteral("sqlname1"), QString()}};
    }
    QString createOther()
    {
        db::Database other;
        const QString name = createEmpty(&other);
        db::SchemaRegistry::instance().createDatabase(other);
        other.execute(QStringLiteral("insert into fmb (dwdm,a7,a1) values ('OWN2','OWN2','教育局二')"));
        // the operator's rights in that database
        other.execute(QStringLiteral("insert into userright (code,userright,office) values ('00001','DX','F')"));
        // D2 goes in before D1, so the expected order D1, D2 shows that the tree does not simply
        // keep the order of insertion.
        for (const char *code : {"D2", "D1", "DX"})
            other.execute(QStringLiteral("insert into hzfmb (dwdm,a7,a1,updwdm,xx_1) values (?,?,?,'OWN2',?)"),
                          {QString::fromLatin1(code), QString::fromLatin1(code), QStringLiteral("学校") + QString::fromLatin1(code),
                           QString::fromLatin1(code)});
        // The set is listed in the database that is main before the switch, where the command's
        // list finds it as its only row.
        t.db().execute(QStringLiteral("insert into alldatabase (dwname,alldatabase,username,sqlname1) values ('教育局2024',?,'','')"),
                       {name});
        return name;
    }
};

TEST_F(AccountSwitch, TheChosenSetBecomesTheMainDatabaseAndItsTreeIsWrittenOnAThread)
{
    const QString other = createOther();
    const ui::AccountSwitchResult result = ui::SwitchAccountSet(accountSet(other), session);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(result.message.isEmpty());

    EXPECT_EQ(DataM1().main().scalar(QStringLiteral("select a1 from fmb")).toString(), QStringLiteral("教育局二"));
    EXPECT_EQ(session.DBName, result.config.database);
    EXPECT_EQ(session.AcctName, QStringLiteral("教育局2024"));
    EXPECT_EQ(session.AcctDBName, other);
    EXPECT_EQ(session.CurUserID, QStringLiteral("00001"));   // the operator stays
    EXPECT_FALSE(session.DefaultUnitChosen);
    EXPECT_TRUE(session.CurUnitCode.isEmpty());

    // A file left by an earlier rebuild would let the read below succeed without a new one.
    QFile::remove(UnitTreeFilePath());
    QObject receiver;
    bool told = false;
    bool toldOk = false;
    QThread *toldOn = nullptr;
    ui::StartUnitTreeRebuild(result.config, session, &receiver, [&](bool ok, const QString &) {
        told = true;
        toldOk = ok;
        toldOn = QThread::currentThread();
    });
    ASSERT_TRUE(waitFor([&] { return told; }));
    EXPECT_TRUE(toldOk);
    EXPECT_EQ(toldOn, receiver.thread());   // delivered on the receiver's thread

    // OWN2 comes from fmb and is the single root; D1, D2 and DX name it in updwdm, and DX drops
    // out through the userright row.
    bool read = false;
    const QList<UnitTreeNode> roots = ReadUnitTreeFile({}, &read);
    ASSERT_TRUE(read);
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(roots[0].code, QStringLiteral("OWN2"));
    QStringList children;
    for (const UnitTreeNode &n : roots[0].children)
        children << n.code;
    EXPECT_EQ(children, (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));   // DX barred
}

TEST_F(AccountSwitch, ABadSetChangesNothingAndSaysSo)
{
    db::Database foreign;
    const QString foreignName = createEmpty(&foreign);   // opens, but holds no unit covers
    foreign.execRaw(QStringLiteral("create table other_stuff (id integer)"));
    foreign.close();
    // A switch would put another connection in place, so an unchanged name shows that the old main
    // database stayed.
    const QString mainConnection = DataM1().main().connectionName();
    const Session before = session;

    // Three ways to fail share one message: a name with no database behind it, an empty name, and
    // a database that opens but lacks the unit tables.
    for (const QString &database : {QStringLiteral("no_such_set.db"), QString(), foreignName}) {
        SCOPED_TRACE(database.toStdString());
        const ui::AccountSwitchResult result = ui::SwitchAccountSet(accountSet(database), session);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, QStringLiteral("该套帐信息有误！无法继续操作！"));
        EXPECT_EQ(DataM1().main().connectionName(), mainConnection);
        EXPECT_EQ(session.DBName, before.DBName);
        EXPECT_EQ(session.AcctName, before.AcctName);
        EXPECT_EQ(session.CurUnitCode, before.CurUnitCode);
        EXPECT_TRUE(session.DefaultUnitChosen);
    }
}

TEST_F(AccountSwitch, TheCommandSwitchesToTheSetConfirmedInTheList)
{
    const QString other = createOther();
    ui::CommandRegistry registry;
    ui::registerCoreCommands(registry);
    ASSERT_TRUE(registry.contains(QStringLiteral("套帐切换")));
    // The command is run by name alone and works on the program-wide session, so that one is
    // filled from the fixture's first.
    Session::current() = session;
    ui::TFrm_main window(DataM1().main(), Session::current(), registry);

    // the operator clicks the set (the only row of the list) and confirms it
    QTimer::singleShot(0, [] {
        // This runs inside the dialog's own event loop while runCommand is blocked, so it has to
        // be queued before the command starts.
        auto *picker = qobject_cast<ui::Tfrm_qttzxx *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->chooseAccountSet(0);
        picker->accept();
    });
    QFile::remove(UnitTreeFilePath());
    EXPECT_TRUE(registry.runCommand(QStringLiteral("套帐切换")));
    EXPECT_EQ(Session::current().AcctDBName, other);
    EXPECT_EQ(DataM1().main().scalar(QStringLiteral("select a7 from fmb")).toString(), QStringLiteral("OWN2"));
    // The command hands the test no callback, so the file's appearance is the sign that the
    // rebuild has written it.
    ASSERT_TRUE(waitFor([] { return QFile::exists(UnitTreeFilePath()); }));
    QElapsedTimer settle;   // let the thread finish and the window's status timer run on the new database
    settle.start();
    while (settle.elapsed() < 1300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The window was built on the former main database; its refresh has to work after that one was
    // replaced.
    window.refreshStatus();
}

}  // namespace
