/*
 * Fits a freshly generated rent schedule to what is already saved for its document and lays it out
 * for display. LoadRentDetail first has CarryOverDeadlines put saved deadlines into the rows, then
 * sorts a copy by deadline and builds the grid's values and the three header texts. The field
 * names, the captions and the values of a row are matched by position alone, so a change to one
 * needs the same change to the other two. Nothing is written to the database.
 */
#include "leases/logic/RentDetail.h"

#include <QHash>
#include <algorithm>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "leases/logic/LeaseDocumentScope.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// How a period is matched: its start and end as stored.
QString PeriodKey(const QString &startdate, const QString &enddate)
{
    // The bar keeps the two dates apart. Dates are compared as text, so the same day written in
    // another form makes another key.
    return startdate + u'|' + enddate;
}

}  // namespace

void CarryOverDeadlines(const db::Database &db, const UnitScope &scope, const QString &djh, RentSchedule &schedule)
{
    if (schedule.rows.isEmpty() || djh.isEmpty())
        return;
    const SqlCondition reach = LeaseDocumentCondition(scope, u"zdzjmx.djh"_s);
    QHash<QString, QString> deadlines;
    for (const QVariantMap &item :
         db.rows(u"select startdate, enddate, jkqx from zdzjmx where djh=?"_s + reach.text + u" order by id"_s,
                 QVariantList{djh} + reach.params)) {
        const QString key = PeriodKey(SqlText(item.value(u"startdate"_s)), SqlText(item.value(u"enddate"_s)));
        // The items come by ascending id and the first one of a period wins: if items 5 and 9
        // cover the same period with deadlines 2024-01-05 and 2024-01-20, the row takes
        // 2024-01-05.
        if (!deadlines.contains(key))
            deadlines.insert(key, SqlText(item.value(u"jkqx"_s)));
    }
    for (ScheduleRow &row : schedule.rows) {
        const auto found = deadlines.constFind(PeriodKey(row.startdate, row.enddate));
        if (found != deadlines.constEnd())
            row.jkqx = *found;
    }
}

QStringList RentDetailFields()
{
    return {u"start"_s, u"code"_s,  u"name"_s,   u"startdate"_s, u"enddate"_s,  u"jkqx"_s, u"price"_s,
            u"zprice"_s, u"tprice"_s, u"hsprice"_s, u"hszprice"_s, u"hstprice"_s, u"bz"_s};
}

QStringList RentDetailCaptions()
{
    return {u"状态"_s,     u"资产编号"_s, u"资产名称"_s,     u"起租日期"_s,       u"止租日期"_s,
            u"缴款限期"_s, u"租金额"_s,   u"滞纳金额"_s,     u"调整金额"_s,       u"已核收租金额"_s,
            u"已核收滞纳金额"_s, u"已核收调整额"_s, u"备注"_s};
}

RentDetail LoadRentDetail(const db::Database &db, const UnitScope &scope, ShownSchedule shown)
{
    CarryOverDeadlines(db, scope, shown.djh, shown.schedule);
    // Sorted as a copy, because the span below needs the schedule's own order. A January row whose
    // deadline was moved to 2024-03-10 goes behind a February row due 2024-02-05; rows with equal
    // deadlines keep their order.
    QList<ScheduleRow> rows = shown.schedule.rows;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ScheduleRow &a, const ScheduleRow &b) { return a.jkqx < b.jkqx; });

    RentDetail detail;
    // a new schedule's items are all open, nothing charged or received on them yet
    const QVariant zero(0.0);
    for (const ScheduleRow &row : std::as_const(rows))
        detail.rows << QVariantList{u"未结清"_s, shown.code, shown.name, row.startdate, row.enddate, row.jkqx,
                                    row.price, zero, zero, zero, zero, zero, shown.bz};

    detail.asset = u"资    产："_s;
    detail.period = u"起止日期："_s;
    detail.rent = u"租金标准："_s;
    // Must come before the calls of first() and last(), which need a row. Without a document
    // number the grid's rows are still returned, under bare captions.
    if (rows.isEmpty() || shown.djh.isEmpty())
        return detail;
    detail.asset += shown.code + u"  "_s + shown.name;
    const SqlCondition units = scope.condition(u"dwbm"_s);
    const QVariantMap document = db.row(u"select startdate, enddate from ry_zdd where djh=?"_s + units.text,
                                        QVariantList{shown.djh} + units.params);
    // a lease not saved yet shows the span of the schedule it is being registered with
    const bool saved = !document.isEmpty();
    const QString start = saved ? SqlText(document.value(u"startdate"_s)) : shown.schedule.rows.first().startdate;
    const QString end = saved ? SqlText(document.value(u"enddate"_s)) : shown.schedule.rows.last().enddate;
    detail.period += start + u" 至 "_s + end;
    // The rent shown is that of the row with the earliest deadline, since these rows are the
    // sorted ones.
    detail.rent += NumberText(rows.first().price);
    return detail;
}

}  // namespace quorin::leases
