#include "assets/equipment/forms/Frm_zysbCommands.h"

#include "assets/equipment/forms/Frm_zysb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/ui/commands/CommandRegistry.h"

namespace quorin::equipment {

void registerDedicatedEquipmentCommands(ui::CommandRegistry &registry)
{
    const QString caption = QStringLiteral("专用设备登记");
    registry.add(caption, caption,
                 [](QWidget *parent) -> QDialog * { return new TFrm_zysb(DataM1(), Session::current(), parent); });
    registry.setGroup(QStringLiteral("设备管理"), {caption});
}

}  // namespace quorin::equipment
