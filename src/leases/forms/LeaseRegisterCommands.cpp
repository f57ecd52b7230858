/*
 * Registers the lease registration form under two commands, one of them on the hidden menu.
 */
#include "leases/forms/LeaseRegisterCommands.h"

#include "leases/forms/Tfrm_czdj.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterLeaseRegisterCommands(ui::CommandRegistry &commands)
{
    // The twin's name is a literal equal to its caption; rewording the caption alone leaves the
    // name as it is.
    commands.add(QList<ui::FormCommand>{
        {Tfrm_czdj::commandName(), u"非转经租赁单"_s, ui::formOf<Tfrm_czdj>(), u"非转经管理"_s, false,
         u"资产基础管理 / 非转经管理"_s},
        // the hidden menu's item opening the same registration
        {u"非转经租赁单录入"_s, u"非转经租赁单录入"_s, ui::formOf<Tfrm_czdj>(), QString(), false,
         u"无用 / 非转经管理"_s},
    });
}

}  // namespace quorin::leases
