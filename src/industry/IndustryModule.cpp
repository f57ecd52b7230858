/*
 * Plugs the industry statistics into the program through one stateless module object: its tables
 * are declared under the module's name, demo classes are added on request, and the menu commands
 * come from one registering function per group of forms.
 */
#include "industry/IndustryModule.h"

#include "core/db/Schema.h"
#include "industry/forms/EighteenClassCommands.h"
#include "industry/forms/IdleCommands.h"
#include "industry/forms/SevenClassCommands.h"
#include "industry/forms/SummaryCommands.h"
#include "industry/logic/FixedAssetSummary.h"
#include "industry/logic/IndustryTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::industry {

namespace {

class IndustryModule : public Module {
public:
    QString name() const override { return QStringLiteral("industry"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareIndustryTables(schema, name()); }
    // The demo units go unused, since the rows added here are made from the database handle alone.
    void addDemoRows(const db::Database &db, const DemoUnits &) const override { AddDemoSummaryClasses(db); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // each table registers its own commands, one line each
        RegisterSevenClassCommands(commands);
        RegisterEighteenClassCommands(commands);
        RegisterSummaryCommands(commands);
        RegisterIdleCommands(commands);
    }
};

}  // namespace

const Module &industryModule()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const IndustryModule module;
    return module;
}

}  // namespace quorin::industry
