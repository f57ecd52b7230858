#include "industry/forms/SevenClassCommands.h"

#include "industry/forms/Tfrm_tj6zjb.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

void RegisterSevenClassCommands(ui::CommandRegistry &commands)
{
    // on the menu alone: its side-panel group is one the program does not show
    commands.add(QList<ui::FormCommand>{
        {u"质监七类增减表"_s, u"质监七类增减表"_s, ui::formOf<Tfrm_tj6zjb>(), QString(), false, u"行业资产管理"_s},
    });
}

}  // namespace quorin::industry
