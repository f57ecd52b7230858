/*
 * Describes the workbench to the rest of the program: its tables with a data move, its demo rows
 * and the commands that open its forms. Commands carry a factory, not a form, so registering them
 * builds no window. Several commands may lead to one form class: the quick-report workbench is
 * registered twice with a different mode argument, the enterprise one under four names.
 */
#include "workbench/WorkbenchModule.h"

#include "ui/commands/CommandRegistry.h"
#include "ui/forms/FormContext.h"
#include "workbench/forms/EnterprisePackageForm.h"
#include "workbench/forms/EnterpriseReportForm.h"
#include "workbench/forms/Frm_gdqcdbwb.h"
#include "workbench/forms/Frm_gzkbtjb.h"
#include "workbench/forms/TfHZZcase.h"
#include "workbench/forms/TfHZZcase16.h"
#include "workbench/forms/Tfrm_gljkbqk.h"
#include "workbench/forms/Tfrm_gzkb.h"
#include "workbench/logic/InventoryUnits.h"
#include "workbench/logic/WorkbenchTables.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

// Built during static initialisation, so registerCommands must not be called from another file's
// static initialiser.
const QString kQuickReportGroup = u"国有资产快报"_s;

// The workbench in one of its modes.
ui::FormFactory WorkbenchIn(const QString &mode)
{
    // The mode is captured by copy because the factory is called long after this function has
    // returned. Each opening takes its own context, so the mode inserted here does not leak into
    // other forms.
    return [mode](QWidget *parent) -> QDialog * {
        ui::FormContext context = ui::FormContext::program();
        context.args.insert(Tfrm_gzkb::modeArgument(), mode);
        return new Tfrm_gzkb(context, parent);
    };
}

class WorkbenchModule : public Module {
public:
    QString name() const override { return QStringLiteral("workbench"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareWorkbenchTables(schema);
        // The move is handed over as a function and is not called here.
        schema.upgradeOnce(u"hzfmbqc: the operators' note columns into hzfmbqc_note"_s, MoveOperatorNoteColumns, name());
    }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override { AddDemoQuickReports(db, demo); }
    // Openers find a form by its command name. Where the name comes from the form class both sides
    // share it; "省直厅局单位" is a literal that DepartmentStatusPages.cpp repeats, so the two must be
    // changed together.
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the quick-report workbench in its two modes
        commands.add(QList<ui::FormCommand>{
            {Tfrm_gzkb::simpleCommandName(), u"国资快报"_s, WorkbenchIn(u"简单查询"_s), {}, false,
             u"国有资产快报"_s, u"进入快报简单查询"_s},
            {Tfrm_gzkb::analysisCommandName(), u"国资快报数据分析"_s, WorkbenchIn(u"分析查询"_s),
             u"国有资产快报"_s, false, {}, u"进入快报分析查询"_s},
        });

        // the basic-situation tables
        commands.add(QList<ui::FormCommand>{
            {u"N465"_s, u"地市快报统计"_s, ui::formOf<Tfrm_gzkbtjb>(), kQuickReportGroup, false, {},
             u"进入地市快报统计查询"_s},
            {u"N460"_s, u"未报单位名称"_s, ui::formOf<Tfrm_gdqcdbwb>(), kQuickReportGroup, false, u"资产基础管理"_s},
            {TfHZZcase::commandName(), TfHZZcase::commandName(), ui::formOf<TfHZZcase>(), kQuickReportGroup},
            {TfHZZcase16::commandName(), TfHZZcase16::commandName(), ui::formOf<TfHZZcase16>(), kQuickReportGroup},
            // the department list the workbench's status counts open
            {u"省直厅局单位"_s, u"省直厅局单位"_s, ui::formOf<Tfrm_gljkbqk>(), QString(), false, {}, {},
             Tfrm_gzkb::simpleCommandName()},
        });

        // the enterprise quick reports: the workbench from two menus and two home-page buttons,
        // the package import from the workbench
        commands.add(QList<ui::FormCommand>{
            {Tfrm_qykb::commandName(), Tfrm_qykb::commandName(), ui::formOf<Tfrm_qykb>(), u"国资年报表"_s, false,
             u"国资年报表 / 2007年国资年报"_s},
            {u"企业快报数据分析"_s, u"企业快报数据分析"_s, ui::formOf<Tfrm_qykb>(), kQuickReportGroup},
            {u"企业快报管理"_s, u"企业快报管理"_s, ui::formOf<Tfrm_qykb>(), kQuickReportGroup},
            {u"企业快报"_s, u"企业快报"_s, ui::formOf<Tfrm_qykb>(), kQuickReportGroup},
            {Tfrm_qykbjk::commandName(), Tfrm_qykbjk::commandName(), ui::formOf<Tfrm_qykbjk>(), QString(), false, {}, {},
             Tfrm_qykb::commandName()},
        });
    }
};

}  // namespace

const Module &workbenchModule()
{
    // Created at the first call and kept until the program ends, so the reference handed out may
    // be stored.
    static const WorkbenchModule module;
    return module;
}

}  // namespace quorin::workbench
