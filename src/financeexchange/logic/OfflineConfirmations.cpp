#include "financeexchange/logic/OfflineConfirmations.h"

#include <QDate>
#include <QHash>

#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

QList<DisposalConfirmation> JoinDisposalDocuments(const QList<DisposalHead> &heads, const QList<DisposalItem> &items)
{
    QHash<QString, const DisposalHead *> byId;
    for (const DisposalHead &h : heads)
        if (!h.id.trimmed().isEmpty() && !byId.contains(h.id.trimmed()))
            byId.insert(h.id.trimmed(), &h);
    QList<DisposalConfirmation> joined;
    for (const DisposalItem &i : items) {
        const DisposalHead *h = byId.value(i.head.trimmed());
        if (!h)
            continue;
        DisposalConfirmation c;
        c.card = i.card.trimmed();
        c.cardSort = h->cardSort.trimmed();
        c.date = h->confirmDate.trimmed().left(10);
        c.approval = h->approval.trimmed();
        c.remark = i.remark.trimmed();
        c.appraised = i.bookValue.trimmed();
        c.proceeds = i.value.trimmed();
        joined << c;
    }
    return joined;
}

QStringList ConfirmationKinds(int elevenClass)
{
    if (elevenClass == 1)
        return {u"land"_s};
    if (elevenClass == 2)
        return {u"buildings"_s};
    if (elevenClass >= 3 && elevenClass <= 9)
        return {u"equipment"_s};
    if (elevenClass == 10)
        return {u"books"_s, u"relics"_s};
    if (elevenClass == 11)
        return {u"furniture"_s, u"clothing"_s, u"things"_s};
    return {};
}

ConfirmationCounts ApplyDisposalConfirmations(const db::Database &db, const UnitScope &scope,
                                              const QList<DisposalConfirmation> &confirmations)
{
    ConfirmationCounts counts;
    for (const DisposalConfirmation &c : confirmations) {
        const QStringList kinds = ConfirmationKinds(c.elevenClass);
        if (kinds.isEmpty()) {
            ++counts.noClass;
            continue;
        }
        if (!QDate::fromString(c.date, Qt::ISODate).isValid()) {
            ++counts.badDate;
            continue;
        }
        const std::optional<double> appraised = FigureIn(c.appraised);
        const std::optional<double> proceeds = FigureIn(c.proceeds);
        const bool full = appraised && proceeds;
        if (!full)
            ++counts.dateOnly;
        for (const QString &key : kinds) {
            const AssetKind &k = KindOf(key);
            if (!k.hasDisposals() || k.disposals.identifierColumn.isEmpty() || k.exchange.disposalDate.isEmpty())
                continue;
            QStringList sets{k.exchange.disposalDate + u"=?"_s};
            QVariantList params{c.date};
            const auto set = [&sets, &params](const QString &column, const QVariant &value) {
                if (!column.isEmpty()) {
                    sets << column + u"=?"_s;
                    params << value;
                }
            };
            if (full) {
                set(k.exchange.disposalFile, c.approval);
                set(k.exchange.disposalRemark, c.remark);
                set(k.disposals.appraised, *appraised);
                set(k.disposals.proceeds, *proceeds);
            }
            SqlCondition where{u" where "_s + k.disposals.identifierColumn + u"=?"_s, {c.card}};
            if (!k.disposals.kindColumn.isEmpty())
                where += SqlCondition{u" and "_s + k.disposals.kindColumn + u"=?"_s, {k.disposals.kindValue}};
            where += scope.condition(k.disposals.unitColumn);
            counts.rows += db.execute(u"update "_s + k.disposals.table + u" set "_s + sets.join(u", "_s) + where.text,
                                      params + where.params);
        }
    }
    return counts;
}

}  // namespace quorin::financeexchange
