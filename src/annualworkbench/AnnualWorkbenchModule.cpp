/*
 * Gives the application the workbench as a single Module object, whose overrides pass schema,
 * commands and demo rows on to the functions that do the work. The object holds no state of its
 * own.
 */
#include "annualworkbench/AnnualWorkbenchModule.h"

#include "annualworkbench/forms/AnnualWorkbenchCommands.h"
#include "annualworkbench/logic/AnnualTables.h"
#include "annualworkbench/logic/StatisticsDemoRows.h"
#include "annualworkbench/logic/WorkbenchUnits.h"

namespace quorin::annualworkbench {

namespace {

class AnnualWorkbenchModule : public Module {
public:
    QString name() const override { return QStringLiteral("annualworkbench"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAnnualTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override { RegisterWorkbenchCommands(commands); }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override
    {
        AddDemoAnnualReport(db, demo);
        // The statistics rows need a year, so the configured workbench year stands in when the
        // demo units name none.
        AddStatisticsDemoRows(db, demo.year.isEmpty() ? ConfiguredWorkbenchYear() : demo.year);
    }
};

}  // namespace

const Module &annualworkbenchModule()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const AnnualWorkbenchModule module;
    return module;
}

}  // namespace quorin::annualworkbench
