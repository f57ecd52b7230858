// The login dialog: the operator list, the password check with its retry, the session it sets
// up, the unit tree it restores and the operator's memo column.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "TestDb.h"
#include "core/data/Session.h"
#include "core/data/UnitTreeFile.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"
#include "core/data/Login.h"
#include "ui/login/TfmPassword.h"
#include "core/util/Compress.h"
#include "core/util/Crypto.h"

using namespace quorin;
using namespace quorin::ui;

namespace {

QUORIN_AT_START(schema::registerCoreTables());

// The unit tree as the file holds it: one unit per line ending in CR LF, with a tab in front of
// the unit one level down. The tests expect it back byte for byte.
const QByteArray kStoredTree = "100000001.示范市教育局\r\n\t100000002.示范市第一中学[000001\r\n";

// Two units and two operators. 00000 belongs to 100000001 and has no stored tree; 00001 has one
// and belongs to 100000002, a unit with no row in either unit table, so a login can give it as
// code without finding it in the books.
class Login : public ::testing::Test {
protected:
    test::TestDatabase tdb{true};
    Session session;

    void SetUp() override
    {
        const db::Database &db = tdb.db();
        db.execute(QStringLiteral("insert into fmb (dwdm, a7, a1, xx_1) values ('100000001', '100000001', '示范市教育局', '000')"));
        // updwdm names the unit above. It makes 100000003 the child of 100000001 when the tree is
        // built from these tables.
        db.execute(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, xx_1) "
                                  "values ('100000003', '100000003', '示范市实验小学', '100000001', '000002')"));
        // CompressStream() works in place, so it gets a copy and kStoredTree stays the plain text
        // to compare with.
        QByteArray tree = kStoredTree;
        ASSERT_TRUE(CompressStream(tree));
        addOperator(QStringLiteral("00000"), QStringLiteral("系统管理员"), QStringLiteral("100000001"), QStringLiteral("admin-pw"), {});
        addOperator(QStringLiteral("00001"), QStringLiteral("张会计"), QStringLiteral("100000002"), QStringLiteral("secret"), tree);
    }
    // The password is stored as its hash, the form the login compares with. An empty tree is bound
    // as a null byte array, so the column holds NULL and not a blob of no length.
    void addOperator(const QString &id, const QString &name, const QString &unit, const QString &password,
                     const QByteArray &tree)
    {
        tdb.db().execute(QStringLiteral("insert into users (userid, displayname, dwbm, password, unittree, kb_xgqx) "
                                        "values (?, ?, ?, ?, ?, '备注2')"),
                         {id, name, unit, HashPassword(password), tree.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(tree)});
    }
    // A file that cannot be opened gives an empty array, which then fails the comparison with the
    // stored tree.
    static QByteArray treeFile()
    {
        QFile f(UnitTreeFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Drives the real dialog through its widgets, found by object name, so cbUser, edPassword and the
// button names have to match those in TfmPassword. show() does not block, which lets the test go
// on typing and clicking.
struct LoginDialog {
    TfmPassword dialog;
    LoginDialog(const db::Database &db, Session &s) : dialog(db, s) { dialog.show(); }
    void choose(const QString &userId)
    {
        auto *users = dialog.findChild<QComboBox *>(QStringLiteral("cbUser"));
        // The item data holds the user id. For an unknown id findData() gives -1, which leaves no
        // operator selected.
        users->setCurrentIndex(users->findData(userId));
    }
    void type(const QString &password) { edit()->setText(password); }
    QLineEdit *edit() { return dialog.findChild<QLineEdit *>(QStringLiteral("edPassword")); }
    void click(const char *name) { dialog.findChild<QPushButton *>(QString::fromLatin1(name))->click(); }
};

TEST_F(Login, ListsTheOperatorsByIdWithTheirNames)
{
    LoginDialog login(tdb.db(), session);
    auto *users = login.dialog.findChild<QComboBox *>(QStringLiteral("cbUser"));
    // Stops the test on a wrong count, because the lines below read the items 0 and 1.
    ASSERT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(0), QStringLiteral("00000 系统管理员"));
    EXPECT_EQ(users->itemData(1).toString(), QStringLiteral("00001"));
}

TEST_F(Login, RightPasswordSetsUpTheSessionAndRestoresTheStoredTree)
{
    LoginDialog login(tdb.db(), session);
    login.choose(QStringLiteral("00001"));
    login.type(QStringLiteral("secret"));
    // Answers a message box should one come up, so an unexpected refusal fails the check below and
    // does not block the click.
    test::ModalWatcher watcher;
    login.click("btnOk");

    EXPECT_TRUE(watcher.messages.isEmpty());
    EXPECT_EQ(login.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(session.CurUserID, QStringLiteral("00001"));
    EXPECT_EQ(session.CurUserName, QStringLiteral("张会计"));
    EXPECT_EQ(session.CurUnitCode, QStringLiteral("100000002"));   // users.dwbm: no unit in qmr.ini
    EXPECT_TRUE(session.CurUnitFilter().isEmpty());                 // no unit of the books: none chosen yet
    EXPECT_EQ(session.UserQuickEditRight, QStringLiteral("备注2"));
    // The users row holds the compressed tree; the login has to unpack it before writing the file.
    EXPECT_EQ(treeFile(), kStoredTree);
}

TEST_F(Login, WrongPasswordSaysSoAndLetsTheOperatorTryAgain)
{
    LoginDialog login(tdb.db(), session);
    login.choose(QStringLiteral("00001"));
    // Differs from the right password only in the case of its last letter, so the check has to be
    // case-sensitive.
    login.type(QStringLiteral("secreT"));
    {
        test::ModalWatcher watcher;
        login.click("btnOk");
        EXPECT_EQ(watcher.messages, QStringList{QStringLiteral("密码错误，请重新输入！")});
    }
    // After a refusal the dialog stays open with an emptied password field, and the session is
    // still untouched.
    EXPECT_NE(login.dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(login.dialog.isVisible());
    EXPECT_TRUE(login.edit()->text().isEmpty());
    EXPECT_TRUE(session.CurUserID.isEmpty());

    // The second try does not choose the operator again: the selection has to survive the refusal.
    login.type(QStringLiteral("secret"));
    login.click("btnOk");
    EXPECT_EQ(login.dialog.result(), QDialog::Accepted);
}

TEST_F(Login, CancelRejects)
{
    LoginDialog login(tdb.db(), session);
    login.click("btnCancel");
    EXPECT_EQ(login.dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(session.CurUserID.isEmpty());
}

TEST_F(Login, UnitCodeOfTheSettingsFileComesBeforeTheOperatorsUnit)
{
    // The blanks around the code are on purpose: the login has to trim them, so " 100000003 "
    // becomes 100000003 and wins over the operator's own 100000002.
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("单位代码"), QStringLiteral(" 100000003 ")));
    ASSERT_TRUE(LoginOperator(tdb.db(), session, QStringLiteral("00001"), QStringLiteral("secret")));
    EXPECT_EQ(session.CurUnitCode, QStringLiteral("100000003"));
    // a unit of the books: it is the current unit, no default unit to choose first
    EXPECT_FALSE(session.CurUnitFilter().isEmpty());
    EXPECT_EQ(session.CurUnitName, QStringLiteral("示范市实验小学"));

    // barred for the operator: still to be chosen
    tdb.db().execute(QStringLiteral("insert into userright (code, userright, office) values ('00001', '100000003', 'F')"));
    // A new session, so that nothing of the first login can be mistaken for a result of the
    // second.
    Session barred;
    ASSERT_TRUE(LoginOperator(tdb.db(), barred, QStringLiteral("00001"), QStringLiteral("secret")));
    EXPECT_TRUE(barred.CurUnitFilter().isEmpty());
}

// A unit the operator is barred from never becomes current, wherever the login found it: it is
// left empty and the main window asks for the default unit.
TEST_F(Login, ABarredUnitNeverBecomesCurrent)
{
    // A userright row with office F bars the operator named in code from the unit named in
    // userright. The two go in as 100000003, then 100000002, the order expected of BarredUnits
    // below.
    tdb.db().execute(QStringLiteral("insert into userright (code, userright, office) values ('00001', '100000003', 'F')"));
    tdb.db().execute(QStringLiteral("insert into userright (code, userright, office) values ('00001', '100000002', 'F')"));
    // In the first case the operator's own unit 100000001 is allowed, yet the login does not fall
    // back on it: a barred unit in the settings file leaves the current unit empty.
    const struct {
        const char *name;
        QString ini;            // qmr.ini 单位信息/单位代码
        QString operatorUnit;   // users.dwbm
        QString current;
    } cases[] = {
        {"the settings file names a barred unit", QStringLiteral("100000003"), QStringLiteral("100000001"), QString()},
        {"the operator's row names a barred unit", QString(), QStringLiteral("100000002"), QString()},
        {"a unit the operator may use", QString(), QStringLiteral("100000001"), QStringLiteral("100000001")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The setting and the operator's row are both rewritten on each pass, so no case inherits
        // the unit of the one before.
        ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("单位代码"), c.ini));
        tdb.db().execute(QStringLiteral("update users set dwbm=? where userid='00001'"), {c.operatorUnit});
        // The session is the same on each pass, so the login must also reset what it set before:
        // LoginUnitRefused is true after the second case and has to be false after the third.
        ASSERT_TRUE(LoginOperator(tdb.db(), session, QStringLiteral("00001"), QStringLiteral("secret")));
        EXPECT_EQ(session.CurUnitCode, c.current);
        EXPECT_EQ(session.LoginUnitRefused, c.current.isEmpty());
        EXPECT_EQ(session.BarredUnits, (QStringList{QStringLiteral("100000003"), QStringLiteral("100000002")}));
        // Without a current unit the scope is empty, just as CurUnitCode is; the two must agree.
        EXPECT_EQ(session.unitScope().isEmpty(), c.current.isEmpty());
        EXPECT_FALSE(session.unitScopeOfVisibleUnits().contains(QStringLiteral("100000003")));
    }
}

TEST_F(Login, WithoutAStoredTreeTheFileIsBuiltFromTheUnitLibrary)
{
    // A file left by an earlier login would satisfy the checks below without anything having been
    // built.
    QFile::remove(UnitTreeFilePath());
    ASSERT_TRUE(LoginOperator(tdb.db(), session, QStringLiteral("00000"), QStringLiteral("admin-pw")));
    bool ok = false;
    // ok tells a file that could not be read from one that holds no units.
    const QList<UnitTreeNode> roots = ReadUnitTreeFile(QString(), &ok);
    ASSERT_TRUE(ok);
    // 100000003 names 100000001 as the unit above it, so the two rows give one root with one
    // child.
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(roots.first().code, QStringLiteral("100000001"));
    ASSERT_EQ(roots.first().children.size(), 1);
    EXPECT_EQ(roots.first().children.first().code, QStringLiteral("100000003"));
}

// The operator of a school, barred from the bureau (the own unit) and allowed his school again,
// gets his school's tree in the file the unit trees of the forms read, not an empty one.
TEST_F(Login, AnOperatorBarredFromTheOwnUnitGetsTheTreeOfHisUnit)
{
    QFile::remove(UnitTreeFilePath());
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("单位代码"), QString()));
    addOperator(QStringLiteral("00002"), QStringLiteral("李老师"), QStringLiteral("100000003"), QStringLiteral("school-pw"), {});
    // Each entry is the office letter and the unit: "F|100000001" splits into r[0] = F and r[1] =
    // 100000001, bound in the order of the columns. F bars the bureau, A allows the school again.
    for (const char *right : {"F|100000001", "A|100000003"}) {
        const QStringList r = QString::fromLatin1(right).split(u'|');
        tdb.db().execute(QStringLiteral("insert into userright (code, userright, office) values ('00002', ?, ?)"), {r[1], r[0]});
    }
    ASSERT_TRUE(LoginOperator(tdb.db(), session, QStringLiteral("00002"), QStringLiteral("school-pw")));
    EXPECT_EQ(session.CurUnitCode, QStringLiteral("100000003"));
    bool ok = false;
    const QList<UnitTreeNode> roots = ReadUnitTreeFile(QString(), &ok);
    ASSERT_TRUE(ok);
    // The school is a root here although its row names the bureau as the unit above: with the
    // bureau barred, the tree starts at the operator's own unit.
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(roots.first().code, QStringLiteral("100000003"));
    EXPECT_EQ(roots.first().text, QStringLiteral("100000003.示范市实验小学"));
}

TEST_F(Login, AnOperatorWithoutPasswordCannotLogIn)
{
    // An emptied password column must not match an empty entry. The unknown id 99999 is refused in
    // the same way, and neither attempt may leave a user in the session.
    tdb.db().execute(QStringLiteral("update users set password = '' where userid = '00000'"));
    EXPECT_FALSE(LoginOperator(tdb.db(), session, QStringLiteral("00000"), QString()));
    EXPECT_FALSE(LoginOperator(tdb.db(), session, QStringLiteral("99999"), QStringLiteral("secret")));
    EXPECT_TRUE(session.CurUserID.isEmpty());
}

TEST_F(Login, KeysTheOperatorsNotesWithoutChangingATable)
{
    // The operator's notes on inventory units are rows of their own: whatever the display name,
    // the login sets the key and adds no column.
    tdb.db().execute(QStringLiteral("create table hzfmbqc (dwdm varchar(50))"));
    // The second name contains SQL that would drop the users table if it were pasted into a
    // statement. The checks on the columns and on the table show that it is handled as plain data.
    for (const QString &displayName : {QStringLiteral("Zhang"), QStringLiteral("x varchar(1)); drop table users; --")}) {
        SCOPED_TRACE(displayName.toStdString());
        tdb.db().execute(QStringLiteral("update users set displayname = ? where userid = '00001'"), {displayName});
        ASSERT_TRUE(LoginOperator(tdb.db(), session, QStringLiteral("00001"), QStringLiteral("secret")));
        // The key is the word memo, the user id and the display name unchanged, for the first name
        // memo00001Zhang.
        EXPECT_EQ(session.UserMemoColumn, QStringLiteral("memo00001") + displayName);
        EXPECT_EQ(tdb.db().columns(QStringLiteral("hzfmbqc")), QStringList{QStringLiteral("dwdm")});
        EXPECT_TRUE(tdb.db().tableExists(QStringLiteral("users")));
    }
}

}  // namespace
