#pragma once
// The main-window commands of the equipment register: "通用及专用设备登记" (TFrm_sbgl),
// "设备附件管理" (TFrm_sbfj), "设备单项查询" (TFrm_sbdxcx) and "设备处置登记" (TFrm_sbbs). The
// register and the disposal work for the default unit, so they need one chosen. The forms run on
// the program's context (ui::formOf).

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::equipment {

void registerEquipmentCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
