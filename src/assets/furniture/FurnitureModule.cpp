#include "assets/furniture/FurnitureModule.h"

#include "assets/common/logic/CardStore.h"
#include "assets/furniture/forms/Frm_jgbs.h"
#include "assets/furniture/forms/Frm_jgbscx.h"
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
    const QString furniture = QStringLiteral("家具管理");
    commands.add(QList<ui::FormCommand>{
        // the disposal writes the default unit's rows: it needs the unit chosen
        {QStringLiteral("N66"), QStringLiteral("家具处置登记"), ui::formOf<TFrm_jgbs>(), furniture, true},
        {QStringLiteral("N50"), QStringLiteral("家具处置查询"), ui::formOf<TFrm_jgbscx>(), furniture, false},
    });
}

}  // namespace

const Module &furnitureModule()
{
    static const FurnitureModule module;
    return module;
}

}  // namespace quorin::furniture
