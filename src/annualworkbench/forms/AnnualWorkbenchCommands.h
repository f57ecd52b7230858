#pragma once
// The main-window commands of the annual-report workbench.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::annualworkbench {

// The workbench window and its summary commands.
void RegisterWorkbenchCommands(ui::CommandRegistry &commands);

}  // namespace quorin::annualworkbench
