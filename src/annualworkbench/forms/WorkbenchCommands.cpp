#include "annualworkbench/forms/AnnualWorkbenchCommands.h"

#include "annualworkbench/forms/Tfrm_cqnb.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

void RegisterWorkbenchCommands(ui::CommandRegistry &commands)
{
    // The side panel's 年报管理 and 年报汇总 open it by its name.
    commands.add(QList<ui::FormCommand>{
        {Tfrm_cqnb::commandName(), u"2008年国资年报"_s, ui::formOf<Tfrm_cqnb>(), u"国资年报表"_s, false,
         u"国资年报表"_s, u"进入2008年最新年报"_s},
    });
}

}  // namespace quorin::annualworkbench
