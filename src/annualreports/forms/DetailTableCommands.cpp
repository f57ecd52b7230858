#include "annualreports/forms/AnnualReportCommands.h"

#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

void RegisterDetailTableCommands(ui::CommandRegistry &commands)
{
    (void)commands;
}

}  // namespace quorin::annualreports
