#include "leases/forms/InvestmentCommands.h"

#include "leases/forms/TFrm_sy1card.h"
#include "leases/forms/Tfrm_fzj.h"
#include "leases/forms/Tfrm_fzjbb.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void RegisterInvestmentCommands(ui::CommandRegistry &commands)
{
    const QString group = u"非转经管理"_s;
    commands.add(QList<ui::FormCommand>{
        {TFrm_sy1card::commandName(), u"对外投资登记"_s, ui::formOf<TFrm_sy1card>(), group, false,
         u"资产基础管理 / 非转经管理"_s},
        // the hidden menu's item opening the same register
        {u"无用/对外投资登记"_s, u"对外投资登记"_s, ui::formOf<TFrm_sy1card>(), QString(), false,
         u"无用 / 非转经管理"_s},
        // opened from the card forms, with the asset, and by name
        {Tfrm_fzj::commandName(), u"非转经资产管理"_s, ui::formOf<Tfrm_fzj>(), QString(), false, {}, {}, u"N100"_s},
        {Tfrm_fzjbb::commandName(), u"效益追踪管理"_s, ui::formOf<Tfrm_fzjbb>(), group, false},
    });
}

}  // namespace quorin::leases
