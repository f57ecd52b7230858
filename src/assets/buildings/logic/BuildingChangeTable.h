#pragma once
// The building increase/decrease table "建筑物增减表": for each use of the code list "房屋用途" the
// count, building area and value of the buildings and structures at the start of a period, the
// increases and decreases within it and the position at its end; cards whose use is empty or not
// in the list in a row "未分类" (only when there are such cards), then the totals row "合  计",
// which so covers every card. Expansions add area and value but never count. Every unit the
// operator may see is covered; a disposal belongs to the card of its code in the same unit.
//
// The result is a run of tempaddsub (ResultTables.h), its rows in the order written.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}  // namespace quorin

namespace quorin::buildings {

struct ChangeFigures {
    int num = 0;
    double build = 0;
    double total = 0;
};

struct ChangeRow {
    QString classify;   // the use, "未分类" or "合  计"
    ChangeFigures start, add, sub, end;
};

// The row labels of the cards without a known use and of the totals.
QString UnclassifiedUseLabel();
QString ChangeTotalsLabel();

// Computes the table for the period ("YYYY-MM-DD", both ends included) and writes it as a new
// run of tempaddsub that replaces `run` (the caller's earlier one), in one transaction; `run` is
// the new one once it is written. Returns the rows written.
QList<ChangeRow> RunBuildingChangeTable(const db::Database &db, const Session &session, const UnitScope &scope, const QString &startDate,
                                        const QString &endDate, ScratchRun &run);

// The list's fields (the thirteen columns of the table) and the run's rows in order.
QStringList ChangeTableFields();
ListQuery ChangeTableList(const ScratchRun &run);

// The A3 portrait layout "建 筑 物 增 减 表" over the columns (the thirteen of the list: use, then
// number, building area and cost of the opening, increase, decrease and closing figures), with the
// unit line and the period line above the table and "审核：", "制表：" and the print date below.
report::ReportLayout ChangeTableLayout(const QString &unitLine, const QString &periodLine, const QStringList &columns);
// The printed table of the run's rows of tempaddsub in order: the unit line names the
// session's current unit (PrintedUnitOf), the period line reads "时间：" + start + " 至 " + end.
report::LaidOutDocument ChangeTableDocument(const db::Database &db, const Session &session, const ScratchRun &run,
                                           const QString &startDate, const QString &endDate);

}  // namespace quorin::buildings
