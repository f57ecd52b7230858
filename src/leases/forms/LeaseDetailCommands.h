#pragma once
// The lease registration's own windows, opened by name with their arguments: the rent detail of
// the schedule just generated and the other rent standards of the document.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

void RegisterLeaseDetailCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
