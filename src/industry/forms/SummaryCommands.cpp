/*
 * Puts one command into the command registry, the one that opens the fixed-asset summary form,
 * with the form class itself supplying the command's name.
 */
#include "industry/forms/SummaryCommands.h"

#include "industry/forms/Tdk_zchz_frm.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

void RegisterSummaryCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{{Tdk_zchz_frm::commandName(), u"固定资产情况表"_s, ui::formOf<Tdk_zchz_frm>(),
                                         QString(), false, u"行业资产管理"_s}});
}

}  // namespace quorin::industry
