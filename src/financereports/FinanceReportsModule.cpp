#include "financereports/FinanceReportsModule.h"

#include "financereports/forms/Tfrm_czb_2009.h"
#include "financereports/logic/AppendixTables.h"
#include "ui/commands/CommandRegistry.h"
// the reporting status of the provincial departments and the scan attachment packages
#include "financereports/forms/ReportingStatusPanel.h"
#include "financereports/forms/ScanPackageCommands.h"
#include "financereports/logic/ReportingStatus.h"

namespace quorin::financereports {

namespace {

// The status panel of the departments' reporting, counting what `by` says; the menu's command
// recounts as it opens.
ui::FormFactory StatusPanel(ReportedBy by, bool recount)
{
    return [by, recount](QWidget *parent) -> QDialog * {
        return new ReportingStatusPanel(ui::FormContext::program(), parent, by, recount);
    };
}

void RegisterStatusAndPackageCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {QStringLiteral("2010年省直上报情况"), QStringLiteral("2010年省直上报情况"), StatusPanel(ReportedBy::AnnualReport, true),
         QString(), false, QStringLiteral("国资年报表")},
        {QStringLiteral("省直上报情况（年报）"), QStringLiteral("省直上报情况"), StatusPanel(ReportedBy::AnnualReport, false),
         QStringLiteral("年报管理")},
        {QStringLiteral("省直上报情况（产权）"), QStringLiteral("省直上报情况"), StatusPanel(ReportedBy::PropertyRights, false),
         QStringLiteral("产权管理")},
    });
    const auto action = [](const QString &name, const QString &menu, void (*run)(QWidget *)) {
        ui::Command c;
        c.name = name;
        c.caption = name;
        c.menu = menu;
        c.action = run;
        return c;
    };
    const auto send = [](QWidget *parent) { SendScanPackage(ui::FormContext::program(), parent); };
    const auto receive = [](QWidget *parent) { ReceiveScanPackageCommand(ui::FormContext::program(), parent); };
    commands.add(action(QStringLiteral("扫描件上报"), QString(), send));
    commands.add(action(QStringLiteral("年报附件接收"), QStringLiteral("国资年报表"), receive));
    commands.add(action(QStringLiteral("扫描件接收"), QString(), receive));
}

// The tables n_czb_hzbb and n_czb_gzbb are declared by the annual-report workbench, whose annual
// views read them too; this module adds the windows that generate, save and sum them, and declares
// the two appendix tables.
class FinanceReportsModule : public Module {
public:
    QString name() const override { return QStringLiteral("financereports"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareAppendixTables(schema);
        DeclareReportingStatusTable(schema);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the side panel's 财政年报 opens it by its name
        commands.add(QList<ui::FormCommand>{
            {Tfrm_czb_2009::commandName(), QStringLiteral("财政要求汇总报表"), ui::formOf<Tfrm_czb_2009>(),
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
        });
        RegisterStatusAndPackageCommands(commands);
    }
};

}  // namespace

const Module &financereportsModule()
{
    static const FinanceReportsModule module;
    return module;
}

}  // namespace quorin::financereports
