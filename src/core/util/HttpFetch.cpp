/*
 * Sends GET and POST requests through Qt's network manager and turns its signal-driven replies
 * into calls that return once the answer is in. Each path checks the URL and empties the caller's
 * body before sending, then hands the reply to finish(), which waits, collects, caps and judges
 * it. The body is filled only on success. Cookies live in the session's manager and so carry over
 * between its calls.
 */
#include "core/util/HttpFetch.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

namespace quorin {

namespace {

bool fetchFailed(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// What went wrong, in the program's words: Qt's own error text names the URL.
QString fetchFailureText(const QNetworkReply &reply, bool timedOut)
{
    // abort() ends a reply with OperationCanceledError. This is tested before the status, as a
    // reply cut off midway may already carry one. finish() reports an overlong answer, which it
    // also aborts, without using this text.
    if (timedOut || reply.error() == QNetworkReply::TimeoutError || reply.error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("等待服务器回答超时");
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return QStringLiteral("服务器拒绝了请求（HTTP %1）").arg(status);
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("无法连接服务器，请检查网络和地址");
    default:
        return QStringLiteral("服务器请求失败（错误%1）").arg(int(reply.error()));
    }
}

// Clears body before the test, so a rejected URL leaves it empty too; body must not be null. A URL
// without a scheme, such as "host/page", is refused.
bool validUrl(const QUrl &url, QByteArray *body, QString *error)
{
    body->clear();
    if (!url.isValid() || url.scheme().isEmpty())
        return fetchFailed(error, QStringLiteral("网址不正确"));
    return true;
}

QNetworkRequest requestOf(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    // This limit runs out when no bytes move for that long; the timer in finish() bounds the whole
    // exchange, so an answer that only trickles in is cut off as well.
    request.setTransferTimeout(timeoutMs);
    return request;
}

}  // namespace

HttpSession::HttpSession() : m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager.get()));
}

HttpSession::~HttpSession() = default;

bool HttpSession::get(const QUrl &url, QByteArray *body, qint64 maxBytes, int timeoutMs, QString *error)
{
    if (!validUrl(url, body, error))
        return false;
    return finish(m_manager->get(requestOf(url, timeoutMs)), body, maxBytes, timeoutMs, error);
}

bool HttpSession::postForm(const QUrl &url, const Fields &fields, QByteArray *body, qint64 maxBytes, int timeoutMs,
                           QString *error)
{
    // QUrlQuery writes a blank as %20 and leaves "+" alone, so a "+" in the encoded form came from
    // a field: "a+b" is sent as "a%2Bb".
    QUrlQuery form;
    for (const auto &field : fields)
        form.addQueryItem(field.first, field.second);
    // "+" and "&" inside a value are percent-encoded, so the server reads the value as typed
    const QByteArray encoded = form.query(QUrl::FullyEncoded).replace('+', "%2B").toUtf8();
    return post(url, QByteArrayLiteral("application/x-www-form-urlencoded"), encoded, body, maxBytes, timeoutMs, error);
}

bool HttpSession::post(const QUrl &url, const QByteArray &contentType, const QByteArray &data, QByteArray *body,
                       qint64 maxBytes, int timeoutMs, QString *error)
{
    if (!validUrl(url, body, error))
        return false;
    QNetworkRequest request = requestOf(url, timeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return finish(m_manager->post(request, data), body, maxBytes, timeoutMs, error);
}

bool HttpSession::postFile(const QUrl &url, const Fields &fields, const QString &fileField, const QString &path,
                           QByteArray *body, qint64 maxBytes, int timeoutMs, QString *error)
{
    if (!validUrl(url, body, error))
        return false;
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &field : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(field.first).toUtf8());
        part.setBody(field.second.toUtf8());
        multi->append(part);
    }
    auto *file = new QFile(path, multi);
    if (!file->open(QIODevice::ReadOnly)) {
        delete multi;
        return fetchFailed(error, QStringLiteral("无法读取要上传的文件：%1").arg(QFileInfo(path).fileName()));
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                           .arg(fileField, QFileInfo(path).fileName())
                           .toUtf8());
    filePart.setBodyDevice(file);
    multi->append(filePart);
    QNetworkReply *reply = m_manager->post(requestOf(url, timeoutMs), multi);
    // The upload reads the file while the reply runs, so multi and its child file must live as
    // long; as children of reply they go when finish() has it deleted.
    multi->setParent(reply);
    return finish(reply, body, maxBytes, timeoutMs, error);
}

bool HttpSession::finish(QNetworkReply *reply, QByteArray *body, qint64 maxBytes, int timeoutMs, QString *error)
{
    // the answer is taken as it arrives and refused once it passes its cap
    QByteArray taken;
    bool tooLong = false;
    bool timedOut = false;
    // Reads at most one byte beyond the cap: with maxBytes 1000 and 990 taken, up to 11 are asked
    // for, and 1001 in hand proves the answer too long. abort() then emits finished, which ends
    // the loop.
    const auto take = [&] {
        if (tooLong)
            return;
        taken += reply->read(maxBytes + 1 - taken.size());
        if (taken.size() > maxBytes || reply->bytesAvailable() > 0) {
            tooLong = true;
            reply->abort();
        }
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // With loop as its context the timer goes when loop does, so it cannot fire on the reply after
    // this call has returned.
    QTimer::singleShot(timeoutMs, &loop, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    // A reply already finished may have emitted its signal before the connection above, leaving
    // nothing to end the loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Picks up bytes still unread, or the whole answer when the loop was skipped.
    take();
    m_lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QString reason = ok ? QString() : fetchFailureText(*reply, timedOut);
    reply->deleteLater();
    // Tested before ok, because the abort in take leaves an error whose text would speak of a
    // timeout.
    if (tooLong)
        return fetchFailed(error, QStringLiteral("返回的信息过大（最多%1 MB）").arg(maxBytes / (1024 * 1024)));
    if (!ok)
        return fetchFailed(error, reason);
    *body = taken;
    return true;
}

bool FetchUrlBytes(const QUrl &url, QByteArray *body, qint64 maxBytes, int timeoutMs, QString *error)
{
    HttpSession session;
    return session.get(url, body, maxBytes, timeoutMs, error);
}

}  // namespace quorin
