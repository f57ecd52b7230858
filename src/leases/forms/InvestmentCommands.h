#pragma once
// The commands of the operating-use contracts and the outside investments.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

void RegisterInvestmentCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
