#include "summary/SummaryModule.h"

#include "summary/forms/ImportCommands.h"
#include "summary/logic/SummaryTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::summary {

namespace {

class SummaryModule : public Module {
public:
    QString name() const override { return QStringLiteral("summary"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareSummaryTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the import of received units, clearing and repair
        RegisterImportCommands(commands);
    }
};

}  // namespace

const Module &summaryModule()
{
    static const SummaryModule module;
    return module;
}

}  // namespace quorin::summary
