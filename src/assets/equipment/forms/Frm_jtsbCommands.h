#pragma once
// The main-window command of the vehicle card editor ("交通设备登记", group "设备管理"). The editor
// reads Session::EquipCardMode when it is shown: the main window sets no mode, so a mode 2 left
// by the equipment integrated-management form opens the editor on that form's current card again.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::equipment {

void registerVehicleCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
