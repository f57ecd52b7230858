/*
 * Declares the two tables behind the repair and usage forms and adds the commands that open those
 * forms. Registering the commands runs the table declarations first, so one call prepares both.
 * Each factory hands its form the shared data module and the session that is current when the form
 * is opened, not the one current at registration.
 */
#include "assets/equipment/forms/Frm_fixSchema.h"

#include "assets/equipment/forms/Frm_fix.h"
#include "assets/equipment/forms/Frm_sbsylr.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/ui/commands/CommandRegistry.h"

namespace quorin::equipment {

namespace {
const QString kOwner = QStringLiteral("equipment");
}

void registerFixSchema()
{
    auto &registry = db::SchemaRegistry::instance();
    // One row per repair of an asset; csh and total repeat the asset's count and sum on each row.
    registry.table(QStringLiteral("czxl"),
                   QStringLiteral("id:id, classify:v50, code:v50, name:v100, fixid:v20, fixdate:v10, fixfig:v2, "
                                  "fixm:f, account:v100, lic1:v50, reason:t, bz:t, sendad:v100, sendman:v50, "
                                  "csh:i, total:f"),
                   kOwner);
    // The index covers fixid alone, without the asset's classify and code, so it treats repair
    // numbers across all assets together.
    registry.index(QStringLiteral("czxl"), QStringLiteral("czxl_fixid"), {QStringLiteral("fixid")}, true);
    // One usage entry per equipment number.
    registry.table(QStringLiteral("sbsylr"),
                   QStringLiteral("id:id, classifyno:v50, fixtureno:v50, name:v100, startdate:v10, syje:v50, "
                                  "usedirection:v50, dutyman:v50, office:v100, abstract1:t"),
                   kOwner);
}

void registerFixCommands(ui::CommandRegistry &registry)
{
    // Comes before the commands are added, so that no form can be opened from them while its table
    // is still undeclared.
    registerFixSchema();
    const QString repairs = QStringLiteral("资产修理情况记录");
    registry.add(repairs, repairs, [](QWidget *parent) -> QDialog * {
        auto *form = new Tfrm_fix(DataM1(), Session::current(), parent);
        form->setAssetChoosable(true);
        return form;
    });
    registry.setGroup(QStringLiteral("设备管理"), {repairs});

    const QString usage = QStringLiteral("N239");
    registry.add(usage, QStringLiteral("设备使用录入"), [](QWidget *parent) -> QDialog * {
        return new TForm4(DataM1(), Session::current(), parent);
    });
    registry.setGroup(QStringLiteral("设备效益管理"), {usage});
}

}  // namespace quorin::equipment
