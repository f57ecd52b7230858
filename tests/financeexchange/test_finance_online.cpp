// The centre against a finance server and a scheme server on loopback: the scheme list, the task
// package as a self-extracting archive and as a bare executable, the login and the upload.

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "FakeFinanceServer.h"
#include "QtPrint.h"
#include "core/data/Refusal.h"
#include "financeexchange/logic/FinanceServer.h"
#include "financeexchange/logic/SchemeList.h"
#include "financeexchange/logic/TaskAddress.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kOnlineWait = 2000;
// a password with the characters a form's encoding must keep apart
const QString kPassword = QStringLiteral("p&w+1=2 密");

// What a call ended with: "" when it returned, else its refusal's message.
QString refusalText(const std::function<void()> &call)
{
    // Only a Refusal becomes text; another exception passes through and GoogleTest reports it as a
    // failure.
    try {
        call();
    } catch (const Refusal &refusal) {
        return refusal.message();
    }
    return {};
}

// Keeps the listing's order, so one comparison covers names, addresses and sequence.
QStringList schemeEntries(const SchemeListing &listing)
{
    QStringList names;
    for (const TaskScheme &scheme : listing.schemes)
        names << scheme.name + u'=' + scheme.address;
    return names;
}

// One fake server serves all the sections and keeps what was last posted to it, so the checks at
// the end depend on the login and upload cases having run before them.
TEST(FinanceOnline, Server)
{
    QTemporaryDir scratch;
    FakeFinanceServer server;
    server.password = kPassword.toUtf8();
    const QByteArray taskXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><task><org><orgGuid/></org></task>";
    // A list is names and addresses in turn, separated by tabs, so these four fields make two
    // schemes.
    server.schemeLists.insert(QStringLiteral("1501"), QStringLiteral("市本级\thttp://h/a.exe\t县区\tD:/b.xml").toUtf8());
    // Three fields: the last name has no address, and the listing is expected to drop it without
    // reporting a failure.
    server.schemeLists.insert(QStringLiteral("1502"), QStringLiteral("市本级\thttp://h/a.exe\t无地址").toUtf8());
    // A lone field forms no pair, which is expected to count as a failed load. Relation 1599 is
    // not registered at all, so that the server answers it with 404.
    server.schemeLists.insert(QStringLiteral("1503"), QStringLiteral("参数错误").toUtf8());
    server.files.insert(QStringLiteral("/task.exe"), FakeFinanceServer::selfExtracting(taskXml, scratch.path()));
    server.files.insert(QStringLiteral("/bare.exe"), FakeFinanceServer::bareExecutable());
    server.files.insert(QStringLiteral("/small.exe"), "MZ tiny");
    const QString general = GeneralTaskScheme().name + u'=' + GeneralTaskScheme().address;

    // the scheme lists
    struct SchemeCase {
        const char *relation;
        QStringList names;
        QString failure;
    };
    // The general scheme leads each listing, even a failed one, so there is still something to
    // choose; the failure is reported beside the schemes instead of being thrown. Only the 404
    // case adds the HTTP status to the message.
    for (const SchemeCase &c : {SchemeCase{"1501", {general, u"市本级=http://h/a.exe"_s, u"县区=D:/b.xml"_s}, {}},
                                SchemeCase{"1502", {general, u"市本级=http://h/a.exe"_s}, {}},
                                SchemeCase{"1503", {general}, u"获取任务失败！"_s},
                                SchemeCase{"1599", {general}, u"获取任务失败！\r\r服务器拒绝了请求（HTTP 404）"_s}}) {
        SCOPED_TRACE(c.relation);
        const SchemeListing listing = LoadTaskSchemes(server.schemeServer(), QString::fromLatin1(c.relation), kOnlineWait);
        EXPECT_EQ(schemeEntries(listing), c.names);
        EXPECT_EQ(listing.failure, c.failure);
    }

    // the task packages
    QString name;
    // Upper-casing the whole address also changes the path, so the path is put back to the
    // spelling the file was registered under. Only the scheme and host stay in capitals.
    EXPECT_EQ(FetchTaskFile(server.fileUrl(QStringLiteral("/task.exe")).toUpper().replace(u"/TASK.EXE"_s, u"/task.exe"_s),
                            kOnlineWait, &name),
              taskXml)
        << "an upper-case HTTP address is downloaded too";
    // The name comes from the file inside the archive, not from the downloaded task.exe.
    EXPECT_EQ(name, u"1.xml"_s);
    struct PackageCase {
        const char *path;
        QString refusal;
    };
    // Three failures with three messages: bare.exe arrives but holds no archive to unpack,
    // small.exe is just seven bytes and is refused as a failed download, and none.exe was never
    // registered, so the server's status is shown.
    for (const PackageCase &c : {PackageCase{"/bare.exe", u"任务包无法解开，请从任务地址选择本地任务文件。"_s},
                                 PackageCase{"/small.exe", u"获取任务失败！，请确定本机网络正常或选择其他时间段进行更新！"_s},
                                 PackageCase{"/none.exe", u"任务地址错误，请重试！\r\r服务器拒绝了请求（HTTP 404）"_s}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(refusalText([&] { FetchTaskFile(server.fileUrl(QString::fromLatin1(c.path)), kOnlineWait, &name); }), c.refusal);
    }

    // login and upload
    const QString package = scratch.filePath(u"测试单位_基础数据采集202403050907037.dzp"_s);
    {
        // The inner block destroys the QFile, which flushes and closes it before an upload reads
        // the package.
        QFile file(package);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK package bytes");
    }
    // Builds a new FinanceServer for each case, so a login made in one case cannot carry over to
    // another; the upload without login relies on this.
    const auto serverWith = [&](const QString &address, const QString &password) {
        return FinanceServer({address, QStringLiteral("admin"), password}, kOnlineWait);
    };
    struct ServerCase {
        QString what;
        std::function<QString()> run;
        QString outcome;
    };
    // The calls are stored as lambdas and run in the loop below, so each upload case can set the
    // fake's answer just before using it. They capture locals by reference, which holds because
    // the list does not outlive the test body.
    const QList<ServerCase> cases = {
        {u"short address"_s, [&] { return refusalText([&] { serverWith(u"http://a"_s, {}).login(); }); },
         u"请先配置财政服务器地址信息"_s},
        {u"no login page"_s,
         [&] { return refusalText([&] { serverWith(server.fileUrl(u"/bare.exe"_s), {}).login(); }); },
         u"服务器连接失败！请确定服务器地址及本地网络情况！"_s},
        {u"wrong password"_s,
         [&] { return refusalText([&] { serverWith(server.address(), u"guess"_s).login(); }); },
         u"登录财政服务器失败，请检查用户名和密码！"_s},
        {u"upload without login"_s,
         [&] { return refusalText([&] { serverWith(server.address(), kPassword).upload(package); }); },
         u"请确定服务器连接情况！无法在线上报！"_s},
        {u"upload taken"_s,
         [&] {
             server.upload = FakeFinanceServer::Upload::Taken;
             FinanceServer finance = serverWith(server.address(), kPassword);
             // Login and upload share one refusalText, so an empty outcome means that both
             // returned.
             return refusalText([&] {
                 finance.login();
                 finance.upload(package);
             });
         },
         {}},
        {u"upload refused"_s,
         [&] {
             // The server's own words are expected after the fixed first line, which also shows
             // that the upload was refused and not the login.
             server.upload = FakeFinanceServer::Upload::Refused;
             FinanceServer finance = serverWith(server.address(), kPassword);
             return refusalText([&] {
                 finance.login();
                 finance.upload(package);
             });
         },
         u"上报失败！\r\r导入失败：任务不存在"_s},
        {u"upload failing on the server"_s,
         [&] {
             // Here the server fails with an HTTP error, so the status takes the place of its
             // words.
             server.upload = FakeFinanceServer::Upload::Error;
             FinanceServer finance = serverWith(server.address(), kPassword);
             return refusalText([&] {
                 finance.login();
                 finance.upload(package);
             });
         },
         u"上报失败！\r\r服务器拒绝了请求（HTTP 500）"_s},
    };
    for (const ServerCase &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        EXPECT_EQ(c.run(), c.outcome);
    }
    // the login posted the page's hidden field with the user name and password
    EXPECT_EQ(server.loginPosted.queryItemValue(u"lt"_s), u"LT-7"_s);
    EXPECT_EQ(server.loginPosted.queryItemValue(u"username"_s), u"admin"_s);
    // FullyDecoded is needed because the default decoding may leave characters such as & and +
    // percent-encoded, and the text would then differ from the password.
    EXPECT_EQ(server.loginPosted.queryItemValue(u"initpassword"_s, QUrl::FullyDecoded), kPassword);
    // the upload posted the import page's fields and the package under its file field
    EXPECT_TRUE(server.uploadType.startsWith("multipart/form-data"));
    // The blank line parts a field's header from its value, and the closing line end makes the
    // value exactly 77, not merely something that begins with it.
    EXPECT_TRUE(server.uploadBody.contains("name=\"taskid\"\r\n\r\n77\r\n"));
    EXPECT_TRUE(server.uploadBody.contains("name=\"btnUpload\"\r\n\r\n" + QStringLiteral("上传").toUtf8()));
    EXPECT_TRUE(server.uploadBody.contains("name=\"uploadFile\"; filename="));
    EXPECT_TRUE(server.uploadBody.contains("PK package bytes"));
    // By now the same file has gone through a taken, a refused and a failed upload, so this covers
    // all three outcomes.
    EXPECT_TRUE(QFile::exists(package)) << "a refused upload leaves the package";
}

}  // namespace

}  // namespace quorin::financeexchange::test
