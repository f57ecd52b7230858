#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::industry {

// "固定资产情况表" under "行业资产管理".
void RegisterSummaryCommands(ui::CommandRegistry &commands);

}  // namespace quorin::industry
