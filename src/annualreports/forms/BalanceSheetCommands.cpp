#include "annualreports/forms/AnnualReportCommands.h"

#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

void RegisterBalanceSheetCommands(ui::CommandRegistry &commands)
{
    (void)commands;
}

}  // namespace quorin::annualreports
