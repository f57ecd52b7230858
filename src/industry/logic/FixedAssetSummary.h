#pragma once
// The fixed-asset summary by industry class: for each class of classhz, the cards of the
// window's chosen units registered within the period (disposed and idle cards included, those in
// stocktaking state 3 left out) give a count, their cost and net value in ten-thousand yuan, and
// the same two split into operating (use kind '2') and non-operating (use kind '1') assets.
// Classes 1-15 are equipment (with its accessories, which add value only) whose industry class
// begins with the class's prefix; 16-60 buildings of the prefix, counted by card, in square metres
// (16-45) or the class's own unit (46-60); 61 land, one row per card, whatever its class; other
// codes nothing. A class without cards has no row; the total row "合计" adds the unrounded figures
// and rounds once.
//
// gz16zj columns: classify the class's name, name the unit of measure, startnum the count,
// starttotal the cost, addnum the net value, addtotal and subnum the operating cost and net value,
// subtotal and endtotal the non-operating ones, y11 the remark (empty).

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
class UnitScope;
}  // namespace quorin

namespace quorin::db {
class Database;
}

namespace quorin::industry {

// The summary of the period ("YYYY-MM-DD", both days counted) as a new run of gz16zj replacing
// `run`. Refuses a missing date naming its picker, and a class code that is no number naming its
// row, before anything is written. Returns the number of classes the class list holds: with none
// the run holds the total row alone.
int RunFixedAssetSummary(const db::Database &db, const Session &session, const UnitScope &scope, const QString &start,
                         const QString &end, const ScratchRun &chosen, ScratchRun &run);
// What the window says after a run of a class list with no class: what is missing.
QString NoSummaryClassesText();

// The demo's summary classes (classhz), which an installation's database brings: the equipment
// classes of the education scheme its cards' industry classes begin with (03 仪器仪表, 04 机电设备,
// 05 电子设备, 08 文体设备), its buildings and structures (01) and land.
void AddDemoSummaryClasses(const db::Database &db);

// The grid's columns and their two-level titles ("帐面价值|原值").
QStringList FixedAssetSummaryFields();
QHash<QString, QString> FixedAssetSummaryCaptions();
ListQuery FixedAssetSummaryList(const ScratchRun &run);

// The printed table: A3 portrait, "固定资产汇总表", the unit line of the unit whose figures the run
// holds, "（万元）", the period line.
report::LaidOutDocument FixedAssetSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                  const QString &start,
                                                  const QString &end);

}  // namespace quorin::industry
