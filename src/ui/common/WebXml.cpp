#include "ui/common/WebXml.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>

#include "core/settings/Settings.h"
#include "core/util/BoundedXml.h"
#include "core/util/Gbk.h"
#include "core/util/HttpFetch.h"
#include "core/util/ReadBudget.h"

namespace quorin::ui {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The answer as text, by its declared encoding (GBK for the gb2312 family), else UTF-8.
QString decodeAnswer(const QByteArray &body)
{
    static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const QString head = QString::fromLatin1(body.left(200));
    const QString encoding = declaration.match(head).captured(1).toLower();
    if (encoding == QLatin1String("gb2312") || encoding == QLatin1String("gbk") || encoding == QLatin1String("gb18030"))
        return FromGbk(body);
    QStringDecoder decoder(encoding.isEmpty() ? "UTF-8" : encoding.toLatin1().constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

// The position where the prolog (declaration, comments, processing instructions, document type)
// ends and the root element begins; -1 when there is none.
qsizetype rootStart(const QString &xml)
{
    qsizetype i = 0;
    while (i < xml.size()) {
        if (xml.at(i).isSpace() || xml.at(i) == QChar(0xFEFF)) {
            ++i;
            continue;
        }
        if (xml.at(i) != QLatin1Char('<'))
            return -1;
        const QStringView rest = QStringView(xml).mid(i);
        qsizetype end = -1;
        if (rest.startsWith(u"<?"))
            end = xml.indexOf(QStringLiteral("?>"), i) + 2;
        else if (rest.startsWith(u"<!--"))
            end = xml.indexOf(QStringLiteral("-->"), i) + 3;
        else if (rest.startsWith(u"<!")) {
            const qsizetype subset = xml.indexOf(QLatin1Char('['), i);
            const qsizetype close = xml.indexOf(QLatin1Char('>'), i);
            end = (subset >= 0 && subset < close ? xml.indexOf(QStringLiteral("]>"), subset) + 2 : close + 1);
        } else
            return i;
        if (end <= i)
            return -1;
        i = end;
    }
    return -1;
}

// The root element's text; empty when the text is not well-formed XML or passes the budget of
// an answer (the same depth the reader of the saved file takes).
QString rootElementText(const QString &xml)
{
    ReadLimits limits;
    limits.depth = 64;
    limits.bytesRead = 4 * kMaxXmlAnswerBytes;
    limits.textBytes = 4LL * 1024 * 1024;
    ReadBudget budget(QStringLiteral("ls_xmls.xml"), limits);
    try {
        // the text is decoded already: its declaration no longer tells how
        BoundedXmlReader reader(budget, xml.toUtf8());
        reader.setEncoding("UTF-8");
        while (!reader.atEnd())
            reader.readNext();
        if (reader.hasError())
            return {};
    } catch (const ReadLimitError &) {
        return {};
    }
    const qsizetype start = rootStart(xml);
    if (start < 0)
        return {};
    return xml.mid(start).trimmed();
}

}  // namespace

QByteArray XmlAnswerFileBytes(const QByteArray &body)
{
    if (body.size() > kMaxXmlAnswerBytes)
        return {};
    const QString root = rootElementText(decodeAnswer(body));
    if (root.isEmpty())
        return {};
    return ToGbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r") + root);
}

QString FetchedXmlPath()
{
    return ProgramPath(QStringLiteral("ls_xmls.xml"));
}

bool FetchUrlBytes(const QString &url, QByteArray *body, qint64 maxBytes, int timeoutMs, QString *error)
{
    return quorin::FetchUrlBytes(QUrl(url), body, maxBytes, timeoutMs, error);
}

bool FetchXmlToFile(const QString &url, int timeoutMs, QString *error)
{
    QByteArray body;
    if (!FetchUrlBytes(url, &body, kMaxXmlAnswerBytes, timeoutMs, error))
        return false;
    const QByteArray bytes = XmlAnswerFileBytes(body);
    if (bytes.isEmpty())
        return fail(error, QStringLiteral("返回的信息不是XML"));
    QSaveFile file(FetchedXmlPath());
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    file.write(bytes);
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

}  // namespace quorin::ui
