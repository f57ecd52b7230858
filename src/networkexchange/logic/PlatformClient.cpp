#include "networkexchange/logic/PlatformClient.h"

#include "core/util/HttpFetch.h"
#include "core/util/ReadBudget.h"
#include "workflow/logic/Declarations.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFetchMillis = 30'000;

bool FetchAnswer(const QUrl &url, QByteArray *body, QString *error)
{
    return FetchUrlBytes(url, body, DataSetLimits().bytesRead, kFetchMillis, error);
}

}  // namespace

PlatformClient::PlatformClient(QString baseUrl, Fetch fetch)
    : m_baseUrl(std::move(baseUrl)), m_fetch(fetch ? std::move(fetch) : Fetch(FetchAnswer))
{
}

std::optional<DataSet> PlatformClient::request(const char *operation, const QByteArray &query) const
{
    const QUrl url = QUrl::fromEncoded(QUrl(m_baseUrl).toEncoded() + "WebService.asmx/" + operation + '?' + query);
    QByteArray body;
    QString error;
    if (!m_fetch(url, &body, &error))
        throw PlatformUnreachable(error);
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
