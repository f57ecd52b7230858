#include "workbench/WorkbenchModule.h"

#include "ui/commands/CommandRegistry.h"
#include "workbench/forms/Frm_gdqcdbwb.h"
#include "workbench/forms/Frm_gzkbtjb.h"
#include "workbench/logic/WorkbenchTables.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

const QString kQuickReportGroup = u"国有资产快报"_s;

class WorkbenchModule : public Module {
public:
    QString name() const override { return QStringLiteral("workbench"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkbenchTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        commands.add(QList<ui::FormCommand>{
            {u"N465"_s, u"地市快报统计"_s, ui::formOf<Tfrm_gzkbtjb>(), kQuickReportGroup, false, {},
             u"进入地市快报统计查询"_s},
            {u"N460"_s, u"未报单位名称"_s, ui::formOf<Tfrm_gdqcdbwb>(), kQuickReportGroup, false, u"资产基础管理"_s},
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
