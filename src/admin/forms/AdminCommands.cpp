/*
 * Fills a command registry with the administration's entries: six commands carry a function that
 * creates a dialog, and a seventh carries an action that runs without one. Registering opens
 * nothing. The database and the session are looked up when a command is run, so each dialog works
 * with what is current at that moment. The names then serve again to put the seven commands into
 * one group.
 */
#include "admin/forms/AdminCommands.h"

#include "admin/forms/Form2.h"
#include "admin/forms/Frm_bdwdm.h"
#include "admin/forms/Frm_department.h"
#include "admin/forms/Frm_dmwh.h"
#include "admin/forms/Frm_ini.h"
#include "admin/forms/Frm_user.h"
#include "admin/logic/UserRights.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/ui/commands/CommandRegistry.h"
#include "core/ui/commands/Prompt.h"

namespace quorin::admin {

namespace {

// Called from inside the command functions, so the database is asked for at each run and not fixed
// at registration.
const db::Database &mainDb()
{
    return DataM1().main();
}

}  // namespace

void registerAdminCommands(ui::CommandRegistry &registry)
{
    // The rights form takes the registry itself. Its function runs after this one has returned, so
    // the registry must still be at this address then.
    ui::CommandRegistry *commands = &registry;
    registry.add(kUserRightsCommand, kUserRightsCommand, [commands](QWidget *parent) -> QDialog * {
        return new TFrm_user(mainDb(), Session::current(), *commands, parent);
    });
    registry.add(kUnitInfoCommand, kUnitInfoCommand,
                 [](QWidget *parent) -> QDialog * { return new TForm2(mainDb(), parent); });
    registry.add(kUnitNameCommand, kUnitNameCommand,
                 [](QWidget *parent) -> QDialog * { return new TFrm_department(mainDb(), Session::current(), parent); });
    // Converted once, because the same text is the command's name, its caption and its entry in
    // the group below.
    const QString defaultUnit = QString::fromUtf16(ui::kDefaultUnitCommand);
    registry.add(defaultUnit, defaultUnit,
                 [](QWidget *parent) -> QDialog * { return new Tfrm_bdwdm(mainDb(), Session::current(), parent); });
    registry.add(kCodeMaintenanceCommand, kCodeMaintenanceCommand,
                 [](QWidget *parent) -> QDialog * { return new TFrm_dmwh(mainDb(), Session::current(), parent); });
    registry.add(kDataInitCommand, kDataInitCommand,
                 [](QWidget *parent) -> QDialog * { return new TFrm_ini(mainDb(), Session::current(), parent); });

    // "重建单位" opens no form: it rebuilds the logged-in operator's unit tree (and so
    // Bm_TreeBulid.txt). A refusal reaches the registry, which shows it.
    ui::Command rebuild;
    rebuild.name = kRebuildUnitsCommand;
    rebuild.caption = kRebuildUnitsCommand;
    rebuild.action = [](QWidget *parent) {
        const Session &session = Session::current();
        RebuildUnitTree(mainDb(), session, session.CurUserID);
        // Stands after the rebuild so that a refusal thrown there skips the success message.
        ui::Inform(parent, QStringLiteral("单位重建完成。"));
    };
    registry.add(std::move(rebuild));

    // The group's order is its own: the rebuild command is added last but listed before the data
    // initialisation.
    registry.setGroup(QStringLiteral("系统管理"),
                      {kUserRightsCommand, kUnitInfoCommand, kUnitNameCommand, defaultUnit, kCodeMaintenanceCommand,
                       kRebuildUnitsCommand, kDataInitCommand});
}

}  // namespace quorin::admin
