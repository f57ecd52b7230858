#pragma once
// The update check and the upgrade download.
//
// The address of a version text is kept in qmr.ini, section "设置", key "升级地址" (no address:
// no check). The text's first line is the newest version ("1.2.0"); an optional second line is
// the address of its archive, relative to the version text's address, by default
// "Quorin-<version>.tar.gz" beside it. The archive's SHA-256 is published beside the archive as
// "<archive address>.sha256" (hexadecimal digest first, as sha256sum writes it).
//
// The download is verified before anything is kept and is only saved into the program folder's
// "upgrade" folder for the operator to install: nothing downloaded is ever run.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QCryptographicHash;
class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace quorin::ui {

struct UpgradeInfo {
    QString version;   // the newer version
    QUrl archiveUrl;
};

// The address of the version text from qmr.ini of the program folder; empty when not set.
QUrl UpgradeAddress();
// Parses a version text against the address it came from. An invalid version gives an empty
// UpgradeInfo (version empty).
UpgradeInfo ParseVersionText(const QByteArray &text, const QUrl &versionUrl);
// The digest of a ".sha256" answer: its first word, 64 hexadecimal digits in lower case; empty
// when the answer holds none.
QString ParseDigestText(const QByteArray &text);

// The most of a version text or digest answer that is read: a line or two. A longer answer is
// refused as it arrives, without reading the rest.
inline constexpr qint64 kMaxVersionText = 4096;
inline constexpr qint64 kMaxDigestText = 4096;

// True when the offered version is newer than the running one (numeric comparison of the
// dotted parts; a text that is no version is never newer).
bool IsNewerVersion(const QString &offered, const QString &running);

// Fetches the version text once and reports a newer version. Only http and https addresses
// are used.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit UpdateChecker(const QString &runningVersion, QObject *parent = nullptr);
    ~UpdateChecker() override;
    // Starts the check; false (and no signals) when the address is empty or not http(s).
    bool start(const QUrl &versionUrl);

signals:
    void upgradeAvailable(const quorin::ui::UpgradeInfo &info);
    // Always emitted once a started check ends; error is empty on success.
    void finished(const QString &error);

private:
    QString m_running;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
};

// Downloads an archive and its published digest, verifies it and saves it as
// <folder>/<archive file name>. Emits finished once.
class UpgradeDownloader : public QObject {
    Q_OBJECT
public:
    explicit UpgradeDownloader(QObject *parent = nullptr);
    ~UpgradeDownloader() override;
    // The largest archive accepted.
    static constexpr qint64 kMaxArchiveSize = 1024LL * 1024 * 1024;
    // Starts; false when the address is not http(s) or the folder cannot be made.
    bool start(const QUrl &archiveUrl, const QString &folder);
    QString savedPath() const { return m_savedPath; }

signals:
    void progress(qint64 received, qint64 total);
    // ok: the verified archive is at path; otherwise message says why and nothing was kept.
    void finished(bool ok, const QString &pathOrMessage);

private:
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QCryptographicHash> m_hash;
    QString m_expected;
    QString m_savedPath;
    QString m_target;
    QUrl m_archiveUrl;
    QByteArray m_digestBody;
    bool m_done = false;

    void fetchDigest();
    void fetchArchive();
    void onArchiveData();
    void onArchiveFinished();
    void fail(const QString &message);
};

}  // namespace quorin::ui

Q_DECLARE_METATYPE(quorin::ui::UpgradeInfo)
