/*
 * Packs a generated schedule into a nested map of plain values and rebuilds it from one; both
 * directions spell the keys out separately, so a key renamed on one side only comes back as an
 * empty text or 0, with no error.
 */
#include "leases/logic/RentScheduleArgs.h"

#include <QVariantList>

namespace quorin::leases {

using namespace Qt::StringLiterals;

QVariantMap ScheduleArgs(const ShownSchedule &shown)
{
    QVariantList rows;
    for (const ScheduleRow &row : shown.schedule.rows)
        rows << QVariantMap{{u"startdate"_s, row.startdate},
                            {u"enddate"_s, row.enddate},
                            {u"jkqx"_s, row.jkqx},
                            {u"price"_s, row.price},
                            {u"zhtprice"_s, row.zhtprice}};
    return {{u"djh"_s, shown.djh},
            {u"code"_s, shown.code},
            {u"name"_s, shown.name},
            {u"bz"_s, shown.bz},
            {u"total"_s, shown.schedule.total},
            {u"contractAmount"_s, shown.schedule.contractAmount},
            {u"rows"_s, rows}};
}

ShownSchedule ShownScheduleOf(const QVariantMap &args)
{
    ShownSchedule shown;
    shown.djh = args.value(u"djh"_s).toString();
    shown.code = args.value(u"code"_s).toString();
    shown.name = args.value(u"name"_s).toString();
    shown.bz = args.value(u"bz"_s).toString();
    // The two sums are taken as they were sent, not added up again from the rows, so whoever
    // changes a row in the arguments must change them too.
    shown.schedule.total = args.value(u"total"_s).toDouble();
    shown.schedule.contractAmount = args.value(u"contractAmount"_s).toDouble();
    const QVariantList rows = args.value(u"rows"_s).toList();
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        // Filled by position: the values must follow the order in which ScheduleRow declares its
        // fields.
        shown.schedule.rows << ScheduleRow{row.value(u"startdate"_s).toString(), row.value(u"enddate"_s).toString(),
                                           row.value(u"jkqx"_s).toString(), row.value(u"price"_s).toDouble(),
                                           row.value(u"zhtprice"_s).toDouble()};
    }
    return shown;
}

}  // namespace quorin::leases
