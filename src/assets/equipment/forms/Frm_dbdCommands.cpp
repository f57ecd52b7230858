/*
 * Registers the main-window commands that open the transfer slip form and the accessory query
 * form.
 */
#include "assets/equipment/forms/Frm_dbdCommands.h"

#include "assets/equipment/forms/Frm_cxfj.h"
#include "assets/equipment/forms/Frm_dbd.h"
#include "core/ui/commands/CommandRegistry.h"

namespace quorin::equipment {

void registerTransferSlipAndAccessoryQueryCommands(ui::CommandRegistry &registry)
{
    const QString slips = QStringLiteral("调拨单打印");
    registry.add(QStringLiteral("N73"), slips, ui::formOf<TFrm_dbd>());
    registry.add(QStringLiteral("N74"), slips, ui::formOf<TFrm_dbd>());
    registry.add(QStringLiteral("N119"), QStringLiteral("附件查询"), ui::formOf<TFrm_cxfj>());
    // The group offers the slip form once, through N73; N74 opens the same form and is not in it.
    registry.setGroup(QStringLiteral("设备管理"), {QStringLiteral("N73"), QStringLiteral("N119")});
}

}  // namespace quorin::equipment
