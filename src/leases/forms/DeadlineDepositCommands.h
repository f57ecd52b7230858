#pragma once
// The commands of the payment-deadline adjustment and the deposit query.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

void RegisterDeadlineDepositCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
