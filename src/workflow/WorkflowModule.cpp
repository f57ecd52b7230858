#include "workflow/WorkflowModule.h"

#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "workflow/forms/PurchaseForms.h"
#include "workflow/logic/WorkflowTables.h"

namespace quorin::workflow {

namespace {

class WorkflowModule : public Module {
public:
    QString name() const override { return QStringLiteral("workflow"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkflowTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // purchase applications: the approval list, its query, the review form and the receive
        {
            const QString group = QStringLiteral("审批管理");
            const QString menu = QStringLiteral("资产基础管理 / 固定资产管理 / 资产购置");
            commands.add(QList<ui::FormCommand>{
                {TfrmPzlcsp::commandName(), TfrmPzlcsp::commandName(), ui::formOf<TfrmPzlcsp>(), group, false, menu},
                {Tfrm_zcgzspcx::commandName(), Tfrm_zcgzspcx::commandName(), ui::formOf<Tfrm_zcgzspcx>(), group, false,
                 menu},
                {TfrmPzsh::commandName(), TfrmPzsh::commandName(), ui::formOf<TfrmPzsh>(), QString(), false},
            });
            ui::Command receive;
            receive.name = QStringLiteral("接收离线数据");
            receive.caption = receive.name;
            receive.group = group;
            receive.menu = menu;
            receive.action = &ReceivePurchaseFileCommand;
            commands.add(std::move(receive));
        }
    }
};

}  // namespace

const Module &workflowModule()
{
    static const WorkflowModule module;
    return module;
}

}  // namespace quorin::workflow
