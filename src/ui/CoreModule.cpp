/*
 * Supplies the core's module as one shared constant object whose overrides forward to free
 * functions for the shared schema and the core commands, keeping no state of its own.
 */
#include "ui/CoreModule.h"

#include "core/schema/CoreSchema.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::ui {

namespace {

class CoreModule : public Module {
public:
    QString name() const override { return QStringLiteral("core"); }
    void declareSchema(db::SchemaRegistry &) const override { schema::registerSharedSchema(); }
    void registerCommands(CommandRegistry &commands) const override { registerCoreCommands(commands); }
};

}  // namespace

const Module &coreModule()
{
    static const CoreModule module;
    return module;
}

}  // namespace quorin::ui
