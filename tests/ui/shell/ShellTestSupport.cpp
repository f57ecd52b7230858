#include "ShellTestSupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpSocket>

namespace quorin::test {

ModalWatcher::ModalWatcher(QString answer, Handler handler) : m_answer(std::move(answer)), m_handler(std::move(handler))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start(5);
}

void ModalWatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        messages << box->text();
        titles << box->windowTitle();
        details << box->detailedText();
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *b : box->buttons())
            if (b->text() == m_answer)
                chosen = b;
        if (!chosen && !box->buttons().isEmpty())
            chosen = box->buttons().first();
        if (chosen)
            chosen->click();
        else
            box->reject();
        return;
    }
    if (m_handler)
        m_handler(modal);
    else if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
}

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
            const QByteArray request = socket->peek(8192);
            if (!request.contains("\r\n\r\n"))
                return;
            socket->readAll();
            ++m_requests;
            const QString path = QString::fromLatin1(request.split(' ').value(1));
            const auto it = m_bodies.constFind(path);
            const QByteArray status = it == m_bodies.constEnd() ? "404 Not Found" : "200 OK";
            const QByteArray body = it == m_bodies.constEnd() ? QByteArray("not found") : *it;
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace quorin::test
