#pragma once
// The main-window commands of the summary database's import of received units, its clearing and
// its repair.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::summary {

// The side-panel group of the summary database's commands.
inline constexpr const char16_t *kSummaryGroup = u"汇总数据库";

void RegisterImportCommands(ui::CommandRegistry &commands);

}  // namespace quorin::summary
