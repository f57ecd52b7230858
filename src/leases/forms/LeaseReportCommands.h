#pragma once
// The commands of the lease reports.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

void RegisterLeaseReportCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
