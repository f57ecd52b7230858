#pragma once
// The lease query's commands: "租赁明细查询" (group 非转经管理) and its hidden twin "租赁查询", both
// opening Tfrm_zpcx.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

void RegisterLeaseQueryCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
