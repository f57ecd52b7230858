#include "annualworkbench/forms/AnnualWorkbenchCommands.h"

#include "ui/commands/CommandRegistry.h"

namespace quorin::annualworkbench {

void RegisterWorkbenchCommands(ui::CommandRegistry &commands)
{
    // the workbench window is not built yet: nothing to open
    Q_UNUSED(commands);
}

}  // namespace quorin::annualworkbench
