/*
 * Registers four equipment commands, each under its caption as both key and shown text, and then
 * gathers them into one group. The two that pass true work for the default unit.
 */
#include "assets/equipment/forms/EquipmentCommands.h"

#include "assets/equipment/forms/Frm_sbbs.h"
#include "assets/equipment/forms/Frm_sbdxcx.h"
#include "assets/equipment/forms/Frm_sbfj.h"
#include "assets/equipment/forms/Frm_sbgl.h"
#include "core/ui/commands/CommandRegistry.h"
#include "core/ui/forms/FormContext.h"

namespace quorin::equipment {

void registerEquipmentCommands(ui::CommandRegistry &registry)
{
    // No menu item of these commands has a component name: each is known by its caption.
    const QString registerCaption = QStringLiteral("通用及专用设备登记");
    const QString accessories = QStringLiteral("设备附件管理");
    const QString query = QStringLiteral("设备单项查询");
    const QString disposal = QStringLiteral("设备处置登记");
    registry.add(registerCaption, registerCaption, ui::formOf<TFrm_sbgl>(), {}, true);
    registry.add(accessories, accessories, ui::formOf<TFrm_sbfj>());
    registry.add(query, query, ui::formOf<TFrm_sbdxcx>());
    registry.add(disposal, disposal, ui::formOf<TFrm_sbbs>(), {}, true);
    // Names the commands by the keys they were added under, so the same string variables are used;
    // the group follows the order given here.
    registry.setGroup(QStringLiteral("设备管理"), {registerCaption, accessories, query, disposal});
}

}  // namespace quorin::equipment
