/*
 * Provides the list of task schemes to choose from: a built-in general one, followed by those a
 * finance server names in a text answer. LoadTaskSchemes builds the address, fetches the answer
 * and has it parsed, and reports trouble as text in the listing, so the general scheme remains
 * available.
 */
#include "financeexchange/logic/SchemeList.h"

#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "core/util/HttpFetch.h"
#include "financeexchange/logic/FinanceServer.h"

namespace quorin::financeexchange {

namespace {

// A scheme list names a few dozen schemes.
constexpr qint64 kSchemeListBytes = 256 * 1024;
constexpr int kMostSchemes = 1000;

const QString kFetchFailed = QStringLiteral("获取任务失败！");

}  // namespace

TaskScheme GeneralTaskScheme()
{
    return {QStringLiteral("岭东省财政通用任务方案"), ProgramPath(QStringLiteral("LDTY.xml"))};
}

// The answer is a flat run of tab-separated pairs. An answer containing "错误" anywhere refuses as a
// whole, while an empty one is a valid list without schemes.
QList<TaskScheme> ParseSchemeList(const QByteArray &answer)
{
    const QString text = ServerPageText(answer.left(kSchemeListBytes)).trimmed();
    if (text.contains(QStringLiteral("错误")))
        throw Refusal(kFetchFailed);
    QList<TaskScheme> schemes;
    if (text.isEmpty())
        return schemes;
    const QStringList items = text.split(u'\t');
    // Stepping by two with i + 1 in range drops an unpaired last item: three items give one
    // scheme.
    for (qsizetype i = 0; i + 1 < items.size() && schemes.size() < kMostSchemes; i += 2)
        schemes << TaskScheme{items[i].trimmed(), items[i + 1].trimmed()};
    return schemes;
}

QString SchemeServer()
{
    return ReadIniStr({}, QStringLiteral("财政服务器"), QStringLiteral("任务方案地址")).trimmed();
}

QUrl SchemeListUrl(const QString &server, const QString &relation)
{
    QString base = server.trimmed();
    // Removes all trailing slashes, so the path appended below starts with exactly one.
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + QStringLiteral("/VRK_CSRW/classify") + QString::fromLatin1(QUrl::toPercentEncoding(relation))
                + QStringLiteral(".txt"));
}

SchemeListing LoadTaskSchemes(const QString &server, const QString &relation, int timeoutMs)
{
    SchemeListing listing;
    listing.schemes << GeneralTaskScheme();
    // No configured server is no failure: the listing holds just the general scheme and an empty
    // message.
    if (server.trimmed().isEmpty())
        return listing;
    QByteArray answer;
    QString error;
    if (!FetchUrlBytes(SchemeListUrl(server, relation), &answer, kSchemeListBytes, timeoutMs, &error)) {
        listing.failure = kFetchFailed + QStringLiteral("\r\r") + error;
        return listing;
    }
    try {
        // Parsing throws before anything is appended, so the general scheme stays alone in the
        // list.
        listing.schemes << ParseSchemeList(answer);
    } catch (const Refusal &refusal) {
        listing.failure = refusal.message();
    }
    return listing;
}

}  // namespace quorin::financeexchange
