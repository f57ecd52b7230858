#include "workflow/WorkflowModule.h"

#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "workflow/forms/DeclarationApprovalForms.h"
#include "workflow/forms/Tfrm_splc_set.h"
#include "workflow/logic/WorkflowTables.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

class WorkflowModule : public Module {
public:
    QString name() const override { return QStringLiteral("workflow"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkflowTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // approval-flow parameters and the two maintenance forms without a function
        commands.add(QList<ui::FormCommand>{
            {Tfrm_splc_set::commandName(), u"审批参数设置"_s, ui::formOf<Tfrm_splc_set>(), u"审批管理"_s, false,
             u"资产基础管理 / 固定资产管理"_s},
            {Tfrm_clsjsh::commandName(), u"添加审核公式"_s, ui::formOf<Tfrm_clsjsh>(), u"审批管理"_s, false, u"维护"_s},
            {Tfrm_yjlccs::commandName(), u"预警及流程参数设置"_s, ui::formOf<Tfrm_yjlccs>(), u"审批管理"_s, false,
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
    }
};

}  // namespace

const Module &workflowModule()
{
    static const WorkflowModule module;
    return module;
}

}  // namespace quorin::workflow
