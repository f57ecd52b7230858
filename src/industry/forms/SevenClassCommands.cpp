#include "industry/forms/SevenClassCommands.h"

#include "ui/commands/CommandRegistry.h"

namespace quorin::industry {

void RegisterSevenClassCommands(ui::CommandRegistry &commands)
{
    (void)commands;
}

}  // namespace quorin::industry
