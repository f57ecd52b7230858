/*
 * Puts the two idle-asset query forms on one menu with a single call to the command registry.
 */
#include "industry/forms/IdleCommands.h"

#include "industry/forms/TFrm_xzbmb.h"
#include "industry/forms/TFrm_xztj.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::industry {

void RegisterIdleCommands(ui::CommandRegistry &commands)
{
    const QString menu = QStringLiteral("闲置资产管理");
    // The values are matched by position, so a new entry must keep this order; the last one
    // differs per form.
    commands.add(QList<ui::FormCommand>{
        {TFrm_xztj::commandName(), TFrm_xztj::commandName(), ui::formOf<TFrm_xztj>(), QString(), false, menu,
         QStringLiteral("进入闲置资产查询")},
        {TFrm_xzbmb::commandName(), TFrm_xzbmb::commandName(), ui::formOf<TFrm_xzbmb>(), QString(), false, menu,
         QStringLiteral("进入闲置资产分布查询")},
    });
}

}  // namespace quorin::industry
