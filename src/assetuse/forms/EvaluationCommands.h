#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::assetuse {

// "资产评估查询" under "资产基础管理".
void RegisterEvaluationCommands(ui::CommandRegistry &commands);

}  // namespace quorin::assetuse
