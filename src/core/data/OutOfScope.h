#pragma once
// The refusal of a unit the operator may not work on, naming the unit: the scope's one sentence
// (UnitScope::outOfScopeText) with the unit after a colon, "无权操作该单位的数据：<unit>。".

#include <QString>

#include "core/data/UnitScope.h"

namespace quorin {

inline QString OutOfScopeText(const QString &unit)
{
    QString text = UnitScope::outOfScopeText();
    text.chop(1);   // the closing stop goes after the unit
    return text + QStringLiteral("：%1。").arg(unit);
}

}  // namespace quorin
