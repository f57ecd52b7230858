#include "ui/common/WebXml.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>
#include <QXmlStreamReader>

#include "core/settings/Settings.h"
#include "core/util/Gbk.h"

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

// The root element's text; empty when the text is not well-formed XML.
QString rootElementText(const QString &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    const qsizetype start = rootStart(xml);
    if (reader.hasError() || start < 0)
        return {};
    return xml.mid(start).trimmed();
}

}  // namespace

QString FetchedXmlPath()
{
    return ProgramPath(QStringLiteral("ls_xmls.xml"));
}

bool FetchXmlToFile(const QString &url, int timeoutMs, QString *error)
{
    const QUrl target(url);
    if (!target.isValid() || target.scheme().isEmpty())
        return fail(error, QStringLiteral("网址不正确：%1").arg(url));
    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray body = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QString replyError = reply->errorString();
    reply->deleteLater();
    if (!ok)
        return fail(error, replyError);

    const QString root = rootElementText(decodeAnswer(body));
    if (root.isEmpty())
        return fail(error, QStringLiteral("返回的信息不是XML"));
    QSaveFile file(FetchedXmlPath());
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    file.write(ToGbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r") + root));
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

}  // namespace quorin::ui
