#include "annualworkbench/forms/AnnualWorkbenchCommands.h"

#include "annualworkbench/forms/Tfrm_cqnb.h"
#include "annualworkbench/forms/Tfrm_jyxbbhz.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

void RegisterWorkbenchCommands(ui::CommandRegistry &commands)
{
    // The side panel's 年报管理 and 年报汇总 open it by its name.
    commands.add(QList<ui::FormCommand>{
        {Tfrm_cqnb::commandName(), u"2008年国资年报"_s, ui::formOf<Tfrm_cqnb>(), u"国资年报表"_s, false,
         u"国资年报表"_s, u"进入2008年最新年报"_s},
        // the flow chart of the operating-asset inventory (menu 资产经营性清查统计表): its 数据汇总
        {Tfrm_jyxbbhz::commandName(), u"数据汇总"_s, ui::formOf<Tfrm_jyxbbhz>(), u"资产经营性清查统计表"_s, false,
         u"资产经营性清查统计表"_s},
    });
}

}  // namespace quorin::annualworkbench
