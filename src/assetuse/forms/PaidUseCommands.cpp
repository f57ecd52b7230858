/*
 * Builds the command list of the paid-use and income queries and adds it in one call. Two form
 * classes serve several commands each: the mode tables supply a command and a mode text, and the
 * factory passes that text to the form as an argument. The other two forms need no mode.
 */
#include "assetuse/forms/PaidUseCommands.h"

#include "assetuse/forms/PaidUseForms.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

// The form opened with its mode text in sel_ntype.
template <class Form>
ui::FormFactory formInMode(const QString &modeText)
{
    // The text is captured by value, since the reference ends with the loop that made the factory.
    // Each opening fills its own context copy, so one form's mode doesn't reach the next.
    return [modeText](QWidget *parent) -> QDialog * {
        ui::FormContext context = ui::FormContext::program();
        context.args.insert(u"sel_ntype"_s, modeText);
        return new Form(context, parent);
    };
}

}  // namespace

void RegisterPaidUseCommands(ui::CommandRegistry &commands)
{
    const QString use = u"资产使用管理"_s;
    const QString income = u"收益管理"_s;
    const QString useMenu = u"资产基础管理 / 资产使用管理"_s;
    const QString incomeMenu = u"资产基础管理 / 收益管理"_s;
    QList<ui::FormCommand> list;
    // A mode added to PaidUseModes() gets its command here without further change.
    for (const PaidUseModeInfo &mode : PaidUseModes())
        list << ui::FormCommand{mode.command, mode.command, formInMode<Tfrm_wbsy_sy>(mode.modeText), use, false, useMenu};
    list << ui::FormCommand{u"有偿使用业务情况"_s, u"有偿使用业务情况"_s, ui::formOf<Tfrm_dwsy_ywcx>(), use, false, useMenu};
    for (const IncomeModeInfo &mode : IncomeModes())
        list << ui::FormCommand{mode.command, mode.command, formInMode<Tfrm_zcsy_sjcx>(mode.modeText), income, false,
                                incomeMenu};
    list << ui::FormCommand{u"资产收益情况表"_s, u"资产收益情况表"_s, ui::formOf<Tfrm_zcsy_hztj>(), income, false, incomeMenu};
    commands.add(list);
}

}  // namespace quorin::assetuse
