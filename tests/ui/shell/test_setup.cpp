// The first start: the configuration dialog on a fresh program folder, the demo database, the
// PostgreSQL set-up and the dictionaries the splash loads.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "TestDb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/module/Module.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"
#include "core/data/DatabaseSetup.h"
#include "ui/config/Frm_dbconfig.h"
#include "core/data/Login.h"
#include "ui/startup/DemoDatabase.h"
#include "ui/startup/Splash.h"
#include "ui/startup/Startup.h"
#include "office/ParadoxTable.h"

using namespace quorin;
using namespace quorin::ui;

namespace {

// The program's set-up creates databases with the whole shared schema.
class SharedSchemaTest : public ::testing::Test {
protected:
    // As a member of the base fixture, the scope is built before a derived fixture's members and
    // before SetUp, and destroyed after them. It therefore spans every database that a test body
    // creates.
    test::SchemaScope scope{schema::registerSharedSchema};
};

// A fresh program folder with its own registry stand-in.
class FreshFolder : public SharedSchemaTest {
protected:
    // GoogleTest makes a new fixture object for each test, so no test sees files left by another;
    // the folder is deleted together with the fixture.
    QTemporaryDir dir;
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so in the PostgreSQL run
    // the two settings below are not touched.
    void SetUp() override
    {
        if (test::usePostgres())
            GTEST_SKIP() << "SQLite files only: runs once, in the SQLite run";
        // Has to be set before the body runs: EnsureConfiguration() takes no folder, and
        // ReadIniStr is called with an empty one, so both depend on this setting to find the
        // temporary folder.
        SetProgramDir(dir.path());
        SetRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    bool hasIni() const { return QFile::exists(path(QStringLiteral("qmr.ini"))); }
};

// Drives the real dialog through its widgets, looked up by object name. findChild returns null for
// a name that no child has, so the strings passed in must stay in step with the names the dialog
// gives its widgets.
struct ConfigDialog {
    TFrm_dbconfig dialog;
    // show() returns at once, where exec() would block until the dialog closes; the test can go on
    // to fill the fields and later read result().
    explicit ConfigDialog(const QString &folder) : dialog(folder) { dialog.show(); }
    void pick(const char *radio) { dialog.findChild<QRadioButton *>(QString::fromLatin1(radio))->click(); }
    void set(const char *edit, const QString &text) { dialog.findChild<QLineEdit *>(QString::fromLatin1(edit))->setText(text); }
    // click() runs the connected handlers before it returns, so the result can be checked on the
    // next line. A modal message raised by a handler would hold the test inside this call, which
    // is why the tests create their ModalWatcher first.
    void ok() { dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click(); }
};

using Configuration = FreshFolder;

// Follows the typed values from the dialog to each place they end up: the ini file, the unit and
// department tables, the account row, the Paradox list and the operator's password.
TEST_F(Configuration, NewDatabaseOnAFreshFolderWorksAndKeepsNoPasswordInTheClear)
{
    RecordProgramFolder();
    EXPECT_EQ(ReadRegStr(QString::fromLatin1(kProgramRegistryKey), QStringLiteral("qmr_app_hz")), ProgramDir());

    ConfigDialog c(dir.path());
    c.pick("rbNew");
    c.set("edFile", QStringLiteral("zc2024"));
    c.set("edUnitName", QStringLiteral("示范市教育局"));
    c.set("edUnitCode", QStringLiteral("100000001"));
    c.set("edAdminPassword", QStringLiteral("Start#2024"));
    c.set("edAdminPassword2", QStringLiteral("Start#2024"));
    test::ModalWatcher watcher;
    c.ok();
    // An assertion that stops the test, since all that follows needs the new database. The texts
    // the watcher collected are printed on failure, because they tell why the dialog refused.
    ASSERT_EQ(c.dialog.result(), QDialog::Accepted) << watcher.messages.join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(hasIni());
    // The name typed was zc2024: the suffix .db is added, and the file is recorded by its bare
    // name because it lies in the program folder.
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("配置数据库"), QStringLiteral("vrk11gz")), QStringLiteral("zc2024.db"));
    // Opened from the folder alone, with nothing handed over from the dialog, so this also shows
    // that the saved configuration is enough to find the database.
    TDataM1 dm(dir.path());
    const db::Database &db = dm.main();
    Session session;
    EXPECT_TRUE(LoginOperator(db, session, QStringLiteral("00000"), QStringLiteral("Start#2024")));
    EXPECT_EQ(session.CurUnitCode, QStringLiteral("100000001"));
    // The same unit is found by dwdm in fmb but by a7 in hzfmb, so a change to how the set-up
    // fills either table must keep both keys.
    EXPECT_EQ(db.scalar(QStringLiteral("select a1 from fmb where dwdm = '100000001'")).toString(), QStringLiteral("示范市教育局"));
    EXPECT_EQ(db.scalar(QStringLiteral("select a1 from hzfmb where a7 = '100000001'")).toString(), QStringLiteral("示范市教育局"));
    EXPECT_EQ(db.scalar(QStringLiteral("select name from department")).toString(), QStringLiteral("示范市教育局"));
    const QVariantMap account = db.row(QStringLiteral("select * from alldatabase"));
    EXPECT_EQ(account.value(QStringLiteral("alldatabase")).toString(), QStringLiteral("zc2024.db"));
    EXPECT_EQ(account.value(QStringLiteral("dwname")).toString(), QStringLiteral("示范市教育局"));
    // The account row has a password column, and it must stay empty.
    EXPECT_EQ(account.value(QStringLiteral("password1")).toString(), QString());
    // the list beside qmr.ini that a client workstation's set-up tool takes from this folder
    const office::ParadoxTable list = office::ParadoxTable::read(path(QStringLiteral("alldatabase.DB")));
    // Stops here when the list is empty, since rows[0] is read below.
    ASSERT_EQ(list.rows.size(), 1);
    // Compares the complete list of columns, so an added one, such as a password, fails the test
    // as well.
    EXPECT_EQ(list.columnNames(), (QStringList{QStringLiteral("Dwname"), QStringLiteral("Alldatabase"),
                                               QStringLiteral("Username"), QStringLiteral("Sqlname1")}));
    EXPECT_EQ(list.rows[0].value(0).toString(), QStringLiteral("示范市教育局"));
    EXPECT_EQ(list.rows[0].value(1).toString(), QStringLiteral("zc2024.db"));
    // The column holds a salted-hash format with its scheme as prefix, not the text typed in the
    // dialog.
    const QString stored = db.scalar(QStringLiteral("select password from users where userid = '00000'")).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    // Searches the raw bytes of the entire file and not a single key, so the password is found
    // under whatever section or name it might be written.
    QFile ini(path(QStringLiteral("qmr.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("Start#2024"));
}

TEST_F(Configuration, PasswordProblemsAreShownAndNothingIsCreated)
{
    struct Case {
        const char *first, *second;
        const char16_t *message;
    };
    // Two empty passwords agree with each other, so just the check for emptiness can refuse them;
    // abc and abd are both filled in and differ in the last letter, which leaves the comparison to
    // refuse them.
    for (const Case &k : {Case{"", "", u"管理员密码不能为空！"}, Case{"abc", "abd", u"两次输入的密码不一致，请重新输入！"}}) {
        SCOPED_TRACE(k.first);
        ConfigDialog c(dir.path());
        c.pick("rbNew");
        c.set("edAdminPassword", QString::fromLatin1(k.first));
        c.set("edAdminPassword2", QString::fromLatin1(k.second));
        test::ModalWatcher watcher;
        c.ok();
        // Comparing the whole list requires exactly one message, so the empty case must not go on
        // to report a mismatch too.
        EXPECT_EQ(watcher.messages, QStringList{QString::fromUtf16(k.message)});
        EXPECT_NE(c.dialog.result(), QDialog::Accepted);
        // A QDialog's result is Rejected from the start, so the check above cannot tell a dialog
        // that stayed open from one that was cancelled. Visibility does: the user can correct the
        // password and try again.
        EXPECT_TRUE(c.dialog.isVisible());
        EXPECT_FALSE(hasIni());
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("vrk11gz.db"))));
    }
}

TEST_F(Configuration, AttachTakesOnlyADatabaseOfThisSystem)
{
    QTemporaryDir elsewhere;
    const QString ours = elsewhere.filePath(QStringLiteral("main.db"));
    // A genuine database of this system, but made in another folder, so the program folder under
    // test stays without a configuration until the dialog attaches it.
    CreateSqliteDatabase(elsewhere.path(), ours, {QString(), QString(), QStringLiteral("pw")});
    const QString foreign = elsewhere.filePath(QStringLiteral("other.db"));
    {
        db::ConnectionConfig cfg;
        cfg.database = foreign;
        // A valid SQLite file that has none of this system's tables: it opens without trouble and
        // has to be refused for its content.
        db::Database::open(cfg).execute(QStringLiteral("create table t (a int)"));
    }
    const QString notes = elsewhere.filePath(QStringLiteral("notes.db"));
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Not a SQLite file at all, so this one has to fail when it is read as a database.
    f.write("plain text, no database");
    f.close();

    // Three different reasons to refuse: a foreign schema, a file that is no database and a path
    // where nothing exists. The missing file must raise an error too, although SQLite by default
    // creates a file it cannot find.
    for (const QString &bad : {foreign, notes, elsewhere.filePath(QStringLiteral("missing.db"))}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(AttachSqliteDatabase(dir.path(), bad), db::DbError);
    }

    ConfigDialog c(dir.path());
    c.pick("rbAttach");
    c.set("edFile", ours);
    test::ModalWatcher watcher;
    c.ok();
    ASSERT_EQ(c.dialog.result(), QDialog::Accepted) << watcher.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(readDbSettings(dir.path()).mainDb, ours);   // outside the folder: kept by its full path
    TDataM1 dm(dir.path());
    // Attaching leaves one account row under the full path in the attached database itself; a
    // count of exactly 1 also rules out a duplicate.
    EXPECT_EQ(dm.main().scalar(QStringLiteral("select count(*) from alldatabase where alldatabase = ?"), {ours}).toInt(), 1);
}

TEST_F(Configuration, NewDatabaseRefusesToOverwriteAFile)
{
    QFile f(path(QStringLiteral("vrk11gz.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    // The name is relative and is resolved against the folder given first, which is how it meets
    // the file written above.
    EXPECT_THROW(CreateSqliteDatabase(dir.path(), QStringLiteral("vrk11gz.db"), {QString(), QString(), QStringLiteral("pw")}),
                 db::DbError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The same bytes must come back: an open that truncates the file before the refusal would fail
    // here.
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

using Demo = FreshFolder;

TEST_F(Demo, DemoDatabaseHasUnitsAndButtonsAndARandomAdministratorPassword)
{
    const DemoDatabase demo = CreateDemoDatabase(dir.path());
    // Called again for the same folder on purpose: the second call has to pick another file name
    // and another password.
    const DemoDatabase second = CreateDemoDatabase(dir.path());
    EXPECT_NE(demo.settings.mainDb, second.settings.mainDb);   // an existing demo file is left alone
    EXPECT_NE(demo.adminPassword, second.adminPassword);
    EXPECT_GE(demo.adminPassword.size(), 12);
    // the report year the annual report windows need, the demo rows' year
    EXPECT_EQ(ReadIniStr(dir.path(), QStringLiteral("单位信息"), QStringLiteral("nd")), QString::number(QDate::currentDate().year()));

    DbSettings s = demo.settings;
    // Uses the settings that the call returned, so the first demo database is opened here even
    // though a second one was made after it.
    db::Database db = db::Database::open(s.connection(QStringLiteral("zcgl")));
    Session session;
    ASSERT_TRUE(LoginOperator(db, session, QStringLiteral("00000"), demo.adminPassword));
    // The operator's unit is the summary unit, and the two schools name it as their upper unit.
    // The unit itself names 100000000, as the next check shows, and so is not counted.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from hzfmb where updwdm = ?"), {session.CurUnitCode}).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select updwdm from fmb where dwdm = ?"), {session.CurUnitCode}).toString(),
              QStringLiteral("100000000"));
    EXPECT_GE(db.scalar(QStringLiteral("select count(*) from classify where classify = '单位' and dwbm = ?"),
                        {session.CurUnitCode}).toInt(), 3);
    // a school's operator finds his school's departments
    for (const QString &school : {QStringLiteral("100000002"), QStringLiteral("100000003")})
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from classify where classify = '单位' and dwbm = ?"), {school})
                      .toInt(),
                  3)
            << school.toStdString();
    EXPECT_GE(db.scalar(QStringLiteral("select count(*) from vrk_gzgl_menu where visible = '1'")).toInt(), 4);
    // The wildcards on both sides find the password anywhere inside the stored text, so a clear
    // password behind a prefix would be counted as well.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from users where password like ?"),
                        {QStringLiteral("%") + demo.adminPassword + QStringLiteral("%")}).toInt(), 0);
}

// The core makes the units and departments; each module adds its rows under them.
TEST(DemoRows, EveryModuleAddsItsRowsUnderTheDemoUnits)
{
    // The scope takes one function, so the lambda registers the shared schema and the module's own
    // table together. This comes before the test database is made, as nothing in the test creates
    // demo_cards by hand.
    test::SchemaScope scope{[] {
        schema::registerSharedSchema();
        db::SchemaRegistry::instance().table(QStringLiteral("demo_cards"),
                                             QStringLiteral("dwbm:v50, dwname:v200, updwdm:v50, office:v100, nd:v10"),
                                             QStringLiteral("register"));
    }};
    test::TestDatabase t{true};
    // Stands in for a real module. It writes one row per demo unit and takes codes, department and
    // year from DemoUnits, so its rows match the units the core has made without repeating their
    // codes.
    struct Register : Module {
        QString name() const override { return QStringLiteral("register"); }
        void addDemoRows(const db::Database &db, const DemoUnits &demo) const override
        {
            for (const DemoUnits::Unit &u : demo.units)
                db.execute(QStringLiteral("insert into demo_cards (dwbm, dwname, updwdm, office, nd) values (?, ?, ?, ?, ?)"),
                           {u.code, u.name, u.upperCode, demo.departmentText(QStringLiteral("10000")),
                            demo.year});
        }
    } cards;
    // cards is declared before the list and so outlives it.
    ModuleList modules;
    modules.add(cards);
    FillDemoData(t.db(), modules);

    // A left join keeps a card whose unit is missing from hzfmb and gives it a null a1, so the
    // check below fails visibly; an inner join would drop the row.
    const auto rows = t.db().rows(QStringLiteral("select d.dwbm, d.updwdm, d.office, d.nd, h.a1 from demo_cards d "
                                                 "left join hzfmb h on h.dwdm = d.dwbm order by d.dwbm"));
    ASSERT_EQ(rows.size(), 3);
    // the summary unit, under the supervising department the reports it sends up name
    EXPECT_EQ(rows.at(0).value(QStringLiteral("updwdm")).toString(), QStringLiteral("100000000"));
    // Sorted by code, row 0 is the summary unit, and rows 1 and 2 must name its dwbm as their
    // updwdm.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(rows.at(i).value(QStringLiteral("updwdm")), rows.at(0).value(QStringLiteral("dwbm")));
        EXPECT_FALSE(rows.at(i).value(QStringLiteral("a1")).toString().isEmpty());   // a unit of the library
    }
    // departmentText turns the bare code 10000 into code and name joined by a dot.
    EXPECT_EQ(rows.at(0).value(QStringLiteral("office")).toString(), QStringLiteral("10000.办公室"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("nd")).toString(), QString::number(QDate::currentDate().year()));
    // each cover names the finance relationship the finance exchange centre opens on
    for (const char *table : {"fmb", "hzfmb"})
        EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from %1 where coalesce(a16, '') = ''").arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
}

TEST_F(Demo, FirstStartWithTheDemoVariableAsksNothingAndShowsThePasswordOnce)
{
    // The variable belongs to the whole process. It is removed right after the call and before the
    // first assertion, because a failed ASSERT leaves the function and would pass the variable on
    // to later tests.
    qputenv("QUORIN_DEMO", "1");
    test::ModalWatcher watcher;
    const bool ok = EnsureConfiguration();
    qunsetenv("QUORIN_DEMO");
    ASSERT_TRUE(ok);
    // no question, only the one-time administrator password, shown on screen
    ASSERT_EQ(watcher.messages.size(), 1);
    EXPECT_TRUE(watcher.messages.first().startsWith(QStringLiteral("演示数据库已创建。系统管理员（00000）的密码："))) << watcher.messages.first().toStdString();
    ASSERT_TRUE(hasIni());
    TDataM1 dm(dir.path());
    // Three units: the summary unit and its two schools.
    EXPECT_EQ(dm.main().scalar(QStringLiteral("select count(*) from hzfmb")).toInt(), 3);
    EXPECT_EQ(dm.main().scalar(QStringLiteral("select count(*) from alldatabase")).toInt(), 1);
    // Started again, the configuration is there: nothing is created twice, nothing shown.
    EXPECT_TRUE(EnsureConfiguration());
    // The same watcher is still listening, so a count that stays at 1 means the second start
    // showed nothing.
    EXPECT_EQ(watcher.messages.size(), 1);
    // CreateDemoDatabase would make another file if it were called again, so a single one shows
    // that the second start did not reach it.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.db")}).size(), 1);
}

// PostgreSQL: a database of its own, created and dropped by the test.
using ServerConfiguration = SharedSchemaTest;

TEST_F(ServerConfiguration, EmptyServerDatabaseIsCreatedOnceThenAttached)
{
    if (!test::usePostgres())
        GTEST_SKIP() << "PostgreSQL run only";
    QTemporaryDir folder;
    SetProgramDir(folder.path());
    const db::ConnectionConfig admin = db::parseConnInfo(test::pgConnInfo());
    // The Id128 form is 32 hexadecimal digits without braces or dashes, and the first 12 keep the
    // name valid without quotes. Being random, it does not clash with a run going on at the same
    // time.
    const QString name = QStringLiteral("quorin_shell_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // PostgreSQL takes no bound parameter for a database name here, so it is joined into the
    // statement; that is fine for a name built just above.
    db::Database::open(admin).execRaw(QStringLiteral("create database ") + name);

    DbSettings s;
    s.server = admin.host;
    s.port = admin.port;
    s.user = admin.user;
    s.mainDb = name;
    s.driver = QStringLiteral("PSQL");
    s.folder = folder.path();
    // TestConnection returns the error text, so an empty string means that the server answered.
    EXPECT_EQ(TestConnection(s), QString());
    // The database errors are caught and recorded as failures so that control still reaches the
    // drop statement below; otherwise the test would leave its database on the server.
    try {
        EXPECT_THROW(ConnectServerDatabase(folder.path(), s, nullptr), db::DbError);   // empty: asks for a password
        bool created = false;
        const NewDatabaseOptions options{QStringLiteral("示范市教育局"), QString(), QStringLiteral("pw")};
        const DbSettings made = ConnectServerDatabase(folder.path(), s, &options, &created);
        EXPECT_TRUE(created);
        // created is still true from the first call, so the call itself has to set it to false.
        // Null options are accepted now, since the database is no longer empty.
        ConnectServerDatabase(folder.path(), s, nullptr, &created);
        EXPECT_FALSE(created);
        SaveConfiguration(folder.path(), made);
        TDataM1 dm(folder.path());
        Session session;
        EXPECT_TRUE(LoginOperator(dm.main(), session, QStringLiteral("00000"), QStringLiteral("pw")));
        EXPECT_EQ(dm.main().scalar(QStringLiteral("select sqlname1 from alldatabase")).toString(), admin.host);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    // with (force) ends sessions still connected to the database, which would otherwise make the
    // server refuse to drop it.
    db::Database::open(admin).execRaw(QStringLiteral("drop database %1 with (force)").arg(name));

    s.port = 1;   // nothing listens there
    EXPECT_FALSE(TestConnection(s).isEmpty());
    EXPECT_TRUE(TestConnection(s).startsWith(QStringLiteral("无法连接数据库服务器"))) << TestConnection(s).toStdString();
}

// The dictionaries: a file that is there replaces its table, a bad one is reported and the
// others go on, a missing one is skipped without a word.
using Dictionaries = SharedSchemaTest;

TEST_F(Dictionaries, LoadedWhenPresentReportedWhenBad)
{
    test::TestDatabase tdb(true);
    const db::Database &db = tdb.db();
    // The old row has rwid 9, which the file does not contain. Replacing the table leaves 2 rows,
    // whereas merging the file into it would leave 3.
    db.execute(QStringLiteral("insert into jc_industrysort (rwid, stdcode, stdname) values ('9', 'old', '旧行业')"));
    db.execute(QStringLiteral("insert into jc_assetcatalog (rwid, stdcode, stdname) values ('1', '01', '土地')"));

    office::ParadoxTable industries;
    industries.fields = {{QStringLiteral("RwID"), office::ParadoxType::Alpha, 10},
                         {QStringLiteral("StdCode"), office::ParadoxType::Alpha, 20},
                         {QStringLiteral("StdName"), office::ParadoxType::Alpha, 60}};
    industries.rows = {{QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("教育")}, {QStringLiteral("2"), QStringLiteral("02"), QStringLiteral("卫生")}};
    // This name is all lower case and the one below is mixed, and both files must be found, so the
    // lookup must not depend on one spelling.
    industries.write(QDir(tdb.dir()).filePath(QStringLiteral("jc_industrysort.db")));
    QFile bad(QDir(tdb.dir()).filePath(QStringLiteral("JC_AssetCatalog.DB")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Long enough not to pass for an empty file, but the repeated byte makes no valid Paradox
    // header, so reading must fail.
    bad.write(QByteArray(3000, '\x7f'));
    bad.close();

    const QStringList failures = LoadStartupDictionaries(db, tdb.dir());
    // Exactly one entry: the good file went through, and dictionaries with no file in the folder
    // are not reported.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("JC_AssetCatalog.DB"))) << failures.first().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from jc_industrysort")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select stdname from jc_industrysort where stdcode = '02'")).toString(),
              QStringLiteral("卫生"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from jc_assetcatalog")).toInt(), 1);   // kept as it was
}

}  // namespace
