#include "workflow/WorkflowModule.h"

#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "workflow/forms/DeclarationApprovalForms.h"
#include "ui/forms/FormContext.h"
#include "workflow/forms/DeclarationCommands.h"
#include "workflow/forms/TfrmShSelect.h"
#include "workflow/forms/TfrmShenHe.h"
#include "workflow/forms/Tfrm_splc_set.h"
#include "workflow/forms/Tfrm_zcgz_spcx.h"
#include "workflow/forms/PurchaseForms.h"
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
        // The declaration lists and the approval query.
        const QString approvals = QStringLiteral("审批管理");
        const QString disposalMenu = QStringLiteral("资产基础管理 / 固定资产管理 / 资产报废");
        commands.add(QList<ui::FormCommand>{
            {TfrmShSelect::commandName(), QStringLiteral("报废审核"), ui::formOf<TfrmShSelect>(), approvals, false,
             disposalMenu},
            {Tfrm_zcgz_spcx::commandName(), QStringLiteral("报废审批查询"), ui::formOf<Tfrm_zcgz_spcx>(), approvals,
             false, disposalMenu},
        });
        // The declaration editor: the lists open it on a document ("yl1") or to enter one ("mode" "new");
        // it has no side-panel item of its own (reached by name only).
        commands.add(QList<ui::FormCommand>{
            {TfrmShenHe::commandName(), QStringLiteral("处置审核"), ui::formOf<TfrmShenHe>(), QString(), true, disposalMenu}});
        // approval-flow parameters, the maintenance form without a function, and the maintenance
        // menu's warning and flow parameters: the parameter window, whose tree holds the warnings
        // and the flow levels (a window of its own there had headings that led nowhere)
        commands.add(QList<ui::FormCommand>{
            {Tfrm_splc_set::commandName(), u"审批参数设置"_s, ui::formOf<Tfrm_splc_set>(), u"审批管理"_s, false,
             u"资产基础管理 / 固定资产管理"_s},
            {Tfrm_clsjsh::commandName(), u"添加审核公式"_s, ui::formOf<Tfrm_clsjsh>(), u"审批管理"_s, false, u"维护"_s},
            {u"预警及流程参数设置"_s, u"预警及流程参数设置"_s, ui::formOf<Tfrm_splc_set>(), u"审批管理"_s, false,
             u"维护"_s},
        });
        // the older approval of equipment and furniture declarations, their receipt and query
        const QString disposals = u"处置管理"_s;
        commands.add(QList<ui::FormCommand>{
            {Tfrm_bshs::commandName(), u"设备处置审批"_s, ui::formOf<Tfrm_bshs>(), u"审批管理"_s, false, disposals},
            {Tfrm_bsjjhs::commandName(), u"家具处置审批"_s, ui::formOf<Tfrm_bsjjhs>(), u"审批管理"_s, false, disposals},
            {Tfrm_bsjjhs::houseCommandName(), u"房屋处置审批"_s, ui::formOf<Tfrm_bsjjhs>(), u"审批管理"_s, false,
             disposals},
            {Tfrm_bsjjhs::landCommandName(), u"土地处置审批"_s, ui::formOf<Tfrm_bsjjhs>(), u"审批管理"_s, false,
             disposals},
            {Tfrm_czsbjs::commandName(), u"处置申报数据接收"_s, ui::formOf<Tfrm_czsbjs>(), u"审批管理"_s, false, disposals},
            {Tfrm_czsbb::commandName(), u"资产处置申报审批查询"_s, ui::formOf<Tfrm_czsbb>(), u"审批管理"_s, false,
             disposals},
        });
        // the offline disposal declarations
        RegisterDeclarationFileCommands(commands);
        // purchase plan review
        commands.add(QList<ui::FormCommand>{
            {Tfrm_sh::command(), u"采购管理"_s, ui::formOf<Tfrm_sh>(), u"审批管理"_s, false, u"采购预算管理"_s},
        });
        // purchase applications: the approval list, its query, the review form and the receive
        {
            const QString group = QStringLiteral("审批管理");
            const QString menu = QStringLiteral("资产基础管理 / 固定资产管理 / 资产购置");
            commands.add(QList<ui::FormCommand>{
                {TfrmPzlcsp::commandName(), TfrmPzlcsp::commandName(), ui::formOf<TfrmPzlcsp>(), group, false, menu},
                {Tfrm_zcgzspcx::commandName(), Tfrm_zcgzspcx::commandName(), ui::formOf<Tfrm_zcgzspcx>(), group, false,
                 menu},
                {TfrmPzsh::commandName(), TfrmPzsh::commandName(), ui::formOf<TfrmPzsh>(), QString(), false, {}, {},
                 TfrmPzlcsp::commandName()},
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
