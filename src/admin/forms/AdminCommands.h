#pragma once
// The names of the administration subsystem's main-window commands (admin::adminModule()
// registers them). None needs a default unit; the rules of the administration (only the
// administrator maintains operators and rights, runs the data initialisation or stamps the unit
// code) are kept by the logic, and the forms show its refusals.

#include <QString>

namespace quorin::admin {

inline const QString kUserRightsCommand = QStringLiteral("用户权限管理");
inline const QString kUnitInfoCommand = QStringLiteral("单位基本信息");
inline const QString kUnitNameCommand = QStringLiteral("单位名称设置");
inline const QString kCodeMaintenanceCommand = QStringLiteral("代码维护");
inline const QString kDataInitCommand = QStringLiteral("数据初始化");
inline const QString kRebuildUnitsCommand = QStringLiteral("重建单位");
// The default-unit command is named by the core (ui::kDefaultUnitCommand, "默认单位设置").
// The side-panel group that holds them all.
inline const QString kAdminGroup = QStringLiteral("系统管理");

}  // namespace quorin::admin
