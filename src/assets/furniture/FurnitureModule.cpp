#include "assets/furniture/FurnitureModule.h"

#include "assets/common/logic/CardStore.h"
#include "assets/furniture/forms/Frm_fitmx.h"
#include "assets/furniture/forms/Frm_jgbs.h"
#include "assets/furniture/forms/Frm_jgbscx.h"
#include "assets/furniture/forms/Frm_jgcx.h"
#include "assets/furniture/forms/Frm_jgdxcx.h"
#include "assets/furniture/forms/Frm_jggl.h"
#include "assets/furniture/forms/Frm_jgk.h"
#include "assets/furniture/logic/CombinedQuery.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"

namespace quorin::furniture {

namespace {

class FurnitureModule : public Module {
public:
    QString name() const override { return QStringLiteral("furniture"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareFurnitureTables(schema);
        DeclareFurnitureQueryFields(schema);
        // Two workstations must never store one number twice within a unit: live cards only
        // (older data may hold a disposed card under a number in use again), and "00000000",
        // which any number of cards may carry, left out.
        schema.upgrade(
            QStringLiteral("fitment: unique code per unit"),
            [](const db::Database &db) {
                assets::EnsureUniqueCodes(db, QStringLiteral("fitment"), {QStringLiteral("dwbm"), QStringLiteral("fitmentno")},
                                          QStringLiteral("ux_fitment_code"), QStringLiteral("家具编号"),
                                          QStringLiteral("coalesce(sign,'') <> '1' and fitmentno <> '") + UnnumberedCode()
                                              + QStringLiteral("'"));
            },
            name());
    }
    void registerCommands(ui::CommandRegistry &commands) const override;
};

void FurnitureModule::registerCommands(ui::CommandRegistry &commands) const
{
    // Commands are known by the component name of their menu item. The register's menu item needs
    // the default unit; its popup item opens it without that test.
    commands.add(QList<ui::FormCommand>{
        {QStringLiteral("N21"), QStringLiteral("家具登记"), ui::formOf<TFrm_jggl>(), QStringLiteral("家具管理"), true,
         QStringLiteral("家具管理 / 数据登记")},
        {QStringLiteral("N215"), QStringLiteral("家具"), ui::formOf<TFrm_jggl>(), {}, false, QStringLiteral("弹出菜单")},
    });
    // The queries, the ledger and the prints; the register opens the single-item query from its
    // "家具查询" by the name N39.
    const QString furniture = QStringLiteral("家具管理");
    const QString queries = QStringLiteral("家具管理 / 查询统计");
    commands.add(QList<ui::FormCommand>{
        {QStringLiteral("N39"), QStringLiteral("家具单项查询"), ui::formOf<TFrm_jgdxcx>(), furniture, false, queries},
        {QStringLiteral("N41"), QStringLiteral("家具组合查询"), ui::formOf<Tfrm_jgcx>(), furniture, false, queries,
         QStringLiteral("进入家具组合查询")},
        {QStringLiteral("N71"), QStringLiteral("家具财产账"), ui::formOf<TFrm_fitmx>(), furniture, false, queries},
        {QStringLiteral("N129"), QStringLiteral("入库验收清单和卡片"), ui::formOf<TFrm_jgk>(), furniture, false},
        // the disposal writes the default unit's rows: it needs the unit chosen
        {QStringLiteral("N66"), QStringLiteral("家具处置登记"), ui::formOf<TFrm_jgbs>(), furniture, true,
         QStringLiteral("家具管理 / 数据登记")},
        {QStringLiteral("N50"), QStringLiteral("家具处置查询"), ui::formOf<TFrm_jgbscx>(), furniture, false,
         QStringLiteral("有用功能")},
    });
}

}  // namespace

const Module &furnitureModule()
{
    static const FurnitureModule module;
    return module;
}

}  // namespace quorin::furniture
