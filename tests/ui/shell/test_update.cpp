// The update check and the verified download, against a local HTTP responder.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "ShellTestSupport.h"
#include "core/settings/Settings.h"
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
    UpgradeInfo info = ParseVersionText("\r\n 1.2.0 \r\n", base);
    EXPECT_EQ(info.version, QStringLiteral("1.2.0"));
    EXPECT_EQ(info.archiveUrl, QUrl(QStringLiteral("http://example.org/quorin/Quorin-1.2.0.tar.gz")));
    info = ParseVersionText("1.3\nfiles/q13.zip\n", base);
    EXPECT_EQ(info.archiveUrl, QUrl(QStringLiteral("http://example.org/quorin/files/q13.zip")));
    EXPECT_TRUE(ParseVersionText("<html>error</html>", base).version.isEmpty());
}

TEST(UpdateVersions, AddressComesFromTheSettingsFile)
{
    QTemporaryDir dir;
    SetProgramDir(dir.path());
    EXPECT_TRUE(UpgradeAddress().isEmpty());
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("设置"), QStringLiteral("升级地址"),
                            QStringLiteral("http://127.0.0.1:8/v.txt")));
    EXPECT_EQ(UpgradeAddress(), QUrl(QStringLiteral("http://127.0.0.1:8/v.txt")));
}

class UpdateCheck : public ::testing::Test {
protected:
    test::HttpResponder http;
    QTemporaryDir dir;
    const QByteArray archive = QByteArray("Quorin upgrade archive\n").repeated(5000);

    // Runs a check against the responder; returns the offered version ("" when none).
    QString check(const QByteArray &versionText, const QString &running)
    {
        http.serve(QStringLiteral("/version.txt"), versionText);
        UpdateChecker checker(running);
        QSignalSpy offered(&checker, &UpdateChecker::upgradeAvailable);
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        EXPECT_TRUE(checker.start(http.url(QStringLiteral("/version.txt"))));
        EXPECT_TRUE(finished.wait(10000));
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
    http.serve(QStringLiteral("/q.tar.gz.sha256"), (test::sha256Hex(archive).toUpper() + QStringLiteral("  q.tar.gz\n")).toLatin1());
    const auto [ok, path] = download();
    ASSERT_TRUE(ok) << path.toStdString();
    EXPECT_EQ(path, dir.filePath(QStringLiteral("upgrade/q.tar.gz")));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), archive);
    EXPECT_FALSE(QFileInfo(path).isExecutable());
}

TEST_F(UpdateCheck, ChecksumMismatchKeepsNothing)
{
    struct Case {
        const char *label;
        QByteArray digest;   // empty: not published
        const char16_t *message;
    };
    const QByteArray wrong = test::sha256Hex(archive + "x").toLatin1();
    for (const Case &c : {Case{"other digest", wrong, u"升级文件校验失败（SHA-256不符），已丢弃下载的文件。"},
                          Case{"malformed digest", "not-a-digest", u"升级文件的校验值无效。"}}) {
        SCOPED_TRACE(c.label);
        http.serve(QStringLiteral("/q.tar.gz"), archive);
        http.serve(QStringLiteral("/q.tar.gz.sha256"), c.digest);
        const auto [ok, message] = download();
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, QString::fromUtf16(c.message));
        EXPECT_EQ(upgradeFolder(), QStringList());
    }
}

TEST_F(UpdateCheck, MissingDigestStopsBeforeTheArchiveIsFetched)
{
    http.serve(QStringLiteral("/q.tar.gz"), archive);
    const auto [ok, message] = download();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法取得升级文件的校验值：")));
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
    form.findChild<QPushButton *>(QStringLiteral("btnDownload"))->click();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(form.savedPath(), dir.filePath(QStringLiteral("upgrade/q.tar.gz")));
    EXPECT_TRUE(form.statusText().startsWith(QStringLiteral("升级文件已下载并通过校验：")));
}

}  // namespace
