// The update check and the verified download, against a local HTTP responder.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "ShellTestSupport.h"
#include "core/settings/Settings.h"
#include "ui/common/WebXml.h"
#include "ui/main/UpdateCheck.h"
#include "ui/main/UpgradeForm.h"

using namespace quorin;
using namespace quorin::ui;

namespace {

TEST(UpdateVersions, NewerComparesTheDottedNumbers)
{
    struct Case {
        const char *offered, *running;
        bool newer;
    };
    // Parts are compared as numbers, so 1.10 beats 1.9 although it sorts lower as text. A missing
    // part counts as 0, which makes 1.1 equal to 1.1.0. An offered text that is not purely dotted
    // numbers, such as 2.0-beta, is never newer, while an empty running version is older than 0.2.
    for (const Case &c : {Case{"1.2", "1.1.9", true}, Case{"1.10", "1.9", true}, Case{"1.1", "1.1.0", false},
                          Case{"1.0", "1.1", false}, Case{"", "1.0", false}, Case{"abc", "1.0", false},
                          Case{"2.0-beta", "1.0", false}, Case{"0.2", "", true}}) {
        SCOPED_TRACE(std::string(c.offered) + " vs " + c.running);
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.offered), QString::fromLatin1(c.running)), c.newer);
    }
}

TEST(UpdateVersions, VersionTextNamesTheArchiveOrDefaultsBesideIt)
{
    const QUrl base(QStringLiteral("http://example.org/quorin/version.txt"));
    // The blank line and the spaces are skipped. With no second line, the archive name is built
    // from the version, and the result replaces version.txt in the base address.
    UpgradeInfo info = ParseVersionText("\r\n 1.2.0 \r\n", base);
    EXPECT_EQ(info.version, QStringLiteral("1.2.0"));
    EXPECT_EQ(info.archiveUrl, QUrl(QStringLiteral("http://example.org/quorin/Quorin-1.2.0.tar.gz")));
    // The second line is a relative address, resolved against the folder of version.txt.
    info = ParseVersionText("1.3\nfiles/q13.zip\n", base);
    EXPECT_EQ(info.archiveUrl, QUrl(QStringLiteral("http://example.org/quorin/files/q13.zip")));
    // A server may answer with an error page in place of the version text; an empty version marks
    // it as no offer.
    EXPECT_TRUE(ParseVersionText("<html>error</html>", base).version.isEmpty());
}

TEST(UpdateVersions, AddressComesFromTheSettingsFile)
{
    QTemporaryDir dir;
    SetProgramDir(dir.path());
    // The folder is new and has no settings file yet, so the address must be empty instead of some
    // built-in default.
    EXPECT_TRUE(UpgradeAddress().isEmpty());
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("设置"), QStringLiteral("升级地址"),
                            QStringLiteral("http://127.0.0.1:8/v.txt")));
    EXPECT_EQ(UpgradeAddress(), QUrl(QStringLiteral("http://127.0.0.1:8/v.txt")));
}

// Gives each test its own responder and folder, so a path served in one test is unknown in the
// next. check() and download() run the asynchronous classes to their end and turn the signals into
// plain return values.
class UpdateCheck : public ::testing::Test {
protected:
    test::HttpResponder http;
    QTemporaryDir dir;
    // 23 bytes repeated 5000 times make 115,000 bytes, more than a single IP packet can carry.
    const QByteArray archive = QByteArray("Quorin upgrade archive\n").repeated(5000);

    // Runs a check against the responder; returns the offered version ("" when none).
    QString check(const QByteArray &versionText, const QString &running)
    {
        http.serve(QStringLiteral("/version.txt"), versionText);
        UpdateChecker checker(running);
        // Both spies are attached before start(), so no signal can be missed.
        QSignalSpy offered(&checker, &UpdateChecker::upgradeAvailable);
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        EXPECT_TRUE(checker.start(http.url(QStringLiteral("/version.txt"))));
        EXPECT_TRUE(finished.wait(10000));
        // The argument of finished is the error text. Checking that it is empty keeps a failed
        // request from passing for "no newer version", as both would return an empty string.
        EXPECT_EQ(finished.first().first().toString(), QString());
        return offered.isEmpty() ? QString() : offered.first().first().value<UpgradeInfo>().version;
    }
    // Downloads /q.tar.gz into the temporary folder; returns (ok, path or message).
    std::pair<bool, QString> download()
    {
        UpgradeDownloader downloader;
        QSignalSpy finished(&downloader, &UpgradeDownloader::finished);
        EXPECT_TRUE(downloader.start(http.url(QStringLiteral("/q.tar.gz")), dir.filePath(QStringLiteral("upgrade"))));
        EXPECT_TRUE(finished.wait(10000));
        return {finished.first().at(0).toBool(), finished.first().at(1).toString()};
    }
    QStringList upgradeFolder() const
    {
        // Hidden files are listed too, so a partial download under a dot name would show up. A
        // folder that was never created gives an empty list as well.
        return QDir(dir.filePath(QStringLiteral("upgrade"))).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(UpdateCheck, NewerVersionIsOfferedTheSameIsNot)
{
    EXPECT_EQ(check("1.1\n", QStringLiteral("1.0")), QStringLiteral("1.1"));
    EXPECT_EQ(check("1.0\n", QStringLiteral("1.0")), QString());
    EXPECT_EQ(check("0.9\n", QStringLiteral("1.0")), QString());
}

TEST_F(UpdateCheck, UnreachableOrNonWebAddressesOfferNothing)
{
    UpdateChecker checker(QStringLiteral("1.0"));
    // Refused on the spot: start() returns false for a file address and for an empty one. A 404,
    // by contrast, is accepted by start() and comes back later through finished.
    EXPECT_FALSE(checker.start(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(checker.start(QUrl()));
    QSignalSpy offered(&checker, &UpdateChecker::upgradeAvailable);
    QSignalSpy finished(&checker, &UpdateChecker::finished);
    ASSERT_TRUE(checker.start(http.url(QStringLiteral("/missing.txt"))));   // 404
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished.first().first().toString().isEmpty());
    EXPECT_TRUE(offered.isEmpty());
}

TEST_F(UpdateCheck, VerifiedArchiveIsSavedInTheUpgradeFolder)
{
    http.serve(QStringLiteral("/q.tar.gz"), archive);
    // The digest is in upper case and followed by a file name, the layout sha256sum prints, so the
    // comparison must ignore case and take just the first word.
    http.serve(QStringLiteral("/q.tar.gz.sha256"), (test::sha256Hex(archive).toUpper() + QStringLiteral("  q.tar.gz\n")).toLatin1());
    const auto [ok, path] = download();
    ASSERT_TRUE(ok) << path.toStdString();
    EXPECT_EQ(path, dir.filePath(QStringLiteral("upgrade/q.tar.gz")));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), archive);
    // The archive is stored as plain data, without permission to run it.
    EXPECT_FALSE(QFileInfo(path).isExecutable());
}

TEST_F(UpdateCheck, ChecksumMismatchKeepsNothing)
{
    struct Case {
        const char *label;
        QByteArray digest;   // empty: not published
        const char16_t *message;
    };
    // The digest of the archive with one byte added: well formed, so it gets past the format check
    // and fails in the comparison. The other case fails earlier, and the two messages tell them
    // apart.
    const QByteArray wrong = test::sha256Hex(archive + "x").toLatin1();
    for (const Case &c : {Case{"other digest", wrong, u"升级文件校验失败（SHA-256不符），已丢弃下载的文件。"},
                          Case{"malformed digest", "not-a-digest", u"升级文件的校验值无效。"}}) {
        SCOPED_TRACE(c.label);
        http.serve(QStringLiteral("/q.tar.gz"), archive);
        http.serve(QStringLiteral("/q.tar.gz.sha256"), c.digest);
        const auto [ok, message] = download();
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, QString::fromUtf16(c.message));
        // Neither the archive nor a partial file may remain after a refusal.
        EXPECT_EQ(upgradeFolder(), QStringList());
    }
}

TEST_F(UpdateCheck, MissingDigestStopsBeforeTheArchiveIsFetched)
{
    http.serve(QStringLiteral("/q.tar.gz"), archive);
    const auto [ok, message] = download();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法取得升级文件的校验值：")));
    // The archive is being served and could have been fetched. One request in all means that the
    // digest is asked for first and that its absence ends the download.
    EXPECT_EQ(http.requests(), 1);
    EXPECT_EQ(upgradeFolder(), QStringList());
}

TEST_F(UpdateCheck, UpgradeFormDownloadsAndSaysWhere)
{
    http.serve(QStringLiteral("/q.tar.gz"), archive);
    http.serve(QStringLiteral("/q.tar.gz.sha256"), test::sha256Hex(archive).toLatin1());
    TFrm_upgrade form({QStringLiteral("1.1"), http.url(QStringLiteral("/q.tar.gz"))}, QStringLiteral("1.0"), nullptr,
                      dir.filePath(QStringLiteral("upgrade")));
    QSignalSpy finished(&form, &TFrm_upgrade::downloadFinished);
    // The click just starts the download; the outcome comes with downloadFinished, so the path and
    // status are read after the wait.
    form.findChild<QPushButton *>(QStringLiteral("btnDownload"))->click();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(form.savedPath(), dir.filePath(QStringLiteral("upgrade/q.tar.gz")));
    EXPECT_TRUE(form.statusText().startsWith(QStringLiteral("升级文件已下载并通过校验：")));
}

}  // namespace

namespace {

// Answers every request with a body of `total` bytes, written only as fast as the client takes
// it, and counts what it sent: a client that reads an answer in pieces and gives up at its cap
// makes it stop early.
class EndlessResponder {
public:
    explicit EndlessResponder(qint64 total)
    {
        // No port is given, so the system picks a free one, and url() reads it back from the
        // server.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, total] {
            QTcpSocket *socket = server.nextPendingConnection();
            // Shared because the lambda is copied into two connections, and both copies must count
            // down the same remainder.
            auto left = std::make_shared<qint64>(total);
            const auto more = [this, socket, left] {
                // Stops filling once 1 MB waits in the socket, and bytesWritten calls it again
                // when some has gone out. Without this limit the whole answer would pile up in
                // memory, and sent would reach the total however early the client gave up.
                while (*left > 0 && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1024 * 1024) {
                    // Pieces of 64 KB, with the last one cut to what is left.
                    const qint64 n = qMin<qint64>(*left, 64 * 1024);
                    socket->write(QByteArray(n, '7'));
                    *left -= n;
                    // Counts bytes handed to the socket, so it can run ahead of what the client
                    // received by roughly the buffer limit.
                    sent += n;
                }
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, total, more] {
                // An empty line ends the request head; until it is seen there is nothing to
                // answer.
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                // Announces the true length, so a client may refuse by the header or by counting
                // what arrives.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(total)
                              + "\r\nConnection: close\r\n\r\n");
                more();
            });
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path)); }
    QTcpServer server;
    qint64 sent = 0;
};

// The LL makes the product 64-bit; 2 * kGigabyte is 2,147,483,648, one more than a 32-bit int can
// hold.
constexpr qint64 kGigabyte = 1024LL * 1024 * 1024;

}  // namespace

TEST(BoundedAnswers, LongAnswersAreRefusedAsTheyArriveWithoutReadingThem)
{
    {
        // a version text of 2 GB
        EndlessResponder http(2 * kGigabyte);
        UpdateChecker checker(QStringLiteral("1.0"));
        QSignalSpy offered(&checker, &UpdateChecker::upgradeAvailable);
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        ASSERT_TRUE(checker.start(http.url(QStringLiteral("/version.txt"))));
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_TRUE(finished.first().first().toString().startsWith(QStringLiteral("版本信息过长")));
        EXPECT_TRUE(offered.isEmpty());
        // 64 MB out of 2 GB leaves room for socket buffers on both sides and still proves that the
        // client stopped early.
        EXPECT_LT(http.sent, 64 * 1024 * 1024);
    }
    {
        // a digest of 1 GB: the archive is never asked for
        EndlessResponder http(kGigabyte);
        QTemporaryDir dir;
        UpgradeDownloader downloader;
        QSignalSpy finished(&downloader, &UpgradeDownloader::finished);
        ASSERT_TRUE(downloader.start(http.url(QStringLiteral("/q.tar.gz")), dir.filePath(QStringLiteral("upgrade"))));
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_FALSE(finished.first().at(0).toBool());
        // An oversized digest ends with the same message as a malformed one.
        EXPECT_EQ(finished.first().at(1).toString(), QStringLiteral("升级文件的校验值无效。"));
        EXPECT_LT(http.sent, 64 * 1024 * 1024);
    }
    {
        // an XML answer of 300 MB: refused, and the file of the last answer kept
        EndlessResponder http(300LL * 1024 * 1024);
        QTemporaryDir dir;
        // The program folder is shared by the whole process, and this one is deleted at the end of
        // the block, so the old value is put back afterwards.
        const QString before = ProgramDir();
        // Comes before FetchedXmlPath(), which takes no folder and has to lead into the temporary
        // one.
        SetProgramDir(dir.path());
        {
            QFile old(FetchedXmlPath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            // The file is flushed and closed at the end of this inner block, before the fetch
            // might replace it.
            old.write("<old/>");
        }
        QString error;
        EXPECT_FALSE(FetchXmlToFile(http.url(QStringLiteral("/WebService.asmx/GetUnits")).toString(), 20000, &error));
        EXPECT_EQ(error, QStringLiteral("返回的信息过大（最多16 MB）"));
        // The cap is 16 MB as the message says; the wider bound of 96 MB allows for data still in
        // buffers and stays well below 300 MB.
        EXPECT_LT(http.sent, 96 * 1024 * 1024);
        QFile kept(FetchedXmlPath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The refused answer must not have truncated or overwritten the earlier one.
        EXPECT_EQ(kept.readAll(), QByteArray("<old/>"));
        SetProgramDir(before);
    }
}
