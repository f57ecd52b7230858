/*
 * Registers two commands that open the same form class, one for each report type. The command
 * names come from the form's static functions, while the report type is bound into the factory.
 */
#include "assetuse/forms/DeclarationCommands.h"

#include "assetuse/forms/Tfrm_sysbb.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

ui::FormFactory DeclarationForm(ReportType type)
{
    // The type is captured by value because the factory runs after this function has returned.
    return [type](QWidget *parent) -> QDialog * { return new Tfrm_sysbb(ui::FormContext::program(), type, parent); };
}

}  // namespace

void RegisterDeclarationCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {Tfrm_sysbb::institutionCommand(), u"事业核实汇总分析"_s, DeclarationForm(ReportType::Institution),
         u"核实管理"_s, false, u"资产核实管理"_s, u"进入事业核实"_s},
        {Tfrm_sysbb::administrativeCommand(), u"行政核实汇总分析"_s, DeclarationForm(ReportType::Administrative),
         u"核实管理"_s, false, u"资产核实管理"_s, u"进入行政核实"_s},
    });
}

}  // namespace quorin::assetuse
