#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::industry {

// "闲置资产统计表" and "闲置资产单位分布表" under "闲置资产管理".
void RegisterIdleCommands(ui::CommandRegistry &commands);

}  // namespace quorin::industry
