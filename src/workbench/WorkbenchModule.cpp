#include "workbench/WorkbenchModule.h"

#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"
#include "workbench/forms/Tfrm_gzkb.h"
#include "workbench/logic/WorkbenchTables.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

// The workbench in one of its modes.
ui::FormFactory WorkbenchIn(const QString &mode)
{
    return [mode](QWidget *parent) -> QDialog * {
        ui::FormContext context = ui::FormContext::program();
        context.args.insert(Tfrm_gzkb::modeArgument(), mode);
        return new Tfrm_gzkb(context, parent);
    };
}

class WorkbenchModule : public Module {
public:
    QString name() const override { return QStringLiteral("workbench"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkbenchTables(schema); }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override { AddDemoQuickReports(db, demo); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        commands.add(QList<ui::FormCommand>{
            {Tfrm_gzkb::simpleCommandName(), u"国资快报"_s, WorkbenchIn(u"简单查询"_s), {}, false,
             u"国有资产快报"_s, u"进入快报简单查询"_s},
            {Tfrm_gzkb::analysisCommandName(), u"国资快报数据分析"_s, WorkbenchIn(u"分析查询"_s),
             u"国有资产快报"_s, false, {}, u"进入快报分析查询"_s},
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
