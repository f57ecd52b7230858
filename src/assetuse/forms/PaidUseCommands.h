#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::assetuse {

// The commands of the paid-use and income queries under "资产使用管理" and "收益管理".
void RegisterPaidUseCommands(ui::CommandRegistry &commands);

}  // namespace quorin::assetuse
