#pragma once
// The main-window commands of the repair records ("资产修理情况记录", Tfrm_fix, which names its
// asset by an equipment number) and of the usage entries ("N239" 设备使用录入, TForm4).

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::equipment {

void registerFixCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
