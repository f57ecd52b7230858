/*
 * Registers the two lease income reports, the summary by unit and the income report, side by side
 * in one group and menu.
 */
#include "leases/forms/IncomeCommands.h"

#include "leases/forms/Tfrm_zdhz.h"
#include "leases/forms/Tfrm_zdsybb.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterIncomeCommands(ui::CommandRegistry &commands)
{
    // Shared by both entries; changing it regroups the two reports together.
    const QString group = u"经营性资产管理"_s;
    const QString menu = u"资产基础管理 / 经营性资产管理"_s;
    commands.add(QList<ui::FormCommand>{
        {Tfrm_zdhz::commandName(), u"“非转经”资产单位汇总表"_s, ui::formOf<Tfrm_zdhz>(), group, false, menu},
        {Tfrm_zdsybb::commandName(), u"“非转经”收入报表"_s, ui::formOf<Tfrm_zdsybb>(), group, false, menu},
    });
}

}  // namespace quorin::leases
