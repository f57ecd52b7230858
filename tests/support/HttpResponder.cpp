#include "HttpResponder.h"

#include <QTcpSocket>

namespace quorin::test {

HttpResponder::HttpResponder()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &HttpResponder::onConnection);
}

QUrl HttpResponder::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void HttpResponder::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray request = socket->peek(1024 * 1024);
            if (!request.contains("\r\n\r\n"))
                return;
            socket->readAll();
            ++m_requests;
            const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
            m_received << target;
            const QString path = QString::fromLatin1(target);
            const auto it = m_answers.constFind(path);
            Answer answer{"404 Not Found", "not found"};
            if (it != m_answers.constEnd())
                answer = *it;
            else if (m_handler)
                answer = m_handler(QUrl::fromEncoded(target));
            socket->write("HTTP/1.1 " + answer.status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

}  // namespace quorin::test
