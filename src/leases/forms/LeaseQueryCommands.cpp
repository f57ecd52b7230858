/*
 * Registers one query form under two commands, one in the lease group and one on the hidden menu.
 */
#include "leases/forms/LeaseQueryCommands.h"

#include "leases/forms/Tfrm_zpcx.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterLeaseQueryCommands(ui::CommandRegistry &commands)
{
    // Both entries make the same form class, so a change to Tfrm_zpcx shows under both.
    commands.add(QList<ui::FormCommand>{
        {Tfrm_zpcx::commandName(), u"租赁明细查询"_s, ui::formOf<Tfrm_zpcx>(), u"非转经管理"_s, false,
         u"资产基础管理 / 非转经管理"_s},
        // the hidden menu's item opening the same query
        {Tfrm_zpcx::twinCommandName(), u"租赁查询"_s, ui::formOf<Tfrm_zpcx>(), QString(), false,
         u"无用 / 非转经管理"_s},
    });
}

}  // namespace quorin::leases
