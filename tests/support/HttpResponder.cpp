/*
 * Collects the bytes of each connection until a whole request is there, then writes one answer and
 * closes. An answer registered for the exact target wins, then the handler seeing the whole
 * request, then the one seeing the URL, then the 404. Work is done in socket signals, so the
 * thread's event loop must run.
 */
#include "HttpResponder.h"

#include <QTcpSocket>
#include <memory>
#include <optional>

namespace quorin::test {

namespace {

// The request when all of it (head and body) has arrived; nothing yet otherwise.
std::optional<HttpResponder::Request> completeRequest(const QByteArray &data, QByteArray *target)
{
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at "\n" leaves a "\r" on the lines, which the trimming below removes.
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    HttpResponder::Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    *target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing or unreadable length gives 0, so the body is empty. With the head ending at 40 and
    // a length of 5, 49 bytes are needed.
    const qint64 length = request.headers.value("content-length").toLongLong();
    if (data.size() < headEnd + 4 + length)
        return std::nullopt;
    request.body = data.mid(headEnd + 4, length);
    request.url = QUrl::fromEncoded(*target);
    return request;
}

}  // namespace

HttpResponder::HttpResponder()
{
    // Port 0 lets the system pick a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &HttpResponder::onConnection);
}

QUrl HttpResponder::url(const QString &path) const
{
    // The path goes in last, so a "%20" in it is not taken for a place marker.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void HttpResponder::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Shared by the socket's readyRead calls, as a request may arrive in pieces.
        auto pending = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, pending] {
            *pending += socket->readAll();
            QByteArray target;
            const std::optional<Request> request = completeRequest(*pending, &target);
            if (!request)
                return;
            pending->clear();
            ++m_requests;
            m_received << target;
            const QString path = QString::fromLatin1(target);
            const auto it = m_answers.constFind(path);
            Answer answer{"404 Not Found", "not found"};
            if (it != m_answers.constEnd())
                answer = *it;
            else if (m_requestHandler)
                answer = m_requestHandler(*request);
            else if (m_handler)
                answer = m_handler(request->url);
            QByteArray head = "HTTP/1.1 " + answer.status + "\r\nContent-Type: application/octet-stream\r\n";
            for (const QByteArray &line : answer.headers)
                head += line + "\r\n";
            socket->write(head + "Content-Length: " + QByteArray::number(answer.body.size())
                          + "\r\nConnection: close\r\n\r\n" + answer.body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

}  // namespace quorin::test
