#pragma once
// The seven-class increase/decrease table of the internal classification ("固定资产七类（内部分类）
// 增减表"): per class of tj_classify6 (code order) the opening, the additions, the reductions and the
// closing of [start, end], in quantity and amount, for the units the window chose (a run of lsh), or only
// the current unit among them. The figures are terms of the one holding rule
// (statistics/logic/HoldingRules.h) over the classes below; a run is written as a run of tj_gz6zj.
//
//   01 buildings with their expansions (areas)      05 books            06 relics
//   02 equipment of internal class "B.专用设备-仪器"   03 of "B.专用设备-其它"   07 of "F.交通运输设备"
//   04 equipment of "C.一般设备" and furniture of that class
//   08 equipment and furniture of every other internal class (none included), land (areas),
//      bedding and clothing, animals and plants
// Equipment and accessories are told apart by the internal class column of their description,
// furniture by the same column of its own; a change or a disposal counts in its card's class.
// Furniture and equipment are held to the holding rule's thresholds of their kinds.
//
// Quantities of the classes counted in items (02 to 07, and the equipment and furniture of 08) are whole
// numbers; areas and the land, clothing and animals of 08 are taken as read. Every figure of a
// class row is kept to the fen. After class 03 comes the row "专用设备" (classes 02 and 03), last
// the row "合  计" (every class row); both are sums of the class rows as written. A code of the list
// that names no class gets a row of zeros.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin {
struct Session;
}

namespace quorin::industry {

// What the operator gave: the period ("YYYY-MM-DD") and whether every chosen unit counts
// ("全部统计") or only the current unit among them.
struct SevenClassRequest {
    QString start;
    QString end;
    bool allUnits = true;
    ScratchRun chosen;   // the window's choice of units
};

// The sources of a class code (1 to 8; none for any other code).
QList<statistics::SourceOf> SevenClassSources(int code);

// The names of the two rows a run writes besides the classes.
QString DedicatedEquipmentRowName();   // "专用设备"
QString SevenClassTotalName();       // "合  计"

// Computes the table and writes it as a new run of tj_gz6zj replacing `run`, in one transaction.
// Refuses "请先选择统计部门" when only the current unit counts and there is none, and a class code
// that is not a whole number (naming its row) before anything is written.
void RunSevenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                          const SevenClassRequest &request, ScratchRun &run);

// The columns of a run as the grid lists and the page prints them: y11, name, startnum ... endtotal.
QStringList SevenClassFields();
// The rows of a run in the table's order (一, 二 专用设备, ①, ②, 三 ... 合计), with classify and y12.
ListQuery SevenClassList(const ScratchRun &run);

// The printed table (A4 landscape); unitCode names the unit of the unit line ("单位：" and its name
// when the department table shows units), the period line reads "时间：" start " 至 " end.
report::LaidOutDocument SevenClassDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                           const QString &start, const QString &end);

}  // namespace quorin::industry
