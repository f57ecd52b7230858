#pragma once
// The main-window commands of the transfer slips ("调拨单打印", from the equipment menu N73 and the
// furniture menu N74, the same form) and of the accessory query ("附件查询", N119). None needs a
// default unit: both forms cover every unit.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::equipment {

void registerTransferSlipAndAccessoryQueryCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
