#pragma once
// The one HTTP client of the program: a GET whose answer is taken as it arrives and refused once it
// passes its cap, so a hostile server cannot fill memory.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace quorin {

// HTTP GET of the URL: the answer's body as it came, at most maxBytes of it (a longer answer is
// refused as it arrives, without reading the rest). False on any failure (no answer within the
// time, an HTTP error, a longer answer), with the reason in error and body empty. The reason is
// the program's own Chinese text and never holds the URL, whose query may carry a password.
// Waits for the answer while processing events (user input excluded).
bool FetchUrlBytes(const QUrl &url, QByteArray *body, qint64 maxBytes, int timeoutMs = 30000,
                   QString *error = nullptr);

}  // namespace quorin
