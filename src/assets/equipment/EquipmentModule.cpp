#include "assets/equipment/EquipmentModule.h"

#include "assets/equipment/forms/Frm_cxfj.h"
#include "assets/equipment/forms/Frm_dbd.h"
#include "assets/equipment/forms/Frm_fix.h"
#include "assets/equipment/forms/Frm_jtsb.h"
#include "assets/equipment/forms/Frm_sbbs.h"
#include "assets/equipment/forms/Frm_sbdxcx.h"
#include "assets/equipment/forms/Frm_sbfj.h"
#include "assets/equipment/forms/Frm_sbgl.h"
#include "assets/equipment/forms/Frm_sbsylr.h"
#include "assets/equipment/forms/Frm_yqk.h"
#include "assets/equipment/forms/Frm_zysb.h"
#include "assets/equipment/logic/DemoCards.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/equipment/logic/RepairTables.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::equipment {

namespace {

class EquipmentModule : public Module {
public:
    QString name() const override { return QStringLiteral("equipment"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareEquipmentTables(schema);
        DeclareRepairAndUsageTables(schema);
    }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override { AddDemoCards(db, demo); }
    void registerCommands(ui::CommandRegistry &commands) const override;
};

// The repair records as the main window opens them: the operator names the asset by its number.
QDialog *repairRecords(QWidget *parent)
{
    auto *form = new Tfrm_fix(ui::FormContext::program(), parent);
    form->setAssetChoosable(true);
    return form;
}

void EquipmentModule::registerCommands(ui::CommandRegistry &commands) const
{
    const QString equipment = QStringLiteral("设备管理");
    const QString benefit = QStringLiteral("设备效益管理");
    // Commands without a menu item's component name are known by their caption. The register and
    // the disposal work for the default unit; the lists, queries and slips cover every unit.
    commands.add(QList<ui::FormCommand>{
        {{}, QStringLiteral("通用及专用设备登记"), ui::formOf<TFrm_sbgl>(), equipment, true},
        {{}, QStringLiteral("设备附件管理"), ui::formOf<TFrm_sbfj>(), equipment, false},
        {{}, QStringLiteral("设备单项查询"), ui::formOf<TFrm_sbdxcx>(), equipment, false},
        {{}, QStringLiteral("设备处置登记"), ui::formOf<TFrm_sbbs>(), equipment, true},
        // the transfer slips are on the equipment menu (N73) and the furniture menu (N74)
        {QStringLiteral("N73"), QStringLiteral("调拨单打印"), ui::formOf<TFrm_dbd>(), equipment, false},
        {QStringLiteral("N74"), QStringLiteral("调拨单打印"), ui::formOf<TFrm_dbd>(), {}, false, QStringLiteral("家具管理")},
        {QStringLiteral("N119"), QStringLiteral("附件查询"), ui::formOf<TFrm_cxfj>(), equipment, false},
        {{}, QStringLiteral("资产修理情况记录"), &repairRecords, equipment, false},
        {QStringLiteral("N239"), QStringLiteral("设备使用录入"), ui::formOf<TForm4>(), benefit, false},
        {QStringLiteral("N128"), QStringLiteral("入库验收清单和卡片"), ui::formOf<TFrm_yqk>(), equipment, false},
        {{}, QStringLiteral("交通设备登记"), ui::formOf<TFrm_jtsb>(), equipment, false},
        {{}, QStringLiteral("专用设备登记"), ui::formOf<TFrm_zysb>(), equipment, false},
    });
}

}  // namespace

const Module &equipmentModule()
{
    static const EquipmentModule module;
    return module;
}

}  // namespace quorin::equipment
