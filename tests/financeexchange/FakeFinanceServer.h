#pragma once
// A finance server and a scheme server on loopback, as the centre meets them: the login page (the
// label "用　户", the form "loginform"), the import page behind the login with its upload form, the
// scheme lists and task packages. It records what was posted.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrlQuery>

#include "HttpResponder.h"
#include "office/ZipFile.h"

namespace quorin::financeexchange::test {

class FakeFinanceServer {
public:
    // What the upload answers.
    enum class Upload { Taken, Refused, Error };

    QByteArray user = "admin";
    QByteArray password = "secret";
    Upload upload = Upload::Taken;
    // The scheme lists by relation code and the files served by path ("/task.exe").
    QHash<QString, QByteArray> schemeLists;
    QHash<QString, QByteArray> files;

    // What came: the login form's fields, the upload's body and content type.
    QUrlQuery loginPosted;
    QByteArray uploadBody;
    QByteArray uploadType;

    FakeFinanceServer()
    {
        m_http.serveRequests([this](const quorin::test::HttpResponder::Request &request) { return answer(request); });
    }
    // The server address as the settings hold it.
    QString address() const { return m_http.url(QStringLiteral("/netrep")).toString(); }
    QString schemeServer() const { return m_http.url({}).toString(); }
    QString fileUrl(const QString &path) const { return m_http.url(path).toString(); }

    static QByteArray loginPage()
    {
        return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>财政资产管理</title></head><body>"
                              "<form name=\"loginform\" method=\"post\" action=\"/netrep/login.do\">"
                              "<input type=\"hidden\" name=\"lt\" value=\"LT-7\">"
                              "<label>用　户</label><input name=\"username\" type=\"text\">"
                              "<label>密　码</label><input name=\"initpassword\" type=\"password\">"
                              "</form></body></html>")
            .toUtf8();
    }
    // A self-extracting task package: an executable stub, then a zip holding 1.xml.
    static QByteArray selfExtracting(const QByteArray &taskXml, const QString &scratchFolder)
    {
        const QString zipPath = scratchFolder + QStringLiteral("/task.zip");
        {
            office::ZipWriter zip(zipPath);
            zip.addRaw("1.xml", taskXml);
            zip.close();
        }
        QFile file(zipPath);
        file.open(QIODevice::ReadOnly);
        return bareExecutable() + file.readAll();
    }
    // An executable that is no archive, larger than the smallest package.
    static QByteArray bareExecutable()
    {
        QByteArray stub("MZ\x90\x00\x03\x00\x00\x00", 8);
        stub += QByteArray("This program cannot be run in DOS mode.\r\n").repeated(400);
        return stub;
    }

private:
    quorin::test::HttpResponder m_http;

    static quorin::test::HttpResponder::Answer page(const QString &html)
    {
        return {"200 OK", html.toUtf8()};
    }

    quorin::test::HttpResponder::Answer answer(const quorin::test::HttpResponder::Request &request)
    {
        const QString path = request.url.path();
        const bool cookie = request.headers.value("cookie").contains("sid=S1");
        if (path == u"/netrep" && request.method == "GET")
            return {"200 OK", loginPage()};
        if (path == u"/netrep/login.do" && request.method == "POST") {
            loginPosted = QUrlQuery(QString::fromUtf8(request.body));
            if (loginPosted.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded).toUtf8() == user
                && loginPosted.queryItemValue(QStringLiteral("initpassword"), QUrl::FullyDecoded).toUtf8() == password)
                return {"200 OK", QStringLiteral("<html><body>欢迎使用</body></html>").toUtf8(),
                        {"Set-Cookie: sid=S1; Path=/"}};
            return {"200 OK", loginPage()};
        }
        if (path.endsWith(u"/importdata.jsp")) {
            if (!cookie)
                return {"200 OK", loginPage()};
            return page(QStringLiteral("<html><body><form action=\"upload.do\" method=\"post\" "
                                       "enctype=\"multipart/form-data\"><input type=\"hidden\" name=\"taskid\" "
                                       "value=\"77\"><input type=\"file\" name=\"uploadFile\">"
                                       "<input type=\"button\" id=\"btnUpload\" name=\"btnUpload\" value=\"上传\">"
                                       "</form></body></html>"));
        }
        if (path.endsWith(u"/upload.do") && request.method == "POST") {
            uploadBody = request.body;
            uploadType = request.headers.value("content-type");
            if (!cookie)
                return {"200 OK", loginPage()};
            switch (upload) {
            case Upload::Taken:
                return page(QStringLiteral("<html><body><p>导入完成</p></body></html>"));
            case Upload::Refused:
                return page(QStringLiteral("<html><head><title>导入</title></head><body><p>导入失败：任务不存在</p>"
                                           "</body></html>"));
            case Upload::Error:
                return {"500 Internal Server Error", "oops"};
            }
        }
        if (path.startsWith(u"/VRK_CSRW/classify")) {
            const QString code = path.mid(18).chopped(4);
            if (schemeLists.contains(code))
                return {"200 OK", schemeLists.value(code)};
        }
        if (files.contains(path))
            return {"200 OK", files.value(path)};
        return {"404 Not Found", "not found"};
    }
};

}  // namespace quorin::financeexchange::test
