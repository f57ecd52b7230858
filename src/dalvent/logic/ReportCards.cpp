#include "dalvent/logic/ReportCards.h"

#include <QHash>
#include <QSet>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "dalvent/logic/PackageValues.h"
#include "dalvent/logic/UnitCards.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;
using assets::ExchangeCard;

namespace {

QList<ReportCardStep> makeCardSteps()
{
    return {
        {1, u"relics"_s, {2, {35, 36}, {u"86"_s, u"87"_s}}, true},
        {2, u"equipment"_s, {1, {18, 19}, {}}, true},
        {3, u"buildings"_s, {1, {12}, {}}, true},
        {4, u"land"_s, {1, {10}, {}}, false},
        {5, u"furniture"_s, {1, {30, 31}, {u"90"_s}}, true},
        {6, u"clothing"_s, {1, {30}, {u"91"_s}}, false},
        {7, u"things"_s, {1, {30}, {u"92"_s}}, false},
        {8, u"books"_s, {1, {28}, {u"85"_s}}, false},
        {9, u"relics"_s, {1, {28}, {u"86"_s, u"87"_s}}, false},
    };
}

}  // namespace

const QList<ReportCardStep> &ReportCardSteps()
{
    static const QList<ReportCardStep> steps = makeCardSteps();
    return steps;
}

QList<ExchangeCard> ReportCardsOf(const ReportCardStep &, const ReportRow &, const ReportStamp &, const ReportParts &)
{
    throw Refusal(u"尚未完成"_s);
}

ReportCardsResult ConvertReportCards(const db::Database &, const db::Database &, const Session &,
                                     const ReportCardsRequest &)
{
    throw Refusal(u"尚未完成"_s);
}

QString OlderSheetClass(int)
{
    return {};
}

ExchangeCard OlderSheetCard(const QString &, bool, const ReportRow &)
{
    throw Refusal(u"尚未完成"_s);
}

int ConvertOlderSheets(const db::Database &, const db::Database &, const Session &, const OlderSheetsRequest &)
{
    throw Refusal(u"尚未完成"_s);
}

}  // namespace quorin::dalvent
