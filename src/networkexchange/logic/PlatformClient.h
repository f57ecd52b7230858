#pragma once
// The provincial supervision platform's web service, as the exchange speaks it: an HTTP GET of the
// base address + "WebService.asmx/" + operation + "?" + query, whose answer is a serialised data
// set. The platform takes SQL text in its queries; every value placed in that text is quoted with
// its quotes doubled (quoted), and every query value is percent-encoded as UTF-8, so the platform
// receives texts and values unchanged.
//
// The login's select holds the password, and a URL's query is kept in the logs of every server
// and proxy on the way: the login posts its query as a form instead (the web service takes a
// form of the same fields at the same address as it takes a GET). A platform set up to take GETs
// only answers the form with an HTTP error, and is then asked by the GET it takes. No URL is ever
// put into a message.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>

#include "core/data/Refusal.h"
#include "core/util/XmlTable.h"

namespace quorin::networkexchange {

// The request did not get an answer (no connection, an HTTP error, no answer within the time, an
// answer past its cap). reason() is the fetch's own text, which never names the URL.
class PlatformUnreachable : public std::runtime_error {
public:
    explicit PlatformUnreachable(const QString &reason)
        : std::runtime_error(reason.toStdString()), m_reason(reason)
    {
    }
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// The answer passed its read budget: refused with the budget's message, which names the answer
// ("监管网平台的回答") and the limit passed. Nothing of the answer is used.
class PlatformAnswerRefused : public Refusal {
public:
    using Refusal::Refusal;
};

// One request: a GET of the URL, or, with a form, a POST of it to the URL (the form's fields
// encoded as a query is).
struct PlatformRequest {
    QUrl url;
    QByteArray form;
};

// What a request got: the answer's body, or why there is none (the fetch's own text) and the
// HTTP status when the server answered with an error (0 when no answer came).
struct PlatformFetched {
    bool ok = false;
    QByteArray body;
    QString error;
    int status = 0;
};

class PlatformClient {
public:
    using Fetch = std::function<PlatformFetched(const PlatformRequest &)>;

    // baseUrl: the address box's text, which ends with "/". Without a fetch, HttpSession with an
    // answer's cap (DataSetLimits) and 30 s.
    explicit PlatformClient(QString baseUrl, Fetch fetch = {});
    const QString &baseUrl() const { return m_baseUrl; }

    // "SZReturnDataSet?sql=": a select. std::nullopt: the answer is no data set. Throws
    // PlatformUnreachable, and PlatformAnswerRefused for an answer past its budget.
    std::optional<DataSet> returnDataSet(const QString &sql) const;
    // The same select posted as a form ("sql=" in the body): a select that holds a secret (the
    // login's password). A platform that answers the form with an HTTP error is asked by a GET.
    std::optional<DataSet> returnDataSetPosted(const QString &sql) const;
    // "SZExecuteScalar?strSQL=": a statement; the answer's first field tells "-1" for a failure.
    std::optional<DataSet> executeScalar(const QString &sql) const;
    // "SZCzInserSql?" with the keys and values in order: one declaration item.
    std::optional<DataSet> insertItem(const QList<QPair<QString, QString>> &query) const;

    // The value as an SQL text literal: in quotes, its quotes doubled. That is all the platform's
    // database needs (SQL Server, behind the platform's ASP.NET service, as every database of
    // this exchange): inside a quoted literal only a quote ends the text and a doubled one stands
    // for itself, a backslash is an ordinary character, and the value reaches the service as
    // typed (the query percent-encoded as UTF-8, its text Unicode there), so no character of a
    // value can end the literal early or be read as SQL. The platform takes SQL text, not
    // parameters: there is nothing to bind.
    static QString quoted(const QString &value);
    // "key=value&key=value": keys as they stand, values percent-encoded as UTF-8 (every byte but the
    // unreserved characters).
    static QByteArray query(const QList<QPair<QString, QString>> &pairs);

private:
    std::optional<DataSet> request(const char *operation, const QByteArray &query, bool posted = false) const;
    std::optional<DataSet> answerOf(const QByteArray &body) const;

    QString m_baseUrl;
    Fetch m_fetch;
};

// The first record's text of the field at the position (the select's column order); empty when the
// answer has no such record or field.
QString FirstRecordField(const DataSet &answer, int field);

// "*" for an empty text, the trimmed text otherwise (a text of blanks gives an empty text).
QString StarIfEmpty(const QString &text);

// How far an approval state has come: "等待主管审核" 2; "等待管理局审批" and "主管审核不通过" 3;
// "审核通过" and "管理局审核不通过" 4; any other text 0.
int StateRank(const QString &state);

}  // namespace quorin::networkexchange
