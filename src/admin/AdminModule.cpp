#include "admin/AdminModule.h"

#include "admin/forms/AdminCommands.h"
#include "admin/forms/Form2.h"
#include "admin/forms/Frm_bdwdm.h"
#include "admin/forms/Frm_department.h"
#include "admin/forms/Frm_dmwh.h"
#include "admin/forms/Frm_ini.h"
#include "admin/forms/Frm_user.h"
#include "admin/logic/CodeLists.h"
#include "admin/logic/UserRights.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/FormContext.h"

namespace quorin::admin {

namespace {

// "重建单位" opens no form: it rebuilds the logged-in operator's unit tree (and so
// Bm_TreeBulid.txt) on the program's database. A refusal reaches the registry, which shows it.
void rebuildOwnUnits(QWidget *parent)
{
    const Session &session = Session::current();
    RebuildUnitTree(DataM1().main(), session, session.CurUserID);
    ui::Inform(parent, QStringLiteral("单位重建完成。"));
}

// The shared tables the administration works on (operators and rights, the own unit, code lists
// and catalogues) are the core's; the subsystem declares none of its own. It seeds the code lists
// of registers that have no module yet, as its maintenance form offers them.
class AdminModule : public Module {
public:
    QString name() const override { return QStringLiteral("admin"); }

    void declareSchema(db::SchemaRegistry &schema) const override
    {
        schema.seed(QStringLiteral("unclaimed code lists"), &SeedUnclaimedCodeLists, name());
    }

    void registerCommands(ui::CommandRegistry &registry) const override
    {
        const QString defaultUnit = QString::fromUtf16(ui::kDefaultUnitCommand);
        registry.add(kUserRightsCommand, kUserRightsCommand, ui::formOf<TFrm_user>());
        registry.add(kUnitInfoCommand, kUnitInfoCommand, ui::formOf<TForm2>());
        registry.add(kUnitNameCommand, kUnitNameCommand, ui::formOf<TFrm_department>());
        registry.add(defaultUnit, defaultUnit, ui::formOf<Tfrm_bdwdm>());
        registry.add(kCodeMaintenanceCommand, kCodeMaintenanceCommand, ui::formOf<TFrm_dmwh>());
        registry.add(kDataInitCommand, kDataInitCommand, ui::formOf<TFrm_ini>());

        ui::Command rebuild;
        rebuild.name = kRebuildUnitsCommand;
        rebuild.caption = kRebuildUnitsCommand;
        rebuild.action = &rebuildOwnUnits;
        registry.add(std::move(rebuild));

        registry.setGroup(kAdminGroup, {kUserRightsCommand, kUnitInfoCommand, kUnitNameCommand, defaultUnit,
                                        kCodeMaintenanceCommand, kRebuildUnitsCommand, kDataInitCommand});
    }
};

}  // namespace

const Module &adminModule()
{
    static const AdminModule module;
    return module;
}

}  // namespace quorin::admin
