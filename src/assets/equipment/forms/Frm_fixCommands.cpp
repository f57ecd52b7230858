/*
 * Adds two form-opening commands to the registry, each with a factory that builds its form under
 * the parent it is given, and files each under its own menu group.
 */
#include "assets/equipment/forms/Frm_fixCommands.h"

#include "assets/equipment/forms/Frm_fix.h"
#include "assets/equipment/forms/Frm_sbsylr.h"
#include "core/ui/commands/CommandRegistry.h"

namespace quorin::equipment {

void registerFixCommands(ui::CommandRegistry &registry)
{
    const QString repairs = QStringLiteral("资产修理情况记录");
    registry.add(repairs, repairs, [](QWidget *parent) -> QDialog * {
        auto *form = new Tfrm_fix(ui::FormContext::program(), parent);
        // A form opened from here is given no asset, so the operator has to name one in the form.
        form->setAssetChoosable(true);
        return form;
    });
    registry.setGroup(QStringLiteral("设备管理"), {repairs});

    const QString usage = QStringLiteral("N239");
    registry.add(usage, QStringLiteral("设备使用录入"), ui::formOf<TForm4>());
    registry.setGroup(QStringLiteral("设备效益管理"), {usage});
}

}  // namespace quorin::equipment
