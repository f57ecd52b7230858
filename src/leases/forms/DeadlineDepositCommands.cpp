/*
 * Registers the payment-deadline adjustment and the deposit query as two commands that share a
 * group and a menu.
 */
#include "leases/forms/DeadlineDepositCommands.h"

#include "leases/forms/Tfrm_bzjcx.h"
#include "leases/forms/Tfrm_zjqxtz.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterDeadlineDepositCommands(ui::CommandRegistry &commands)
{
    // Both entries take these two texts, so a change here moves both commands together.
    const QString group = u"非转经管理"_s;
    const QString menu = u"资产基础管理 / 非转经管理"_s;
    commands.add(QList<ui::FormCommand>{
        {Tfrm_zjqxtz::commandName(), u"缴款期限调整"_s, ui::formOf<Tfrm_zjqxtz>(), group, false, menu},
        {Tfrm_bzjcx::commandName(), u"租赁保证金查询"_s, ui::formOf<Tfrm_bzjcx>(), group, false, menu},
    });
}

}  // namespace quorin::leases
