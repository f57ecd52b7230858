/*
 * Turns the exchange's SQL texts and field pairs into web service requests and reads the answers
 * back as data sets. The public calls encode their arguments with query and hand them to request,
 * which fetches through m_fetch and passes the body to answerOf. A fetch without an answer and an
 * answer past its limits become two different exceptions, while an empty optional means the body
 * was no data set. The free functions below serve callers that read answers and compare approval
 * states.
 */
#include "networkexchange/logic/PlatformClient.h"

#include "core/util/HttpFetch.h"
#include "core/util/ReadBudget.h"
#include "workflow/logic/Declarations.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFetchMillis = 30'000;

PlatformFetched FetchAnswer(const PlatformRequest &request)
{
    HttpSession session;
    PlatformFetched fetched;
    const qint64 cap = DataSetLimits().bytesRead;
    // The form alone decides the method: an empty one makes the request a GET.
    fetched.ok = request.form.isEmpty()
                     ? session.get(request.url, &fetched.body, cap, kFetchMillis, &fetched.error)
                     : session.post(request.url, QByteArrayLiteral("application/x-www-form-urlencoded"), request.form,
                                    &fetched.body, cap, kFetchMillis, &fetched.error);
    if (!fetched.ok)
        fetched.status = session.lastStatus();
    return fetched;
}

}  // namespace

PlatformClient::PlatformClient(QString baseUrl, Fetch fetch)
    : m_baseUrl(std::move(baseUrl)), m_fetch(fetch ? std::move(fetch) : Fetch(FetchAnswer))
{
}

// The query must already be percent-encoded: it is joined to the address as bytes and parsed with
// fromEncoded, or sent unchanged as the form.
std::optional<DataSet> PlatformClient::request(const char *operation, const QByteArray &query, bool posted) const
{
    const QByteArray address = QUrl(m_baseUrl).toEncoded() + "WebService.asmx/" + operation;
    const PlatformRequest get{QUrl::fromEncoded(address + '?' + query), {}};
    PlatformFetched fetched = m_fetch(posted ? PlatformRequest{QUrl::fromEncoded(address), query} : get);
    // a platform that takes GETs only refuses the form with an HTTP error: it is asked as it takes
    if (posted && !fetched.ok && fetched.status >= 400)
        fetched = m_fetch(get);
    // A status of 0, as for a lost connection, skips the second request and ends here at once.
    if (!fetched.ok)
        throw PlatformUnreachable(fetched.error);
    return answerOf(fetched.body);
}

std::optional<DataSet> PlatformClient::answerOf(const QByteArray &body) const
{
    ReadBudget budget(u"监管网平台的回答"_s, DataSetLimits());
    try {
        return ReadDataSet(body, budget);
    } catch (const ReadLimitError &e) {
        throw PlatformAnswerRefused(e.message());
    }
}

std::optional<DataSet> PlatformClient::returnDataSet(const QString &sql) const
{
    return request("SZReturnDataSet", query({{u"sql"_s, sql}}));
}

std::optional<DataSet> PlatformClient::returnDataSetPosted(const QString &sql) const
{
    return request("SZReturnDataSet", query({{u"sql"_s, sql}}), true);
}

std::optional<DataSet> PlatformClient::executeScalar(const QString &sql) const
{
    return request("SZExecuteScalar", query({{u"strSQL"_s, sql}}));
}

std::optional<DataSet> PlatformClient::insertItem(const QList<QPair<QString, QString>> &pairs) const
{
    return request("SZCzInserSql", query(pairs));
}

QString PlatformClient::quoted(const QString &value)
{
    QString text = value;
    return u'\'' + text.replace(u'\'', u"''"_s) + u'\'';
}

// Encoding each value keeps its own separators from splitting the pair: sql with "a&b" gives
// sql=a%26b.
QByteArray PlatformClient::query(const QList<QPair<QString, QString>> &pairs)
{
    QByteArray out;
    for (const auto &pair : pairs) {
        if (!out.isEmpty())
            out += '&';
        out += pair.first.toUtf8() + '=' + pair.second.toUtf8().toPercentEncoding();
    }
    return out;
}

QString FirstRecordField(const DataSet &answer, int field)
{
    return answer.value(0, field);
}

QString StarIfEmpty(const QString &text)
{
    return text.isEmpty() ? u"*"_s : text.trimmed();
}

// ExchangeWithPlatform takes the platform's state only when the local rank is lower: 2 here
// against 4 there is taken. Differing states of equal rank, such as Approved and RefusedByBureau,
// send the local one.
int StateRank(const QString &state)
{
    using namespace workflow::DeclarationState;
    if (state == AwaitingSupervisor)
        return 2;
    if (state == AwaitingBureau || state == RefusedBySupervisor)
        return 3;
    if (state == Approved || state == RefusedByBureau)
        return 4;
    return 0;
}

}  // namespace quorin::networkexchange
