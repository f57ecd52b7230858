/*
 * Completes existing disposal rows from a package's disposal documents.
 * ReceiveDisposalConfirmations reads the head and item tables, joins them, gives each joined
 * record its class and hands the list to ApplyDisposalConfirmations within one writing
 * transaction. The class decides through ConfirmationKinds which kinds' tables are tried, and each
 * record is checked for all its kinds before the first update. The statements are updates and
 * insert nothing, so the cards' disposal rows must be there beforehand.
 */
#include "financeexchange/logic/OfflineConfirmations.h"

#include <QDate>
#include <QHash>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financeexchange/logic/OfflinePackage.h"
#include "financeexchange/logic/OfflineReceive.h"
#include "financeexchange/logic/OfflineValues.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

// Indexes the heads by trimmed identifier, then walks the items. Where two heads share an
// identifier the first one counts. The index holds pointers into `heads`, so that list must stay
// unchanged while the items are joined.
QList<DisposalConfirmation> JoinDisposalDocuments(const QList<DisposalHead> &heads, const QList<DisposalItem> &items)
{
    QHash<QString, const DisposalHead *> byId;
    for (const DisposalHead &h : heads)
        if (!h.id.trimmed().isEmpty() && !byId.contains(h.id.trimmed()))
            byId.insert(h.id.trimmed(), &h);
    QList<DisposalConfirmation> joined;
    for (const DisposalItem &i : items) {
        // A missing key gives a null pointer. An item with a blank master also ends here, because
        // blank identifiers were kept out of the index.
        const DisposalHead *h = byId.value(i.head.trimmed());
        if (!h)
            continue;
        DisposalConfirmation c;
        c.card = i.card.trimmed();
        c.cardSort = h->cardSort.trimmed();
        // Ten characters keep the day and drop a time: "2023-05-06 00:00:00" becomes "2023-05-06",
        // which the ISO check in ApplyDisposalConfirmations accepts.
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
    // Class 0 lands here too, and the caller counts an empty list as a card type without a class.
    return {};
}

// Works in two passes per confirmation: build and check the values of every kind, then run the
// updates. Only a Refusal from the first pass is caught here; an error from an update leaves the
// function, so the caller's transaction must cover the whole list.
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
        // a document of no date leaves the day the card step wrote; another text is no day
        const bool dated = !c.date.isEmpty();
        if (dated && !QDate::fromString(c.date, Qt::ISODate).isValid()) {
            ++counts.badDate;
            continue;
        }
        const std::optional<double> appraised = FigureIn(c.appraised);
        const std::optional<double> proceeds = FigureIn(c.proceeds);
        // Both amounts must be figures. With one missing, the other amount, the approval and the
        // remark are left out as well, and only the date is written.
        const bool full = appraised && proceeds;
        // Neither a date nor a pair of amounts: there is nothing to set, and no counter is raised.
        if (!full && !dated)
            continue;
        // each kind's completion, its values checked as every received row is before any is written
        struct Completion {
            const AssetKind *kind;
            QStringList columns;
            QVariantList values;
        };
        QList<Completion> completions;
        try {
            for (const QString &key : kinds) {
                const AssetKind &k = KindOf(key);
                // Without an identifier column the update could not pick out the card's row.
                if (!k.hasDisposals() || k.disposals.identifierColumn.isEmpty())
                    continue;
                Completion completion{&k, {}, {}};
                // Skips a value the kind has no column for. Names and values are appended
                // together, so the n-th placeholder of the update matches the n-th value.
                const auto set = [&completion](const QString &column, const QVariant &value) {
                    if (!column.isEmpty()) {
                        completion.columns << column;
                        completion.values << value;
                    }
                };
                if (dated)
                    set(k.exchange.disposalDate, c.date);
                if (full) {
                    set(k.exchange.disposalFile, c.approval);
                    set(k.exchange.disposalRemark, c.remark);
                    set(k.disposals.appraised, *appraised);
                    set(k.disposals.proceeds, *proceeds);
                }
                // An empty set list would make the update invalid SQL.
                if (completion.columns.isEmpty())
                    continue;
                CheckReceivedRow(k.disposals.table, completion.columns, completion.values,
                                 ReceivedRow{{}, 0, u"卡片%1"_s.arg(c.card)});
                completions << completion;
            }
        } catch (const Refusal &refusal) {
            // Drops the completions gathered so far: if the books values pass and the relics
            // values are refused, neither table is touched.
            counts.refused << refusal.message();
            continue;
        }
        // Counted after the checks, so a refused confirmation does not also appear as date only. A
        // confirmation that is not full must have a date to get this far.
        if (!full)
            ++counts.dateOnly;
        for (const Completion &completion : std::as_const(completions)) {
            const AssetDisposals &d = completion.kind->disposals;
            QStringList sets;
            for (const QString &column : completion.columns)
                sets << column + u"=?"_s;
            // Conditions are added in the order their values are bound: identifier, kind value,
            // unit scope. The kind condition applies to tables that have a kind column.
            SqlCondition where{u" where "_s + d.identifierColumn + u"=?"_s, {c.card}};
            if (!d.kindColumn.isEmpty())
                where += SqlCondition{u" and "_s + d.kindColumn + u"=?"_s, {d.kindValue}};
            where += scope.condition(d.unitColumn);
            // The set placeholders come before those of the condition, so the completion's values
            // must be bound first. The sum runs over all kinds tried, so it counts rows and not
            // confirmations.
            counts.rows += db.execute(u"update "_s + d.table + u" set "_s + sets.join(u", "_s) + where.text,
                                      completion.values + where.params);
        }
    }
    return counts;
}

ReceiveResult ReceiveDisposalConfirmations(const db::Database &db, const Session &session,
                                           const OfflinePackage &package, const ReceiveProgressFn &progress)
{
    ReceiveResult result;
    const QStringList headFiles = package.filesWith(u"GD_AssetDisMOF_H");
    const QStringList itemFiles = package.filesWith(u"GD_AssetDisMOF_I");
    // a package without disposal documents has nothing to confirm
    if (headFiles.isEmpty() || itemFiles.isEmpty())
        return result;

    // every file of either tag, read whole before the join (the documents are few)
    QList<DisposalHead> heads;
    for (const QString &file : headFiles) {
        if (progress)
            progress({u"正在准备资产报废库"_s, 0, 0, file});
        // The columns are asked for in the member order of DisposalHead, which is filled by
        // position; a change to one needs the same change to the other.
        PackageTableReader reader(package, file, {u"G_ID"_s, u"CARDSORTID"_s, u"CONFIRMDATE"_s, u"PIZWH"_s});
        while (reader.next())
            heads << DisposalHead{reader.value(0), reader.value(1), reader.value(2), reader.value(3)};
    }
    QList<DisposalItem> items;
    for (const QString &file : itemFiles) {
        if (progress)
            progress({u"正在准备资产报废库"_s, 0, 0, file});
        // Same rule as for the heads: ORGNVALUE is third and fills `value`, ZHANGMJZ is fourth and
        // fills `bookValue`.
        PackageTableReader reader(package, file,
                                  {u"MASTERGUID"_s, u"CARDGUID"_s, u"ORGNVALUE"_s, u"ZHANGMJZ"_s, u"REMARK"_s});
        while (reader.next())
            items << DisposalItem{reader.value(0), reader.value(1), reader.value(2), reader.value(3), reader.value(4)};
    }
    QList<DisposalConfirmation> confirmations = JoinDisposalDocuments(heads, items);
    // Must come before the apply step, which reads the class. A result that is no number turns
    // into 0 and is reported as an unknown card type.
    for (DisposalConfirmation &c : confirmations)
        c.elevenClass = CardTypeToClass11(c.cardSort).toInt();

    // Opened after the files are read and joined, so the parsing does not take place inside a
    // writing transaction.
    db::Transaction t(db, db::TransactionStart::Writing);
    // the rows a confirmation completes are found by the card's identifier in any unit of the
    // operator's: the run is serialised over every unit
    LockRun(db, {kOfflineReceiveRun, {}, {}});
    const ConfirmationCounts counts = ApplyDisposalConfirmations(db, session.unitScopeOfVisibleUnits(), confirmations);
    t.commit();
    result.confirmations = counts.rows;
    if (counts.dateOnly > 0)
        result.notes << u"处置确认金额不是数值，只写入处置日期：%1条"_s.arg(counts.dateOnly);
    if (counts.badDate > 0)
        result.notes << u"处置确认日期有误，未写入：%1条"_s.arg(counts.badDate);
    if (counts.noClass > 0)
        result.notes << u"处置确认的卡片类型未知，未写入：%1条"_s.arg(counts.noClass);
    // The count is filled in first and the messages last, so a "%1" within a message is not taken
    // for a placeholder.
    if (!counts.refused.isEmpty())
        result.notes << u"处置确认的数据有误，未写入：%1条：%2"_s.arg(counts.refused.size()).arg(ShortList(counts.refused, 10, u"；"_s));
    return result;
}

}  // namespace quorin::financeexchange
