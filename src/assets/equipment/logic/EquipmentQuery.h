#pragma once
// The single-item query "设备单项查询": the equipment cards that meet one criterion, of the units of
// the scope (and those of no unit yet), disposed cards left out, by number.

#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"

namespace quorin {
struct Session;
}

namespace quorin::equipment {

// The criteria in the chooser's order: 分类号, 设备编号, 名称, 使用部门, 保管人, then 登记日期.
QStringList SingleQueryCriteria();
// True for the criterion (an index of SingleQueryCriteria()) that reads a date range: 登记日期,
// and any index out of the list.
bool IsDateCriterion(int criterion);

struct SingleQuerySelection {
    int criterion = 0;
    QString text;   // the start of a class number; any other criterion finds it anywhere in its column
    QString from;   // registration dates, "yyyy-MM-dd", both ends included
    QString to;
};

// The listed columns of the matching cards (the price summed by the list).
ListQuery SingleQueryCards(const UnitScope &scope, const SingleQuerySelection &selection);

}  // namespace quorin::equipment
