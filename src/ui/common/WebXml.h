#pragma once
// Fetching a web service's XML answer into ls_xmls.xml in the program folder, where the readers of
// the answers (ParseXmlTable) find it; and fetching an answer's bytes as they come (a picture).

#include <QByteArray>
#include <QString>

namespace quorin::ui {

// HTTP GET of the URL. The answer's root element, behind an XML declaration of version 1.0 with the
// encoding gb2312 and a carriage return, is saved as "ls_xmls.xml" in the program folder, in the
// Chinese code page the declaration names. False on any failure (no answer within the time, an HTTP
// error, an answer that is not XML, a file that cannot be written); the file then keeps its former
// contents. Waits for the answer while processing events.
bool FetchXmlToFile(const QString &url, int timeoutMs = 30000, QString *error = nullptr);

// The core's FetchUrlBytes (core/util/HttpFetch.h) for a URL given as text. FetchXmlToFile fetches
// through it.
bool FetchUrlBytes(const QString &url, QByteArray *body, qint64 maxBytes, int timeoutMs = 30000,
                   QString *error = nullptr);

// The file's path.
QString FetchedXmlPath();

// The most of an answer that is read: a page of records is far less. A longer answer is refused
// as it arrives, without reading the rest.
inline constexpr qint64 kMaxXmlAnswerBytes = 16LL * 1024 * 1024;

// The bytes saved for an answer: the root element in GBK behind the gb2312 declaration. Empty
// when the answer is not well-formed XML (or nests deeper than any data set), or is longer than
// kMaxXmlAnswerBytes.
QByteArray XmlAnswerFileBytes(const QByteArray &body);

}  // namespace quorin::ui
