#pragma once
// The one HTTP client of the program: a GET or POST whose answer is taken as it arrives and
// refused once it passes its cap, so a hostile server cannot fill memory. A session keeps the
// server's cookies from one request to the next (a login, then the pages behind it).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorin {

// One conversation with a server: every request of it shares one cookie jar, so a page asked
// after a login is asked as the logged-in user. Each call waits for its answer while processing
// events (user input excluded) and gives the answer's body as it came, at most maxBytes of it
// (a longer answer is refused as it arrives, without reading the rest). False on any failure (no
// answer within the time, an HTTP error, a longer answer, a file that cannot be read), with the
// reason in error and body empty. The reason is the program's own Chinese text and never holds the
// URL, whose query may carry a password.
class HttpSession {
public:
    using Fields = QList<QPair<QString, QString>>;

    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession &) = delete;
    HttpSession &operator=(const HttpSession &) = delete;

    bool get(const QUrl &url, QByteArray *body, qint64 maxBytes, int timeoutMs = 30000, QString *error = nullptr);
    // A body of the type given posted as it stands (a form already encoded).
    bool post(const QUrl &url, const QByteArray &contentType, const QByteArray &data, QByteArray *body, qint64 maxBytes,
              int timeoutMs = 30000, QString *error = nullptr);
    // A form posted as application/x-www-form-urlencoded (UTF-8), fields in their order.
    bool postForm(const QUrl &url, const Fields &fields, QByteArray *body, qint64 maxBytes, int timeoutMs = 30000,
                  QString *error = nullptr);
    // A form posted as multipart/form-data: the fields in their order, then the file at path under
    // the field fileField (its file name as the part's file name).
    bool postFile(const QUrl &url, const Fields &fields, const QString &fileField, const QString &path,
                  QByteArray *body, qint64 maxBytes, int timeoutMs = 30000, QString *error = nullptr);

    // The HTTP status of the last answer (0 when none came).
    int lastStatus() const { return m_lastStatus; }

private:
    bool finish(QNetworkReply *reply, QByteArray *body, qint64 maxBytes, int timeoutMs, QString *error);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    int m_lastStatus = 0;
};

// A GET in a session of its own.
bool FetchUrlBytes(const QUrl &url, QByteArray *body, qint64 maxBytes, int timeoutMs = 30000,
                   QString *error = nullptr);

}  // namespace quorin
