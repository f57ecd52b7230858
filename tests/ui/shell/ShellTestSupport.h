#pragma once
// Helpers of the shell tests: answering the modal boxes a command opens, and a small HTTP
// responder on 127.0.0.1 for the update check.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QWidget;

namespace quorin::test {

// While alive, looks at the modal window every few milliseconds. A message box is recorded
// (title and text) and answered with the button captioned `answer`; any other modal window is
// handed to the handler (which should close it), or rejected when there is none.
class ModalWatcher : public QObject {
public:
    using Handler = std::function<void(QWidget *modal)>;
    explicit ModalWatcher(QString answer = QStringLiteral("确定"), Handler handler = {});
    void setAnswer(const QString &answer) { m_answer = answer; }
    QStringList messages;   // texts of the message boxes, in order
    QStringList titles;
    QStringList details;    // what each box keeps behind its details button

private:
    QString m_answer;
    Handler m_handler;
    QTimer m_timer;
    void poll();
};

// Serves fixed bodies by path ("/version.txt") with status 200; anything else gets 404.
class HttpResponder : public QObject {
public:
    HttpResponder();
    void serve(const QString &path, const QByteArray &body) { m_bodies.insert(path, body); }
    QUrl url(const QString &path) const;
    int requests() const { return m_requests; }

private:
    QTcpServer m_server;
    QHash<QString, QByteArray> m_bodies;
    int m_requests = 0;
    void onConnection();
};

// Hex SHA-256 of the bytes.
QString sha256Hex(const QByteArray &bytes);

}  // namespace quorin::test
