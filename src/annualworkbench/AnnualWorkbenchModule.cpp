#include "annualworkbench/AnnualWorkbenchModule.h"

#include "annualworkbench/forms/AnnualWorkbenchCommands.h"
#include "annualworkbench/logic/AnnualTables.h"

namespace quorin::annualworkbench {

namespace {

class AnnualWorkbenchModule : public Module {
public:
    QString name() const override { return QStringLiteral("annualworkbench"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAnnualTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override { RegisterWorkbenchCommands(commands); }
};

}  // namespace

const Module &annualworkbenchModule()
{
    static const AnnualWorkbenchModule module;
    return module;
}

}  // namespace quorin::annualworkbench
