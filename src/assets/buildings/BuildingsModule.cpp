#include "assets/buildings/BuildingsModule.h"

#include "assets/buildings/forms/Frm_fjcx.h"
#include "assets/buildings/forms/Frm_fjdxcx.h"
#include "assets/buildings/forms/Frm_fwcx.h"
#include "assets/buildings/logic/BuildingQueries.h"

#include "core/ui/commands/CommandRegistry.h"
#include "core/ui/forms/FormContext.h"

namespace quorin::buildings {

namespace {

class BuildingsModule : public Module {
public:
    QString name() const override { return QStringLiteral("buildings"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareQueryFields(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override;
};

void BuildingsModule::registerCommands(ui::CommandRegistry &commands) const
{
    const QString buildings = QStringLiteral("房屋管理");
    const QString queries = QStringLiteral("房屋管理 / 查询统计");
    const QString roomQueries = QStringLiteral("房屋管理 / 查询统计 / 房间查询");
    // Commands without a menu item's component name are known by their caption.
    const struct {
        QString name;
        QString caption;
        ui::FormFactory factory;
        QString group;   // empty: reached by name only
        bool needsDefaultUnit;
        QString menu = {};   // the menu it is on, when that is not its group
        QString logText = {};   // the operation-log row written before the form opens
    } entries[] = {
        {QStringLiteral("N52"), QStringLiteral("组合查询"), ui::formOf<Tfrm_fwcx>(), buildings, false, queries,
         QStringLiteral("进入房屋组合查询")},
        {QStringLiteral("N64"), QStringLiteral("单项查询"), ui::formOf<TFrm_fjdxcx>(), buildings, false, roomQueries},
        {QStringLiteral("N65"), QStringLiteral("组合查询"), ui::formOf<Tfrm_fjcx>(), buildings, false, roomQueries},
    };
    for (const auto &e : entries) {
        if (!e.factory)
            continue;
        ui::Command command;
        command.name = e.name.isEmpty() ? e.caption : e.name;
        command.caption = e.caption;
        command.group = e.group;
        command.menu = e.menu;
        command.logText = e.logText;
        command.needsDefaultUnit = e.needsDefaultUnit;
        command.factory = e.factory;
        commands.add(std::move(command));
    }
}

}  // namespace

const Module &buildingsModule()
{
    static const BuildingsModule module;
    return module;
}

}  // namespace quorin::buildings
