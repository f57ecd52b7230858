#pragma once
// A small HTTP server on 127.0.0.1 for the tests of what the program fetches over the network.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace quorin::test {

// Serves fixed bodies by path and query ("/version.txt", "/a.asmx/GetUnits?dm=1"), with status 200
// unless another is given; anything else gets 404.
class HttpResponder : public QObject {
public:
    HttpResponder();
    void serve(const QString &path, const QByteArray &body, const QByteArray &status = "200 OK")
    {
        m_answers.insert(path, {status, body});
    }
    QUrl url(const QString &path) const;
    int requests() const { return m_requests; }

private:
    struct Answer {
        QByteArray status;
        QByteArray body;
    };
    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    int m_requests = 0;
    void onConnection();
};

}  // namespace quorin::test
