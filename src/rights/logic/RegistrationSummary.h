#pragma once
// The registration's runs over many units: the summary of a summary unit's registration from its
// children's, with the two checks before it, and the repair that refills the declared totals of a
// year from the balance sheets and the fixed-asset tables.
//
// A unit row travels as the registration form holds it: a QVariantMap with lower-case keys (dwdm,
// a7, a1, updwdm, bank, zh, ...); the year as four-digit text. Every run is one writing
// transaction that holds the year's registration run (RegistrationRun), so it waits for every save
// of the year's sheets and they for it; a refusal leaves nothing written.

#include <QString>
#include <QVariantMap>

#include "core/data/SqlCondition.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::rights {

namespace registrationsummary {
inline QString unregistered() { return QStringLiteral("以下单位产权登记未做，请重新汇总后再上报："); }
inline QString totalsDiffer() { return QStringLiteral("以下单位产权登记总额与负债表不一致，请重新汇总后再上报："); }
inline QString done() { return QStringLiteral(" 单位汇总完成"); }
inline QString repairQuestion() { return QStringLiteral("要修复所有单位产权数据吗？"); }
inline QString repairCaption() { return QStringLiteral("提示："); }
inline QString repairDone() { return QStringLiteral("数据修复完成！"); }
inline QString noUnit() { return QStringLiteral("没有单位信息"); }
}  // namespace registrationsummary

// 数据汇总 of the summary unit S (the unit row) for the year: refused unless S is a summary unit
// (tblx of the year's unit list, or of the cover for the own unit not listed in the year). The
// operator's lsh rows become S's children of the year's unit list; the eight annual tables of the
// scope take their units' parent codes from the unit library; then it refuses, listing the units
// ("\r" code "||" name each), when a child of the year has no registration of the year, or when a
// reporting child's declared total assets or liabilities differ from its balance sheet of the year
// by more than 1 or are empty against a sheet amount; and when a child's figure is no number,
// naming the child. Otherwise S's row of the year is replaced by the sums of its children's
// declared and verified figures (WriteSummedRegistration). Returns the closing message.
QString SumRegistrationOfChildren(const db::Database &db, const Session &session, const QVariantMap &unit,
                                  const QString &year);

// 数据修复 for the year (the operator agreed to the question first): the reporting units' declared
// total assets and liabilities become lines 46 and 47 of their balance sheets of the year, the
// state-owned total the difference of the two on every row of the year, and the fixed-asset total
// line 5 of the fixed-asset table, each sheet amount in yuan divided by 10,000 and rounded to a
// whole number (halves away from zero). Rows of the scope only. Returns the closing message.
QString RepairRegistrationTotals(const db::Database &db, const Session &session, const QString &year);

// Replaces the summary unit's registration row of the year by one holding the sums of the
// declared and verified figures of the year's rows the condition picks (over the column "r.comid";
// an empty figure counts 0, no row at all leaves the figure empty); approved figures, opinions and
// remark empty, both authorities' dates "无", bank and accounts from the unit row, sealed over its
// code. Refuses, naming the unit, when a figure of those rows is no number. The caller owns the
// writing transaction and its lock.
void WriteSummedRegistration(const db::Database &db, const QVariantMap &unit, const QString &year,
                             const SqlCondition &children);

}  // namespace quorin::rights
