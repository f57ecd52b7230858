#include "assets/buildings/BuildingsModule.h"

#include "assets/buildings/forms/Frm_fwgl.h"
#include "core/ui/commands/CommandRegistry.h"
#include "core/ui/forms/FormContext.h"

namespace quorin::buildings {

namespace {

class BuildingsModule : public Module {
public:
    QString name() const override { return QStringLiteral("buildings"); }
    void registerCommands(ui::CommandRegistry &commands) const override;
};

void BuildingsModule::registerCommands(ui::CommandRegistry &commands) const
{
    const QString buildings = QStringLiteral("房屋管理");
    // Commands without a menu item's component name are known by their caption.
    const struct {
        QString name;
        QString caption;
        ui::FormFactory factory;
        QString group;   // empty: reached by name only
        bool needsDefaultUnit;
        QString menu = {};   // the menu it is on, when that is not its group
    } entries[] = {
        {{}, {}, {}, buildings, false},   // placeholder row, dropped below
        {QStringLiteral("N37"), QStringLiteral("房屋登记"), ui::formOf<TFrm_fwgl>(), buildings, true},
        {QStringLiteral("SpeedButton12"), QStringLiteral("房屋管理"), ui::formOf<TFrm_fwgl>(), buildings, false},
    };
    for (const auto &e : entries) {
        if (!e.factory)
            continue;
        ui::Command command;
        command.name = e.name.isEmpty() ? e.caption : e.name;
        command.caption = e.caption;
        command.group = e.group;
        command.menu = e.menu;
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
