#pragma once
// The main-window command of the equipment acceptance lists and cards ("入库验收清单和卡片", N128).
// It needs no default unit: the form covers every unit.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::equipment {

void registerAcceptanceCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
