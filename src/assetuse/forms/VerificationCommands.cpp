#include "assetuse/forms/VerificationCommands.h"

#include "assetuse/forms/VerificationViewForm.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::assetuse {

void RegisterVerificationCommands(ui::CommandRegistry &commands)
{
    // the main window's two handlers, listed in the side panel's 核实管理 so that a clerk reaches them
    commands.add(QList<ui::FormCommand>{
        {VerificationViewForm::institutionCommandName(), InstitutionVerificationLayout().caption,
         [](QWidget *parent) -> QDialog * {
             return new VerificationViewForm(ui::FormContext::program(), InstitutionVerificationLayout(), parent);
         },
         u"核实管理"_s},
        {VerificationViewForm::administrativeCommandName(), AdministrativeVerificationLayout().caption,
         [](QWidget *parent) -> QDialog * {
             return new VerificationViewForm(ui::FormContext::program(), AdministrativeVerificationLayout(), parent);
         },
         u"核实管理"_s},
    });
}

}  // namespace quorin::assetuse
