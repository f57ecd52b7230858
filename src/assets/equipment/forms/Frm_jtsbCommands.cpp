/*
 * Registers the command that opens the vehicle editor, using one caption as both its key and its
 * title, and places it in its group.
 */
#include "assets/equipment/forms/Frm_jtsbCommands.h"

#include "assets/equipment/forms/Frm_jtsb.h"
#include "core/ui/commands/CommandRegistry.h"
#include "core/ui/forms/FormContext.h"

namespace quorin::equipment {

void registerVehicleCommands(ui::CommandRegistry &registry)
{
    const QString caption = QStringLiteral("交通设备登记");
    registry.add(caption, caption, ui::formOf<TFrm_jtsb>());
    registry.setGroup(QStringLiteral("设备管理"), {caption});
}

}  // namespace quorin::equipment
