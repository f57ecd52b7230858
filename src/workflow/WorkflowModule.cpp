#include "workflow/WorkflowModule.h"

#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "workflow/logic/WorkflowTables.h"
// procurement budgets
#include "workflow/forms/Tfrm_cgys.h"
// purchase plan review
#include "workflow/forms/Tfrm_sh.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

class WorkflowModule : public Module {
public:
    QString name() const override { return QStringLiteral("workflow"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkflowTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // procurement budgets
        commands.add(QList<ui::FormCommand>{
            {Tfrm_cgys::command(), u"预算管理"_s, ui::formOf<Tfrm_cgys>(), u"审批管理"_s, false, u"采购预算管理"_s},
        });
        // purchase plan review
        commands.add(QList<ui::FormCommand>{
            {Tfrm_sh::command(), u"采购管理"_s, ui::formOf<Tfrm_sh>(), u"审批管理"_s, false, u"采购预算管理"_s},
        });
    }
};

}  // namespace

const Module &workflowModule()
{
    static const WorkflowModule module;
    return module;
}

}  // namespace quorin::workflow
