#include "workbench/WorkbenchModule.h"

#include "ui/commands/CommandRegistry.h"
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
            // the department list the workbench's status counts open
            {u"省直厅局单位"_s, u"省直厅局单位"_s, ui::formOf<Tfrm_gljkbqk>(), QString(), false},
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
