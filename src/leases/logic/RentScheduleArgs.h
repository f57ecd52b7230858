#pragma once
// The schedule a registration has just generated, handed to the form that shows it (the rent
// detail) through the command's arguments: the schedule lives in the registration form's memory,
// never in a table the workstations share, so it travels as a value.

#include <QString>
#include <QVariantMap>

#include "leases/logic/RentSchedule.h"

namespace quorin::leases {

// The schedule with what every one of its rows carries of the document and its leased item.
struct ShownSchedule {
    QString djh;    // document number
    QString code;   // leased asset's code
    QString name;   // leased asset's name
    QString bz;     // the item's remark
    RentSchedule schedule;
};

// The command's arguments: {djh, code, name, bz, total, contractAmount, rows: [{startdate, enddate,
// jkqx, price, zhtprice}, ...]}.
QVariantMap ScheduleArgs(const ShownSchedule &shown);
// The schedule back from the arguments; missing values are empty (no rows without "rows").
ShownSchedule ShownScheduleOf(const QVariantMap &args);

}  // namespace quorin::leases
