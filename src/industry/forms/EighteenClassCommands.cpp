#include "industry/forms/EighteenClassCommands.h"

#include "industry/forms/Tfrm_dk_zj18.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

void RegisterEighteenClassCommands(ui::CommandRegistry &commands)
{
    // on the menu alone: the side-panel group of the geological survey's tables is not shown
    commands.add(QList<ui::FormCommand>{{Tfrm_dk_zj18::commandName(), Tfrm_dk_zj18::commandName(),
                                         ui::formOf<Tfrm_dk_zj18>(), QString(), false, u"行业资产管理"_s}});
}

}  // namespace quorin::industry
