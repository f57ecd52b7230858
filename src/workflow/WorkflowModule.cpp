#include "workflow/WorkflowModule.h"

#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"
#include "workflow/forms/TfrmShSelect.h"
#include "workflow/forms/TfrmShenHe.h"
#include "workflow/forms/Tfrm_zcgz_spcx.h"
#include "workflow/logic/WorkflowTables.h"

namespace quorin::workflow {

namespace {

class WorkflowModule : public Module {
public:
    QString name() const override { return QStringLiteral("workflow"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkflowTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // The declaration lists and the approval query.
        const QString approvals = QStringLiteral("审批管理");
        const QString disposalMenu = QStringLiteral("资产报废");
        commands.add(QList<ui::FormCommand>{
            {TfrmShSelect::commandName(), QStringLiteral("报废审核"), ui::formOf<TfrmShSelect>(), approvals, false,
             disposalMenu},
            {Tfrm_zcgz_spcx::commandName(), QStringLiteral("报废审批查询"), ui::formOf<Tfrm_zcgz_spcx>(), approvals,
             false, disposalMenu},
        });
        // The declaration editor: the lists open it on a document ("yl1") or to enter one ("mode" "new").
        commands.add(QList<ui::FormCommand>{{TfrmShenHe::commandName(), QStringLiteral("处置审核"),
                                             ui::formOf<TfrmShenHe>(), QStringLiteral("审批管理"), true,
                                             QStringLiteral("资产报废")}});
    }
};

}  // namespace

const Module &workflowModule()
{
    static const WorkflowModule module;
    return module;
}

}  // namespace quorin::workflow
