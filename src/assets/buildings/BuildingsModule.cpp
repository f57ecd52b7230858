#include "assets/buildings/BuildingsModule.h"

#include "assets/buildings/forms/Frm_cxkj.h"
#include "assets/buildings/forms/Frm_fjcx.h"
#include "assets/buildings/forms/Frm_fjdxcx.h"
#include "assets/buildings/forms/Frm_fwbs.h"
#include "assets/buildings/forms/Frm_fwbscx.h"
#include "assets/buildings/forms/Frm_fwcx.h"
#include "assets/buildings/forms/Frm_fwdxcx.h"
#include "assets/buildings/forms/Frm_fwfj.h"
#include "assets/buildings/forms/Frm_fwgl.h"
#include "assets/buildings/forms/Frm_fwjj.h"
#include "assets/buildings/forms/Frm_fwk.h"
#include "assets/buildings/forms/Frm_fwkj.h"
#include "assets/buildings/forms/Frm_fwzk.h"
#include "assets/buildings/forms/Frm_gzwgl.h"
#include "assets/buildings/forms/Frm_housemx.h"
#include "assets/buildings/logic/BuildingQueries.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/buildings/logic/DemoCards.h"
#include "assets/buildings/logic/HouseCodeLists.h"
#include "assets/buildings/logic/ResultTables.h"
#include "assets/common/logic/CardStore.h"
#include "core/data/Login.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::buildings {

namespace {

class BuildingsModule : public Module {
public:
    QString name() const override { return QStringLiteral("buildings"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareHouseCodeLists(schema);
        DeclareBuildingTables(schema);
        DeclareResultTables(schema);
        DeclareQueryFields(schema);
        // Two workstations must never store one code twice: a live card's code within its unit (the
        // structures' codes too), a live room's number within its building. Disposed rows that
        // older data holds under a code in use again are left out of the key.
        schema.upgrade(
            QStringLiteral("house: unique code per unit"),
            [](const db::Database &db) {
                assets::EnsureUniqueCodes(db, QStringLiteral("house"), {QStringLiteral("dwbm"), QStringLiteral("code")},
                                          QStringLiteral("ux_house_code"), QStringLiteral("房屋及构筑物编号"),
                                          QStringLiteral("coalesce(state,'') <> '1'"));
            },
            name());
        schema.upgrade(
            QStringLiteral("room: unique number per building"),
            [](const db::Database &db) {
                assets::EnsureUniqueCodes(db, QStringLiteral("room"),
                                          {QStringLiteral("dwbm"), QStringLiteral("housecode"), QStringLiteral("roomcode")},
                                          QStringLiteral("ux_room_code"), QStringLiteral("房间编号"),
                                          QStringLiteral("coalesce(state,'') <> '1'"));
            },
            name());
        // The condition form's command was once registered as N100, the menu item of the book
        // register: the denials stored under that name were the condition form's, so they follow
        // it to its own name, once (a denial stored under N100 afterwards is the book register's).
        schema.upgradeOnce(
            QStringLiteral("userright: the building condition command's own name"),
            [](const db::Database &db) {
                MoveCommandDenials(db, QStringLiteral("N100"), ConditionRecordsCommand());
            },
            name());
    }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override { AddDemoBuilding(db, demo); }
    void registerCommands(ui::CommandRegistry &commands) const override;
};

void BuildingsModule::registerCommands(ui::CommandRegistry &commands) const
{
    const QString buildings = QStringLiteral("房屋管理");
    const QString queries = QStringLiteral("房屋管理 / 查询统计");
    const QString roomQueries = QStringLiteral("房屋管理 / 查询统计 / 房间查询");
    // Commands are known by the component name of their menu item (or tool button). The forms that
    // write rows of the default unit (the building register, rooms, expansions, condition records)
    // need it chosen; "房屋管理" opens the register as the tool button always did. The building and
    // the room queries share one side-panel group, so their captions say which they query.
    commands.add(QList<ui::FormCommand>{
        {QStringLiteral("N151"), QStringLiteral("室外构筑物登记"), ui::formOf<TFrm_gzwgl>(), buildings, false},
        {QStringLiteral("N51"), QStringLiteral("房屋单项查询"), ui::formOf<TFrm_fwdxcx>(), buildings, false, queries},
        {QStringLiteral("N120"), QStringLiteral("扩建查询"), ui::formOf<TFrm_cxkj>(), buildings, false, queries},
        {QStringLiteral("N130"), QStringLiteral("房屋及构筑物卡片"), ui::formOf<TFrm_fwk>(), buildings, false},
        {QStringLiteral("N1"), QStringLiteral("房间登记"), ui::formOf<TFrm_fwfj>(), buildings, true},
        {QStringLiteral("N9"), QStringLiteral("房屋扩建登记"), ui::formOf<TFrm_fwkj>(), buildings, true},
        {ConditionRecordsCommand(), QStringLiteral("房屋状况"), ui::formOf<TFrm_fwzk>(), buildings, true},
        {QStringLiteral("N2"), QStringLiteral("房屋及构筑物处置登记"), ui::formOf<TFrm_fwbs>(), buildings, false},
        {QStringLiteral("N60"), QStringLiteral("房屋处置查询"), ui::formOf<TFrm_fwbscx>(), buildings, false},
        {QStringLiteral("N75"), QStringLiteral("房屋及构筑物财产账"), ui::formOf<TFrm_housemx>(), buildings, false},
        {QStringLiteral("N77"), QStringLiteral("建筑物增减表"), ui::formOf<TFrm_fwjj>(), buildings, false},
        {QStringLiteral("N37"), QStringLiteral("房屋登记"), ui::formOf<TFrm_fwgl>(), buildings, true},
        {QStringLiteral("SpeedButton12"), QStringLiteral("房屋管理"), ui::formOf<TFrm_fwgl>(), buildings, false,
         QStringLiteral("工具栏")},
        {QStringLiteral("N52"), QStringLiteral("房屋组合查询"), ui::formOf<Tfrm_fwcx>(), buildings, false, queries,
         QStringLiteral("进入房屋组合查询")},
        {QStringLiteral("N64"), QStringLiteral("房间单项查询"), ui::formOf<TFrm_fjdxcx>(), buildings, false, roomQueries},
        {QStringLiteral("N65"), QStringLiteral("房间组合查询"), ui::formOf<Tfrm_fjcx>(), buildings, false, roomQueries},
    });
}

}  // namespace

QString ConditionRecordsCommand()
{
    return QStringLiteral("房屋状况");
}

const Module &buildingsModule()
{
    static const BuildingsModule module;
    return module;
}

}  // namespace quorin::buildings
