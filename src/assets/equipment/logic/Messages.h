/*
 * Keeps the wording of shared equipment refusals in one place, as inline functions that each build
 * a QString when called, so commands refusing for the same cause show identical text and several
 * sources can include the header without clashing definitions.
 */
#pragma once
// The texts of the equipment refusals that several commands share.

#include <QString>

namespace quorin::equipment::msg {

inline QString duplicateNumber() { return QStringLiteral("该设备编号已经存在，请重新输入！"); }
inline QString numericNumbersOnly() { return QStringLiteral("本系统只支持数字编号!"); }
inline QString enterNumber() { return QStringLiteral("请输入设备编号！"); }
inline QString unknownDepartment() { return QStringLiteral("该部门号不存在，请重新输入!"); }
inline QString unknownClass() { return QStringLiteral("该分类号不在资产分类范围内，无法确定所属类别，请重新选择分类号！"); }
inline QString otherRegisterClass() { return QStringLiteral("该分类号属于土地、房屋、图书或文物，请在相应的登记中录入！"); }
inline QString cardGone() { return QStringLiteral("该设备已不存在，请重新查询！"); }
inline QString alreadyDisposed() { return QStringLiteral("该设备已经处置，不能重复处置！"); }

}  // namespace quorin::equipment::msg
