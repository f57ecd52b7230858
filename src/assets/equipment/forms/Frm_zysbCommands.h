#pragma once
// The main-window command of the dedicated-equipment card editor ("专用设备登记", group "设备管理").
// The editor reads Session::EquipCardMode when it is shown: 2 opens it on the current card of the
// opener's list (DataM1's Q_s_sb), any other value on a new card.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::equipment {

void registerDedicatedEquipmentCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
