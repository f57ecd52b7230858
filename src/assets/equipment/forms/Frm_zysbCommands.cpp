/*
 * Registers the form's command and its group under one caption.
 */
#include "assets/equipment/forms/Frm_zysbCommands.h"

#include "assets/equipment/forms/Frm_zysb.h"
#include "core/ui/commands/CommandRegistry.h"
#include "core/ui/forms/FormContext.h"

namespace quorin::equipment {

void registerDedicatedEquipmentCommands(ui::CommandRegistry &registry)
{
    // EditorCommandFor returns this same text to open the editor, so change both together.
    const QString caption = QStringLiteral("专用设备登记");
    registry.add(caption, caption, ui::formOf<TFrm_zysb>());
    registry.setGroup(QStringLiteral("设备管理"), {caption});
}

}  // namespace quorin::equipment
