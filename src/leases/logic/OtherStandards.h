#pragma once
// The other rent standards of a lease document ("其他租金标准"): stretches of its term with a rent
// of their own (zdqtbzmx: start, end, rent standard), entered one after the other in date order;
// the schedule generation reads them. The form lists a document's stretches, adds one at a time
// under the two date rules, removes any, and saves the list in place of the stored one.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "leases/logic/RentSchedule.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// "日期标准有误！": an end before the start.
QString BadStretchDatesText();
// "发现已设置租金标准中的最大结束日期大于现在的起始时间！": a start before the latest end listed.
QString OverlappingStretchText();

// A stretch as the form lists it: its texts.
struct StretchLine {
    QString startdate;
    QString enddate;
    QString zjprice;   // the rent standard as typed
    bool operator==(const StretchLine &) const = default;
};

// The document's stored stretches as the form loads them ({id, startdate, enddate, zjprice}, in
// the order they were written), when the scope reaches the document; none otherwise.
QList<QVariantMap> LoadOtherStandards(const db::Database &db, const UnitScope &scope, const QString &djh);
// The document's stored stretches as the schedule generation takes them (LeaseTerms::otherStandards),
// in the order they were entered.
QList<OtherRentStandard> StoredOtherStandards(const db::Database &db, const UnitScope &scope, const QString &djh);
// The loaded rows as the form lists them (the rent standard in its shortest form).
QList<StretchLine> StretchLinesOf(const QList<QVariantMap> &loaded);

// "添 加 标 准 ": the stretch from start to end (dates "YYYY-MM-DD") after the listed ones is
// refused with BadStretchDatesText() when it ends before it starts (the same day is a stretch),
// with OverlappingStretchText() when the greatest end listed (compared as text) is after its start
// (a start on that end is accepted), and at the rent standard's field when its text is no amount
// of money. Returns the day after the end, where the next stretch starts.
QString CheckNewStretch(const QList<StretchLine> &listed, const StretchLine &stretch);

// "确  定": the document's stored stretches (as the form loaded them) are replaced by the listed
// ones, each written with bz '0', in one transaction. Every rent standard is checked to be an
// amount of money and every date a calendar date before anything is deleted; rows another
// operator changed since they were loaded refuse the save. Returns the stretches as stored now
// (the rows the form keeps as loaded).
QList<QVariantMap> SaveOtherStandards(const db::Database &db, const UnitScope &scope, const QString &djh,
                                      const QList<QVariantMap> &loaded, const QList<StretchLine> &lines);

}  // namespace quorin::leases
