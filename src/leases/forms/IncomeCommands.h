#pragma once
// The commands of the lease income reports (group 经营性资产管理).

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

void RegisterIncomeCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
