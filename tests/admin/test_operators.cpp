/*
 * Tests operator accounts, their rights and the unit tree stored for each operator, against the
 * fixture's database. Changes are made through the logic functions with the administrator's or the
 * clerk's session, then checked by logging in, by reading the rights back or by counting rows.
 * Refusals are caught and compared by message and, where it matters, by the input field they name.
 * The second half works on a small unit library with one barred unit, and follows a tree from
 * rebuilding or saving, through the compressed column in users, to a restored file.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <functional>

#include "AdminFixture.h"
#include "Refusals.h"
#include "admin/logic/AdminCommon.h"
#include "admin/logic/Operators.h"
#include "admin/logic/UserRights.h"
#include "core/data/UnitTreeFile.h"
#include "core/util/Compress.h"
#include "core/data/Units.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// Builds a record that passes the checks as it stands, so a test changes just the field it is
// about. The last three fields stay empty, which CreateOperator accepts.
OperatorRecord record(const QString &userid, const QString &name = QStringLiteral("张三"))
{
    return {userid, name, test::kOwnCode, QString(), QString(), QString()};
}


// A file that cannot be opened reads as empty, so tests that care whether a file exists ask
// QFile::exists instead.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// GB18030 extends GBK, so text written in GBK decodes correctly with it.
QString gbk(const QByteArray &bytes)
{
    QStringDecoder d("GB18030");
    return d.decode(bytes);
}

}  // namespace

class Operators : public test::AdminFixture {};

// Tries the right password, then one differing only in case, an empty one and an unknown operator,
// so each refused login has a single cause.
TEST_F(Operators, CreatedOperatorLogsInWithItsPasswordOnly)
{
    CreateOperator(db, admin, record(QStringLiteral("00002")), QStringLiteral("s3cret"));

    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00002"), QStringLiteral("s3cret")));
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00002"), QStringLiteral("S3cret")));
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00002"), QString()));
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00009"), QStringLiteral("s3cret")));
    // The seeded operator 00001 has no password: nobody logs in as them.
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00001"), QString()));
    // Reads the column directly, because a successful login alone would not show whether the
    // password is kept in plain text. The prefix states the scheme the value was made with.
    const QString stored = db.scalar(QStringLiteral("select password from users where userid='00002'")).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
}

TEST_F(Operators, OnlyTheAdministratorMaintainsOperatorsAndRights)
{
    // Each maintenance call is wrapped as a function of the session, so one loop can run them all
    // as the clerk. A new function that changes operators or rights belongs in this list.
    const QList<std::function<void(const Session &)>> calls{
        [&](const Session &s) { CreateOperator(db, s, record(QStringLiteral("00002")), QStringLiteral("pw")); },
        [&](const Session &s) { ModifyOperator(db, s, record(QStringLiteral("00001"), QStringLiteral("改名"))); },
        [&](const Session &s) { DeleteOperator(db, s, QStringLiteral("00001")); },
        [&](const Session &s) { SetOperatorPassword(db, s, QStringLiteral("00001"), QStringLiteral("pw")); },
        [&](const Session &s) { SetBarredUnits(db, s, QStringLiteral("00001"), {QStringLiteral("X")}); },
        [&](const Session &s) { SetDeniedCommands(db, s, QStringLiteral("00001"), {QStringLiteral("N37")}); },
        [&](const Session &s) { RebuildUnitTree(db, s, QStringLiteral("00001")); },
    };
    // The index is added to the failure text because the calls carry no names of their own.
    for (int i = 0; i < calls.size(); ++i)
        EXPECT_EQ(test::refusalOf([&] { calls.at(i)(clerk); }), QStringLiteral("只有系统管理员才能维护操作员和权限！")) << "call " << i;
    // A refusal must also come before any write: still two operators, the old name, no rights rows
    // and no new password.
    EXPECT_EQ(count(QStringLiteral("select count(*) from users")), 2);
    EXPECT_EQ(FindOperator(db, QStringLiteral("00001"))->displayname, QStringLiteral("录入员"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from userright")), 0);
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00001"), QStringLiteral("pw")));
}

TEST_F(Operators, BadOperatorRecordsAreRefused)
{
    // One bad input with the message and field expected for it. Each case breaks a single rule, so
    // the result does not depend on the order in which the checks run.
    struct Case {
        OperatorRecord record;
        QString password;
        QString message;
        const char *field;   // the input the refusal points at
    };
    OperatorRecord badGroup = record(QStringLiteral("00003"));
    badGroup.groups = QStringLiteral("其他组");
    OperatorRecord badLevel = record(QStringLiteral("00003"));
    // Both characters are digits, so it is the length that is refused.
    badLevel.levelid = QStringLiteral("12");
    OperatorRecord badColumn = record(QStringLiteral("00003"));
    // Begins with an allowed column name, so a check of the beginning alone would let it through;
    // the whole value has to match.
    badColumn.kb_xgqx = QStringLiteral("备注1 from users--");
    const QList<Case> cases{
        {record(QStringLiteral("1234")), QStringLiteral("pw"), QStringLiteral("操作员编号必须是五位数字！"), "userid"},
        {record(QStringLiteral("0000a")), QStringLiteral("pw"), QStringLiteral("操作员编号必须是五位数字！"), "userid"},
        {record(QStringLiteral("00001")), QStringLiteral("pw"), QStringLiteral("操作员编号已存在！"), "userid"},
        {record(QStringLiteral("00003"), QStringLiteral("  ")), QStringLiteral("pw"), QStringLiteral("操作员名称不能为空！"), "displayname"},
        {badGroup, QStringLiteral("pw"), QStringLiteral("审核组只能是“主管审核组”或“财政审批组”！"), "groups"},
        {badLevel, QStringLiteral("pw"), QStringLiteral("审批级别必须是一位数字！"), "levelid"},
        {badColumn, QStringLiteral("pw"), QStringLiteral("备注列只能是备注1至备注4！"), "kb_xgqx"},
        {record(QStringLiteral("00003")), QString(), QStringLiteral("密码不能为空！"), "password"},
    };
    for (const Case &c : cases) {
        // Declared inside the loop so that a field left by the previous case cannot satisfy the
        // comparison below.
        QString field;
        EXPECT_EQ(test::refusalOf([&] { CreateOperator(db, admin, c.record, c.password); }, &field), c.message)
            << c.record.userid.toStdString();
        EXPECT_EQ(field, QString::fromLatin1(c.field)) << c.record.userid.toStdString();
    }
    // The two operators the database starts with are still the only ones.
    EXPECT_EQ(count(QStringLiteral("select count(*) from users")), 2);
}

TEST_F(Operators, ModifyRewritesTheRecordAndThePasswordChanges)
{
    OperatorRecord r = record(QStringLiteral("00001"), QStringLiteral("审核员"));
    r.groups = QStringLiteral("主管审核组");
    r.levelid = QStringLiteral("3");
    r.kb_xgqx = QStringLiteral("备注2");
    ModifyOperator(db, admin, r);
    // Reads the record back from the database rather than trusting r; the dereference relies on
    // the operator still existing under the same number.
    const OperatorRecord back = *FindOperator(db, QStringLiteral("00001"));
    EXPECT_EQ(back.displayname, QStringLiteral("审核员"));
    EXPECT_EQ(back.groups, QStringLiteral("主管审核组"));
    EXPECT_EQ(back.levelid, QStringLiteral("3"));
    EXPECT_EQ(back.kb_xgqx, QStringLiteral("备注2"));

    // Sets two passwords in a row so that the first can be shown to stop working once the second
    // is stored.
    SetOperatorPassword(db, admin, QStringLiteral("00001"), QStringLiteral("first"));
    SetOperatorPassword(db, admin, QStringLiteral("00001"), QStringLiteral("second"));
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00001"), QStringLiteral("first")));
    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00001"), QStringLiteral("second")));
    EXPECT_EQ(test::refusalOf([&] { SetOperatorPassword(db, admin, QStringLiteral("00001"), QString()); }), QStringLiteral("密码不能为空！"));
    // Modifying never creates: a number with no record is refused.
    EXPECT_EQ(test::refusalOf([&] { ModifyOperator(db, admin, record(QStringLiteral("00009"))); }), QStringLiteral("操作员不存在！"));
}

TEST_F(Operators, DeletingAnOperatorTakesTheirRightsAndSelectionAlong)
{
    CreateOperator(db, admin, record(QStringLiteral("00002")), QStringLiteral("pw"));
    // Both operators get the same unit, command and selection, so a delete that forgot to narrow
    // by operator would also remove the rows of 00002.
    for (const char *op : {"00001", "00002"}) {
        const QString id = QString::fromLatin1(op);
        SetBarredUnits(db, admin, id, {QStringLiteral("U1")});
        SetDeniedCommands(db, admin, id, {QStringLiteral("N37")});
        // In lsh the djh column carries the operator's number, which ties the selected unit to
        // that operator.
        insert(QStringLiteral("lsh"), {{QStringLiteral("lsh"), QStringLiteral("U1")}, {QStringLiteral("djh"), id}});
    }

    DeleteOperator(db, admin, QStringLiteral("00001"));

    EXPECT_FALSE(FindOperator(db, QStringLiteral("00001")).has_value());
    EXPECT_EQ(count(QStringLiteral("select count(*) from userright where code='00001'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from lsh where djh='00001'")), 0);
    // Two rows remain for 00002: one barred unit and one denied command, both kept in userright.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userright where code='00002'")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from lsh where djh='00002'")), 1);
    EXPECT_EQ(test::refusalOf([&] { DeleteOperator(db, admin, QStringLiteral("00000")); }), QStringLiteral("系统管理员不能删除！"));
}

TEST_F(Operators, TheFirstAdministratorPasswordIsSetOnce)
{
    // The rest of the test needs an administrator without a password, so it stops if the database
    // does not start that way.
    ASSERT_TRUE(AdministratorNeedsPassword(db));
    // A missing password does not match an empty one, so nobody gets in before the first password
    // is set.
    EXPECT_FALSE(CheckLogin(db, QStringLiteral("00000"), QString()));
    // The refused empty password must leave the account unset, otherwise the next call would be
    // refused as well.
    EXPECT_EQ(test::refusalOf([&] { SetFirstAdministratorPassword(db, QString()); }), QStringLiteral("密码不能为空！"));
    SetFirstAdministratorPassword(db, QStringLiteral("admin-pw"));
    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00000"), QStringLiteral("admin-pw")));
    EXPECT_FALSE(AdministratorNeedsPassword(db));
    // This function takes no session, so the password already stored is what closes it. The login
    // afterwards shows that the refused call did not replace it.
    EXPECT_EQ(test::refusalOf([&] { SetFirstAdministratorPassword(db, QStringLiteral("other")); }),
              QStringLiteral("系统管理员的密码已经设置，请登录后修改！"));
    EXPECT_TRUE(CheckLogin(db, QStringLiteral("00000"), QStringLiteral("admin-pw")));
}

TEST_F(Operators, SettingOneKindOfRightsReplacesOnlyThatKind)
{
    // Units are set, then commands, then units again, so each kind is written while rows of the
    // other exist. Both live in userright, and a replacement that cleared all of an operator's
    // rows would lose N37 at the third call.
    SetBarredUnits(db, admin, QStringLiteral("00001"), {QStringLiteral("U1"), QStringLiteral("U2")});
    SetDeniedCommands(db, admin, QStringLiteral("00001"), {QStringLiteral("N37"), QStringLiteral(" N37 "), QString()});
    SetBarredUnits(db, admin, QStringLiteral("00001"), {QStringLiteral("U3"), QStringLiteral("U2")});

    // U1 is gone because the second list replaces the first instead of adding to it, and the codes
    // come back sorted although U3 was given first.
    EXPECT_EQ(BarredUnits(db, QStringLiteral("00001")), (QStringList{QStringLiteral("U2"), QStringLiteral("U3")}));
    // The three entries shrink to one: spaces are trimmed, the repeat is dropped and the empty
    // entry is ignored.
    EXPECT_EQ(DeniedCommands(db, QStringLiteral("00001")), QStringList{QStringLiteral("N37")});
    EXPECT_EQ(test::refusalOf([&] { SetBarredUnits(db, admin, QStringLiteral("00009"), {QStringLiteral("U1")}); }),
              QStringLiteral("操作员不存在！"));
}

// The library under the own unit: A (001) with A1 below it, and B (002); B is barred for 00001.
class UnitRights : public test::AdminFixture {
protected:
    // Uses db without calling a base SetUp, so the database has to be ready once the fixture is
    // constructed.
    void SetUp() override
    {
        // Inserted out of level-code order: the tree orders by xx_1.
        addUnit(QStringLiteral("B"), test::kOwnCode, QStringLiteral("卫生局"), QStringLiteral("002"));
        addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
        // The level code 001001 extends A's 001 and sorts before 002, which gives the order A, A1,
        // B expected below.
        addUnit(QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("一中"), QStringLiteral("001001"));
        SetBarredUnits(db, admin, QStringLiteral("00001"), {QStringLiteral("B")});
    }
};

TEST_F(UnitRights, ABarredUnitIsLeftOutOfTheUnitRoutinesForThatOperatorOnly)
{
    // The clerk is operator 00001, for whom B is barred; the administrator asks the same question
    // and gets B too.
    EXPECT_EQ(SubUnitCodes(db, clerk, test::kOwnCode), (QStringList{QStringLiteral("A"), QStringLiteral("A1")}));
    EXPECT_EQ(SubUnitCodes(db, admin, test::kOwnCode),
              (QStringList{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("B")}));
    // The selection is written under this run and read back through it, so both calls must be
    // given the same object.
    ScratchRun chosen;
    FillSelectedUnits(db, clerk, test::kOwnCode, chosen);
    EXPECT_FALSE(ChosenUnitCodes(db, chosen).contains(QStringLiteral("B")));
    EXPECT_TRUE(ChosenUnitCodes(db, chosen).contains(QStringLiteral("A1")));
}

TEST_F(UnitRights, RebuildWritesTheOperatorsTreeAndStoresIt)
{
    // The administrator does the rebuilding, but the rights applied are those of the operator
    // named, so B is missing from the result.
    const QByteArray bytes = RebuildUnitTree(db, admin, QStringLiteral("00001"));

    // One unit per line, ended by CR LF, with one tab for each level below the root: A1 lies two
    // levels down and gets two tabs. The level code follows in brackets, and the root shows none.
    EXPECT_EQ(gbk(bytes), QStringLiteral("000000000.本单位\r\n\tA.教育局[001]\r\n\t\tA1.一中[001001]\r\n"));
    // The program folder's file is the logged-in operator's (the administrator's): not replaced.
    EXPECT_FALSE(QFile::exists(UnitTreeFilePath()));
    const QString restored = QDir(t.dir()).filePath(QStringLiteral("restored.txt"));
    QString error;
    // Restoring into a separate file proves that the tree was also stored in the database, byte
    // for byte as it was returned.
    ASSERT_TRUE(RestoreOperatorUnitTree(db, QStringLiteral("00001"), restored, &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(restored), bytes);

    // Rebuilding the logged-in operator's own tree also writes the program folder's file, and B
    // appears because nothing is barred for the administrator.
    const QByteArray own = RebuildUnitTree(db, admin, QStringLiteral("00000"));
    EXPECT_TRUE(gbk(own).contains(QStringLiteral("\tB.卫生局[002]\r\n")));
    EXPECT_EQ(fileBytes(UnitTreeFilePath()), own);
}

TEST_F(UnitRights, RestoringNeedsAReadableStoredTree)
{
    const QString path = QDir(t.dir()).filePath(QStringLiteral("tree.txt"));
    // Starts non-empty so that the check below proves the call clears it. With no tree stored the
    // result is false and no error, which sets it apart from a damaged tree, where the text is
    // filled.
    QString error = QStringLiteral("x");
    EXPECT_FALSE(RestoreOperatorUnitTree(db, QStringLiteral("00001"), path, &error));
    EXPECT_TRUE(error.isEmpty());

    // The length is given because the zero bytes would otherwise end the array after its first
    // byte: 8 bytes plus the 7 of the word make 15.
    db.execute(QStringLiteral("update users set unittree=? where userid='00001'"), {QByteArray("\x05\0\0\0\0\0\0\0garbage", 15)});
    EXPECT_FALSE(RestoreOperatorUnitTree(db, QStringLiteral("00001"), path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // a stored tree that unfolds far beyond its stored size, or nests deeper than any unit tree,
    // is refused before it reaches the file
    const QList<QByteArray> hostile = {QByteArray(8 * 1024 * 1024, '\t'),
                                       QByteArray(100, '\t').append("1.x\r\n").repeated(1000)};
    // Taken by value because CompressStream replaces the contents in place, while the list is
    // const.
    for (QByteArray value : hostile) {
        ASSERT_TRUE(CompressStream(value, 3));
        db.execute(QStringLiteral("update users set unittree=? where userid='00001'"), {value});
        // Cleared each round so that the previous message cannot pass for a new one.
        error.clear();
        EXPECT_FALSE(RestoreOperatorUnitTree(db, QStringLiteral("00001"), path, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The tree file a save takes is read as any outside input: a name that stands for a device (once
// read to the end: gigabytes of /dev/zero) or for a folder is refused naming it, and the stored
// tree stays as it was.
TEST_F(UnitRights, ASavedTreeFileThatIsNoFileIsRefused)
{
    // Kept for comparison, so that a refused save can be shown to leave the column untouched.
    const QByteArray stored = db.scalar(QStringLiteral("select unittree from users where userid='00001'")).toByteArray();
    const QString zero = QDir(t.dir()).filePath(QStringLiteral("zero.txt"));
    // The link has an ordinary text file's name, so the refusal must come from what it leads to,
    // not from how it is called.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString folder = QDir(t.dir()).filePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &path : {zero, folder}) {
        const Refusal refused = test::RefusalOf([&] { SaveOperatorUnitTree(db, admin, QStringLiteral("00001"), path); });
        // The message gives the name the caller passed, zero.txt or folder.txt, not the target of
        // the link.
        EXPECT_EQ(refused.message(), QStringLiteral("不是普通文件，未作读取：%1").arg(QFileInfo(path).fileName()));
        EXPECT_EQ(db.scalar(QStringLiteral("select unittree from users where userid='00001'")).toByteArray(), stored);
    }
}

TEST_F(UnitRights, ASavedTreeFileIsStoredCompressed)
{
    const QString path = QDir(t.dir()).filePath(QStringLiteral("mine.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2000, 'a'));
    // Closed before saving, since written bytes may still sit in the buffer and
    // SaveOperatorUnitTree opens the file by its path.
    f.close();
    SaveOperatorUnitTree(db, admin, QStringLiteral("00001"), path);

    // A run of 2000 equal bytes compresses well, so a stored size under 200 tells a compressed
    // value from a plain copy.
    EXPECT_LT(db.scalar(QStringLiteral("select unittree from users where userid='00001'")).toByteArray().size(), 200);
    const QString back = QDir(t.dir()).filePath(QStringLiteral("back.txt"));
    ASSERT_TRUE(RestoreOperatorUnitTree(db, QStringLiteral("00001"), back));
    EXPECT_EQ(fileBytes(back), QByteArray(2000, 'a'));
}
