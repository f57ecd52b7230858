#pragma once
// The finance server's web application, spoken to over HTTP as its pages expect a browser to: its
// login page (the label "用　户", the form "loginform" posting "username" and "initpassword") and
// its import page (an upload form with a file field and "btnUpload"). The forms' addresses and
// field names are read from the pages, which are outside input (read within a budget).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include "core/util/HttpFetch.h"
#include "core/util/ReadBudget.h"

namespace quorin::financeexchange {

// qmr.ini, section "财政服务器": "服务器地址", "用户名" (default "admin") and "密码", which an older
// installation may hold: it is read, never written.
struct FinanceServerSettings {
    QString url;
    QString user = QStringLiteral("admin");
    QString password;
};
FinanceServerSettings ReadFinanceServerSettings();
// Writes address and user name (the password stays with the session). False with the reason when
// qmr.ini cannot be written.
bool SaveFinanceServerSettings(const FinanceServerSettings &settings, QString *error = nullptr);

// The login label of the server's login page (with an ideographic space).
inline constexpr char16_t kLoginLabel[] = u"用　户";

// A page's bytes as text: the charset its meta element names, else UTF-8 when the bytes are UTF-8,
// else GBK.
QString ServerPageText(const QByteArray &bytes);
// The first line of text a page shows (tags, scripts and styles left out); the page's own text when
// it has no tags.
QString FirstPageLine(const QString &page);

// A form of an HTML page as a browser would post it.
struct HtmlForm {
    QString name;            // name or id
    QString action;          // as written (resolve against the page's address)
    QList<QPair<QString, QString>> fields;   // hidden inputs with their values, in page order
    QStringList inputNames;  // every named input, button, select and text area
    QString fileField;       // the name of its first file input; empty when none
    QString uploadButton;    // the name (else id) and value of "btnUpload" when the form has it
    QString uploadButtonValue;
};
// The forms of a page, in page order; the budget counts tags and attributes.
QList<HtmlForm> ReadHtmlForms(const QString &page, ReadBudget &budget);

// Why an upload's answer is a refusal: an answer that is not HTTP 200, is the login page, or says
// "失败" or "错误"; empty when it was taken.
QString UploadAnswerFailure(int status, const QString &page);

// The import page under the server address.
QUrl ImportPageUrl(const QString &serverUrl);

class FinanceServer {
public:
    explicit FinanceServer(FinanceServerSettings settings, int timeoutMs = 60000);

    const FinanceServerSettings &settings() const { return m_settings; }
    bool loggedIn() const { return m_loggedIn; }

    // Loads the login page and logs in. Refuses "请先配置财政服务器地址信息" for an address under 10
    // characters, "服务器连接失败！请确定服务器地址及本地网络情况！" when the page does not come or is
    // no login page, and names the server's answer when the login is not accepted.
    void login();
    // Posts the package through the import page's upload form. Refuses "请确定服务器连接情况！无法
    // 在线上报！" when not logged in or the page asks for a login again; a refused upload names the
    // answer's first line. The package file is left as it is.
    void upload(const QString &packagePath);

private:
    QByteArray fetch(const QUrl &url, QString *error);

    FinanceServerSettings m_settings;
    int m_timeoutMs;
    HttpSession m_http;
    bool m_loggedIn = false;
};

}  // namespace quorin::financeexchange
