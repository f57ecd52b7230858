#include "rights/RightsModule.h"

#include "core/db/Schema.h"
#include "rights/logic/RightsTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::rights {

namespace {

class RightsModule : public Module {
public:
    QString name() const override { return QStringLiteral("rights"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareRightsTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override { Q_UNUSED(commands); }
};

}  // namespace

const Module &rightsModule()
{
    static const RightsModule module;
    return module;
}

}  // namespace quorin::rights
