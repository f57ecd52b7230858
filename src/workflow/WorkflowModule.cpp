#include "workflow/WorkflowModule.h"

#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "workflow/forms/DeclarationCommands.h"
#include "workflow/forms/TfrmShenHe.h"
#include "workflow/logic/WorkflowTables.h"

namespace quorin::workflow {

namespace {

class WorkflowModule : public Module {
public:
    QString name() const override { return QStringLiteral("workflow"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkflowTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // The declaration editor: the lists open it on a document ("yl1") or to enter one ("mode" "new").
        commands.add(QList<ui::FormCommand>{{TfrmShenHe::commandName(), QStringLiteral("处置审核"),
                                             ui::formOf<TfrmShenHe>(), QStringLiteral("审批管理"), true,
                                             QStringLiteral("资产报废")}});
        // the offline disposal declarations
        RegisterDeclarationFileCommands(commands);
    }
};

}  // namespace

const Module &workflowModule()
{
    static const WorkflowModule module;
    return module;
}

}  // namespace quorin::workflow
