#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::assetuse {

// "资产评估查询" under "资产基础管理" and "数据查询" of "公共资源管理".
void RegisterEvaluationCommands(ui::CommandRegistry &commands);

}  // namespace quorin::assetuse
