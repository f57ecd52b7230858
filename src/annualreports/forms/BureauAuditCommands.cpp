#include "annualreports/forms/AnnualReportCommands.h"

#include "annualreports/forms/Tfrm_gljkbsh.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

void RegisterBureauAuditCommands(ui::CommandRegistry &commands)
{
    // opened by name from the bureau annual report's "批量审核"; no side-panel group of its own
    commands.add(QList<ui::FormCommand>{
        {Tfrm_gljkbsh::commandName(), Tfrm_gljkbsh::commandName(), ui::formOf<Tfrm_gljkbsh>(), QString(), false, {}, {},
         u"N418"_s},
    });
}

}  // namespace quorin::annualreports
