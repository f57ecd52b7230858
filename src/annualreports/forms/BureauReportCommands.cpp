/*
 * Registers the bureau's annual report and its property-rights registration as two commands in the
 * same side-panel group.
 */
#include "annualreports/forms/AnnualReportCommands.h"

#include "annualreports/forms/Tfrm_gljcqdj.h"
#include "annualreports/forms/Tfrm_gljnbb.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

void RegisterBureauReportCommands(ui::CommandRegistry &commands)
{
    // Shared by both entries so that they land under one submenu; the levels are separated by " /
    // ".
    const QString menu = u"国资年报表 / 2007年国资年报 / 管理局年报表"_s;
    commands.add(QList<ui::FormCommand>{
        {Tfrm_gljnbb::commandName(), u"年度国资报表"_s, ui::formOf<Tfrm_gljnbb>(), u"国资年报表"_s, false, menu,
         u"进入2007国资年报"_s},
        {Tfrm_gljcqdj::commandName(), u"产权登记"_s, ui::formOf<Tfrm_gljcqdj>(), u"国资年报表"_s, false, menu,
         u"进入2007产权登记"_s},
    });
}

}  // namespace quorin::annualreports
