#pragma once
// The unit count and vehicle tables: the units of the unit library counted by financial
// affiliation (a12), unit nature (a10) and level (a11), each split by accounting system (yl1) or
// crossed with unit nature; and the vehicles (class11 "05") counted and valued by use (assetno).
// They cover every unit the operator may see; a unit whose classification is empty or outside the
// codes counts only where that column sets no condition. Disposed vehicles are left out; idle
// ones count. The tables are texts by row and column, a never-filled cell empty.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::quickreports {

struct CountTable {
    QStringList rowCaptions;
    QStringList columnCaptions;
    QList<QStringList> cells;   // by row, then column
};

// "行政事业单位基本户数清理汇总表": columns 小计, a blank one and the four accounting systems.
CountTable UnitCountClearingTable(const db::Database &db, const UnitScope &scope);
// "行政事业单位基本户数汇总表（快速查看）": columns a blank one, 合计 and the eleven natures.
CountTable UnitCountQuickView(const db::Database &db, const UnitScope &scope);
// "单位车辆情况表": rows 1.按用途分, 领导用车 … 其他用车, 其          他; columns 数量 and 金额 (an
// empty sum empty). The last row counts and sums the cards whose use is "其它".
CountTable VehicleUseTable(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::quickreports
