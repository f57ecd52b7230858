#include "core/util/HttpFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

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

}  // namespace

bool FetchUrlBytes(const QUrl &url, QByteArray *body, qint64 maxBytes, int timeoutMs, QString *error)
{
    body->clear();
    if (!url.isValid() || url.scheme().isEmpty())
        return fetchFailed(error, QStringLiteral("网址不正确"));
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.get(request);
    // the answer is taken as it arrives and refused once it passes its cap
    QByteArray taken;
    bool tooLong = false;
    bool timedOut = false;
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
    QTimer::singleShot(timeoutMs, &loop, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QString reason = ok ? QString() : fetchFailureText(*reply, timedOut);
    reply->deleteLater();
    if (tooLong)
        return fetchFailed(error, QStringLiteral("返回的信息过大（最多%1 MB）").arg(maxBytes / (1024 * 1024)));
    if (!ok)
        return fetchFailed(error, reason);
    *body = taken;
    return true;
}

}  // namespace quorin
