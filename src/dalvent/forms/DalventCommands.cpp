#include "dalvent/forms/DalventCommands.h"

#include "dalvent/logic/DalventData.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::dalvent {

ui::FormContext DalventContext(DalventData &data, ui::CommandRegistry &commands)
{
    ui::FormContext context;
    context.data = data.dataModule();
    context.session = &data.session();
    context.commands = &commands;
    return context;
}

void RegisterDalventCommands(ui::CommandRegistry &commands, DalventData &data)
{
    Q_UNUSED(commands);
    Q_UNUSED(data);
}

}  // namespace quorin::dalvent
