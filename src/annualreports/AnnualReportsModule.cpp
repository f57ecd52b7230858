/*
 * Connects the annual report tables to the program through the Module interface: the schema, the
 * demo rows and the commands are each passed on to functions of this area, and the module object
 * itself holds no state.
 */
#include "annualreports/AnnualReportsModule.h"

#include "annualreports/forms/AnnualReportCommands.h"
#include "annualreports/logic/AnnualReportTables.h"
#include "annualreports/logic/BureauDemoRows.h"
#include "annualreports/logic/DetailTables.h"
#include "annualreports/logic/IndustryReport.h"
#include "annualreports/logic/InventoryBalanceSheets.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

namespace {

class AnnualReportsModule : public Module {
public:
    QString name() const override { return QStringLiteral("annualreports"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAnnualReportTables(schema); }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override
    {
        // Each group of tables adds its own demo rows from the same demo units, so the groups
        // agree on which units exist.
        AddDemoDetailTables(db, demo);
        AddDemoInventorySheets(db, demo);
        AddIndustryReportDemoRows(db, demo);
        AddDemoBureau(db, demo);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        RegisterDetailTableCommands(commands);
        RegisterIndustryReportCommands(commands);
        RegisterBureauReportCommands(commands);
        RegisterBureauAuditCommands(commands);
        RegisterBalanceSheetCommands(commands);
    }
};

}  // namespace

const Module &annualreportsModule()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const AnnualReportsModule module;
    return module;
}

}  // namespace quorin::annualreports
