/*
 * Registers the collection report of the leases as a single command in the group and menu of the
 * operating assets.
 */
#include "leases/forms/LeaseReportCommands.h"

#include "leases/forms/Tfrm_fzjsjqkb.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterLeaseReportCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {Tfrm_fzjsjqkb::commandName(), u"“非转经”收缴情况表"_s, ui::formOf<Tfrm_fzjsjqkb>(), u"经营性资产管理"_s, false,
         u"资产基础管理 / 经营性资产管理"_s},
    });
}

}  // namespace quorin::leases
