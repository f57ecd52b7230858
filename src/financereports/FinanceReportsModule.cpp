#include "financereports/FinanceReportsModule.h"

#include "financereports/forms/AnnualUploadCommands.h"
#include "financereports/forms/Tfrm_czb_2009.h"
#include "financereports/forms/Tfrm_gwycqcb.h"
#include "core/db/Schema.h"
#include "financereports/forms/Tfrm_gzczbb.h"
#include "financereports/forms/Tfrm_sjyz.h"
#include "financereports/forms/Tfrm_zcfzbcc.h"
#include "financereports/forms/Tfrm_sshz.h"
#include "financereports/logic/ClassSummaryQuery.h"
#include "financereports/logic/AppendixTables.h"
#include "financereports/logic/DataValidation.h"
#include "financereports/forms/Tfrm_czmmsz.h"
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
         QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
        {QStringLiteral("省直上报情况（年报）"), QStringLiteral("省直上报情况"), StatusPanel(ReportedBy::AnnualReport, false),
         QStringLiteral("年报管理")},
        {QStringLiteral("省直上报情况（产权）"), QStringLiteral("省直上报情况"), StatusPanel(ReportedBy::PropertyRights, false),
         QStringLiteral("产权管理")},
    });
    // the side panel is where a clerk reaches them: the annual-report menu's group
    const auto action = [](const QString &name, const QString &menu, void (*run)(QWidget *)) {
        ui::Command c;
        c.name = name;
        c.caption = name;
        c.group = QStringLiteral("国资年报表");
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
        DeclareDataValidationTables(schema);
        DeclareClassSummaryTable(schema);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the side panel's 财政年报 opens it by its name
        commands.add(QList<ui::FormCommand>{
            {Tfrm_czb_2009::commandName(), QStringLiteral("财政要求汇总报表"), ui::formOf<Tfrm_czb_2009>(),
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
        });
        commands.add(QList<ui::FormCommand>{
            {Tfrm_gwycqcb::commandName(), QStringLiteral("公车清查表"), ui::formOf<Tfrm_gwycqcb>(),
             QStringLiteral("相关报表")},
        });
        // the administrator's setting of the report set's operation password
        commands.add(QList<ui::FormCommand>{
            {Tfrm_czmmsz::commandName(), Tfrm_czmmsz::commandName(), ui::formOf<Tfrm_czmmsz>(),
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
        });
        // the special and quarterly report sets: one window in two modes
        commands.add(QList<ui::FormCommand>{
            {Tfrm_gzczbb::specialCommandName(), QStringLiteral("财政要求专项报表"),
             [](QWidget *parent) -> QDialog * { return new Tfrm_gzczbb(ui::FormContext::program(), parent, SetMode::Special); },
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
            {Tfrm_gzczbb::quarterlyCommandName(), QStringLiteral("财政季度报表"),
             [](QWidget *parent) -> QDialog * { return new Tfrm_gzczbb(ui::FormContext::program(), parent, SetMode::Quarterly); },
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
        });
        // the balance sheets' fixed-asset values against the cards, and the same form opened for
        // the annual-report data validation
        commands.add(QList<ui::FormCommand>{
            {Tfrm_zcfzbcc::cardCheckCommand(), QStringLiteral("卡片与负债表核对"), ui::formOf<Tfrm_zcfzbcc>(),
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
            {Tfrm_zcfzbcc::validationCommand(), QStringLiteral("资产负债表查错"),
             [](QWidget *parent) -> QDialog * {
                 ui::FormContext context = ui::FormContext::program();
                 context.args.insert(QStringLiteral("validation"), true);
                 return new Tfrm_zcfzbcc(context, parent);
             },
             QStringLiteral("资产卡片专项对比表"), false,
             QStringLiteral("资产基础管理 / 固定资产管理 / 资产卡片专项对比表")},
        });
        commands.add(QList<ui::FormCommand>{
            {Tfrm_sjyz::commandName(), QStringLiteral("数据验证修改"), ui::formOf<Tfrm_sjyz>(), QStringLiteral("国资年报表"), false,
             QStringLiteral("国资年报表")},
        });
        // the checks in front of the upload console
        for (ui::Command &command : AnnualUploadCommands())
            commands.add(std::move(command));
        RegisterStatusAndPackageCommands(commands);
        // the composite report query, one command per kind of reported rows
        const auto classSummary = [](ClassSummaryKind kind) -> ui::FormFactory {
            return [kind](QWidget *parent) -> QDialog * {
                ui::FormContext context = ui::FormContext::program();
                context.args.insert(QStringLiteral("kind"), int(kind));
                return new Tfrm_sshz(context, parent);
            };
        };
        // beside the annual report's other detail tables of state assets
        const QString annualTables = QStringLiteral("国资年报表 / 2007年国资年报 / 国有资产年报表");
        commands.add(QList<ui::FormCommand>{
            {Tfrm_sshz::commandName(ClassSummaryKind::Accounts), QStringLiteral("银行帐户情况表"),
             classSummary(ClassSummaryKind::Accounts), QStringLiteral("国资年报表"), false, annualTables},
            {Tfrm_sshz::commandName(ClassSummaryKind::Leases), QStringLiteral("资产出租出借情况表"),
             classSummary(ClassSummaryKind::Leases), QStringLiteral("国资年报表"), false, annualTables},
            {Tfrm_sshz::commandName(ClassSummaryKind::Contracts), QStringLiteral("合同情况"),
             classSummary(ClassSummaryKind::Contracts), QStringLiteral("国资年报表"), false, annualTables},
        });
    }
};

}  // namespace

const Module &financereportsModule()
{
    static const FinanceReportsModule module;
    return module;
}

}  // namespace quorin::financereports
