/*
 * Holds two conversations with the server's pages, which share m_http and m_loggedIn: login() has
 * to succeed before upload() sends anything. Each fetches a page, decodes it with ServerPageText,
 * lists its forms with ReadHtmlForms and posts one of them back along with its hidden fields. The
 * forms come from a small tag walker, in which eachTag finds the tags and readTag splits one into
 * name and attributes, with a ReadBudget counting the work. A page beyond the budget raises
 * ReadLimitError, which both conversations turn into a Refusal for the operator.
 */
#include "financeexchange/logic/FinanceServer.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"

namespace quorin::financeexchange {

namespace {

const QString kSection = QStringLiteral("财政服务器");
const QString kNotConnected = QStringLiteral("请确定服务器连接情况！无法在线上报！");
const QString kConnectionFailed = QStringLiteral("服务器连接失败！请确定服务器地址及本地网络情况！");

// The most of a page that is read: the server's pages are a few kilobytes.
constexpr qint64 kPageBytes = 4LL * 1024 * 1024;

// Each page scan starts a new budget from these limits, so the login page does not use up what its
// answer may need.
ReadLimits pageLimits()
{
    ReadLimits limits;
    limits.bytesRead = kPageBytes;
    limits.elements = 200'000;
    limits.strings = 200'000;
    limits.textBytes = 1024 * 1024;
    return limits;
}

QString decodeEntities(QString text)
{
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand goes last so that a text is decoded only once: "&amp;lt;" becomes "&lt;" and
    // not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// One tag of a page: its lower-case name ("/form" for an end tag) and attributes.
struct Tag {
    QString name;
    QHash<QString, QString> attributes;   // names in lower case
};

// Reads the tag starting at `from` (a "<"); returns the position after it, or -1 when the page ends.
qsizetype readTag(const QString &page, qsizetype from, Tag *tag, ReadBudget &budget)
{
    qsizetype i = from + 1;
    const qsizetype n = page.size();
    // The slash counts as a name character, which is how an end tag gets its name "/form".
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'/'; };
    while (i < n && isNameChar(page[i]))
        ++i;
    tag->name = page.mid(from + 1, i - from - 1).toLower();
    // eachTag passes the same Tag for every tag, so the attributes of the previous one have to go.
    tag->attributes.clear();
    while (i < n) {
        while (i < n && (page[i].isSpace() || page[i] == u'/'))
            ++i;
        if (i >= n)
            return -1;
        if (page[i] == u'>')
            return i + 1;
        const qsizetype nameStart = i;
        while (i < n && !page[i].isSpace() && page[i] != u'=' && page[i] != u'>' && page[i] != u'/')
            ++i;
        const QString name = page.mid(nameStart, i - nameStart).toLower();
        while (i < n && page[i].isSpace())
            ++i;
        // An attribute without an equals sign, such as "disabled", is kept with an empty value.
        QString value;
        if (i < n && page[i] == u'=') {
            ++i;
            while (i < n && page[i].isSpace())
                ++i;
            if (i < n && (page[i] == u'"' || page[i] == u'\'')) {
                const QChar quote = page[i];
                // A quoted value runs to the same quote character, so a ">" or a space inside it
                // does not end the tag. Without a closing quote the rest of the page cannot be
                // split, and the walk ends.
                const qsizetype end = page.indexOf(quote, i + 1);
                if (end < 0)
                    return -1;
                value = page.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype valueStart = i;
                // An unquoted value ends at a space or ">" but not at a slash, so action=/a/b.jsp
                // is kept whole.
                while (i < n && !page[i].isSpace() && page[i] != u'>')
                    ++i;
                value = page.mid(valueStart, i - valueStart);
            }
        }
        budget.addStrings();
        // Counted and measured before the value is stored. The tag <INPUT type=hidden
        // value="a&amp;b"> ends up as "input" with type "hidden" and value "a&b".
        budget.checkText(value.size());
        if (!name.isEmpty())
            tag->attributes.insert(name, decodeEntities(value));
    }
    return -1;
}

// Walks the tags of a page (comments, scripts and styles passed over) and hands each to visit.
void eachTag(const QString &page, ReadBudget &budget, const std::function<void(const Tag &)> &visit)
{
    qsizetype i = 0;
    Tag tag;
    while ((i = page.indexOf(u'<', i)) >= 0) {
        // Every "<" is counted, comments included, so a page made of nothing but comments also
        // meets the limit.
        budget.addElements();
        if (page.mid(i, 4) == u"<!--") {
            const qsizetype end = page.indexOf(QStringLiteral("-->"), i + 4);
            if (end < 0)
                return;
            i = end + 3;
            continue;
        }
        const qsizetype next = readTag(page, i, &tag, budget);
        // A page cut off inside a tag ends the walk quietly; the tags visited before it still
        // count.
        if (next < 0)
            return;
        i = next;
        visit(tag);
        if (tag.name == u"script" || tag.name == u"style") {
            // Script text may contain "<" or whole form tags in strings, so the walk jumps to the
            // matching end tag. It stops at its "<", and the next round reads it as "/script",
            // which does not start another jump.
            const qsizetype end = page.indexOf(QStringLiteral("</") + tag.name, i, Qt::CaseInsensitive);
            if (end < 0)
                return;
            i = end;
        }
    }
}

QString lineWithout(const QString &page)
{
    // The back reference makes a block end at its own end tag. These blocks go first with their
    // content, since removing only the tags would leave script code as visible text.
    static const QRegularExpression hidden(QStringLiteral("<(script|style|head)\\b.*?</\\1\\s*>|<!--.*?-->"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression breaks(
        QStringLiteral("<\\s*(br|/?p|/?div|/?tr|/?li|/?h[1-6]|/?table|/?title|/?td)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = page;
    text.remove(hidden);
    // Block tags become line breaks before the other tags vanish, so "<p>A</p><p>B</p>" gives A
    // and B on separate lines instead of "AB".
    text.replace(breaks, QStringLiteral("\n"));
    text.remove(tags);
    // Entities are decoded after the tags are removed; otherwise a shown "&lt;b&gt;" would turn
    // into a tag and be lost.
    return decodeEntities(text);
}

bool hasField(const HtmlForm &form, const QString &name)
{
    for (const auto &field : form.fields)
        if (field.first == name)
            return true;
    return false;
}

}  // namespace

FinanceServerSettings ReadFinanceServerSettings()
{
    FinanceServerSettings settings;
    settings.url = ReadIniStr({}, kSection, QStringLiteral("服务器地址")).trimmed();
    const QString user = ReadIniStr({}, kSection, QStringLiteral("用户名")).trimmed();
    // An empty or missing entry keeps the default user name of the struct.
    if (!user.isEmpty())
        settings.user = user;
    settings.password = ReadIniStr({}, kSection, QStringLiteral("密码"));
    return settings;
}

bool SaveFinanceServerSettings(const FinanceServerSettings &settings, QString *error)
{
    // The user name is written only after the address was; if the second write fails, the new
    // address is already stored.
    return WriteIniStr({}, kSection, QStringLiteral("服务器地址"), settings.url.trimmed(), error)
           && WriteIniStr({}, kSection, QStringLiteral("用户名"), settings.user.trimmed(), error);
}

QString ServerPageText(const QByteArray &bytes)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps every byte to one character, so the ASCII charset name can be found before the
    // encoding is known. Only the first 4096 bytes are searched.
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(bytes.left(4096)));
    if (match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        // Covers gb2312, gbk and gb18030 alike. A charset that is neither one of these nor UTF-8
        // falls through to the test of the bytes below.
        if (name.startsWith(u"gb"))
            return FromGbk(bytes);
        if (name == u"utf-8" || name == u"utf8")
            return QString::fromUtf8(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // A single invalid UTF-8 sequence is enough to have the whole page read again as GBK.
    return utf8.hasError() ? FromGbk(bytes) : text;
}

QString FirstPageLine(const QString &page)
{
    const QStringList lines = lineWithout(page).split(u'\n');
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

QList<HtmlForm> ReadHtmlForms(const QString &page, ReadBudget &budget)
{
    QList<HtmlForm> forms;
    bool inForm = false;
    eachTag(page, budget, [&](const Tag &tag) {
        if (tag.name == u"form") {
            HtmlForm form;
            // The id is used only when the tag has no name attribute at all.
            form.name = tag.attributes.value(QStringLiteral("name"), tag.attributes.value(QStringLiteral("id")));
            form.action = tag.attributes.value(QStringLiteral("action"));
            forms << form;
            inForm = true;
            return;
        }
        if (tag.name == u"/form") {
            inForm = false;
            return;
        }
        // Controls outside a form are passed over, which also ensures that forms has a last
        // element below.
        if (!inForm || (tag.name != u"input" && tag.name != u"button" && tag.name != u"select" && tag.name != u"textarea"))
            return;
        // This reference is valid only during this call, because the next form tag appends to the
        // list and may move its elements.
        HtmlForm &form = forms.last();
        const QString name = tag.attributes.value(QStringLiteral("name"));
        const QString id = tag.attributes.value(QStringLiteral("id"));
        const QString type = tag.attributes.value(QStringLiteral("type")).toLower();
        if (!name.isEmpty())
            form.inputNames << name;
        // Only hidden inputs carry values the page expects back unchanged; the other controls are
        // known by name only.
        if (tag.name == u"input" && type == u"hidden" && !name.isEmpty())
            form.fields << qMakePair(name, tag.attributes.value(QStringLiteral("value")));
        if (tag.name == u"input" && type == u"file" && form.fileField.isEmpty())
            form.fileField = name.isEmpty() ? id : name;
        // The button is recognised by name or id in any case, and the first match in the form is
        // kept.
        if ((name.compare(u"btnUpload", Qt::CaseInsensitive) == 0 || id.compare(u"btnUpload", Qt::CaseInsensitive) == 0)
            && form.uploadButton.isEmpty()) {
            form.uploadButton = name.isEmpty() ? id : name;
            form.uploadButtonValue = tag.attributes.value(QStringLiteral("value"));
        }
    });
    return forms;
}

QString UploadAnswerFailure(int status, const QString &page)
{
    // The status is judged before the text, so an error page with status 500 is reported by its
    // number and its content is not quoted.
    if (status != 200)
        return QStringLiteral("服务器拒绝了请求（HTTP %1）").arg(status);
    const bool refused = page.contains(QString::fromUtf16(kLoginLabel)) || page.contains(QStringLiteral("失败"))
                         || page.contains(QStringLiteral("错误"));
    if (!refused)
        return {};
    const QString line = FirstPageLine(page);
    return line.isEmpty() ? QStringLiteral("服务器没有接受上报的文件") : line;
}

QUrl ImportPageUrl(const QString &serverUrl)
{
    QString base = serverUrl.trimmed();
    // Removes all trailing slashes, so an address ending in "/" or "//" gives the same page
    // address as one without.
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + QStringLiteral("/external/dec/externalservice/framework/importdata.jsp"));
}

FinanceServer::FinanceServer(FinanceServerSettings settings, int timeoutMs)
    : m_settings(std::move(settings)), m_timeoutMs(timeoutMs)
{
}

QByteArray FinanceServer::fetch(const QUrl &url, QString *error)
{
    QByteArray body;
    // Both a failed request and an empty page come back as an empty array; error tells the failure
    // apart.
    if (!m_http.get(url, &body, kPageBytes, m_timeoutMs, error))
        return {};
    return body;
}

void FinanceServer::login()
{
    // Cleared first, so that a repeated login that fails also ends the earlier one and upload()
    // refuses.
    m_loggedIn = false;
    const QString address = m_settings.url.trimmed();
    if (address.size() < 10)
        throw Refusal(QStringLiteral("请先配置财政服务器地址信息"));
    QString error;
    const QUrl pageUrl(address);
    const QByteArray body = fetch(pageUrl, &error);
    const QString page = ServerPageText(body);
    // A page that loads but lacks the label belongs to something other than the login page, and
    // counts as no connection.
    if (body.isEmpty() || !page.contains(QString::fromUtf16(kLoginLabel)))
        throw Refusal(kConnectionFailed);
    ReadBudget budget(pageUrl.fileName().isEmpty() ? pageUrl.host() : pageUrl.fileName(), pageLimits());
    QList<HtmlForm> forms;
    try {
        forms = ReadHtmlForms(page, budget);
    } catch (const ReadLimitError &) {
        throw Refusal(kConnectionFailed);
    }
    const HtmlForm *loginForm = nullptr;
    // A form named "loginform" wins even when it follows another one with a "username" input; that
    // other form is only the fallback. The pointer leads into forms, which must stay unchanged
    // until the post.
    for (const HtmlForm &form : std::as_const(forms))
        if (form.name.compare(u"loginform", Qt::CaseInsensitive) == 0
            || (!loginForm && form.inputNames.contains(QStringLiteral("username"))))
            loginForm = &form;
    if (!loginForm)
        throw Refusal(kConnectionFailed);
    HttpSession::Fields fields;
    // Hidden fields go back as the page gave them, except the two set below, which would otherwise
    // be sent twice.
    for (const auto &field : loginForm->fields)
        if (field.first != u"username" && field.first != u"initpassword")
            fields << field;
    fields << qMakePair(QStringLiteral("username"), m_settings.user)
           << qMakePair(QStringLiteral("initpassword"), m_settings.password);
    QByteArray answer;
    // A relative action is resolved against the page: "check.jsp" on /app/login.jsp posts to
    // /app/check.jsp.
    if (!m_http.postForm(pageUrl.resolved(QUrl(loginForm->action)), fields, &answer, kPageBytes, m_timeoutMs, &error))
        throw Refusal(QStringLiteral("登录财政服务器失败！") + QStringLiteral("\r\r") + error);
    // the login page again: the server did not take the user name and password
    const QString answerPage = ServerPageText(answer);
    ReadBudget answerBudget(budget.file(), pageLimits());
    try {
        for (const HtmlForm &form : ReadHtmlForms(answerPage, answerBudget))
            if (form.name.compare(u"loginform", Qt::CaseInsensitive) == 0)
                throw Refusal(QStringLiteral("登录财政服务器失败，请检查用户名和密码！"));
    } catch (const ReadLimitError &) {
        throw Refusal(kConnectionFailed);
    }
    m_loggedIn = true;
}

void FinanceServer::upload(const QString &packagePath)
{
    if (!m_loggedIn)
        throw Refusal(kNotConnected);
    QString error;
    const QUrl pageUrl = ImportPageUrl(m_settings.url);
    const QByteArray body = fetch(pageUrl, &error);
    if (body.isEmpty())
        throw Refusal(kNotConnected + QStringLiteral("\r\r") + error);
    const QString page = ServerPageText(body);
    // The login page in place of the import page means that the server no longer knows the
    // session, so the flag is dropped and a new login() is needed.
    if (page.contains(QString::fromUtf16(kLoginLabel))) {
        m_loggedIn = false;
        throw Refusal(kNotConnected);
    }
    ReadBudget budget(pageUrl.fileName(), pageLimits());
    const HtmlForm *uploadForm = nullptr;
    QList<HtmlForm> forms;
    try {
        forms = ReadHtmlForms(page, budget);
    } catch (const ReadLimitError &e) {
        throw Refusal(e.message());
    }
    // The first form with a file input is taken, whatever its name.
    for (const HtmlForm &form : std::as_const(forms))
        if (!form.fileField.isEmpty()) {
            uploadForm = &form;
            break;
        }
    if (!uploadForm)
        throw Refusal(QStringLiteral("财政服务器的导入页面中没有上传文件的表单，无法在线上报！"));
    HttpSession::Fields fields = uploadForm->fields;
    // A browser sends the button that was clicked along with the form. It is added here unless a
    // hidden field of the same name already stands for it.
    if (!uploadForm->uploadButton.isEmpty() && !hasField(*uploadForm, uploadForm->uploadButton))
        fields << qMakePair(uploadForm->uploadButton, uploadForm->uploadButtonValue);
    QByteArray answer;
    const bool posted = m_http.postFile(pageUrl.resolved(QUrl(uploadForm->action)), fields, uploadForm->fileField,
                                        packagePath, &answer, kPageBytes, m_timeoutMs, &error);
    // A completed post is not yet an accepted package: the answer's status and text decide.
    // Without an answer the transport's error is the reason.
    const QString failure = posted ? UploadAnswerFailure(m_http.lastStatus(), ServerPageText(answer)) : error;
    if (!failure.isEmpty())
        throw Refusal(QStringLiteral("上报失败！") + QStringLiteral("\r\r") + failure);
}

}  // namespace quorin::financeexchange
