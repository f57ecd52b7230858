#include "industry/forms/EighteenClassCommands.h"

#include "ui/commands/CommandRegistry.h"

namespace quorin::industry {

void RegisterEighteenClassCommands(ui::CommandRegistry &commands)
{
    (void)commands;
}

}  // namespace quorin::industry
