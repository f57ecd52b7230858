#include <gtest/gtest.h>

#include <QTcpServer>
#include <QUrlQuery>

#include "Bounded.h"
#include "HeldWrite.h"
#include "PlatformDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/data/UnitScope.h"
#include "workflow/logic/Declarations.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;
using quorin::test::StoppedBy;
using quorin::test::RefusalOf;

// The login reads the user's unit; a wrong password or an unreachable platform is refused with the
// platform's words, and the password never reaches a message. A quote in a value arrives doubled in
// the SQL text and the whole value percent-encoded, in a form posted: the URL holds no password.
TEST_F(PlatformDb, LoginNamesTheUsersUnitAndSendsValuesEncoded)
{
    const PlatformLogin in = LoginToPlatform(client, u"001"_s, u"pa'ss 密"_s);
    EXPECT_EQ(in.user, u"001"_s);
    EXPECT_EQ(in.unitCode, u"P1"_s);
    EXPECT_EQ(in.unitName, u"省教育厅"_s);
    EXPECT_EQ(in.parentCode, u"P0"_s);
    EXPECT_EQ(platform.received().last(), QByteArray("/WebService.asmx/SZReturnDataSet"));
    const FakePlatform::Request &asked = platform.requests.last();
    EXPECT_EQ(asked.method, QByteArray("POST"));
    EXPECT_TRUE(asked.form.startsWith("sql=select%20a.dwdm%2Ca.dwname")) << asked.form.constData();
    EXPECT_TRUE(asked.form.contains("a.userpassword%3D%27pa%27%27ss%20%E5%AF%86%27")) << asked.form.constData();

    const Refusal wrong = RefusalOf([&] { LoginToPlatform(client, u"001"_s, u"secret'9"_s); });
    EXPECT_EQ(wrong.message(), u"服务器返回的信息有误"_s);

    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const PlatformClient nowhere(u"http://127.0.0.1:%1/"_s.arg(closed.serverPort()));
    closed.close();
    const Refusal unreachable = RefusalOf([&] { LoginToPlatform(nowhere, u"001"_s, u"secret'9"_s); });
    EXPECT_EQ(unreachable.message(), u"连接服务器请求失败！\n\n原因：\n1、网络不通\n2、用户帐号密码是否有错！"_s);
    for (const Refusal &r : {wrong, unreachable})
        EXPECT_FALSE(r.message().contains(u"secret"_s));
}

// A platform set up to take GETs only refuses the form: the login asks it again as it takes, and
// gets in; a wrong password is still refused after both.
TEST_F(PlatformDb, APlatformTakingGetsOnlyIsAskedByAGet)
{
    platform.takesForms = false;
    EXPECT_EQ(LoginToPlatform(client, u"001"_s, u"pa'ss 密"_s).unitCode, u"P1"_s);
    ASSERT_EQ(platform.requests.size(), 2);
    EXPECT_EQ(platform.requests[0].method, QByteArray("POST"));
    EXPECT_EQ(platform.requests[1].method, QByteArray("GET"));
    EXPECT_EQ(platform.requests[1].value(u"sql"_s), platform.requests[0].value(u"sql"_s));
    EXPECT_EQ(RefusalOf([&] { LoginToPlatform(client, u"001"_s, u"secret'9"_s); }).message(), u"服务器返回的信息有误"_s);
    EXPECT_EQ(platform.requests.size(), 4);
}

// One exchange of U2: the state of a shared document moves to the side that is behind, in both
// directions; the platform's documents come down; the local-only document goes up. U3 lies
// outside the user's level code and is not asked for; U4 is unknown to the platform. A second run
// finds nothing left to do.
TEST_F(PlatformDb, ExchangeMovesStatesBothWaysAndCopiesWhatEachSideLacks)
{
    // local waits for the supervisor, the platform has passed it to the bureau: local takes it
    addLocalRow(u"D-A"_s, u"等待主管审核"_s);
    addLocalRow(u"D-A"_s, u"等待主管审核"_s, {{u"fixtureno"_s, u"D-A-2"_s}});
    addPlatformItem(u"D-A"_s, u"等待管理局审批"_s, {{u"zgshpw"_s, u"同意"_s}, {u"zgshdate"_s, u"2013-05-01"_s}});
    // both final at rank 4: the local state goes up
    addLocalRow(u"D-B"_s, u"管理局审核不通过"_s, {{u"sjgspidea"_s, u"不同意"_s}, {u"sjgspdate"_s, u"2013-06-01"_s}});
    addPlatformItem(u"D-B"_s, u"审核通过"_s);
    // local only, a vehicle with no model
    addLocalRow(u"D-C"_s, u"等待主管审核"_s, {{u"classifyno"_s, u"5310101"_s}, {u"zd1"_s, u""_s}});
    // platform only: a vehicle not yet approved and a building
    addPlatformItem(u"D-V"_s, u"等待主管审核"_s, {{u"zctype"_s, u"交通工具类"_s}, {u"cphm"_s, u"皖A12345"_s}});
    addPlatformItem(u"D-H"_s, u"审核通过"_s,
                    {{u"zctype"_s, u"房屋建筑类"_s}, {u"zldz"_s, u"北京路1号"_s}, {u"fczh"_s, u"房证9"_s},
                     {u"tdzh"_s, u"地证7"_s}, {u"sjgspdate"_s, u"2013-07-08"_s}});

    const ExchangeResult result = exchange();
    EXPECT_EQ(result.unknownUnits, QStringList{u"第四中学"_s});
    EXPECT_TRUE(result.unreadableUnits.isEmpty());
    EXPECT_EQ(result.downloaded, 2);
    EXPECT_EQ(result.taken, 1);
    EXPECT_EQ(result.pushed, 1);
    EXPECT_EQ(result.uploaded, 1);
    for (const FakePlatform::Request &request : platform.requests)
        EXPECT_FALSE(request.value(u"sql"_s).contains(u"002003"_s)) << request.value(u"sql"_s);

    EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-A' and yl3='等待管理局审批' and zgspyj='同意' and zgshdate='2013-05-01'"_s), 2);
    EXPECT_EQ(platform.rentRows(u"D-B"_s).value(0).value(u"shenhe"_s), u"管理局审核不通过"_s);
    EXPECT_EQ(platform.rentRows(u"D-B"_s).value(0).value(u"sjgshpw"_s), u"不同意"_s);

    // the downloaded vehicle and building
    EXPECT_EQ(local(u"code"_s, u"D-V"_s), u"设备"_s);
    EXPECT_EQ(local(u"classifyno"_s, u"D-V"_s), u"531"_s);
    EXPECT_EQ(local(u"optiondate"_s, u"D-V"_s), u"2013-04-05"_s);   // no approval date yet: the declaration date
    EXPECT_EQ(local(u"cp"_s, u"D-V"_s), u"皖A12345"_s);
    EXPECT_EQ(local(u"zd1"_s, u"D-V"_s), u"HP"_s);
    EXPECT_EQ(local(u"dwbm"_s, u"D-V"_s), u"U2"_s);
    EXPECT_EQ(local(u"code"_s, u"D-H"_s), u"房屋"_s);
    EXPECT_EQ(local(u"classifyno"_s, u"D-H"_s), u"909"_s);
    EXPECT_EQ(local(u"zd1"_s, u"D-H"_s), u"北京路1号"_s);
    EXPECT_EQ(local(u"housecard"_s, u"D-H"_s), u"房证9"_s);
    EXPECT_EQ(local(u"optiondate"_s, u"D-H"_s), u"2013-07-08"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"select czje from dfixlose where yl1='D-H'"_s).toDouble(), 1200.5);
    EXPECT_DOUBLE_EQ(db().scalar(u"select pgje from dfixlose where yl1='D-H'"_s).toDouble(), 300);

    // the uploaded item, its keys in the platform's order
    const QList<FakePlatform::Request> items = platform.requestsOf(u"SZCzInserSql"_s);
    ASSERT_EQ(items.size(), 1);
    const FakePlatform::Request &item = items.first();
    EXPECT_EQ(item.query.first().first, u"zcname"_s);
    EXPECT_EQ(item.query.last().first, u"dwdate"_s);
    EXPECT_EQ(item.query.size(), 40);
    const QList<QPair<QString, QString>> expected = {
        {u"dwdate"_s, u"7"_s},        {u"parentUserid"_s, u"001"_s}, {u"spec"_s, u"*"_s},   {u"zctype"_s, u"交通工具类"_s},
        {u"dwbm"_s, u"P2"_s},         {u"dwname"_s, u"第二中学"_s},   {u"djh"_s, u"D-C"_s}, {u"ids"_s, u"1"_s},
        {u"baserices"_s, u""_s},      {u"price"_s, u"5000"_s},       {u"qudetate"_s, u"2005-06-01"_s}};
    for (const auto &pair : expected)
        EXPECT_EQ(item.value(pair.first), pair.second) << pair.first;

    const ExchangeResult again = exchange();
    EXPECT_EQ(again.downloaded + again.taken + again.pushed + again.uploaded, 0);
    EXPECT_EQ(count(u"dfixlose"_s), 6);
}

// Every record of an answer is read: a document of 120 items comes down whole.
TEST_F(PlatformDb, AnswersOfMoreThanAHundredRecordsAreReadWhole)
{
    for (int i = 1; i <= 120; ++i)
        addPlatformItem(u"D-BIG"_s, u"审核通过"_s, {{u"zccode"_s, u"Z%1"_s.arg(i)}});
    EXPECT_EQ(exchange({u"U2"_s}).downloaded, 1);
    EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-BIG'"_s), 120);
}

// An answer that is no data set, at any request of a unit, changes nothing of that unit: nothing is
// written here, nothing sent there, and the unit is named at the end.
TEST_F(PlatformDb, AnAnswerThatIsNoDataSetChangesNothingForTheUnit)
{
    addLocalRow(u"D-A"_s, u"等待主管审核"_s);
    addLocalRow(u"D-C"_s, u"等待主管审核"_s);
    addPlatformItem(u"D-A"_s, u"审核通过"_s);
    addPlatformItem(u"D-V"_s, u"审核通过"_s);
    const struct { const char *what; const char *select; } cases[] = {
        {"unit lookup", "select dwdm,a1,updwdm"},
        {"document list", "select a.djh"},
        {"items", "select zccode"},
    };
    for (const auto &c : cases) {
        platform.answerInstead = [&c](const FakePlatform::Request &request) -> std::optional<QByteArray> {
            if (request.value(u"sql"_s).startsWith(QString::fromLatin1(c.select)))
                return QByteArray("<html>服务器忙</html>");
            return std::nullopt;
        };
        platform.requests.clear();
        const ExchangeResult result = exchange({u"U2"_s});
        EXPECT_EQ(result.unreadableUnits, QStringList{u"第二中学"_s}) << c.what;
        EXPECT_EQ(count(u"dfixlose"_s), 2) << c.what;
        EXPECT_EQ(local(u"yl3"_s, u"D-A"_s), u"等待主管审核"_s) << c.what;
        EXPECT_TRUE(platform.requestsOf(u"SZCzInserSql"_s).isEmpty()) << c.what;
        EXPECT_TRUE(platform.requestsOf(u"SZExecuteScalar"_s).isEmpty()) << c.what;
    }
}

// A unit none of whose requests gets an answer (the platform fails them with HTTP 500, or nothing
// listens) is named as one the connection failed for, not as one whose answer was wrong: nothing of
// it is written here or sent there, and it does not count as exchanged.
TEST_F(PlatformDb, AUnitWhoseRequestsAllFailIsNamedAsUnreachable)
{
    addLocalRow(u"D-C"_s, u"等待主管审核"_s);
    addPlatformItem(u"D-V"_s, u"审核通过"_s);
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const PlatformClient nowhere(u"http://127.0.0.1:%1/"_s.arg(closed.serverPort()));
    closed.close();
    platform.failing = [](const FakePlatform::Request &) { return true; };
    const struct {
        const char *what;
        const PlatformClient *client;
    } cases[] = {{"HTTP 500", &client}, {"no answer", &nowhere}};
    for (const auto &c : cases) {
        const ExchangeResult result = ExchangeWithPlatform(db(), session, *c.client, {login, {u"U2"_s}});
        EXPECT_EQ(result.unreachableUnits, QStringList{u"第二中学"_s}) << c.what;
        EXPECT_TRUE(result.unreadableUnits.isEmpty()) << c.what;
        EXPECT_EQ(result.exchangedUnits, 0) << c.what;
        EXPECT_EQ(count(u"dfixlose"_s), 1) << c.what;
    }
    EXPECT_EQ(platform.rentRows(u"D-C"_s).size(), 0);
}

// A platform document whose items do not fit here is named and left out; the rest goes on.
TEST_F(PlatformDb, APlatformDocumentThatDoesNotFitIsNamedAndLeftOut)
{
    addPlatformItem(u"D-BAD"_s, u"审核通过"_s, {{u"price"_s, u"12,5"_s}});
    addPlatformItem(u"D-OK"_s, u"审核通过"_s);
    const ExchangeResult result = exchange({u"U2"_s});
    EXPECT_EQ(result.downloaded, 1);
    ASSERT_EQ(result.refusedDocuments.size(), 1);
    EXPECT_TRUE(result.refusedDocuments.first().startsWith(u"单据D-BAD："_s)) << result.refusedDocuments.first();
    EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-BAD'"_s), 0);
}

// A second workstation that brings the same document in while this one is fetching it: the write
// looks again under the unit's lock and the document is not doubled.
TEST_F(PlatformDb, ADocumentBroughtInMeanwhileIsNotDoubled)
{
    addPlatformItem(u"D-V"_s, u"审核通过"_s);
    platform.answerInstead = [this](const FakePlatform::Request &request) -> std::optional<QByteArray> {
        if (request.value(u"sql"_s).startsWith(u"select zccode"_s))
            otherWorkstation().execute(u"insert into dfixlose (yl1,yl3,dwbm,fixtureno) values ('D-V','审核通过','U2','D-V-A')"_s);
        return std::nullopt;
    };
    const ExchangeResult result = exchange({u"U2"_s});
    EXPECT_EQ(result.downloaded, 0);
    EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-V'"_s), 1);
}

// A platform document of U2 whose number another unit holds here: neither state moves, whichever
// side is further, and nothing of the other unit goes up or comes down.
TEST_F(PlatformDb, ADocumentNumberOfAnotherUnitHereMovesNoState)
{
    const QVariantMap fourth{{u"dwbm"_s, u"U4"_s}, {u"dwname"_s, u"第四中学"_s}};
    addLocalRow(u"D-X"_s, u"审核通过"_s, fourth);
    addPlatformItem(u"D-X"_s, u"等待主管审核"_s);
    addLocalRow(u"D-Y"_s, u"等待主管审核"_s, fourth);
    addPlatformItem(u"D-Y"_s, u"审核通过"_s, {{u"sjgspdate"_s, u"2013-07-08"_s}});

    const ExchangeResult result = exchange({u"U2"_s});
    EXPECT_EQ(result.taken + result.pushed + result.downloaded + result.uploaded, 0);
    EXPECT_EQ(platform.rentRows(u"D-X"_s).value(0).value(u"shenhe"_s), u"等待主管审核"_s);
    EXPECT_TRUE(platform.requestsOf(u"SZCzInserSql"_s).isEmpty());
    EXPECT_EQ(local(u"yl3"_s, u"D-X"_s), u"审核通过"_s);
    EXPECT_EQ(local(u"yl3"_s, u"D-Y"_s), u"等待主管审核"_s);
    EXPECT_EQ(count(u"dfixlose"_s, u"dwbm='U2'"_s), 0);
}

// A refused item stops the run with the platform's words; what was done before stays.
TEST_F(PlatformDb, ARefusedItemStopsTheRun)
{
    addLocalRow(u"D-C"_s, u"等待主管审核"_s);
    addPlatformItem(u"D-V"_s, u"审核通过"_s);
    for (const QString &refusal : {u"-1"_s, u"0"_s}) {
        platform.itemAnswer = refusal;
        EXPECT_EQ(RefusalOf([&] { exchange({u"U2"_s}); }).message(), u"处置申报明细\n服务器返回的信息有误1！"_s);
        EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-V'"_s), 1);
    }
}

// The unit library goes up only after the super code: the platform's units under the logged-in
// user are deleted and the local ones under it sent, each with sh '1'; the rest of the platform's
// library stays.
TEST_F(PlatformDb, TheUnitLibraryGoesUpAfterTheSuperCode)
{
    EXPECT_EQ(RefusalOf([&] { UploadUnitLibrary(db(), session, client, login, u"guess"_s); }).message(),
              u"超级验证码！您没有权利更新单位库！"_s);
    // the platform deletes by "like": a level code holding a wildcard would reach other units
    for (const QString &user : {u"00_"_s, u"0%"_s, u"[0]"_s}) {
        PlatformLogin wild = login;
        wild.user = user;
        EXPECT_TRUE(RefusalOf([&] { UploadUnitLibrary(db(), session, client, wild, u"qarnbel"_s); }).message().contains(u"通配字符"_s))
            << user.toStdString();
    }
    EXPECT_TRUE(platform.requests.isEmpty());

    EXPECT_EQ(UploadUnitLibrary(db(), session, client, login, u"qarnbel"_s), 3);
    const QList<FakePlatform::Request> sent = platform.requestsOf(u"SZExecuteScalar"_s);
    ASSERT_EQ(sent.size(), 7);
    // the new units go up before the old ones are deleted
    EXPECT_TRUE(sent.at(2).value(u"strSQL"_s).startsWith(u"insert into hzfmb(a1,a2,a3,"_s));
    EXPECT_EQ(sent.at(5).value(u"strSQL"_s), u"delete from hzfmb where xx_1 like '001%' and (sh is null or sh<>'2')"_s);
    QStringList levels;
    for (const Row &unit : platform.hzfmb)
        levels << unit.value(u"xx_1"_s) + u'/' + unit.value(u"sh"_s);
    EXPECT_EQ(levels, QStringList({u"002003/"_s, u"001/1"_s, u"001002/1"_s, u"001004/1"_s}));
    EXPECT_EQ(platform.hzfmb.at(1).value(u"a2"_s), u"张校长"_s);
    EXPECT_EQ(platform.hzfmb.at(1).value(u"tblx"_s), u"主管单位"_s);

    platform.answerInstead = [](const FakePlatform::Request &) -> std::optional<QByteArray> {
        return DataSetXml({u"Column1"_s}, {{u"-1"_s}});
    };
    EXPECT_EQ(RefusalOf([&] { UploadUnitLibrary(db(), session, client, login, u"qarnbel"_s); }).message(),
              u"单位库未能更新：清除上次未完成的更新时服务器返回的信息有误！\n服务器上原有的单位库保持不变。"_s);
}

// The library is replaced new-first. A request failing at any step stops the upload naming the
// step: before the old units are gone the new ones are taken back and the old library stays whole;
// a failure after that leaves the new units not yet in force. Whatever a stopped upload left, the
// next one puts exactly the local units in force, once each.
TEST_F(PlatformDb, AUnitLibraryUploadThatFailsLeavesTheOldLibraryWhole)
{
    const auto library = [this] {
        QStringList units;
        for (const Row &unit : platform.hzfmb)
            units << unit.value(u"xx_1"_s) + u'/' + unit.value(u"a1"_s) + u'/' + unit.value(u"sh"_s);
        return units;
    };
    const QList<Row> before = platform.hzfmb;
    const QStringList old = {u"001/教育厅/"_s, u"001002/二中/"_s, u"002003/三中/"_s};
    const QStringList replaced = {u"002003/三中/"_s, u"001/第一中学/1"_s, u"001002/第二中学/1"_s, u"001004/第四中学/1"_s};
    const QString connectFailed = u"连接服务器失败！请确认网络或用户帐号密码是否有错！"_s;
    const QString badAnswer = u"服务器返回的信息有误！"_s;
    const QString oldKept = u"服务器上原有的单位库保持不变。"_s;
    const QString sendSecond = u"单位库未能更新：发送新单位“第二中学”时"_s;
    const QString deleteOld = u"delete from hzfmb where xx_1 like '001%' and (sh is null or sh<>'2')"_s;
    const QString switchMarks = u"update hzfmb set sh='1' where xx_1 like '001%' and sh='2'"_s;

    enum class Fail { Refuse, NoAnswer, NoAnswerFromThenOn };
    const struct {
        const char *what;
        std::function<bool(const QString &sql, int seen)> at;   // seen: earlier requests of the same text
        Fail how;
        QString told;
        QStringList left;
    } cases[] = {
        {"the second unit refused", [](const QString &sql, int) { return sql.contains(u"'001002'"_s); }, Fail::Refuse,
         sendSecond + badAnswer + u"\n"_s + oldKept, old},
        {"the connection lost at the second unit",
         [](const QString &sql, int) { return sql.contains(u"'001002'"_s); }, Fail::NoAnswerFromThenOn,
         sendSecond + connectFailed + u"\n已发送的新单位未能撤回，它们在服务器上尚未启用，下次更新单位库时清除；"_s + oldKept,
         old + QStringList{u"001/第一中学/2"_s}},
        {"the old units' delete refused", [&](const QString &sql, int) { return sql == deleteOld; }, Fail::Refuse,
         u"单位库未能更新：删除旧单位时"_s + badAnswer + u"\n"_s + oldKept, old},
        {"the old units' delete unanswered", [&](const QString &sql, int) { return sql == deleteOld; }, Fail::NoAnswer,
         u"单位库未能更新：删除旧单位时"_s + connectFailed
             + u"\n未能确认旧单位是否已删除：已删除时新单位留在服务器上尚未启用；请再次更新单位库。"_s,
         old},
        {"the switch refused", [&](const QString &sql, int seen) { return sql == switchMarks && seen == 1; },
         Fail::Refuse,
         u"单位库未能更新：启用新单位时"_s + badAnswer + u"\n服务器上原有的单位已删除，新单位已发送但尚未启用；请再次更新单位库。"_s,
         {u"002003/三中/"_s, u"001/第一中学/2"_s, u"001002/第二中学/2"_s, u"001004/第四中学/2"_s}},
    };
    for (const auto &c : cases) {
        platform.hzfmb = before;
        QHash<QString, int> seen;
        bool lost = false;
        platform.failing = [&](const FakePlatform::Request &request) {
            const QString sql = request.value(u"strSQL"_s);
            const bool failing = lost || c.at(sql, seen[sql]++);
            if (failing && c.how == Fail::NoAnswerFromThenOn)
                lost = true;
            return failing && c.how != Fail::Refuse;
        };
        platform.answerInstead = [&](const FakePlatform::Request &request) -> std::optional<QByteArray> {
            const QString sql = request.value(u"strSQL"_s);
            if (c.how == Fail::Refuse && c.at(sql, seen[sql] - 1))
                return DataSetXml({u"Column1"_s}, {{u"-1"_s}});
            return std::nullopt;
        };
        EXPECT_EQ(RefusalOf([&] { UploadUnitLibrary(db(), session, client, login, u"qarnbel"_s); }).message(), c.told)
            << c.what;
        EXPECT_EQ(library(), c.left) << c.what;

        platform.failing = nullptr;
        platform.answerInstead = nullptr;
        EXPECT_EQ(UploadUnitLibrary(db(), session, client, login, u"qarnbel"_s), 3) << c.what;
        EXPECT_EQ(library(), replaced) << c.what;
    }
}

// A unit under the user's level code that the operator may not see would be deleted on the platform
// and not sent back: the upload is refused before any request.
TEST_F(PlatformDb, TheUnitLibraryIsNotSentWithoutAUnitTheOperatorMayNotSee)
{
    session.BarredUnits = {u"U4"_s};
    const Refusal refused = RefusalOf([&] { UploadUnitLibrary(db(), session, client, login, u"qarnbel"_s); });
    EXPECT_TRUE(refused.message().contains(u"第四中学"_s)) << refused.message();
    EXPECT_TRUE(platform.requests.isEmpty());
    EXPECT_EQ(platform.hzfmb.size(), 3);
}

// A second workstation exchanging the unit meanwhile has sent the unit's local-only document by
// the time this one holds the unit's lock: the list read again there holds it, and it is not sent
// a second time.
TEST_F(PlatformDb, ALocalDocumentSentMeanwhileIsNotSentTwice)
{
    addLocalRow(u"D-C"_s, u"等待主管审核"_s);
    int lists = 0;
    platform.answerInstead = [&](const FakePlatform::Request &request) -> std::optional<QByteArray> {
        const bool list = request.value(u"sql"_s).startsWith(u"select a.djh"_s);
        if (list && ++lists == 1)
            return std::nullopt;
        if (lists > 0 && platform.rentRows(u"D-C"_s).isEmpty())   // the other workstation's item
            platform.rentTable << Row{{u"djh"_s, u"D-C"_s}, {u"dwbm"_s, u"P2"_s}, {u"shenhe"_s, u"等待主管审核"_s},
                                      {u"zccode"_s, u"D-C-1"_s}};
        return std::nullopt;
    };
    const ExchangeResult result = exchange({u"U2"_s});
    EXPECT_EQ(result.uploaded, 0);
    EXPECT_TRUE(platform.requestsOf(u"SZCzInserSql"_s).isEmpty());
    EXPECT_EQ(platform.rentRows(u"D-C"_s).size(), 1);
}

// The exchange taking the platform's state of a document on one workstation while a supervisor
// approves the same document on another, round after round, each in turn held at its first write
// while the other goes on: one of them stands (the platform's state taken, or the approval, which
// then goes to the platform), the other sees it; never the platform's state written over an
// approval the supervisor was told of, nor an approval of a state no longer there.
TEST_F(PlatformDb, AnExchangeAndADecisionAtOnceLeaveOneOfThem)
{
    const QString number = u"D-R"_s;
    db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
    db().execute(u"insert into users (userid, displayname, groups) values (?, ?, '主管审核组')"_s,
                 {session.CurUserID, session.CurUserName});
    // the platform stands in by its answers: U2 is its P2, whose document has gone on to the bureau
    const PlatformClient standIn(u"http://platform.test/"_s, [number](const PlatformRequest &request) {
        const QUrlQuery query(request.url);
        const QString operation = request.url.path().section(u'/', -1);
        const QString sql = query.queryItemValue(u"sql"_s, QUrl::FullyDecoded);
        QByteArray body = DataSetXml({u"Column1"_s}, {{u"1"_s}});
        if (operation == u"SZReturnDataSet"_s && sql.contains(u"from hzfmb"_s))
            body = DataSetXml({u"dwdm"_s, u"a1"_s, u"updwdm"_s}, {{u"P2"_s, u"二中"_s, u"P1"_s}});
        else if (operation == u"SZReturnDataSet"_s && sql.contains(u"from Rent_table a,hzfmb b"_s))
            body = DataSetXml({u"djh"_s, u"shenhe"_s, u"zgshpw"_s, u"zgshdate"_s, u"sjgshpw"_s, u"sjgspdate"_s},
                              {{number, u"等待管理局审批"_s, u"同意上报"_s, u"2013-05-01"_s, {}, {}}});
        else if (operation == u"SZReturnDataSet"_s)
            body = DataSetXml({u"zccode"_s}, {});
        return PlatformFetched{true, body, {}, 200};
    });
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QList<QVariantMap> loaded;   // the document as the supervisor's window loaded it
    QString refusal[2];          // of the exchange, of the decision; empty: it went through
    ExchangeResult exchanged;
    const quorin::test::Workstation exchange = [&](const db::Database &own) {
        refusal[0] = StoppedBy([&] { exchanged = ExchangeWithPlatform(own, session, standIn, {login, {u"U2"_s}}); });
    };
    const quorin::test::Workstation decide = [&](const db::Database &own) {
        // approved by the supervising department without passing it on
        const workflow::ReviewRequest request{.number = number, .passOn = false, .approvalNumber = u"财批字2013第1号"_s,
                                              .date = u"2013-05-02"_s, .opinion = u"同意"_s, .loaded = loaded};
        refusal[1] = StoppedBy([&] { workflow::ReviewDeclaration(own, session, scope, request); });
    };
    quorin::test::HeldWrite held(database(), u"dfixlose"_s);
    int wrongRounds = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // received from U2, waiting for the supervising department
        db().execute(u"delete from dfixlose"_s);
        addLocalRow(number, u"等待主管审核"_s, {{u"yl5"_s, u"1"_s}});
        addLocalRow(number, u"等待主管审核"_s, {{u"yl5"_s, u"1"_s}, {u"fixtureno"_s, u"D-R-2"_s}});
        loaded = workflow::LoadDeclaration(db(), scope, number).rows;
        exchanged = {};
        // each in turn reads first and is held at its first write
        if (round % 2 == 0)
            held.round(exchange, decide);
        else
            held.round(decide, exchange);
        const bool decided = refusal[1].isEmpty(), taken = exchanged.taken == 1;
        QString wrong;
        if (!refusal[0].isEmpty())
            wrong = u"exchange: "_s + refusal[0];
        if (decided == taken)
            wrong += u" decided: %1, taken: %2"_s.arg(refusal[1]).arg(exchanged.taken);
        else if (!decided && !refusal[1].contains(number))
            wrong += u" the refusal names no document: "_s + refusal[1];
        else if (decided && exchanged.pushed != 1)
            wrong += u" the approval was not sent to the platform"_s;
        const QString expected = decided ? u"审核通过|2"_s : u"等待管理局审批|2"_s;
        const QString stored = local(u"yl3"_s, number) + u"|"_s + QString::number(count(u"dfixlose"_s, u"yl3=?"_s, {local(u"yl3"_s, number)}));
        if (stored != expected)
            wrong += u" stored "_s + stored;
        EXPECT_EQ(wrong, QString());
        wrongRounds += wrong.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(wrongRounds, 0);
}

// The platform's parent of a unit is its level code without the last three characters ("000" for a
// code of three), and its years the declaration year less the purchase year ("0" when either is
// missing).
TEST(PlatformItem, ParentCodeAndYearsOfAnItem)
{
    const struct {
        const char *levelCode, *declared, *bought, *parent, *years;
    } cases[] = {
        {"001", "2012-03-01", "2005-06-01", "000", "7"},
        {"001002", "2012-03-01", "", "001", "0"},
        {"001002003", "", "2005", "001002", "0"},
        {"01", "2012", "2012", "", "0"},
    };
    for (const auto &c : cases) {
        const QVariantMap row{{u"yl2"_s, QString::fromLatin1(c.declared)}, {u"zd3"_s, QString::fromLatin1(c.bought)}};
        const QList<QPair<QString, QString>> item = UploadItemQuery(row, u"P2"_s, u"第二中学"_s, QString::fromLatin1(c.levelCode), 1);
        EXPECT_EQ(item.at(item.size() - 2), qMakePair(u"parentUserid"_s, QString::fromLatin1(c.parent))) << c.levelCode;
        EXPECT_EQ(item.last(), qMakePair(u"dwdate"_s, QString::fromLatin1(c.years))) << c.levelCode;
    }
}

// Hostile answers (a document type declaring 65,000 attributes in 970 KB, a body past the answer's
// cap, nesting 10,000 deep, a text of 2 MB, one record of 110,000 attributes in 1 MB) are refused
// within the bounds of a reader, and the exchange writes nothing for them.
TEST_F(PlatformDb, HostileAnswersAreRefusedWithinBounds)
{
    QByteArray attributes = "<Table";
    for (int i = 0; i < 110'000; ++i)
        attributes += " a" + QByteArray::number(i, 36) + "=''";
    QByteArray declared = "<?xml version=\"1.0\"?><!DOCTYPE DataSet [<!ATTLIST DataSet";
    for (int i = 0; i < 65'000; ++i)
        declared += " a" + QByteArray::number(i, 36) + " CDATA #IMPLIED";
    declared += ">]>";
    const QByteArray hostile[] = {
        DataSetXml({u"dwdm"_s, u"dwname"_s}, {{u"P1"_s, u"甲"_s}}).replace("<?xml version=\"1.0\" encoding=\"utf-8\"?>", declared),
        DataSetXml({u"dwdm"_s, u"dwname"_s}, {{u"P1"_s, u"甲"_s}}).replace("<Table>", attributes + '>'),
        DataSetXml({u"dwdm"_s, u"dwname"_s}, {{u"P1"_s, QString(20 * 1024 * 1024, u'x')}}),
        "<a>" + QByteArray("<b>").repeated(10'000) + QByteArray("</b>").repeated(10'000) + "</a>",
        DataSetXml({u"dwdm"_s, u"dwname"_s}, {{u"P1"_s, QString(2 * 1024 * 1024, u'x')}}),
    };
    addLocalRow(u"D-C"_s, u"等待主管审核"_s);
    for (const QByteArray &body : hostile) {
        const PlatformClient answering(u"http://platform/"_s, [&body](const PlatformRequest &) { return PlatformFetched{true, body}; });
        const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
            try {
                LoginToPlatform(answering, u"001"_s, u"x"_s);
            } catch (const Refusal &) {
                return quorin::test::kBoundedRefused;
            }
            return quorin::test::kBoundedRead;
        });
        EXPECT_TRUE(run.refused()) << run.describe();
        EXPECT_TRUE(run.withinBounds()) << run.describe();
        const ExchangeResult result = ExchangeWithPlatform(db(), session, answering, {login, {u"U2"_s}});
        EXPECT_EQ(result.unreadableUnits, QStringList{u"第二中学"_s});
        EXPECT_EQ(count(u"dfixlose"_s), 1);
    }
}

// 24 KB declaring 3,000 fields and 3,000 records costs what its records hold (once 239 MB and 1.6 s,
// every record padded to every field); an answer holding more values than an answer's budget is
// refused with the budget's words, naming the answer, and the exchange leaves its unit as it is.
TEST_F(PlatformDb, AnAnswerIsChargedForWhatItHoldsAndRefusedPastItsBudget)
{
    QByteArray declared = DataSetXml({}, {});
    declared.replace("<xs:sequence>", "<xs:sequence>" + QByteArray("<e/>").repeated(3000));
    declared.replace("<NewDataSet xmlns=\"\">", "<NewDataSet xmlns=\"\">" + QByteArray("<T/>").repeated(3000));
    const PlatformClient declaring(u"http://platform/"_s, [&declared](const PlatformRequest &) { return PlatformFetched{true, declared}; });
    const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
        try {
            LoginToPlatform(declaring, u"001"_s, u"x"_s);
        } catch (const Refusal &r) {
            return r.message() == u"服务器返回的信息有误"_s ? quorin::test::kBoundedRefused : 98;
        }
        return quorin::test::kBoundedRead;
    });
    EXPECT_TRUE(run.refused()) << run.describe();
    EXPECT_TRUE(run.withinBounds()) << run.describe();

    const QByteArray many = DataSetXml({u"dwdm"_s, u"dwname"_s}, QList<QStringList>(DataSetLimits().cells / 2 + 1, {u"P1"_s, u"甲"_s}));
    const PlatformClient answering(u"http://platform/"_s, [&many](const PlatformRequest &) { return PlatformFetched{true, many}; });
    const Refusal refused = RefusalOf([&] { LoginToPlatform(answering, u"001"_s, u"x"_s); });
    EXPECT_EQ(refused.message(), u"文件中的数据超出可读取的范围（最多200000个单元格）：监管网平台的回答"_s);
    addLocalRow(u"D-C"_s, u"等待主管审核"_s);
    const ExchangeResult result = ExchangeWithPlatform(db(), session, answering, {login, {u"U2"_s}});
    EXPECT_EQ(result.unreadableUnits, QStringList{u"第二中学"_s});
    EXPECT_EQ(count(u"dfixlose"_s), 1);
}

}  // namespace quorin::networkexchange::test
