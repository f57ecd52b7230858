#pragma once
// The rent detail of a schedule just generated ("租金明细表"), before the lease is saved: the
// payment deadlines of the document's saved rent items are carried over to the generated rows of
// the same periods, so that regenerating a saved lease keeps deadlines set or moved earlier.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "leases/logic/RentScheduleArgs.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// Gives every row of the schedule whose period (startdate and enddate, compared as stored text)
// has a saved rent item of the document the deadline (jkqx) of the first such item (by id: the
// schedule's rows were written before the particular amounts); rows of new periods keep their
// generated deadline. The saved items are read only when the document lies in the scope (a
// document not saved yet has none). The rows keep their order.
void CarryOverDeadlines(const db::Database &db, const UnitScope &scope, const QString &djh, RentSchedule &schedule);

// What the form shows of a schedule: the header texts (Label1 "资    产：code  name", Label2
// "起止日期：start 至 end" of the saved document, Label5 "租金标准：price" of the first row; the
// captions alone without a row) and the rows in ascending order of deadline, each with a value per
// field of RentDetailFields() (the amounts as numbers).
struct RentDetail {
    QString asset;    // Label1
    QString period;   // Label2
    QString rent;     // Label5
    QList<QVariantList> rows;
};
// The grid's fields, as a rent item names them: start, code, name, startdate, enddate, jkqx, price,
// zprice, tprice, hsprice, hszprice, hstprice, bz.
QStringList RentDetailFields();
// Their captions: "状态", "资产编号", "资产名称", "起租日期", "止租日期", "缴款限期", "租金额",
// "滞纳金额", "调整金额", "已核收租金额", "已核收滞纳金额", "已核收调整额", "备注".
QStringList RentDetailCaptions();
// Carries the saved deadlines over (CarryOverDeadlines) and lays the schedule out for the form; the
// document's dates are read under the scope (for a document not saved yet, the schedule's span).
RentDetail LoadRentDetail(const db::Database &db, const UnitScope &scope, ShownSchedule shown);

}  // namespace quorin::leases
