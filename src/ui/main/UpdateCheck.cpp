/*
 * Looks for a newer version on a web address and downloads its archive, each step driven by
 * network replies. UpdateChecker reads a short version text, parses it and announces a version
 * above the running one. UpgradeDownloader first fetches the published digest and only then the
 * archive, hashing it while it is written to a temporary file that takes its final name after the
 * digest matches. Both classes hold their current reply in m_reply, which blocks a second start
 * while a reply exists.
 */
#include "ui/main/UpdateCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVersionNumber>
#include <memory>

#include "core/settings/Settings.h"

namespace quorin::ui {

namespace {
constexpr int kTimeoutMs = 30000;

// Takes what has arrived of a short answer into body; false (and the reply aborted) once the
// answer is longer than max, so a long or endless answer is never held.
bool takeShortAnswer(QNetworkReply *reply, QByteArray &body, qint64 max)
{
    // Asks for one byte more than allowed, because that byte proves the answer too long. With max
    // 4096 and 4000 bytes held, at most 97 are read.
    if (body.size() <= max)
        body += reply->read(max + 1 - body.size());
    if (body.size() > max || reply->bytesAvailable() > 0) {
        // abort can emit finished at once, before the caller has set its flag. The finished
        // handler then calls this again with the overlong body, which skips the read and returns
        // false again.
        reply->abort();
        return false;
    }
    return true;
}

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The whole text must be a version: "1.2.0" is accepted, while "1.2.0beta" stops at position 5 of
// 9 and gives a null version.
QVersionNumber parseVersion(const QString &text)
{
    qsizetype suffix = 0;
    const QString t = text.trimmed();
    const QVersionNumber v = QVersionNumber::fromString(t, &suffix);
    return suffix == t.size() ? v : QVersionNumber();
}

QNetworkRequest request(const QUrl &url)
{
    QNetworkRequest r(url);
    // This limits the time without any data moving, not the whole transfer, so a long download may
    // take longer than 30 seconds.
    r.setTransferTimeout(kTimeoutMs);
    return r;
}

// A file name that is safe to create in the upgrade folder.
QString safeFileName(const QString &name)
{
    QString out;
    // Everything but ASCII letters, digits, dot, hyphen and underscore becomes an underscore, so
    // "a b.tar.gz" gives "a_b.tar.gz" and no path separator is left.
    for (const QChar c : name)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' || c == u'_' ? c : QChar(u'_');
    // Leading dots go as well: ".." becomes empty and falls back to the default name.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("Quorin-upgrade.tar.gz") : out;
}
}  // namespace

QUrl UpgradeAddress()
{
    const QString text = ReadIniStr(QString(), QStringLiteral("设置"), QStringLiteral("升级地址")).trimmed();
    return text.isEmpty() ? QUrl() : QUrl(text);
}

UpgradeInfo ParseVersionText(const QByteArray &text, const QUrl &versionUrl)
{
    QStringList lines;
    for (const QString &line : QString::fromUtf8(text).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    if (lines.isEmpty() || parseVersion(lines.first()).isNull())
        return {};
    UpgradeInfo info;
    info.version = lines.first();
    const QString archive = lines.size() > 1 ? lines.at(1) : QStringLiteral("Quorin-%1.tar.gz").arg(info.version);
    // A relative name replaces the last part of the version text's path: "a.tar.gz" against
    // "/pub/version.txt" gives "/pub/a.tar.gz". A full address on the second line is taken as it
    // is.
    info.archiveUrl = versionUrl.resolved(QUrl(archive));
    return info;
}

QString ParseDigestText(const QByteArray &text)
{
    const QString trimmed = QString::fromLatin1(text.left(kMaxDigestText)).trimmed();
    // Lower case is needed because onArchiveFinished compares this text with toHex output, which
    // is lower case.
    const QString digest = trimmed.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(digest).hasMatch() ? digest : QString();
}

// Parts compare as numbers, so 1.10.0 is newer than 1.9.0.
bool IsNewerVersion(const QString &offered, const QString &running)
{
    const QVersionNumber o = parseVersion(offered);
    if (o.isNull())
        return false;
    return QVersionNumber::compare(o, parseVersion(running)) > 0;
}

// ---------------------------------------------------------------------------------------------

UpdateChecker::UpdateChecker(const QString &runningVersion, QObject *parent)
    : QObject(parent), m_running(runningVersion), m_network(new QNetworkAccessManager(this))
{
}

UpdateChecker::~UpdateChecker()
{
    if (m_reply) {
        // Disconnected first, since abort emits finished and the handler would run on an object
        // being destroyed.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
    }
}

bool UpdateChecker::start(const QUrl &versionUrl)
{
    if (!isWebUrl(versionUrl) || m_reply)
        return false;
    QNetworkReply *reply = m_network->get(request(versionUrl));
    m_reply = reply;
    m_body.clear();
    // Shared by both handlers, which outlive this call.
    auto tooLong = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLong] {
        if (!*tooLong && !takeShortAnswer(reply, m_body, kMaxVersionText))
            *tooLong = true;
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, versionUrl, tooLong] {
        reply->deleteLater();
        // Picks up bytes that arrived after the last readyRead. The length is judged before the
        // network error, so an answer aborted for its length is reported as too long, not as
        // cancelled.
        if (!*tooLong && !takeShortAnswer(reply, m_body, kMaxVersionText))
            *tooLong = true;
        if (*tooLong) {
            emit finished(QStringLiteral("版本信息过长（最多%1字节），不是有效的版本信息").arg(kMaxVersionText));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            emit finished(reply->errorString());
            return;
        }
        const UpgradeInfo info = ParseVersionText(m_body, versionUrl);
        // An unusable text has an empty version, which is never newer, so the check then ends with
        // an empty error.
        if (IsNewerVersion(info.version, m_running))
            emit upgradeAvailable(info);
        emit finished(QString());
    });
    return true;
}

// ---------------------------------------------------------------------------------------------

UpgradeDownloader::UpgradeDownloader(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

UpgradeDownloader::~UpgradeDownloader()
{
    m_done = true;
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
    }
    if (m_file)
        m_file->cancelWriting();
}

bool UpgradeDownloader::start(const QUrl &archiveUrl, const QString &folder)
{
    if (!isWebUrl(archiveUrl) || m_reply || !QDir().mkpath(folder))
        return false;
    m_archiveUrl = archiveUrl;
    m_target = QDir(folder).filePath(safeFileName(archiveUrl.fileName()));
    m_done = false;
    // The digest comes first; without a valid one the archive is never requested.
    fetchDigest();
    return true;
}

void UpgradeDownloader::fetchDigest()
{
    const QUrl digestUrl(m_archiveUrl.toString() + QStringLiteral(".sha256"));
    QNetworkReply *reply = m_network->get(request(digestUrl));
    m_reply = reply;
    m_digestBody.clear();
    auto tooLong = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLong] {
        if (!m_done && !*tooLong && !takeShortAnswer(reply, m_digestBody, kMaxDigestText))
            *tooLong = true;
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, tooLong] {
        reply->deleteLater();
        if (m_done)
            return;
        if (!*tooLong && !takeShortAnswer(reply, m_digestBody, kMaxDigestText))
            *tooLong = true;
        if (*tooLong) {
            fail(QStringLiteral("升级文件的校验值无效。"));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            fail(QStringLiteral("无法取得升级文件的校验值：") + reply->errorString());
            return;
        }
        const QString digest = ParseDigestText(m_digestBody);
        if (digest.isEmpty()) {
            fail(QStringLiteral("升级文件的校验值无效。"));
            return;
        }
        m_expected = digest;
        fetchArchive();
    });
}

void UpgradeDownloader::fetchArchive()
{
    // QSaveFile writes to a temporary file, so an existing file at the target stays untouched
    // until commit.
    m_file = std::make_unique<QSaveFile>(m_target);
    if (!m_file->open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("无法保存升级文件：") + m_file->errorString());
        return;
    }
    m_hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    QNetworkReply *reply = m_network->get(request(m_archiveUrl));
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &UpgradeDownloader::onArchiveData);
    connect(reply, &QNetworkReply::downloadProgress, this, &UpgradeDownloader::progress);
    connect(reply, &QNetworkReply::finished, this, &UpgradeDownloader::onArchiveFinished);
}

void UpgradeDownloader::onArchiveData()
{
    if (m_done || !m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    // Checked before the chunk is hashed or written, so the file never grows beyond the limit.
    if (m_file->size() + chunk.size() > kMaxArchiveSize) {
        fail(QStringLiteral("升级文件过大。"));
        return;
    }
    m_hash->addData(chunk);
    if (m_file->write(chunk) != chunk.size())
        fail(QStringLiteral("无法保存升级文件：") + m_file->errorString());
}

void UpgradeDownloader::onArchiveFinished()
{
    if (m_done || !m_reply)
        return;
    // Kept locally because a failure inside onArchiveData clears m_reply.
    QNetworkReply *reply = m_reply;
    // Takes in the last bytes, without which the digest would not match; this may itself fail and
    // set m_done.
    onArchiveData();
    reply->deleteLater();
    if (m_done)
        return;
    // The body of an error answer has been written like any other data; this check discards it.
    if (reply->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("升级文件下载失败：") + reply->errorString());
        return;
    }
    if (QString::fromLatin1(m_hash->result().toHex()) != m_expected) {
        fail(QStringLiteral("升级文件校验失败（SHA-256不符），已丢弃下载的文件。"));
        return;
    }
    if (!m_file->commit()) {
        fail(QStringLiteral("无法保存升级文件：") + m_file->errorString());
        return;
    }
    m_file.reset();
    m_done = true;
    m_savedPath = m_target;
    emit finished(true, m_target);
}

// The single way out for failures: the first message is reported and later calls do nothing.
void UpgradeDownloader::fail(const QString &message)
{
    if (m_done)
        return;
    // Set before the abort below, whose finished signal re-enters the handlers; they return when
    // they see it.
    m_done = true;
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    emit finished(false, message);
}

}  // namespace quorin::ui

#include "moc_UpdateCheck.cpp"
