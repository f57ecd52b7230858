#include "annualreports/forms/AnnualReportCommands.h"

#include "annualreports/forms/Frm_qcfzb.h"
#include "annualreports/forms/Frm_zcfzqy.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

void RegisterBalanceSheetCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {Tfrm_qcfzb::commandName(), u"资产清查负债总表"_s, ui::formOf<Tfrm_qcfzb>(), u"国资年报表"_s, false,
         u"国资年报表 / 2007年国资年报"_s, u"进入资产清查负债总表"_s},
        // on a submenu that is not shown, so in no side-panel group
        {Tfrm_zcfzqy::commandName(), u"企业单位资产负债表"_s, ui::formOf<Tfrm_zcfzqy>(), QString(), false,
         u"国资年报表 / 2007年国资年报 / 新资产负债表"_s},
    });
}

}  // namespace quorin::annualreports
