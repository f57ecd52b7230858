/*
 * Registers the command that opens the acceptance form and puts it into its menu group, both under
 * the same command name.
 */
#include "assets/equipment/forms/Frm_yqkCommands.h"

#include "assets/equipment/forms/Frm_yqk.h"
#include "core/ui/commands/CommandRegistry.h"

namespace quorin::equipment {

void registerAcceptanceCommands(ui::CommandRegistry &registry)
{
    const QString name = QStringLiteral("N128");
    registry.add(name, QStringLiteral("入库验收清单和卡片"), ui::formOf<TFrm_yqk>());
    registry.setGroup(QStringLiteral("设备管理"), {name});
}

}  // namespace quorin::equipment
