#include "industry/forms/SummaryCommands.h"

#include "ui/commands/CommandRegistry.h"

namespace quorin::industry {

void RegisterSummaryCommands(ui::CommandRegistry &commands)
{
    (void)commands;
}

}  // namespace quorin::industry
