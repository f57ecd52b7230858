#include "assets/equipment/forms/Frm_jtsbCommands.h"

#include "assets/equipment/forms/Frm_jtsb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/ui/commands/CommandRegistry.h"

namespace quorin::equipment {

void registerVehicleCommands(ui::CommandRegistry &registry)
{
    const QString caption = QStringLiteral("交通设备登记");
    registry.add(caption, caption,
                 [](QWidget *parent) -> QDialog * { return new TFrm_jtsb(DataM1(), Session::current(), parent); });
    registry.setGroup(QStringLiteral("设备管理"), {caption});
}

}  // namespace quorin::equipment
