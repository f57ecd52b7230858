#pragma once
// The main-window commands of the summary database's import of received units, its clearing and
// its repair.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::summary {

// The side-panel group the summary database's commands share.
inline constexpr const char16_t *kImportCommandsGroup = u"数据汇总分析";

// The quick-report land import, opened by the other-asset form's tool button "快报导入" with the
// argument "unit" (its unit list's current unit) after the operator answered the question below.
inline constexpr const char16_t *kQuickReportLandCommand = u"快报导入";
inline constexpr const char16_t *kQuickReportLandQuestion = u"确认要导入快报系统吗,请先选择要查询的单位";

void RegisterImportCommands(ui::CommandRegistry &commands);

}  // namespace quorin::summary
