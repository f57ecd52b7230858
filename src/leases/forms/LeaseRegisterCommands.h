#pragma once
// The lease registration's commands: "非转经租赁单" in the group 非转经管理 and its twin on the
// unused menu.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

void RegisterLeaseRegisterCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
