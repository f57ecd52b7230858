#include "ledgers/LedgersModule.h"

#include "ledgers/logic/LedgersTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::ledgers {

namespace {

class LedgersModule : public Module {
public:
    QString name() const override { return QStringLiteral("ledgers"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareLedgersTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override { Q_UNUSED(commands); }
};

}  // namespace

const Module &ledgersModule()
{
    static const LedgersModule module;
    return module;
}

}  // namespace quorin::ledgers
