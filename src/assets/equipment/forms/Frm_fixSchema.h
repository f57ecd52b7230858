#pragma once
// The tables of the repair records (czxl) and of the equipment usage entries (sbsylr), and the
// main-window commands that open their forms.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::equipment {

// Declares czxl and sbsylr in the schema registry (again is harmless).
void registerFixSchema();

// "资产修理情况记录" (Tfrm_fix) and "N239" 设备使用录入 (TForm4); declares their tables too.
void registerFixCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
