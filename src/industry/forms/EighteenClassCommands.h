#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::industry {

// "地堪十八类增减表" under "行业资产管理".
void RegisterEighteenClassCommands(ui::CommandRegistry &commands);

}  // namespace quorin::industry
