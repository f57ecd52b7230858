#include "assetuse/forms/VerificationCommands.h"

#include "assetuse/forms/VerificationViewForm.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::assetuse {

void RegisterVerificationCommands(ui::CommandRegistry &commands)
{
    // the main window's two handlers: no menu item, side-panel item or button leads to them
    commands.add(QList<ui::FormCommand>{
        {VerificationViewForm::institutionCommandName(), InstitutionVerificationLayout().caption,
         [](QWidget *parent) -> QDialog * {
             return new VerificationViewForm(ui::FormContext::program(), InstitutionVerificationLayout(), parent);
         }},
        {VerificationViewForm::administrativeCommandName(), AdministrativeVerificationLayout().caption,
         [](QWidget *parent) -> QDialog * {
             return new VerificationViewForm(ui::FormContext::program(), AdministrativeVerificationLayout(), parent);
         }},
    });
}

}  // namespace quorin::assetuse
