#include "industry/forms/IdleCommands.h"

#include "ui/commands/CommandRegistry.h"

namespace quorin::industry {

void RegisterIdleCommands(ui::CommandRegistry &commands)
{
    (void)commands;
}

}  // namespace quorin::industry
