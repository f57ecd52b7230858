#include "workbench/WorkbenchModule.h"

#include "ui/commands/CommandRegistry.h"
#include "workbench/forms/EnterprisePackageForm.h"
#include "workbench/forms/EnterpriseReportForm.h"
#include "workbench/forms/TfHZZcase.h"
#include "workbench/forms/TfHZZcase16.h"
#include "workbench/forms/Tfrm_gljkbqk.h"
#include "workbench/logic/InventoryUnits.h"
#include "workbench/logic/WorkbenchTables.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

class WorkbenchModule : public Module {
public:
    QString name() const override { return QStringLiteral("workbench"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareWorkbenchTables(schema);
        schema.upgradeOnce(u"hzfmbqc: the operators' note columns into hzfmbqc_note"_s, MoveOperatorNoteColumns, name());
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        commands.add(QList<ui::FormCommand>{
            {TfHZZcase::commandName(), TfHZZcase::commandName(), ui::formOf<TfHZZcase>(), u"国有资产快报"_s},
            {TfHZZcase16::commandName(), TfHZZcase16::commandName(), ui::formOf<TfHZZcase16>(), u"国有资产快报"_s},
            // the department list the workbench's status counts open
            {u"省直厅局单位"_s, u"省直厅局单位"_s, ui::formOf<Tfrm_gljkbqk>(), QString(), false},
        });

        // the enterprise quick reports: the workbench from two menus and two home-page buttons,
        // the package import from the workbench
        commands.add(QList<ui::FormCommand>{
            {Tfrm_qykb::commandName(), Tfrm_qykb::commandName(), ui::formOf<Tfrm_qykb>(), u"国资年报表"_s, false,
             u"国资年报表 / 2007年国资年报"_s},
            {u"企业快报数据分析"_s, u"企业快报数据分析"_s, ui::formOf<Tfrm_qykb>(), u"国有资产快报"_s},
            {u"企业快报管理"_s, u"企业快报管理"_s, ui::formOf<Tfrm_qykb>(), QString()},
            {u"企业快报"_s, u"企业快报"_s, ui::formOf<Tfrm_qykb>(), QString()},
            {Tfrm_qykbjk::commandName(), Tfrm_qykbjk::commandName(), ui::formOf<Tfrm_qykbjk>(), QString()},
        });
    }
};

}  // namespace

const Module &workbenchModule()
{
    static const WorkbenchModule module;
    return module;
}

}  // namespace quorin::workbench
