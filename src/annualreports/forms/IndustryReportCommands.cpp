/*
 * Adds one command to the registry, made of the form's own command name, its captions and a
 * factory that creates Tfrm_gxcybb.
 */
#include "annualreports/forms/AnnualReportCommands.h"

#include "annualreports/forms/Tfrm_gxcybb.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

void RegisterIndustryReportCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {Tfrm_gxcybb::commandName(), u"高校产业报表"_s, ui::formOf<Tfrm_gxcybb>(), u"国资年报表"_s, false,
         u"国资年报表 / 2007年国资年报"_s},
    });
}

}  // namespace quorin::annualreports
