#pragma once
// Dalvent's commands: the table of its own registry (the hidden menu items and toolbar buttons of
// its main window, each opening a form or starting a program) and the context its forms are made
// on.

#include <QString>
#include <functional>

#include "ui/forms/FormContext.h"

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::dalvent {

class DalventData;

// Starts a program for the operator; false when it could not be started.
using ProgramStarter = std::function<bool(const QString &program)>;
// The program's starter: the program keeps running when Dalvent ends.
ProgramStarter StandardStarter();

// The context of Dalvent's forms: the main database's data module while it is open, Dalvent's
// session, the standard prompts and the registry.
ui::FormContext DalventContext(DalventData &data, ui::CommandRegistry &commands);

// The programs the commands start: the calculator, the backup program (none unless configured)
// and the asset program Quorin (beside Dalvent unless configured), from qmr.ini "设置".
QString CalculatorProgram();
QString BackupProgram();
QString AssetProgram();

// Fills the registry with Dalvent's commands, their forms made on the context, and makes the
// registry's host the window.
void RegisterDalventCommands(ui::CommandRegistry &commands, DalventData &data, const ui::FormContext &context,
                             const ProgramStarter &start, QWidget *window);

}  // namespace quorin::dalvent
