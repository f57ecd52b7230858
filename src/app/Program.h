#pragma once
// The program's subsystems, listed once for Quorin and for what measures its start.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::app {

// Adds the core's module and every subsystem's to ModuleList::program() (the core's first),
// declares their schemas and registers their commands.
void RegisterSubsystems(ui::CommandRegistry &commands);

}  // namespace quorin::app
