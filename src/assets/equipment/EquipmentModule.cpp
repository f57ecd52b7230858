#include "assets/equipment/EquipmentModule.h"

#include "assets/equipment/forms/EquipmentCommands.h"
#include "assets/equipment/forms/Frm_dbdCommands.h"
#include "assets/equipment/forms/Frm_fixCommands.h"
#include "assets/equipment/forms/Frm_jtsbCommands.h"
#include "assets/equipment/forms/Frm_yqkCommands.h"
#include "assets/equipment/forms/Frm_zysbCommands.h"
#include "assets/equipment/logic/RepairTables.h"

namespace quorin::equipment {

namespace {

class EquipmentModule : public Module {
public:
    QString name() const override { return QStringLiteral("equipment"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareRepairAndUsageTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        registerEquipmentCommands(commands);
        registerTransferSlipAndAccessoryQueryCommands(commands);
        registerFixCommands(commands);
        registerAcceptanceCommands(commands);
        registerVehicleCommands(commands);
        registerDedicatedEquipmentCommands(commands);
    }
};

}  // namespace

const Module &equipmentModule()
{
    static const EquipmentModule module;
    return module;
}

}  // namespace quorin::equipment
