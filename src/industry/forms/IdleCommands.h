#pragma once
// The commands of the idle-asset statistics, on the menu "闲置资产管理".

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::industry {

void RegisterIdleCommands(ui::CommandRegistry &commands);

}  // namespace quorin::industry
