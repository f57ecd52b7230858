#pragma once
// A small HTTP server on 127.0.0.1 for the tests of what the program fetches over the network.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>

namespace quorin::test {

// Serves fixed bodies by path and query ("/version.txt", "/a.asmx/GetUnits?dm=1"), with status 200
// unless another is given, or answers every request through a handler; anything else gets 404.
class HttpResponder : public QObject {
public:
    struct Answer {
        QByteArray status;
        QByteArray body;
        // Further header lines of the answer ("Set-Cookie: sid=1; Path=/").
        QList<QByteArray> headers = {};
    };
    // A request as received: method, URL (path and query, percent-encoding kept), headers by
    // their lower-case names, and the body (as long as its Content-Length says).
    struct Request {
        QByteArray method;
        QUrl url;
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    // Answers a request from its URL (path and query as received, percent-encoding kept).
    using Handler = std::function<Answer(const QUrl &)>;
    // Answers a request seeing all of it (a form posted, the cookies sent).
    using RequestHandler = std::function<Answer(const Request &)>;

    HttpResponder();
    // Every request not served by path goes to the handler.
    void serveWith(Handler handler) { m_handler = std::move(handler); }
    void serveRequests(RequestHandler handler) { m_requestHandler = std::move(handler); }
    void serve(const QString &path, const QByteArray &body, const QByteArray &status = "200 OK")
    {
        m_answers.insert(path, {status, body});
    }
    QUrl url(const QString &path) const;
    int requests() const { return m_requests; }
    // The request target of every request received ("/a.asmx/Op?sql=..."), byte for byte.
    const QList<QByteArray> &received() const { return m_received; }

private:
    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    Handler m_handler;
    RequestHandler m_requestHandler;
    QList<QByteArray> m_received;
    int m_requests = 0;
    void onConnection();
};

}  // namespace quorin::test
