#include "workflow/WorkflowModule.h"

#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "workflow/forms/DeclarationCommands.h"
#include "workflow/logic/WorkflowTables.h"

namespace quorin::workflow {

namespace {

class WorkflowModule : public Module {
public:
    QString name() const override { return QStringLiteral("workflow"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkflowTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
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
