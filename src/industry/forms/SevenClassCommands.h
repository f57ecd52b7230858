#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::industry {

// "质监七类增减表" under "行业资产管理".
void RegisterSevenClassCommands(ui::CommandRegistry &commands);

}  // namespace quorin::industry
