/*
 * Checks how the program gets from its settings file to open databases and to the queries run on
 * them. The first tests write sections of qmr.ini, read them into DbSettings and look at the
 * connection worked out for a role, or at what a rewrite leaves in the file. The next ones let
 * TDataM1 open databases by role and fill the Session. The SharedQueries tests then put a TDataM1
 * on a ready test database and follow named queries, bookmarks, the program-wide instance and the
 * operation log. The last test needs no database and covers the unit filter of Session.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "TestDb.h"
#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "core/data/OperationLog.h"
#include "core/data/Session.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"

using namespace quorin;

namespace {

// The log test uses vr_log without creating it, so the core tables have to be registered before
// the first test database is built.
QUORIN_AT_START(schema::registerCoreTables());

// An SQLite database file holding one marker row, so a test can tell the connections apart.
void makeSqliteFile(const QString &path, const QString &marker)
{
    // No engine is set, so this helper relies on a fresh ConnectionConfig meaning SQLite.
    db::ConnectionConfig c;
    c.database = path;
    db::Database d = db::Database::open(c);
    d.execute(QStringLiteral("create table marker (name varchar(20))"));
    d.execute(QStringLiteral("insert into marker (name) values (?)"), {marker});
}

// Without a where clause this needs a file made by makeSqliteFile, whose single row says which
// file the connection reached.
QString marker(const db::Database &d)
{
    return d.scalar(QStringLiteral("select name from marker")).toString();
}

// Keys are written one by one, so keys and sections already in the file stay, and calling it again
// replaces a value. A failed ASSERT leaves only this helper and not the test that called it, which
// then goes on with an incomplete file.
void writeIni(const QString &folder, const QString &section, const QList<std::pair<const char *, QString>> &values)
{
    for (const auto &[key, value] : values)
        ASSERT_TRUE(WriteIniStr(folder, section, QString::fromUtf8(key), value));
}

}  // namespace

// Settings are read, changed, written and read again. The rewrite must drop the password of the
// section, its key included, while leaving foreign sections as they were.
TEST(DbSettingsFile, RoundTripWithoutPassword)
{
    QTemporaryDir dir;
    const QString sec = QString::fromUtf8(kDbSection);
    writeIni(dir.path(), sec,
             {{"vrk11gz", QStringLiteral("zc.db")}, {"sa", QStringLiteral("zc")}, {"password", QStringLiteral("secret")},
              {"port", QStringLiteral("5433")}, {"olddata", QStringLiteral("old.db")}});
    writeIni(dir.path(), QStringLiteral("单位信息"), {{"nd", QStringLiteral("2015年")}});

    DbSettings s = readDbSettings(dir.path());
    EXPECT_EQ(s.mainDb, QStringLiteral("zc.db"));
    EXPECT_EQ(s.user, QStringLiteral("zc"));
    EXPECT_EQ(s.port, 5433);
    EXPECT_EQ(s.oldDb, QStringLiteral("old.db"));
    // No driver key was written, so this is the default.
    EXPECT_EQ(s.driver, QStringLiteral("SQLITE"));
    EXPECT_EQ(s.engine(), db::Engine::SQLite);

    s.driver = QStringLiteral("PSQL");
    s.server = QStringLiteral("db.example");
    s.tempDb = QStringLiteral("vrk11gztemp");
    ASSERT_TRUE(writeDbSettings(dir.path(), s));
    QFile f(dir.filePath(QStringLiteral("qmr.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("secret")));
    EXPECT_FALSE(text.contains(QStringLiteral("password")));
    EXPECT_TRUE(text.contains(QStringLiteral("nd=2015年")));   // other sections stay

    const DbSettings back = readDbSettings(dir.path());
    EXPECT_EQ(back.engine(), db::Engine::PostgreSQL);
    EXPECT_EQ(back.server, QStringLiteral("db.example"));
    // The role with a 1 at the end leads to the same temporary database as the one without. The
    // changed host is used together with the port and user that came from the file.
    const db::ConnectionConfig c = back.connection(QStringLiteral("vrk11gztemp1"));
    EXPECT_EQ(c.database, QStringLiteral("vrk11gztemp"));
    EXPECT_EQ(c.host, QStringLiteral("db.example"));
    EXPECT_EQ(c.port, 5433);
    EXPECT_EQ(c.user, QStringLiteral("zc"));

    // An unknown driver can be stored in the settings; it is turned down only when the engine is
    // asked for.
    s.driver = QStringLiteral("MSSQL");
    EXPECT_THROW(s.engine(), db::DbError);
}

// A wait that cannot be used falls back to 15 seconds instead of failing: no value, zero, a
// negative number, text or a number far too large. Blanks around a number are ignored, so " 60 "
// gives 60 seconds and 60000 milliseconds.
TEST(DbSettingsFile, TheWaitForAnotherWorkstationsLockIsASettingOfSeconds)
{
    QTemporaryDir dir;
    const QString sec = QString::fromUtf8(kDbSection);
    const struct {
        const char *written;
        int seconds;
    } cases[] = {{nullptr, 15}, {"3", 3}, {" 60 ", 60}, {"0", 15}, {"-5", 15}, {"十秒", 15}, {"999999999", 15}};
    for (const auto &c : cases) {
        // The folder is shared by the cases, so lockwait is written on each pass, with an empty
        // value when the case has none. Otherwise a case could see the value of the one before it.
        writeIni(dir.path(), sec, {{"driver", QStringLiteral("PSQL")}, {"vrk11gz", QStringLiteral("zcgl")},
                                   {"lockwait", c.written ? QString::fromUtf8(c.written) : QString()}});
        const DbSettings s = readDbSettings(dir.path());
        EXPECT_EQ(s.lockWaitSeconds, c.seconds) << (c.written ? c.written : "(none)");
        EXPECT_EQ(s.connection(QStringLiteral("zcgl")).lockWaitMs, c.seconds * 1000) << (c.written ? c.written : "(none)");
    }

    // the configuration dialog's rewrite keeps a chosen wait
    DbSettings s = readDbSettings(dir.path());
    // The file still holds 999999999 from the last case. Reading back 5 shows that the rewrite
    // replaced it, since a value left in place would read as 15.
    s.lockWaitSeconds = 5;
    ASSERT_TRUE(writeDbSettings(dir.path(), s));
    EXPECT_EQ(readDbSettings(dir.path()).lockWaitSeconds, 5);
}

// Two files with different markers show which database a role reaches. One is given by a bare
// name, which is looked up in the settings folder, the other by its full path in another folder.
TEST(DataModuleRoles, OpensTheConfiguredRolesFromQmrIni)
{
    QTemporaryDir dir;
    QTemporaryDir other;
    makeSqliteFile(dir.filePath(QStringLiteral("main.db")), QStringLiteral("main"));
    makeSqliteFile(other.filePath(QStringLiteral("temp.db")), QStringLiteral("temp"));
    const QString sec = QString::fromUtf8(kDbSection);
    writeIni(dir.path(), sec,
             {{"vrk11gz", QStringLiteral("main.db")}, {"vrk11gztemp", other.filePath(QStringLiteral("temp.db"))},
              {"sa", QStringLiteral("zc")}, {"password", QStringLiteral("ignored")}});
    writeIni(dir.path(), QStringLiteral("设置"), {{"office", QStringLiteral("WPS")}});

    Session session;
    TDataM1 module(dir.path(), &session);
    // Several role names lead to the main database, and the spelling ZCGL shows that case does not
    // matter.
    for (const char *role : {"zcgl", "zchz", "vrk11gz", "qmr", "ZCGL"})
        EXPECT_EQ(marker(module.database(QString::fromLatin1(role))), QStringLiteral("main")) << role;
    EXPECT_EQ(marker(module.database(QStringLiteral("vrk11gztemp"))), QStringLiteral("temp"));
    EXPECT_EQ(marker(module.database(QStringLiteral("vrk11gztemp1"))), QStringLiteral("temp"));
    // These roles are known but have no entry in the file. They must fail when asked for, with the
    // role in the message, although the module itself has opened without them.
    for (const char *role : {"olddata", "vrk_cggl"}) {
        try {
            module.database(QString::fromLatin1(role));
            ADD_FAILURE() << role << " opened without configuration";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("未配置"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(role)));
        }
    }
    EXPECT_THROW(module.database(QStringLiteral("nosuch")), db::DbError);
    // the shared queries work on the main database
    EXPECT_EQ(module.query(QStringLiteral("q_s_fmb")).database().connectionName(), module.main().connectionName());

    // The session keeps the name as it stands in the settings, not the full path that was opened.
    EXPECT_EQ(session.DBName, QStringLiteral("main.db"));
    EXPECT_EQ(session.TempDBName, other.filePath(QStringLiteral("temp.db")));
    EXPECT_EQ(session.DBUser, QStringLiteral("zc"));
    EXPECT_TRUE(session.DBConnected);
    // The office key in the 设置 section is turned into the program id that the session carries.
    EXPECT_EQ(session.ExcelProgID, QStringLiteral("ET.Application"));
    EXPECT_TRUE(session.ExeDir.endsWith(QLatin1Char('/')));
}

// The verification database has a login apart from the main one. When its keys are missing,
// built-in defaults are used and not the main user zc; when they are present, they win. Both role
// names must give the same connection.
TEST(DataModuleRoles, VerificationDatabaseTakesItsOwnLoginWithTheBuiltInDefaults)
{
    const QString sec = QString::fromUtf8(kDbSection);
    struct Case {
        const char *user, *password;     // written to qmr.ini; null: not written
        const char *wantUser, *wantPassword;
    };
    const Case cases[] = {
        {nullptr, nullptr, "sa", "bnow317"},
        {"hs", "geheim", "hs", "geheim"},
    };
    for (const Case &c : cases) {
        // A new folder for each case keeps the login keys of one case from reaching the next.
        QTemporaryDir dir;
        QList<std::pair<const char *, QString>> keys{{"driver", QStringLiteral("PSQL")}, {"sa", QStringLiteral("zc")},
                                                     {"gzhs", QStringLiteral("hsdb")}, {"vrk11gz", QStringLiteral("main")}};
        if (c.user)
            keys.append({"gzhsuser", QString::fromLatin1(c.user)});
        if (c.password)
            keys.append({"gzhspassword", QString::fromLatin1(c.password)});
        writeIni(dir.path(), sec, keys);
        const DbSettings s = readDbSettings(dir.path());
        for (const char *role : {"gzhs", "zchs"}) {
            const db::ConnectionConfig config = s.connection(QString::fromLatin1(role));
            EXPECT_EQ(config.database, QStringLiteral("hsdb"));
            EXPECT_EQ(config.user, QString::fromLatin1(c.wantUser));
            EXPECT_EQ(config.password, QString::fromLatin1(c.wantPassword));
        }
        // our own databases keep their login and leave the password to libpq
        EXPECT_TRUE(s.connection(QStringLiteral("zcgl")).password.isEmpty());
        // a rewrite of the section never writes the password out
        ASSERT_TRUE(writeDbSettings(dir.path(), s));
        QFile ini(QDir(dir.path()).filePath(QStringLiteral("qmr.ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        // In the first case the default password was never in the file, so it could get there only
        // through the rewrite.
        EXPECT_EQ(ini.readAll().contains("bnow317"), false);
    }
    // not configured: said so, naming the role
    QTemporaryDir dir;
    // The role asked for is zchs but the message must name gzhs, the key that has to be filled in.
    writeIni(dir.path(), sec, {{"vrk11gz", QStringLiteral("main.db")}});
    try {
        readDbSettings(dir.path()).connection(QStringLiteral("zchs"));
        ADD_FAILURE() << "the verification database opened without configuration";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("gzhs"))) << e.message().toStdString();
    }
}

// The asset system's network edition is reached with our own login; its web edition with a login
// of its own ("sa" and the password file when none is set), on its own server when one is named.
TEST(DataModuleRoles, TheNetworkAndWebEditionsTakeTheirLogins)
{
    const QString sec = QString::fromUtf8(kDbSection);
    struct Case {
        const char *server, *user, *password;   // the web edition's keys; null: not written
        const char *wantHost, *wantUser, *wantPassword;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "db1", "sa", ""},
        {"web1", "bs", "geheim", "web1", "bs", "geheim"},
    };
    for (const Case &c : cases) {
        // In the first case the web keys are missing: the host falls back to the main server db1
        // and the user to sa, not to the main user zc. In the second case its own keys replace the
        // three values.
        QTemporaryDir dir;
        QList<std::pair<const char *, QString>> keys{{"driver", QStringLiteral("PSQL")}, {"server", QStringLiteral("db1")},
                                                     {"sa", QStringLiteral("zc")}, {"vrk11gz", QStringLiteral("main")},
                                                     {"gzgldb", QStringLiteral("netdb")}, {"bsweb", QStringLiteral("webdb")}};
        if (c.server)
            keys.append({"bswebserver", QString::fromLatin1(c.server)});
        if (c.user)
            keys.append({"bswebuser", QString::fromLatin1(c.user)});
        if (c.password)
            keys.append({"bswebpassword", QString::fromLatin1(c.password)});
        writeIni(dir.path(), sec, keys);
        DbSettings s = readDbSettings(dir.path());
        // The network edition shares server and user with the main database and differs only in
        // the database name. Its password stays empty, as no key supplies one.
        for (const char *role : {"gzgldb", "gzgldb1"}) {
            const db::ConnectionConfig net = s.connection(QString::fromLatin1(role));
            EXPECT_EQ(net.database, QStringLiteral("netdb"));
            EXPECT_EQ(net.host, QStringLiteral("db1"));
            EXPECT_EQ(net.user, QStringLiteral("zc"));
            EXPECT_TRUE(net.password.isEmpty());
        }
        const db::ConnectionConfig web = s.connection(QStringLiteral("bsweb"));
        EXPECT_EQ(web.database, QStringLiteral("webdb"));
        EXPECT_EQ(web.host, QString::fromLatin1(c.wantHost));
        EXPECT_EQ(web.user, QString::fromLatin1(c.wantUser));
        EXPECT_EQ(web.password, QString::fromLatin1(c.wantPassword));
        // the password is read, never written
        s.webPassword = QStringLiteral("changed");
        ASSERT_TRUE(writeDbSettings(dir.path(), s));
        QFile ini(QDir(dir.path()).filePath(QStringLiteral("qmr.ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray written = ini.readAll();
        EXPECT_FALSE(written.contains("changed"));
        EXPECT_TRUE(written.contains("netdb"));
        // The rewrite leaves the web password key in the file alone: the value read back is the
        // one from before, not the one changed in memory, and empty where no key was written.
        EXPECT_EQ(readDbSettings(dir.path()).webPassword, QString::fromLatin1(c.wantPassword));
    }
}

// This role takes its server, database and login from a section of its own, and its engine does
// not follow the driver of the main database.
TEST(DataModuleRoles, TheHuaxingDatabaseIsPostgreSqlFromItsOwnSection)
{
    struct Case {
        const char *ip, *tablename, *userid;   // HXSOFT keys; null: not written
        const char *wantHost;
        int wantPort;
        const char *wantDb, *wantUser;
    };
    const Case cases[] = {
        // an empty server stands for the defaults of the whole section
        {"", "hx2", "zc", "127.0.0.1", 0, "HxJcZcTz001", "sa"},
        {nullptr, nullptr, nullptr, "127.0.0.1", 0, "HxJcZcTz001", "sa"},
        {".", "hx2", "zc", "127.0.0.1", 0, "hx2", "zc"},
        {"db9:5433", "hx3", "hx", "db9", 5433, "hx3", "hx"},
        {".:55432", "hx4", "hx", "127.0.0.1", 55432, "hx4", "hx"},
    };
    const QString hx = QString::fromLatin1(kHuaxingSection);
    for (const Case &c : cases) {
        QTemporaryDir dir;
        // the main database is SQLite: the 华星 one is PostgreSQL all the same
        writeIni(dir.path(), QString::fromUtf8(kDbSection), {{"vrk11gz", QStringLiteral("main.db")}});
        QList<std::pair<const char *, QString>> keys{{"password", QStringLiteral("hx317")}};
        if (c.ip)
            keys.append({"IP", QString::fromLatin1(c.ip)});
        if (c.tablename)
            keys.append({"tablename", QString::fromLatin1(c.tablename)});
        if (c.userid)
            keys.append({"userid", QString::fromLatin1(c.userid)});
        writeIni(dir.path(), hx, keys);
        DbSettings s = readDbSettings(dir.path());
        // The role is asked for in capitals here and in small letters further down; both have to
        // be understood.
        const db::ConnectionConfig cfg = s.connection(QStringLiteral("HXSOFT"));
        EXPECT_EQ(cfg.engine, db::Engine::PostgreSQL) << c.ip;
        EXPECT_EQ(cfg.host, QString::fromLatin1(c.wantHost)) << c.ip;
        EXPECT_EQ(cfg.port, c.wantPort) << c.ip;
        EXPECT_EQ(cfg.database, QString::fromLatin1(c.wantDb)) << c.ip;
        EXPECT_EQ(cfg.user, QString::fromLatin1(c.wantUser)) << c.ip;
        EXPECT_EQ(cfg.password, QStringLiteral("hx317"));
        EXPECT_EQ(RoleLabel(QStringLiteral("hxsoft")), QStringLiteral("华星数据库（HXSOFT）"));
        // a rewrite of the database section leaves the 华星 section as it was
        ASSERT_TRUE(writeDbSettings(dir.path(), s));
        // Unlike the password of the database section, which a rewrite drops, this one lies
        // outside the rewritten section and must survive.
        EXPECT_EQ(ReadIniStr(dir.path(), hx, QStringLiteral("password")), QStringLiteral("hx317"));
    }
    DbSettings bad;
    // The server text is taken apart only when the connection is asked for, so a port that is no
    // number raises its error there.
    bad.huaxingServer = QStringLiteral("db9:port");
    EXPECT_THROW(bad.connection(QStringLiteral("hxsoft")), db::DbError);
}

// The constructor must throw when the main database cannot be reached, and leave the session
// marked as not connected. The text shown at startup then begins with the same sentence for both
// causes.
TEST(DataModuleRoles, CreationFailsWhenTheMainDatabaseCannotOpen)
{
    QTemporaryDir dir;
    const QString sec = QString::fromUtf8(kDbSection);
    const std::pair<QString, const char *> cases[] = {
        {QString(), "未配置"},                  // no qmr.ini entry
        {QStringLiteral("gone.db"), "不存在"},   // a file that is not there is not created empty
    };
    for (const auto &[file, expected] : cases) {
        // Both cases use one folder, so the second replaces the empty entry of the first.
        writeIni(dir.path(), sec, {{"vrk11gz", file}});
        Session session;
        try {
            TDataM1 module(dir.path(), &session);
            ADD_FAILURE() << "opened " << file.toStdString();
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(expected))) << e.message().toStdString();
            EXPECT_TRUE(TDataM1::startupFailureText(e.message()).startsWith(QStringLiteral("数据连接失败，请退出软件重新登陆！")));
        }
        EXPECT_FALSE(session.DBConnected);
        // SQLite creates a missing file when it is opened for writing. The module therefore has to
        // look for the file first, or a mistyped name would quietly start an empty database.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone.db"))));
    }
}

// The parts of the test connection are copied into the settings one by one, and the module is
// built from them without a settings file or a session. The password is not copied, so libpq has
// to find it in its own way.
TEST(DataModuleRoles, OpensPostgreSqlByDatabaseName)
{
    if (!test::usePostgres())
        GTEST_SKIP() << "PostgreSQL run only";
    const db::ConnectionConfig pg = db::parseConnInfo(test::pgConnInfo());
    DbSettings s;
    s.driver = QStringLiteral("PSQL");
    s.mainDb = pg.database;
    s.server = pg.host;
    s.port = pg.port;
    s.user = pg.user;
    TDataM1 module(s);
    EXPECT_EQ(module.database(QStringLiteral("qmr")).engine(), db::Engine::PostgreSQL);
    EXPECT_EQ(module.main().scalar(QStringLiteral("select 1+1")).toInt(), 2);
}

class SharedQueries : public ::testing::Test {
protected:
    // The database is declared before the module because the module is built on it. Members are
    // destroyed in reverse order, so the module also goes first.
    test::TestDatabase t{true};
    TDataM1 module{t.db()};

    void SetUp() override
    {
        t.db().execute(QStringLiteral("create table classify (classify varchar(50), code varchar(20), name varchar(100))"));
        // The rows are out of code order and one has an empty name, so both the sorting and the
        // name filter of Q_s_dw show in its result. The row of another class checks that lists do
        // not mix.
        const char *rows[][3] = {{"单位", "00002", "财务处"}, {"单位", "00001", "办公室"}, {"单位", "00003", ""},
                                 {"仓库", "01", "一号库"}};
        for (const auto &r : rows)
            t.db().execute(QStringLiteral("insert into classify (classify,code,name) values (?,?,?)"),
                           {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});
    }
};

TEST_F(SharedQueries, NamedQueriesKeepTheirDesignTexts)
{
    EXPECT_EQ(module.queryNames().size(), 17);
    SharedQuery &dw = module.query(QStringLiteral("Q_s_dw"));
    // Names are matched without regard to case, and a lookup returns the same object again, so an
    // opener and a later reader share one cursor.
    EXPECT_EQ(&dw, &module.query(QStringLiteral("q_s_DW")));
    EXPECT_EQ(dw.designSql(), QStringLiteral("select * from classify\n  where classify='单位' and name<>''\norder by code"));
    // the lists of a subsystem's cards, and the code lists only one subsystem reads, are the
    // subsystem's, not the core's
    for (const char *name : {"Q_s_sb", "Q_s_fw", "Q_s_jj", "Q_s_zjgc", "Q_s_tempaddsub", "Q_s_fwjg", "Q_s_fwyc", "Q_s_fjyc",
                             "Q_s_syxz", "Q_s_fwxz"})
        EXPECT_FALSE(module.hasQuery(QString::fromLatin1(name))) << name;
    // q_temp starts without text; its user has to set one before opening it.
    EXPECT_TRUE(module.query(QStringLiteral("q_temp")).designSql().isEmpty());
    EXPECT_THROW(module.query(QStringLiteral("nosuch")), db::DbError);

    // Opening puts the cursor on the first row. Of the three 单位 rows the one with an empty name is
    // filtered out, leaving 00001 and 00002, and a column is found whatever its case.
    dw.open();
    EXPECT_EQ(dw.rowCount(), 2);
    EXPECT_EQ(dw.value(QStringLiteral("NAME")).toString(), QStringLiteral("办公室"));
    EXPECT_EQ(module.codeListNames(QStringLiteral("单位")), (QStringList{"办公室", "财务处"}));

    SharedQuery &scratch = module.query(QStringLiteral("q_temp"));
    scratch.setSql(QStringLiteral("select name from classify where classify=:k and code=:c"));
    // A parameter can be named with or without its colon.
    scratch.setParam(QStringLiteral("k"), QStringLiteral("仓库"));
    scratch.setParam(QStringLiteral(":c"), QStringLiteral("01"));
    scratch.open();
    EXPECT_EQ(scratch.value(QStringLiteral("name")).toString(), QStringLiteral("一号库"));
    // The query has a single row, so next has nowhere to go. A column that does not exist gives an
    // invalid value rather than an error.
    EXPECT_FALSE(scratch.next());
    EXPECT_FALSE(scratch.value(QStringLiteral("nosuch")).isValid());

    // The query was open with a row before this. After the failed open it must count as closed, so
    // that nobody reads the old row as the new result.
    scratch.setSql(QStringLiteral("select * from nosuchtable"));
    EXPECT_THROW(scratch.open(), db::DbError);
    EXPECT_FALSE(scratch.isOpen());
    EXPECT_FALSE(scratch.hasCurrentRow());
}

// Unlike query, which throws for an unknown name, queryColumn answers with an empty list, and does
// the same when the table is gone. Callers cannot tell such a failure from an empty list. With no
// column given it returns name, although classify is the first column of the table.
TEST_F(SharedQueries, AQueryColumnIsReadAfreshAndEmptyWhenItCannotBeRead)
{
    EXPECT_EQ(module.queryColumn(QStringLiteral("Q_s_dw")), (QStringList{"办公室", "财务处"}));
    EXPECT_EQ(module.queryColumn(QStringLiteral("Q_s_dw"), QStringLiteral("code")), (QStringList{"00001", "00002"}));
    t.db().execute(QStringLiteral("insert into classify (classify,code,name) values ('单位','00000','总务处')"));
    // The new row shows although the same query was read before, so no result is kept between
    // calls. Its code 00000 puts it first.
    EXPECT_EQ(module.queryColumn(QStringLiteral("Q_s_dw")), (QStringList{"总务处", "办公室", "财务处"}));
    EXPECT_TRUE(module.queryColumn(QStringLiteral("nosuch")).isEmpty());
    t.db().execute(QStringLiteral("drop table classify"));
    EXPECT_TRUE(module.queryColumn(QStringLiteral("Q_s_dw")).isEmpty());   // its table is missing
}

// A bookmark holds the value of a key column and not a position, so it finds its row again after
// rows were added in front of it.
TEST_F(SharedQueries, ReopenKeepsTheBookmarkedRow)
{
    SharedQuery &dw = module.query(QStringLiteral("Q_s_dw"));
    QSignalSpy resets(&dw, &SharedQuery::reset);
    dw.open();
    ASSERT_TRUE(dw.last());
    // The cursor is on the last row, code 00002, at index 1 of two rows.
    const SharedQuery::Bookmark mark = dw.bookmark(QStringLiteral("code"));

    t.db().execute(QStringLiteral("insert into classify (classify,code,name) values ('单位','00000','本单位')"));
    dw.reopen();
    EXPECT_EQ(dw.rowCount(), 3);
    // Reopening goes back to the first row. Returning to the old one is the caller's task, by way
    // of the bookmark; with 00000 added in front, it is now at index 2.
    EXPECT_EQ(dw.currentIndex(), 0);
    ASSERT_TRUE(dw.gotoBookmark(mark));
    EXPECT_EQ(dw.currentIndex(), 2);
    EXPECT_EQ(dw.value(QStringLiteral("name")).toString(), QStringLiteral("财务处"));
    // One signal for the open and one for the reopen are the least a listening view needs to
    // refresh itself.
    EXPECT_GE(resets.count(), 2);

    t.db().execute(QStringLiteral("delete from classify where code='00002'"));
    dw.reopen();
    // The cursor is moved to index 1 first, so that a failed gotoBookmark which fell back to the
    // first row would be noticed.
    dw.next();
    EXPECT_FALSE(dw.gotoBookmark(mark));   // the row is gone: the cursor stays
    EXPECT_EQ(dw.currentIndex(), 1);

    dw.close();
    EXPECT_FALSE(dw.isOpen());
    EXPECT_EQ(dw.sql(), dw.designSql());   // closing keeps the text for the next opener
}

// The installed instance is taken over by unique_ptr and reached through DataM1. A query opened
// through one call is read through the next, so both calls return the same module.
TEST_F(SharedQueries, ProgramWideInstance)
{
    InstallDataM1(std::make_unique<TDataM1>(t.db()));
    ASSERT_TRUE(HasDataM1());
    DataM1().query(QStringLiteral("Q_s_ck")).open();
    EXPECT_EQ(DataM1().query(QStringLiteral("Q_s_ck")).value(QStringLiteral("name")).toString(), QStringLiteral("一号库"));
    // This module was given a database directly, so a role that needs settings of its own cannot
    // be opened.
    EXPECT_THROW(DataM1().database(QStringLiteral("olddata")), db::DbError);
    // The instance works on the fixture's database and has to be released before that goes away.
    // Afterwards DataM1 throws rather than returning something unusable.
    ReleaseDataM1();
    EXPECT_THROW(DataM1(), db::DbError);
}

// The row takes its user from the session and its text from the caller. With no unit chosen the
// unit name is stored as an empty string and not as null, and the time is text in the form
// 2015-01-31 08:05:09.
TEST_F(SharedQueries, LogOperationWritesOneRow)
{
    Session s;
    s.CurUserID = QStringLiteral("00001");
    s.CurUserName = QStringLiteral("张三");
    LogOperation(t.db(), s, QStringLiteral("进入房屋组合查询"));
    const QList<QVariantMap> rows = t.db().rows(QStringLiteral("select * from vr_log"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap &r = rows.at(0);
    EXPECT_EQ(r.value(QStringLiteral("username")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(r.value(QStringLiteral("xmname")).toString(), QStringLiteral("进入房屋组合查询"));
    EXPECT_EQ(r.value(QStringLiteral("dwname")).toString(), QString());
    EXPECT_FALSE(r.value(QStringLiteral("dwname")).isNull());
    EXPECT_EQ(r.value(QStringLiteral("total")).toDouble(), 0.0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(r.value(QStringLiteral("dutydate")).toString())
                    .hasMatch());

    // A log entry that cannot be written raises an error to the caller instead of being lost
    // silently.
    t.db().execute(QStringLiteral("drop table vr_log"));
    EXPECT_THROW(LogOperation(t.db(), s, QStringLiteral("x")), db::DbError);
}

// The filter depends on a default unit having been chosen, not on CurUnitCode being filled: the R
// set here gives no condition.
TEST(SessionGlobals, CurUnitFilterBindsTheChosenUnit)
{
    Session s;
    s.CurUnitCode = QStringLiteral("R");   // set at login: no default unit chosen yet
    EXPECT_TRUE(s.CurUnitFilter().isEmpty());
    s.chooseDefaultUnit(QStringLiteral("A'1"), QStringLiteral("教育局"));
    // The text begins with " and " so that it can be appended to an existing where clause. The
    // code is passed as a parameter, so the quote in A'1 needs no escaping.
    const SqlCondition f = s.CurUnitFilter(QStringLiteral("h.dwbm"));
    EXPECT_EQ(f.text, QStringLiteral(" and h.dwbm=?"));
    EXPECT_EQ(f.params, QVariantList{QStringLiteral("A'1")});
    s.clearDefaultUnit();
    EXPECT_TRUE(s.CurUnitFilter().isEmpty());
    // Clearing the choice removes the filter but keeps the code, so a filled CurUnitCode does not
    // show that a unit is still chosen.
    EXPECT_EQ(s.CurUnitCode, QStringLiteral("A'1"));
}
