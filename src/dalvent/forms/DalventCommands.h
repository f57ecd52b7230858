#pragma once
// Dalvent's commands: the table of its own registry (the menu items and buttons of its main
// window, each opening a form or starting a program) and the context its forms are made on.

#include "ui/forms/FormContext.h"

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::dalvent {

class DalventData;

// The context of Dalvent's forms: the main database's data module while it is open, Dalvent's
// session and the registry.
ui::FormContext DalventContext(DalventData &data, ui::CommandRegistry &commands);

// Fills the registry with Dalvent's commands.
void RegisterDalventCommands(ui::CommandRegistry &commands, DalventData &data);

}  // namespace quorin::dalvent
