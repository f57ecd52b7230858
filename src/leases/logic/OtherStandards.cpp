/*
 * Loads a lease document's rent stretches from zdqtbzmx, checks a new one against those listed and
 * replaces the stored set with an edited list. ReadStretches is the one query behind loading, the
 * comparison before a save and the rows returned after it, so that these hold the same columns in
 * the same order. CheckNewStretch works on the form's lines alone, without the database. The rows
 * loaded first, or returned by the last save, must be handed back with the next save, which is
 * refused when they no longer match what is stored.
 */
#include "leases/logic/OtherStandards.h"

#include <QDate>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "leases/logic/LeaseDocumentScope.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

const FieldName kStart{u"startdate"_s, u"起始时间"_s};
const FieldName kEnd{u"enddate"_s, u"终止日期"_s};
const FieldName kRent{u"Edit3"_s, u"租金标准"_s};

QList<QVariantMap> ReadStretches(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    const SqlCondition reach = LeaseDocumentCondition(scope, u"zdqtbzmx.djh"_s);
    // The scope's condition stands after djh=?, so its parameters must follow djh in the list.
    return db.rows(u"select id, startdate, enddate, zjprice from zdqtbzmx where djh=?"_s + reach.text + u" order by id"_s,
                   QVariantList{djh} + reach.params);
}

}  // namespace

QString BadStretchDatesText()
{
    return u"日期标准有误！"_s;
}

QString OverlappingStretchText()
{
    return u"发现已设置租金标准中的最大结束日期大于现在的起始时间！"_s;
}

QList<QVariantMap> LoadOtherStandards(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    if (djh.trimmed().isEmpty())
        return {};
    return ReadStretches(db, scope, djh);
}

QList<OtherRentStandard> StoredOtherStandards(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    QList<OtherRentStandard> stretches;
    // A null rent standard counts as 0 here, whereas StretchLinesOf shows it as an empty text.
    for (const QVariantMap &row : LoadOtherStandards(db, scope, djh))
        stretches << OtherRentStandard{SqlText(row.value(u"startdate"_s)), SqlText(row.value(u"enddate"_s)),
                                       row.value(u"zjprice"_s).toDouble()};
    return stretches;
}

QList<StretchLine> StretchLinesOf(const QList<QVariantMap> &loaded)
{
    QList<StretchLine> lines;
    for (const QVariantMap &row : loaded)
        lines << StretchLine{SqlText(row.value(u"startdate"_s)), SqlText(row.value(u"enddate"_s)),
                             row.value(u"zjprice"_s).isNull() ? QString() : NumberText(row.value(u"zjprice"_s).toDouble())};
    return lines;
}

QString CheckNewStretch(const QList<StretchLine> &listed, const StretchLine &stretch)
{
    const QDate start = QDate::fromString(CheckedDate(stretch.startdate, kStart, EmptyDate::Refused), Qt::ISODate);
    const QDate end = QDate::fromString(CheckedDate(stretch.enddate, kEnd, EmptyDate::Refused), Qt::ISODate);
    if (end < start)
        throw Refusal(BadStretchDatesText(), kEnd.column);
    QString latestEnd;
    for (const StretchLine &line : listed)
        latestEnd = qMax(latestEnd, line.enddate);
    // ISO dates compare as text in calendar order: with 2024-06-30 as the latest end listed, a
    // start of 2024-06-29 is refused and 2024-06-30 passes. With nothing listed latestEnd is
    // empty, which sorts before any date.
    if (latestEnd > start.toString(Qt::ISODate))
        throw Refusal(OverlappingStretchText(), kStart.column);
    // refused here, at its field, rather than at the save among the lines listed
    CheckedAmount(stretch.zjprice, kRent);
    // An end of 2024-06-30 gives 2024-07-01.
    return end.addDays(1).toString(Qt::ISODate);
}

QList<QVariantMap> SaveOtherStandards(const db::Database &db, const UnitScope &scope, const QString &djh,
                                      const QList<QVariantMap> &loaded, const QList<StretchLine> &lines)
{
    if (djh.trimmed().isEmpty())
        throw Refusal(u"请先填写租赁单据号！"_s);
    // every line is checked before the stored stretches go
    QList<QVariantList> rows;
    for (const StretchLine &line : lines)
        rows << QVariantList{djh, CheckedDate(line.startdate, kStart, EmptyDate::Refused),
                             CheckedDate(line.enddate, kEnd, EmptyDate::Refused), CheckedAmount(line.zjprice, kRent),
                             u"0"_s};

    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireLeaseDocument(db, scope, djh);
    RequireStillAsLoaded(db, RunKey{u"其他租金标准"_s, {}, djh}, loaded, [&] { return ReadStretches(db, scope, djh); });
    // Goes by djh alone, so the document and the loaded rows must have been checked first.
    db.execute(u"delete from zdqtbzmx where djh=?"_s, {djh});
    db::BatchInsert batch =
        db.batchInsert(u"zdqtbzmx"_s, {u"djh"_s, u"startdate"_s, u"enddate"_s, u"zjprice"_s, u"bz"_s});
    for (const QVariantList &row : std::as_const(rows))
        batch.add(row);
    batch.finish();
    // The insert names no id, so the rows are read again: the ids in `loaded` belong to the
    // deleted rows and cannot serve the next save's comparison.
    const QList<QVariantMap> stored = ReadStretches(db, scope, djh);
    tx.commit();
    return stored;
}

}  // namespace quorin::leases
